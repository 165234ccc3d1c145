/*
 * Finds the Format menu by the id stored on it, so it must be made after the menu bar is filled.
 */
#include "ui/menus/SCMainMenuDelegate.h"

#include "ui/menus/SCFormatMenuDelegate.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QMenuBar>

SCMainMenuDelegate::SCMainMenuDelegate(QMenuBar* menuBar, const SCCommandRoad& road) : QObject(menuBar) {
    if (QMenu* format = sv::ui::menus::FindMenu(menuBar, sv::ui::menus::kFormatMenu))
        mFormat = new SCFormatMenuDelegate(format, road);
}
