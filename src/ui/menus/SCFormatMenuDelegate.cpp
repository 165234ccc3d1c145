/*
 * Sets up the Format menu's sub-menus once, at construction, and afterwards refreshes just the
 * Change Element item when the menu opens. Sub-menus are found by the id stored on the item that
 * opens them, so the menu must be fully built beforehand; one that is absent is skipped.
 */
#include "ui/menus/SCFormatMenuDelegate.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/documents/SVSPDocument.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/display/SCColorMenuMgr.h"
#include "ui/menus/SCChangeElementMenuDelegate.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QMenu>

namespace sv::ui::menus {
namespace {

// The sub-menu that the menu's item of the id opens; null when the menu has none.
QMenu* SubMenuOf(const QMenu* menu, int id) {
    // Accepting null lets the nested search for the highlight colours run even when the Highlight
    // menu is absent.
    if (!menu)
        return nullptr;
    for (QAction* item : menu->actions()) {
        if (item->menu() && item->data().isValid() && item->data().toInt() == id)
            return item->menu();
    }
    return nullptr;
}

} // namespace
} // namespace sv::ui::menus

using namespace sv::ui::menus;

SCFormatMenuDelegate::SCFormatMenuDelegate(QMenu* formatMenu, const SCCommandRoad& road)
    : QObject(formatMenu), mRoad(road) {
    if (!formatMenu)
        return;
    connect(formatMenu, &QMenu::aboutToShow, this, &SCFormatMenuDelegate::UpdateMenu);
    if (QMenu* elements = SubMenuOf(formatMenu, kChangeElementMenu)) {
        mChangeElementItem = elements->menuAction();
        // Made without a road, so it does not validate its items itself; BuildMenuBar attaches the
        // road to this menu afterwards.
        mChangeElement = new SCChangeElementMenuDelegate(elements);
    }
    for (QMenu* colors : {SubMenuOf(formatMenu, kBackgroundColorMenu), SubMenuOf(formatMenu, kTextColorMenu),
                          SubMenuOf(SubMenuOf(formatMenu, kHighlightMenu), kHighlightColorMenu)}) {
        if (colors)
            SCColorMenuMgr::FillColorMenu(colors);
    }
}

void SCFormatMenuDelegate::UpdateMenu() {
    if (mChangeElementItem)
        mChangeElementItem->setEnabled(mRoad.GetTarget(SCChangeElementMenuDelegate::kChangeElementAction) != nullptr);
}

SVSPDocument* SCFormatMenuDelegate::GetDocument() {
    const auto& displays = SVDisplayMgr::GetInstance();
    // The cast also turns a missing front document into null.
    return displays ? dynamic_cast<SVSPDocument*>(displays->GetFrontDocument()) : nullptr;
}
