#pragma once

#include "core/text/formats/SVFontDesc.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVDocument;
class SVFontDialogDataSource;
class SVTextDisplay;

// The controls of the font dialog's window, by the numbers the rows' enablers are asked with.
enum class SVFontDialogControlID : std::uint32_t {
    FontLabel = 0,
    FontPopup = 1,
    SizeLabel = 2,
    SizePopup = 3,
    ColorLabel = 4,
    ColorWell = 5,
    HighlightLabel = 6,
    HighlightWell = 7,
    BoldButton = 8,
    ItalicButton = 9,
    UnderlineButton = 10,
    StrikeOutButton = 11,
    CapitalizationPopup = 12,
};
inline constexpr std::uint32_t kFontDialogControlCount = 13;

// What a row of the font dialog is: shown greyed and never applied, a group heading, or a row the
// writer selects, edits and applies.
enum class SVFontDialogItemType : int { Disabled = 0, Group = 1, Editable = 2 };

// One row of the font dialog: the target's name, how to read and write its character format,
// which controls apply to it, and the format the writer has set up for it (nothing defined until
// it is first read or set).
//
// Identifiers: 0 the headings, 1 "Selected Text" of a request for the selected text alone, 2
// "Selected Text" otherwise, 4 "Scene Numbers", 5 "Mores and Continueds", 6 "Index Card", 9 + i
// element i of the script's element list.
class SVFontDialogItem {
public:
    using Getter = std::function<SVFontDesc()>;
    using Setter = std::function<void(const SVFontDesc&)>;
    using Enabler = std::function<bool(SVFontDialogControlID)>;

    static constexpr std::uint64_t kHeadingID = 0;
    static constexpr std::uint64_t kSelectedTextOnlyID = 1;
    static constexpr std::uint64_t kSelectedTextID = 2;
    static constexpr std::uint64_t kSceneNumbersID = 4;
    static constexpr std::uint64_t kMoreContinuedID = 5;
    static constexpr std::uint64_t kIndexCardID = 6;
    static constexpr std::uint64_t kFirstElementID = 9;
    // The request that makes every row with a target editable.
    static constexpr std::uint64_t kAllRowsRequest = ~std::uint64_t{0};

    SVFontDialogItem(std::string name, std::uint64_t identifier, Getter getter, Setter setter, Enabler enabler);
    // A heading: identifier 0, no functions.
    explicit SVFontDialogItem(std::string name);
    SVFontDialogItem(const SVFontDialogItem&) = default;
    SVFontDialogItem& operator=(const SVFontDialogItem&) = default;
    virtual ~SVFontDialogItem() = default;

    // A copy made here is a row of type Disabled whatever the original was.
    virtual SVFontDialogItemType GetType() const { return SVFontDialogItemType::Disabled; }

    const std::string& GetName() const { return mName; }
    std::uint64_t GetIdentifier() const { return mIdentifier; }
    bool HasGetter() const { return static_cast<bool>(mGetter); }
    bool HasSetter() const { return static_cast<bool>(mSetter); }
    // Loads the pending format from the target (the default format without a getter) while it
    // defines nothing, then answers it.
    const SVFontDesc& GetFontDesc();
    // The pending format as it is, never loaded.
    const SVFontDesc& GetPendingFontDesc() const { return mPending; }
    // Replaces the pending format whole.
    void SetFontDesc(const SVFontDesc& desc) { mPending = desc; }
    // The target's format now; the pending one stays.
    SVFontDesc GetCurrentFontDesc() const;
    // The pending format defines something.
    bool IsModified() const { return mPending.HasAnyValid(); }
    // Writes the pending format to the target when it is modified and there is a setter.
    void Apply() const;
    void CallSetter(const SVFontDesc& desc) const;
    // True without an enabler.
    bool IsControlEnabled(SVFontDialogControlID control) const;

private:
    std::string mName;
    Getter mGetter;
    Setter mSetter;
    Enabler mEnabler;
    SVFontDesc mPending;
    std::uint64_t mIdentifier = kHeadingID;
};

template <SVFontDialogItemType Type>
class SVFontDialogItemBase : public SVFontDialogItem {
public:
    using SVFontDialogItem::SVFontDialogItem;
    SVFontDialogItemType GetType() const override { return Type; }
};

using SVFontDialogItems = std::vector<std::unique_ptr<SVFontDialogItem>>;

namespace sv::_internal {

// Makes one row by the request's rule and appends it: without getter and setter a Disabled row;
// every row editable for the all-rows request; for request 2 every row editable, "Selected Text"
// bound to the requested format when there is one; for request 1 only "Selected Text" (1)
// editable; for any other request only the row of that identifier, bound to the requested format.
// Rows that are not editable lose their functions.
using SVFontDialogItemCreator = std::function<void(std::string name, std::uint64_t identifier,
                                                   SVFontDialogItem::Getter, SVFontDialogItem::Setter,
                                                   SVFontDialogItem::Enabler)>;
SVFontDialogItemCreator GetItemCreator(std::uint64_t request, SVFontDesc* requested, SVFontDialogItems& items);

// The "Features" group: the heading, "Selected Text" (over the focused display's Galley text;
// none when its text is not one; disabled without a display), and for a script document "Scene
// Numbers", "Mores and Continueds" and "Index Card".
void InitializeFeatures(SVTextDisplay* focused, SVDocument* document, std::uint64_t request, SVFontDesc* requested,
                        SVFontDialogItems& items);
// The "Script Elements" group of a script document: one row per element of the data source's
// element list, identifiers from 9 in list order.
void InitializeElements(SVTextDisplay* display, SVDocument* document, std::uint64_t request, SVFontDesc* requested,
                        SVFontDialogItems& items, SVFontDialogDataSource& source);

// The scene numbers' enabler: text colour, strike-out and capitalisation do not apply.
bool SceneNumberControlEnabled(SVFontDialogControlID control);

} // namespace sv::_internal
