#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/formats/SVFontDesc.h"

#include <optional>
#include <string>
#include <vector>

class SVTagDisplayMgr;

// One choice of a tags picker: its text and the display style of its category.
struct SVTagsPickerEntry {
    std::string text;
    std::optional<SVFontDesc> style;
};

// The pickers the navigator's tags table asks for a tag or a category to show as a column: the
// entries come from the front script window's tag display; the platform runs the dialog
// (RunTagsPicker). Main thread only.
class SVTagsPickerDlgFactory : public SVAbstractSingleton<SVTagsPickerDlgFactory> {
public:
    static constexpr char kTagSuffixSeparator[] = " : ";

    // The chosen tag: the definition's text, with " : " and the category's name when another
    // definition has the same text ignoring case. Empty when cancelled or without a front script
    // or tag display.
    virtual std::string PickTag();
    // The chosen category's name; empty when cancelled or without a front script or tag display.
    virtual std::string PickCategory();

    // The entries PickTag offers, in the order of the manager's all-tags list.
    static std::vector<SVTagsPickerEntry> TagEntries(const SVTagDisplayMgr& manager);
    // The manager's categories in display order, each in its own style.
    static std::vector<SVTagsPickerEntry> CategoryEntries(const SVTagDisplayMgr& manager);

protected:
    // Shows the picker with the title, prompt and entries (the first one chosen); answers the
    // chosen entry's text, or empty when cancelled. With no entries only Cancel ends it.
    virtual std::string RunTagsPicker(const std::string& title, const std::string& prompt,
                                      const std::vector<SVTagsPickerEntry>& entries) = 0;

private:
    // The front script window's manager when there is a front script; else null.
    static SVTagDisplayMgr* FrontManager();
};
