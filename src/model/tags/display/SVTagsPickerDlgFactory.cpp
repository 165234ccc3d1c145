/*
 * Builds the choices of the two pickers from the tag display of the front script and hands them to
 * the platform's dialog, whose answer goes back unchanged. That answer is plain text, so tags with
 * equal texts must be told apart in the text itself.
 */
#include "model/tags/display/SVTagsPickerDlgFactory.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/strings/SVCase.h"
#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/display/SVTagDisplayMgr.h"

#include <set>

namespace {

struct LessIgnoringCase {
    bool operator()(const std::string& a, const std::string& b) const { return sv::CompareIgnoreCase(a, b) < 0; }
};

// Copies the style, so an entry does not depend on the category once the list is built. A null
// category and one without a style both give no style.
std::optional<SVFontDesc> StyleOf(const SVTagCategory* category)
{
    if (!category || !category->GetDisplayStyle())
        return std::nullopt;
    return *category->GetDisplayStyle();
}

} // namespace

SVTagDisplayMgr* SVTagsPickerDlgFactory::FrontManager()
{
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    if (!display || !display->GetFrontScript())
        return nullptr;
    return GetCurrentTagDisplayMgr();
}

// Takes two passes, because the first entry of a repeated text also needs the suffix and a repeat
// shows only further on.
std::vector<SVTagsPickerEntry> SVTagsPickerDlgFactory::TagEntries(const SVTagDisplayMgr& manager)
{
    const SVTagDisplayMgr::TagList list = manager.GetTagList(SVTagDisplayMgr::kAllTags);
    // The texts that more than one entry has, ignoring case.
    std::set<std::string, LessIgnoringCase> seen;
    std::set<std::string, LessIgnoringCase> repeated;
    for (const SVTagListEntry& entry : list) {
        const SVTagDefinition* definition = entry.GetDefinition();
        const std::string text = definition ? definition->GetText() : std::string();
        // The insert fails from the second occurrence on. With "Gun", "Hat", "gun" the third entry
        // puts "gun" into repeated, and "Gun" matches it below because both sets ignore case.
        if (!seen.insert(text).second)
            repeated.insert(text);
    }
    std::vector<SVTagsPickerEntry> entries;
    for (const SVTagListEntry& entry : list) {
        const SVTagDefinition* definition = entry.GetDefinition();
        const SVTagCategory* category = entry.GetCategory();
        std::string text = definition ? definition->GetText() : std::string();
        // Tests the bare text before the suffix is added: "Gun" in Props becomes "Gun : Props",
        // while "Hat" stays as it is. Without a category the text ends in the separator.
        if (repeated.count(text) != 0)
            text += std::string(kTagSuffixSeparator) + (category ? category->GetName() : std::string());
        entries.push_back({std::move(text), StyleOf(category)});
    }
    return entries;
}

std::vector<SVTagsPickerEntry> SVTagsPickerDlgFactory::CategoryEntries(const SVTagDisplayMgr& manager)
{
    std::vector<SVTagsPickerEntry> entries;
    for (int i = 0; i < manager.GetCategoryCount(); ++i)
        if (const SVTagCategory* category = manager.GetCategoryAt(i))
            entries.push_back({category->GetName(), StyleOf(category)});
    return entries;
}

std::string SVTagsPickerDlgFactory::PickTag()
{
    const SVTagDisplayMgr* manager = FrontManager();
    if (!manager)
        return {};
    return RunTagsPicker("Show Tag", "Choose a Tag", TagEntries(*manager));
}

std::string SVTagsPickerDlgFactory::PickCategory()
{
    const SVTagDisplayMgr* manager = FrontManager();
    if (!manager)
        return {};
    return RunTagsPicker("Show Category", "Choose a Category", CategoryEntries(*manager));
}
