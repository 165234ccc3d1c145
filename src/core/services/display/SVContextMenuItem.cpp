/*
 * Implements menu entries and the two tests that tell real choices from separators and dismissed
 * menus. Both tests rest on the title and the command id alone; the enabled state and the children
 * play no part.
 */
#include "core/services/display/SVContextMenuItem.h"

#include <utility>

SVContextMenuItem::SVContextMenuItem() : mTitle(std::string(kSeparatorTitle)), mName(kSeparatorName) {}

SVContextMenuItem::SVContextMenuItem(SVAttributedString title, std::int32_t commandID, bool enabled, bool checked,
                                     std::string name, std::string userData, List children)
    : mTitle(std::move(title)), mCommandID(commandID), mEnabled(enabled), mChecked(checked), mName(std::move(name)),
      mUserData(std::move(userData)), mChildren(std::move(children)) {}

SVContextMenuItem::SVContextMenuItem(const std::string& title, std::int32_t commandID, bool enabled, bool checked,
                                     std::string name, std::string userData, List children)
    : SVContextMenuItem(SVAttributedString(title), commandID, enabled, checked, std::move(name),
                        std::move(userData), std::move(children)) {}

bool SVContextMenuItem::IsValid() const { return !mTitle.IsEmpty() && mCommandID != 0; }

// An entry with command 0 counts as a separator even when it has a title and children, so the
// parent of a sub-menu needs a non-zero command too.
bool SVContextMenuItem::IsSeparator() const { return !IsValid() || mTitle.TextEquals(kSeparatorTitle); }

SVContextMenuItem::List SVContextMenuItem::MakeItemsFromStrings(const std::vector<std::string>& texts,
                                                                const std::vector<bool>& checked) {
    List items;
    items.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool isChecked = i < checked.size() && checked[i];
        // Ids run downwards from -2, so they never meet 0, which would make the entry invalid:
        // three texts get -2, -3 and -4. A caller gets the index back as -2 - id, so -4 gives 2.
        items.push_back(std::make_shared<SVContextMenuItem>(texts[i], -2 - static_cast<std::int32_t>(i), true,
                                                            isChecked, std::string(), std::string()));
    }
    return items;
}
