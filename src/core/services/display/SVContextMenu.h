#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/services/display/SVContextMenuItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVColor;
class SVColorMenuMgr;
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

    // The entries of a colour sub-menu: one per palette colour in menu order (titled with its
    // name, command its palette id plus the base, data its hex text), then "Custom..." (1442 plus
    // the base, data empty); all enabled, named "color". With a current colour, its entry is
    // checked, or "Custom..." when it is none of the palette's.
    static SVContextMenuItem::List BuildColorItems(const SVColor* current, std::int32_t idBase);

private:
    std::unique_ptr<SVContextMenuImp> mImp;
};

namespace sv {
// Shows the colour entries (base 0) as a context menu at the point and answers the chosen colour:
// a palette colour, the colour the writer confirms in the manager's custom-colour dialog after
// "Custom...", or the current colour when the menu or the dialog was dismissed.
SVColor ChooseColorFromMenu(SVColorMenuMgr& manager, const SVGenericPoint<int>& location, const SVColor& current);
} // namespace sv
