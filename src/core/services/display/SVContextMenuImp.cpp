/*
 * Keeps menus by id for the platform's implementations.
 */
#include "core/services/display/SVContextMenuImp.h"

#include <utility>

void SVContextMenuFactory::StoreMenu(std::int32_t menuID, SVContextMenuItem::List items) {
    if (menuID == 0)
        return;
    if (items.empty())
        mMenus.erase(menuID);
    else
        mMenus[menuID] = std::move(items);
}

// The returned list is a copy, but its entries are shared with the stored menu, so changing one
// changes both.
SVContextMenuItem::List SVContextMenuFactory::GetStoredMenu(std::int32_t menuID) const {
    auto found = mMenus.find(menuID);
    return found != mMenus.end() ? found->second : SVContextMenuItem::List();
}
