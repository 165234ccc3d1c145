#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/services/display/SVContextMenuItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVContextMenuImp;

// A right-click menu. It takes its platform implementation from the context-menu factory when it
// is made and hands every request to it. Without a factory nothing is shown: the answers are
// those of a dismissed menu (command 0, an invalid item, no texts). Main thread only.
class SVContextMenu {
public:
    SVContextMenu();
    virtual ~SVContextMenu();
    SVContextMenu(const SVContextMenu&) = delete;
    SVContextMenu& operator=(const SVContextMenu&) = delete;

    // Shows the platform menu stored under the id; answers the chosen command id.
    std::int32_t TrackMenuID(std::int32_t menuID, const SVGenericPoint<int>& location);
    // Shows an empty menu; answers the chosen command id.
    std::int32_t TrackEmpty(const SVGenericPoint<int>& location);
    // Shows the items (sub-menus from children, enabled and checked states as given) at the
    // location in the key window's view; answers the chosen item, or an invalid one when the
    // menu was dismissed.
    SVContextMenuItem Track(const SVGenericPoint<int>& location, const SVContextMenuItem::List& items,
                            bool flag = false);
    // As Track, starting from the platform menu stored under the id when the id is not 0.
    SVContextMenuItem TrackWithMenuID(std::int32_t menuID, const SVGenericPoint<int>& location,
                                      const SVContextMenuItem::List& items, bool flag = false);
    // The texts of the platform menu stored under the id.
    std::vector<std::string> GetMenuItems(std::int32_t menuID, int argument = 0);

    SVContextMenuImp* GetImp() const { return mImp.get(); }

private:
    std::unique_ptr<SVContextMenuImp> mImp;
};
