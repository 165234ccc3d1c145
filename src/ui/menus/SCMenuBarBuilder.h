#pragma once

class QMenu;
class QMenuBar;
class QWidget;
class SCCommandRoad;

// Builds a window's menu bar from the menu table (ui/toolbar builds the toolbar). Every window
// has its own menu bar (there is no menu bar of the whole desktop here) over the road's one
// shared action per command, so the Edit menu of every window shows the same Undo. Each menu is
// attached to the road, which validates it when it is about to show, after the menu bar's
// delegates have filled it (SCMainMenuDelegate, the data menus of SCDataMenus). The item that
// opens a sub-menu carries the sub-menu's id as its data but no action, and is never validated.
// The Open Recent menu (1001) is kept by its own delegate (SCRecentOpenedMenuDelegate), not the road.
namespace sv::ui::menus {

// The menu bar of a window (owned by the parent).
QMenuBar* BuildMenuBar(SCCommandRoad& road, QWidget* parent);
// The menu or sub-menu with the id in the menu bar; null when none.
QMenu* FindMenu(QMenuBar* menuBar, int id);
// The road the menu bar was built over; null for another menu bar or a road gone.
SCCommandRoad* GetMenuBarRoad(const QMenuBar* menuBar);

} // namespace sv::ui::menus
