#include "platform/display/SCContextMenuImp.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace {

SVContextMenuItem NothingChosen() { return SVContextMenuItem(std::string(), 0, true, false, {}, {}); }

// Menu texts mark a shortcut letter with "&": a title's own ampersands are doubled.
QString MenuText(const SVContextMenuItem& item) {
    return QString::fromStdString(item.GetTitle().GetText()).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The number of the menu an action belongs to, and the position of its item there.
constexpr const char kMenuProperty[] = "scrivoraContextMenu";
constexpr const char kPositionProperty[] = "scrivoraContextMenuItem";

SVContextMenuItem::List StoredMenu(std::int32_t menuID) {
    const SVContextMenuFactory::Holder& factory = SVContextMenuFactory::GetInstance();
    return factory ? factory->GetStoredMenu(menuID) : SVContextMenuItem::List();
}

} // namespace

SCContextMenuImp::SCContextMenuImp() = default;

SCContextMenuImp::~SCContextMenuImp() = default;

std::int32_t SCContextMenuImp::ShowMenu(std::int32_t menuID, const SVGenericPoint<int>& location) {
    std::unique_ptr<QMenu> menu = BuildMenu(StoredMenu(menuID));
    const QAction* chosen = Exec(*menu, location);
    return IsCurrent(chosen) ? chosen->data().toInt() : 0;
}

// Id 0 names no stored menu: the menu shown is empty.
std::int32_t SCContextMenuImp::ShowMenu(const SVGenericPoint<int>& location) { return ShowMenu(0, location); }

SVContextMenuItem SCContextMenuImp::Track(std::int32_t menuID, const SVGenericPoint<int>& location,
                                          const SVContextMenuItem::List& items, bool flag) {
    if (menuID == 0)
        return Track(location, items, flag);
    SVContextMenuItem::List all = StoredMenu(menuID);
    all.insert(all.end(), items.begin(), items.end());
    return Track(location, all, flag);
}

SVContextMenuItem SCContextMenuImp::Track(const SVGenericPoint<int>& location, const SVContextMenuItem::List& items,
                                          bool) {
    std::unique_ptr<QMenu> menu = BuildMenu(items);
    return GetChosenItem(Exec(*menu, location));
}

std::vector<std::string> SCContextMenuImp::GetMenuStrings(std::int32_t menuID) {
    std::vector<std::string> texts;
    for (const SVContextMenuItem::Ptr& item : StoredMenu(menuID)) {
        if (item && !item->IsSeparator())
            texts.push_back(item->GetTitle().GetText());
    }
    return texts;
}

QAction* SCContextMenuImp::Exec(QMenu& menu, const SVGenericPoint<int>& location) {
    // An empty menu would run its loop with nothing to choose.
    if (menu.isEmpty())
        return nullptr;
    QWidget* window = QApplication::activeWindow();
    const QPoint point(location.x, location.y);
    return menu.exec(window ? window->mapToGlobal(point) : point);
}

bool SCContextMenuImp::IsCurrent(const QAction* action) const {
    if (!action)
        return false;
    bool ok = false;
    const qulonglong generation = action->property(kMenuProperty).toULongLong(&ok);
    return ok && generation == mGeneration;
}

std::unique_ptr<QMenu> SCContextMenuImp::BuildMenu(const SVContextMenuItem::List& items, QWidget* parent) {
    mBuilt.clear();
    ++mGeneration;
    auto menu = std::make_unique<QMenu>(parent);
    Fill(*menu, items);
    return menu;
}

void SCContextMenuImp::Fill(QMenu& menu, const SVContextMenuItem::List& items) {
    const SVContextMenuItem* previous = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SVContextMenuItem* item = items[i].get();
        if (!item)
            continue;
        if (item->IsSeparator()) {
            // Never at either end of a menu, never two in a row.
            if (i + 1 < items.size() && previous && !previous->IsSeparator())
                menu.addSeparator();
        } else if (item->HasChildren()) {
            QMenu* submenu = menu.addMenu(MenuText(*item));
            submenu->setEnabled(item->IsEnabled());
            Fill(*submenu, item->GetChildren());
        } else {
            QAction* action = menu.addAction(MenuText(*item));
            action->setEnabled(item->IsEnabled());
            action->setCheckable(item->IsChecked());
            action->setChecked(item->IsChecked());
            action->setData(QVariant::fromValue(item->GetCommandID()));
            action->setProperty(kPositionProperty, QVariant::fromValue(static_cast<qulonglong>(mBuilt.size())));
            action->setProperty(kMenuProperty, QVariant::fromValue(mGeneration));
            mBuilt.push_back(items[i]);
        }
        previous = item;
    }
}

SVContextMenuItem SCContextMenuImp::GetChosenItem(const QAction* action) const {
    if (!IsCurrent(action))
        return NothingChosen();
    bool ok = false;
    const qulonglong index = action->property(kPositionProperty).toULongLong(&ok);
    if (!ok || index >= mBuilt.size())
        return NothingChosen();
    return *mBuilt[index];
}

std::unique_ptr<SVContextMenuImp> SCContextMenuFactory::Create() { return std::make_unique<SCContextMenuImp>(); }

void sv::platform::InstallContextMenuFactory() {
    SVContextMenuFactory::SetCreator([] { return std::make_unique<SCContextMenuFactory>(); });
    SVContextMenuFactory::GetInstance(std::make_unique<SCContextMenuFactory>());
}
