/*
 * Offers a list of colours in pop-ups and menus and asks the user for a custom one. Both fills
 * take the caller's colours, or the palette's for a null list, and end with a custom entry. A
 * custom pick goes from GetCustomColorFromDialog through the runner, by default the modal
 * RunColorDialog, with colours converted to Qt on the way in and back on the way out.
 */
#include "platform/display/SCColorMenuMgr.h"

#include "core/services/app/SVApp.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/loop/SCModalPresenter.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QPixmap>

namespace {

QIcon Pill(const SVColor& color) { return QIcon(QPixmap::fromImage(sv::platform::PillForColor(color))); }

// Only a null pointer selects the palette: an empty list stays empty, and the fills then add just
// the custom entry. The reference must not outlive the caller's list.
const std::vector<SVColor>& ColorsOr(const std::vector<SVColor>* colors) {
    return colors ? *colors : SVColorMenuMgr::GetPaletteColors();
}

QString MenuTitle(const std::string& title) {
    return QString::fromStdString(sv::platform::EscapeMenuTitle(title));
}

// What an item of a colour menu takes from its template: the command id, the handler and
// whether it shows a check (the selection's colour).
struct ItemTemplate {
    QVariant data;
    QString handler;
    bool checkable = false;
};

} // namespace

SCColorMenuMgr::SCColorMenuMgr() : mRunner(&SCColorMenuMgr::RunColorDialog) {}

bool SCColorMenuMgr::RunColorDialog(const QColor& initial, QColor& chosen) {
    QColorDialog dialog(initial);
    if (sv::platform::RunModal(dialog) != QDialog::Accepted)
        return false;
    chosen = dialog.currentColor();
    return true;
}

bool SCColorMenuMgr::GetCustomColorFromDialog(const SVColor& initial, SVColor& result) {
    // Emptied before the runner is even checked, so the old handler is gone after a cancelled
    // dialog too.
    if (SVApp* app = SVApp::GetInstance())
        app->SetColorPickedCallback({});
    // An empty runner counts as a cancel; calling it would throw std::bad_function_call. The
    // result is written only after a confirmed dialog.
    if (!mRunner)
        return false;
    QColor chosen;
    if (!mRunner(sv::platform::ToQColor(initial), chosen))
        return false;
    // A confirmed but invalid QColor becomes black, so true never comes with an unconverted
    // invalid colour.
    result = chosen.isValid() ? sv::platform::ToSVColor(chosen) : SVColor(0, 0, 0);
    return true;
}

std::shared_ptr<SVContextMenuItem> SCColorMenuMgr::CreateColorMenuItem(const std::string& title, int colorID,
                                                                       bool checked) {
    return std::make_shared<SCContextMenuItem>(title, colorID, true, checked, std::string(),
                                               GetColorNameForID(colorID));
}

void SCColorMenuMgr::FillColorPopUp(QComboBox* popUp, const std::vector<SVColor>* colors) {
    if (!popUp)
        return;
    popUp->clear();
    for (const SVColor& color : ColorsOr(colors))
        popUp->addItem(Pill(color), QString::fromStdString(color.GetName()));
    popUp->addItem(Pill(SVColor::InvalidColor()), QString::fromLatin1(kCustomTitle));
}

void SCColorMenuMgr::FillColorMenu(QMenu* menu, const std::vector<SVColor>* colors) {
    if (!menu || menu->actions().isEmpty())
        return;
    auto copy = [](const QAction* action) {
        return ItemTemplate{action->data(), action->property(SCCommandRegistry::kActionProperty).toString(),
                            action->isCheckable()};
    };
    // Taken by value before the clear, which deletes the actions the menu owns. In a menu of one
    // item, first and last are the same, so the custom entry gets the colours' command too.
    const ItemTemplate first = copy(menu->actions().front());
    const ItemTemplate last = copy(menu->actions().back());
    menu->clear();
    auto add = [menu](const QString& title, const QIcon& icon, const ItemTemplate& from) {
        QAction* action = menu->addAction(icon, title);
        action->setData(from.data);
        action->setProperty(SCCommandRegistry::kActionProperty, from.handler);
        action->setShortcut(QKeySequence());
        action->setCheckable(from.checkable);
        action->setVisible(true);
        action->setEnabled(true);
    };
    for (const SVColor& color : ColorsOr(colors))
        add(MenuTitle(color.GetName()), Pill(color), first);
    add(QString::fromLatin1(kCustomTitle), Pill(SVColor::InvalidColor()), last);
}

void sv::platform::InstallColorMenuMgrFactory() {
    SVColorMenuMgrFactory::SetCreator([] { return std::make_unique<SCColorMenuMgrFactory>(); });
    SVColorMenuMgrFactory::GetInstance(std::make_unique<SCColorMenuMgrFactory>());
}
