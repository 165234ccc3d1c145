/*
 * Looks up menus and actions by the integer kept in their QAction data, starting from the active
 * window's menu bar unless the caller passes a menu. The public lookups pass a null menu bar on as
 * "not found", and FindIn does the recursive search.
 */
#include "ui/fields/SCMenuUtilities.h"

#include "platform/commands/SCCommandRegistry.h"
#include "ui/menus/SCMenuBarBuilder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

bool HasTag(const QAction* action, int tag)
{
    // An action without data would convert to 0 and so match tag 0; the validity test keeps it
    // out.
    return action->data().isValid() && action->data().toInt() == tag;
}

} // namespace

QMenuBar* SCMenuUtilities::MainMenu()
{
    // Null while none of the application's windows is active.
    QWidget* window = QApplication::activeWindow();
    return window ? window->findChild<QMenuBar*>() : nullptr;
}

QMenu* SCMenuUtilities::MenuWithTag(int tag) { return MenuWithTag(tag, MainMenu()); }

QMenu* SCMenuUtilities::MenuWithTag(int tag, QMenuBar* menuBar)
{
    if (tag >= 0 || !menuBar)
        return nullptr;
    return sv::ui::menus::FindMenu(menuBar, tag);
}

QAction* SCMenuUtilities::MenuItemWithTag(int tag) { return MenuItemWithTag(tag, MainMenu()); }

QAction* SCMenuUtilities::MenuItemWithTag(int tag, QMenu* menu)
{
    return menu ? FindIn(tag, menu->actions()) : nullptr;
}

QAction* SCMenuUtilities::MenuItemWithTag(int tag, QMenuBar* menuBar)
{
    return menuBar ? FindIn(tag, menuBar->actions()) : nullptr;
}

QAction* SCMenuUtilities::FindIn(int tag, const QList<QAction*>& actions)
{
    // This whole level is searched before any sub-menu is entered, so a shallow item wins over a
    // deeper one that stands earlier.
    for (QAction* action : actions) {
        if (!HasTag(action, tag))
            continue;
        if (QMenu* sub = action->menu()) {
            for (QAction* inner : sub->actions()) {
                if (HasTag(inner, tag))
                    return inner;
            }
            return nullptr;
        }
        return action;
    }
    for (QAction* action : actions) {
        QMenu* sub = action->menu();
        if (!sub || sub->actions().isEmpty())
            continue;
        if (QAction* found = FindIn(tag, sub->actions()))
            return found;
    }
    return nullptr;
}

std::string SCMenuUtilities::SelectorForTag(int tag)
{
    const QAction* item = MenuItemWithTag(tag);
    return item ? SCCommandRegistry::ActionName(item) : std::string();
}
