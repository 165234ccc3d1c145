#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/display/SVContextMenuItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The platform's context menu: shows a menu at a point in the coordinates of the key window's
// content view, waits until the writer has chosen or dismissed it, and answers the choice.
class SVContextMenuImp {
public:
    SVContextMenuImp() = default;
    SVContextMenuImp(const SVContextMenuImp&) = delete;
    SVContextMenuImp& operator=(const SVContextMenuImp&) = delete;
    virtual ~SVContextMenuImp() = default;

    // Shows the platform menu stored under the id, or an empty menu; answers the chosen command
    // id (0 for none).
    virtual std::int32_t ShowMenu(std::int32_t menuID, const SVGenericPoint<int>& location) = 0;
    virtual std::int32_t ShowMenu(const SVGenericPoint<int>& location) = 0;
    // Builds a menu from the items (sub-menus from children) and shows it; answers a copy of the
    // chosen item, or an invalid item when none was chosen. The first form starts from the menu
    // stored under the id when the id is not 0.
    virtual SVContextMenuItem Track(std::int32_t menuID, const SVGenericPoint<int>& location,
                                    const SVContextMenuItem::List& items, bool flag) = 0;
    virtual SVContextMenuItem Track(const SVGenericPoint<int>& location, const SVContextMenuItem::List& items,
                                    bool flag) = 0;
    // The texts of the platform menu stored under the id.
    virtual std::vector<std::string> GetMenuStrings(std::int32_t menuID) = 0;
};

// Makes the platform's context-menu implementations and keeps the menus stored under ids, which
// the id forms of tracking show. The platform installs its factory; without one no menu is shown.
class SVContextMenuFactory : public SVAbstractSingleton<SVContextMenuFactory> {
public:
    // A new implementation, owned by the caller.
    virtual std::unique_ptr<SVContextMenuImp> Create() = 0;

    // Stores the items as the menu of the id, replacing what was stored; an empty list forgets
    // the id. Id 0 names no menu and stores nothing.
    void StoreMenu(std::int32_t menuID, SVContextMenuItem::List items);
    // The items stored under the id; an empty list when there are none.
    SVContextMenuItem::List GetStoredMenu(std::int32_t menuID) const;

private:
    std::map<std::int32_t, SVContextMenuItem::List> mMenus;
};
