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
    : QObject(formatMenu), mMenu(formatMenu), mRoad(road) {
    if (!mMenu)
        return;
    connect(mMenu, &QMenu::aboutToShow, this, &SCFormatMenuDelegate::UpdateMenu);
    if (QMenu* elements = SubMenuOf(mMenu, kChangeElementMenu))
        mChangeElement = new SCChangeElementMenuDelegate(elements);
    for (QMenu* colors : {SubMenuOf(mMenu, kBackgroundColorMenu), SubMenuOf(mMenu, kTextColorMenu),
                          SubMenuOf(SubMenuOf(mMenu, kHighlightMenu), kHighlightColorMenu)}) {
        if (colors)
            SCColorMenuMgr::FillColorMenu(colors);
    }
}

void SCFormatMenuDelegate::UpdateMenu() {
    const bool canChange = mRoad.GetTarget(SCChangeElementMenuDelegate::kChangeElementAction) != nullptr;
    for (QAction* item : mMenu->actions()) {
        if (item->menu() && item->data().isValid() && item->data().toInt() == kChangeElementMenu)
            item->setEnabled(canChange);
    }
}

SVSPDocument* SCFormatMenuDelegate::GetDocument() {
    const auto& displays = SVDisplayMgr::GetInstance();
    return displays ? dynamic_cast<SVSPDocument*>(displays->GetFrontDocument()) : nullptr;
}
