/*
 * Turns a text editor's standard context menu into a short edit and style menu, and finds items in
 * it again by the tag stored as their data. BuildCellStyleMenu first removes and then appends; the
 * tag on the appended "Style" item is also how a second call sees that the work is done.
 */
#include "ui/tables/SCTextCellMenuDelegate.h"

#include "ui/tables/SCCellTextEditor.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>

bool SCTextCellMenuDelegate::IsStyleTag(int tag) { return FindStyleCommand(tag) != nullptr; }

const SCTextCellMenuDelegate::StyleCommand* SCTextCellMenuDelegate::FindStyleCommand(int tag)
{
    const auto found = std::find_if(kStyleCommands.begin(), kStyleCommands.end(),
                                    [tag](const StyleCommand& command) { return command.tag == tag; });
    return found == kStyleCommands.end() ? nullptr : &*found;
}

QMenu* SCTextCellMenuDelegate::FindStyleMenu(const QMenu* menu)
{
    QAction* item = FindItem(menu, kStyleMenuTag);
    return item ? item->menu() : nullptr;
}

QAction* SCTextCellMenuDelegate::FindItem(const QMenu* menu, int tag)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        // An action without data would read as 0, so invalid data is ruled out before the
        // comparison.
        if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == tag)
            return action;
    }
    return nullptr;
}

void SCTextCellMenuDelegate::BuildCellStyleMenu(QMenu* menu, const SCCellTextEditor& editor)
{
    if (!menu || FindStyleMenu(menu))
        return;
    // actions() returns a copy of the list, so the loop can remove items from the menu.
    for (QAction* action : menu->actions()) {
        const bool kept = std::any_of(kKeptItems.begin(), kKeptItems.end(), [action](const char* name) {
            return action->objectName() == QLatin1String(name);
        });
        if (!kept) {
            menu->removeAction(action);
            // removeAction only detaches; an action the menu does not own is left to its owner.
            if (action->parent() == menu)
                delete action;
        }
    }
    QAction* separator = menu->addSeparator();
    separator->setEnabled(false);
    auto* styles = new QMenu(QStringLiteral("Style"), menu);
    for (const StyleCommand& command : kStyleCommands) {
        if (command.tag == kClearStyles)
            styles->addSeparator();
        QAction* item = styles->addAction(QString::fromLatin1(command.title));
        item->setData(command.tag);
        item->setShortcut(QKeySequence(QString::fromLatin1(command.keys)));
        // Keeps the shortcut from firing while the focus is elsewhere in the window.
        item->setShortcutContext(Qt::WidgetShortcut);
        // Clear Styles has bit 0 and no state to show. The others take theirs once, when the menu
        // is built.
        if (command.bit != 0) {
            item->setCheckable(true);
            item->setChecked(editor.IsStyleOn(command.tag));
        }
    }
    QAction* style = menu->addMenu(styles);
    style->setData(kStyleMenuTag);
}
