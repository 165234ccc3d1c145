/*
 * Turns the platform manager's family names into font table items, appended after whatever the
 * caller's list already holds. A std::exception from the family query leaves that list unchanged.
 */
#include "core/text/fonts/SVFontManagerImp.h"

#include "core/strings/SVTextUtilities.h"
#include "core/text/fonts/SVFontTable.h"

#include <algorithm>
#include <exception>

void GetPlatformFontFamilies(std::vector<SVFontTableItem>& items) {
    const auto& manager = SVFontManagerImp::GetInstance();
    if (!manager)
        return;
    std::vector<std::string> families;
    try {
        families = manager->GetAvailableFontFamilies();
    } catch (const std::exception&) {
        return; // a font list the platform cannot give is an empty one
    }
    items.reserve(items.size() + families.size());
    for (std::string& family : families) {
        SVFontTableItem item;
        // Made before the move below, which leaves family in an unspecified state.
        item.compactName = sv::RemoveChar(family, ' ');
        item.familyName = std::move(family);
        items.push_back(std::move(item));
    }
}
