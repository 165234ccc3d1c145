#pragma once

#include "core/kernel/SVUUID.h"
#include "core/streams/data/SVStructuredStream.h"
#include "core/text/formats/SVFontDesc.h"

#include <cstdint>
#include <memory>
#include <string>

// A tag category of a script (props, cast members …): its name, identifier, the partial
// character format tagged text of the category is shown in, and its place in lists. As a record
// it holds the identifier (section 0), the name (1) and the display style (2); the sort number
// is not part of it.
class SVTagCategory : public SVStructuredStream {
public:
    SVTagCategory();
    SVTagCategory(std::string name, const SVUUID& id, const SVFontDesc& style, std::int32_t sortNumber);
    SVTagCategory(const SVTagCategory& other);
    SVTagCategory& operator=(const SVTagCategory& other);
    ~SVTagCategory() override;

    std::list<ReadFunctor> GetReadFunctors() override;
    std::list<WriteFunctor> GetWriteFunctors() const override;

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const SVUUID& GetIdentifier() const { return mIdentifier; }
    void SetIdentifier(const SVUUID& id) { mIdentifier = id; }
    // Null only for a category that was never given one; every category a manager holds has one.
    const SVFontDesc* GetDisplayStyle() const { return mDisplayStyle.get(); }
    SVFontDesc* GetDisplayStyle() { return mDisplayStyle.get(); }
    void SetDisplayStyle(const SVFontDesc& style);
    std::int32_t GetSortNumber() const { return mSortNumber; }
    void SetSortNumber(std::int32_t sortNumber) { mSortNumber = sortNumber; }

private:
    std::string mName;
    SVUUID mIdentifier;
    std::unique_ptr<SVFontDesc> mDisplayStyle;
    std::int32_t mSortNumber = 0;
};
