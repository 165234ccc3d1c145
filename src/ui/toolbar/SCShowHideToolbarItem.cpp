/*
 * Refreshes the pop-up's commands through the road, passing over separators.
 */
#include "ui/toolbar/SCShowHideToolbarItem.h"

#include "platform/commands/SCCommandRoad.h"

#include <QAction>
#include <QMenu>

void SCShowHideToolbarItem::Validate() {
    if (!IsInVisibleWindow())
        return;
    for (QAction* item : GetPopUpMenu()->actions()) {
        if (item->isSeparator())
            continue;
        // An action without data reads as 0 too, so it is enabled without asking.
        if (item->data().toInt() == 0)
            item->setEnabled(true);
        else
            GetRoad().ValidateAction(item);
    }
}
