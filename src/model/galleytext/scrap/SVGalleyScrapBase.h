#pragma once

#include "core/kernel/SVFourCharCode.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/data/SVStructuredStream.h"

#include <cstdint>

// The part every clipboard scrap shares: its format number (1 plain text, 3 script, 2 an older
// script form that is only read) and the identity of the text it was copied from (nil until a
// copy gives it one).
class SVGalleyScrapBase : public SVStructuredStream {
public:
    static constexpr std::int32_t kPlainScrap = 1;
    static constexpr std::int32_t kOldScriptScrap = 2;
    static constexpr std::int32_t kScriptScrap = 3;

    SVGalleyScrapBase();

    std::int32_t GetScrapNumber() const { return mScrapNumber.GetCode(); }
    void SetScrapNumber(const SVFourCharCode& code) { mScrapNumber = SVFourCharCode(code.GetCode()); }

    const SVUUID* GetUUID() const { return &mUUID; }
    SVUUID* GetUUID() { return &mUUID; }
    // Exchanges the scrap's identity with the given one.
    void SwapUUID(SVUUID& other);

protected:
    SVFourCharCode mScrapNumber{kPlainScrap};
    SVUUID mUUID;
};
