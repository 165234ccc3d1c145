#pragma once

#include <QList>

#include <string>

class QAction;
class QMenu;
class QMenuBar;

// Finds the items of the main menu by tag, the command id an item carries as its data. The main
// menu is the menu bar of the active window (each window has its own over the shared actions).
// Only negative tags name top-level menus.
class SCMenuUtilities {
public:
    // The active window's menu bar; null when it has none.
    static QMenuBar* MainMenu();
    // The top-level menu of the tag in the main menu; null for any tag ≥ 0 and when none has it.
    static QMenu* MenuWithTag(int tag);
    static QMenu* MenuWithTag(int tag, QMenuBar* menuBar);
    // The item of the tag in the main menu.
    static QAction* MenuItemWithTag(int tag);
    // The item of the tag: the menu's own item with it (when that item opens a sub-menu, the
    // sub-menu's item with the same tag, possibly none), else the first found depth first through
    // the items whose sub-menu has items; null for no menu and when none has it.
    static QAction* MenuItemWithTag(int tag, QMenu* menu);
    static QAction* MenuItemWithTag(int tag, QMenuBar* menuBar);
    // The handler the main menu's item of the tag names; empty when there is none.
    static std::string SelectorForTag(int tag);

private:
    static QAction* FindIn(int tag, const QList<QAction*>& actions);
};
