#pragma once

#include "core/services/display/SVWindowState.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/formats/SVFontSpec.h"

#include <cstdint>

// Index-card settings that every script text's data carries and writes with the document's
// script data; nothing reads them back but the stream, so they only have to survive a read and a
// write unchanged. Stream form: the font as an object, the two numbers as 32-bit integers, a
// reserved bool (written false, read and dropped), the window state as an object, the flag.
class SVIndexCardPrefs : public SVStreamObject {
public:
    // Arial 9 point, plain, black on white; 2, 0, false; an unset window state.
    SVIndexCardPrefs();

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    const SVFontSpec& GetFont() const { return mFont; }
    void SetFont(const SVFontSpec& font) { mFont = font; }
    std::int32_t GetStoredNumber1() const { return mStoredNumber1; }
    void SetStoredNumber1(std::int32_t value) { mStoredNumber1 = value; }
    std::int32_t GetStoredNumber2() const { return mStoredNumber2; }
    void SetStoredNumber2(std::int32_t value) { mStoredNumber2 = value; }
    bool GetStoredFlag() const { return mStoredFlag; }
    void SetStoredFlag(bool flag) { mStoredFlag = flag; }
    const SVWindowState& GetWindowState() const { return mWindowState; }
    void SetWindowState(const SVWindowState& state) { mWindowState = state; }

    bool operator==(const SVIndexCardPrefs& other) const;
    bool operator!=(const SVIndexCardPrefs& other) const { return !(*this == other); }

private:
    SVFontSpec mFont;
    std::int32_t mStoredNumber1 = 2;
    std::int32_t mStoredNumber2 = 0;
    bool mStoredFlag = false;
    SVWindowState mWindowState;
};
