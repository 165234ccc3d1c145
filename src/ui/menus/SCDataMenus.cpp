#include "ui/menus/SCDataMenus.h"

#include "core/text/colors/SVThemes.h"
#include "core/text/fonts/SVFontManagerImp.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/fonts/SCFontMenu.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <string>
#include <vector>

namespace sv::ui::menus {
namespace {

constexpr int kAppearanceCommand = 50510;
constexpr char kSystemAppearance[] = "System";
constexpr char kTableReadTitle[] = "Table Read…";
constexpr char kSpeechControlTitle[] = "Speech Control…";

// What every filled item copies from the sub-menu's first item as it was built, and the list the
// menu was last filled from.
constexpr char kItemActionProperty[] = "scrivoraFilledAction";
constexpr char kItemCheckableProperty[] = "scrivoraFilledCheckable";
constexpr char kFilledFromProperty[] = "scrivoraFilledFrom";

QStringList ToList(const std::vector<std::string>& entries) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries)
        list.push_back(QString::fromStdString(entry));
    return list;
}

// Keeps the handler and check of the menu's first item the first time; false when the menu never
// had an item to copy (it is then left alone).
bool RememberFirstItem(QMenu& menu) {
    if (menu.property(kItemActionProperty).isValid())
        return true;
    if (menu.actions().isEmpty())
        return false;
    const QAction* first = menu.actions().front();
    menu.setProperty(kItemActionProperty, first->property(SCCommandRegistry::kActionProperty).toString());
    menu.setProperty(kItemCheckableProperty, first->isCheckable());
    return true;
}

// Makes the item one of the menu's filled items: the command id, the remembered handler and check.
void MakeFilledItem(const QMenu& menu, QAction& item, int commandID) {
    item.setData(commandID);
    item.setProperty(SCCommandRegistry::kActionProperty, menu.property(kItemActionProperty));
    item.setCheckable(menu.property(kItemCheckableProperty).toBool());
    item.setShortcut(QKeySequence());
}

QString MenuTitle(const QString& fromData) {
    return QString::fromStdString(sv::platform::EscapeMenuTitle(fromData.toStdString()));
}

void FillAppearanceMenu(QMenu& menu, const QStringList& themes) {
    menu.clear();
    QStringList entries{QString::fromLatin1(kSystemAppearance), QString()};
    entries.append(themes);
    for (const QString& entry : entries) {
        if (entry.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        auto* item = new QAction(MenuTitle(entry), &menu);
        MakeFilledItem(menu, *item, kAppearanceCommand);
        menu.addAction(item);
    }
}

void FillFamiliesMenu(QMenu& menu) {
    // The road runs the items by their command id; the filling's own hand-off stays empty.
    sv::platform::FillFontMenu(menu, {}, sv::platform::kFontMenuTag);
    for (QAction* item : menu.actions()) {
        item->setText(MenuTitle(item->text()));
        MakeFilledItem(menu, *item, sv::platform::kFontMenuTag);
    }
}

QStringList ThemeNames() {
    const auto& themes = SVThemes::GetInstance();
    return themes ? ToList(themes->GetThemeNames()) : QStringList();
}

QStringList FontFamilies() {
    const auto& fonts = SVFontManagerImp::GetInstance();
    return fonts ? ToList(fonts->GetAvailableFontFamilies()) : QStringList();
}

// Fills the menu from the list unless it was last filled from the same list.
template <class Fill>
void FillWhenChanged(QMenu* menu, const QStringList& list, Fill fill) {
    if (!menu || !RememberFirstItem(*menu))
        return;
    const QVariant before = menu->property(kFilledFromProperty);
    if (before.isValid() && before.toStringList() == list)
        return;
    fill(*menu, list);
    menu->setProperty(kFilledFromProperty, list);
}

void RefillAppearanceMenu(QMenu* menu) { FillWhenChanged(menu, ThemeNames(), FillAppearanceMenu); }

void RefillFontMenu(QMenu* menu) {
    FillWhenChanged(menu, FontFamilies(), [](QMenu& fonts, const QStringList&) { FillFamiliesMenu(fonts); });
}

} // namespace

void InitAppearanceMenu(QMenuBar* menuBar) { RefillAppearanceMenu(FindMenu(menuBar, kAppearanceMenu)); }

void InitFontMenu(QMenuBar* menuBar) { RefillFontMenu(FindMenu(menuBar, kFontMenu)); }

void UpdateToolsMenu(QMenuBar* menuBar) {
    QMenu* tools = FindMenu(menuBar, kToolsMenu);
    if (!tools)
        return;
    for (QAction* item : tools->actions()) {
        if (item->text() == QString::fromUtf8(kTableReadTitle))
            item->setText(QString::fromUtf8(kSpeechControlTitle));
    }
}

void InstallDataMenus(QMenuBar* menuBar) {
    InitAppearanceMenu(menuBar);
    InitFontMenu(menuBar);
    UpdateToolsMenu(menuBar);
    if (QMenu* appearances = FindMenu(menuBar, kAppearanceMenu))
        QObject::connect(appearances, &QMenu::aboutToShow, appearances, [appearances] { RefillAppearanceMenu(appearances); });
    if (QMenu* fonts = FindMenu(menuBar, kFontMenu))
        QObject::connect(fonts, &QMenu::aboutToShow, fonts, [fonts] { RefillFontMenu(fonts); });
}

} // namespace sv::ui::menus
