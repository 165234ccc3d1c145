/*
 * Fills a pop-up with the split commands and runs the chosen one on the current split view.
 * Choices from the pop-up and from its menu form meet in Choose, which refreshes the enabled
 * states, checks the item and then creates the command. The pop-up's own items hold the state that
 * counts; the menu form only receives copies of it.
 */
#include "ui/toolbar/SCSplitToolbarItem.h"

#include "core/services/commands/SVCommand.h"
#include "model/windows/SVSplitView.h"
#include "model/windows/SVSplitViewCommandFactory.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <utility>

SCSplitToolbarItem::SCSplitToolbarItem(SCCommandRoad& road, QObject* parent)
    : SCDropDownToolbarItem(road, QStringLiteral("Layout"), parent) {
    QMenu* popUp = GetPopUpMenu();
    for (const auto& [id, title] : {std::pair{kSwapPanels, "Swap Panels"}, std::pair{kNotSplit, "Not Split"},
                                    std::pair{kSideBySide, "Split Side by Side"}, std::pair{kStacked, "Split Stacked"}})
        popUp->addAction(QString::fromLatin1(title))->setData(id);
    connect(popUp, &QMenu::triggered, this, [this, popUp](QAction* chosen) {
        // QMenu also emits triggered for actions in its submenus, so only the pop-up's direct
        // items are accepted.
        if (popUp->actions().contains(chosen))
            Choose(chosen->data().toInt());
    });
    setToolTip(QStringLiteral("Layout"));
    SetUp();
}

void SCSplitToolbarItem::Validate() {
    if (!IsInVisibleWindow())
        return;
    const SVSplitView* split = GetSplitView();
    for (QAction* item : GetPopUpMenu()->actions()) {
        const int id = item->data().toInt();
        if (id == kSwapPanels || id == kNotSplit)
            item->setEnabled(split && split->IsSplit());
        else if (id == kSideBySide || id == kStacked)
            item->setEnabled(!IsVetoed(id));
    }
}

void SCSplitToolbarItem::Choose(int commandID) {
    // The enabled states may date from an earlier pass, so they are refreshed before the chosen
    // item is checked.
    Validate();
    SVSplitView* split = GetSplitView();
    const QList<QAction*> items = GetPopUpMenu()->actions();
    // Looks up the pop-up's item by command id, so a choice made on a menu form copy is judged by
    // the original's state.
    const auto chosen = std::find_if(items.cbegin(), items.cend(),
                                     [commandID](const QAction* item) { return item->data().toInt() == commandID; });
    if (!split || chosen == items.cend() || !(*chosen)->isEnabled())
        return;
    const SVCommand command = split->GetCommandFactory().CreateCommand(commandID, *split);
    if (!command.IsEmpty())
        command.Execute();
}

void SCSplitToolbarItem::MenuFormWillOpen(QMenu& menuForm) {
    Validate();
    const QList<QAction*> items = GetPopUpMenu()->actions();
    const QList<QAction*> copies = menuForm.actions();
    // Items and copies are paired by position, up to the end of the shorter list.
    for (qsizetype i = 0; i < items.size() && i < copies.size(); ++i)
        copies[i]->setEnabled(items[i]->isEnabled());
}
