#include "ui/menus/SCMenuBarBuilder.h"

#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "ui/menus/SCDataMenus.h"
#include "ui/menus/SCMainMenuDelegate.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/menus/SCRecentOpenedMenuDelegate.h"
#include "ui/menus/SCWindowMenuDelegate.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVariant>

#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace sv::ui::menus {
namespace {

constexpr char kMenuIDProperty[] = "scrivoraMenu";
// The road a built menu bar runs its items on, for the menus built beside it (the context menus).
constexpr char kRoadProperty[] = "scrivoraCommandRoad";

const MenuDef* FindDef(int id) {
    for (const MenuDef& def : Menus()) {
        if (def.id == id)
            return &def;
    }
    return nullptr;
}

QAction* ActionOfRow(SCCommandRoad& road, const MenuRow& row) {
    QAction* action = road.GetRegistry().AddAction(row.id, QString::fromUtf8(row.title), row.action,
                                                   QString::fromLatin1(row.shortcut), row.checkable);
    if (const char* reason = PendingReason(row.id))
        action->setToolTip(QString::fromUtf8(reason));
    return action;
}

// A further title of a command already placed in this menu bar (a space before of 2 lines, a
// font size): an item of its menu's own with the command's id and handler, validated and run by
// the road through that menu.
QAction* FurtherTitleOfRow(QMenu* menu, const MenuRow& row) {
    auto* action = new QAction(QString::fromUtf8(row.title), menu);
    action->setData(row.id);
    action->setProperty(SCCommandRegistry::kActionProperty, QString::fromLatin1(row.action));
    action->setCheckable(row.checkable);
    return action;
}

} // namespace

QMenuBar* BuildMenuBar(SCCommandRoad& road, QWidget* parent) {
    auto* menuBar = new QMenuBar(parent);
    menuBar->setProperty(kRoadProperty, QVariant::fromValue(QPointer<QObject>(&road)));
    std::map<int, QMenu*> menus;
    std::vector<QMenu*> attached;
    std::set<int> placed;
    for (const MenuDef& def : Menus()) {
        if (def.parent != 0)
            continue;
        QMenu* menu = menuBar->addMenu(QString::fromUtf8(def.title));
        menu->setProperty(kMenuIDProperty, def.id);
        // The items that do nothing yet say why.
        menu->setToolTipsVisible(true);
        if (def.id == kWindowMenu)
            new SCWindowMenuDelegate(menu);
        menus.emplace(def.id, menu);
        attached.push_back(menu);
    }
    for (const MenuRow& row : MenuRows()) {
        const auto owner = menus.find(row.menu);
        if (owner == menus.end())
            continue;
        if (!row.title && row.id == 0) {
            owner->second->addSeparator();
        } else if (row.action && std::string_view(row.action) == kOpensSubMenu) {
            const MenuDef* def = FindDef(row.id);
            QMenu* sub = owner->second->addMenu(QString::fromUtf8(def ? def->title : ""));
            sub->setProperty(kMenuIDProperty, row.id);
            sub->setToolTipsVisible(true);
            sub->menuAction()->setData(row.id);
            menus.emplace(row.id, sub);
            // The recent documents' menu is its delegate's alone: its tags are no commands.
            if (row.id == kOpenRecentMenu)
                new SCRecentOpenedMenuDelegate(sub);
            else
                attached.push_back(sub);
        } else if (!placed.insert(row.id).second) {
            owner->second->addAction(FurtherTitleOfRow(owner->second, row));
        } else {
            owner->second->addAction(ActionOfRow(road, row));
        }
    }
    // The delegates fill their menus before the road validates them at each opening.
    InstallDataMenus(menuBar);
    new SCMainMenuDelegate(menuBar, road);
    for (QMenu* menu : attached)
        road.AttachMenu(menu);
    return menuBar;
}

QMenu* FindMenu(QMenuBar* menuBar, int id) {
    if (!menuBar)
        return nullptr;
    for (QMenu* menu : menuBar->findChildren<QMenu*>()) {
        if (menu->property(kMenuIDProperty).toInt() == id && menu->property(kMenuIDProperty).isValid())
            return menu;
    }
    return nullptr;
}

SCCommandRoad* GetMenuBarRoad(const QMenuBar* menuBar) {
    if (!menuBar)
        return nullptr;
    return qobject_cast<SCCommandRoad*>(menuBar->property(kRoadProperty).value<QPointer<QObject>>().data());
}

} // namespace sv::ui::menus
