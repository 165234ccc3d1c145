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

// The number of the menu an action belongs to (its data is its item's position there).
constexpr const char kMenuProperty[] = "scrivoraContextMenu";

} // namespace

SCContextMenuImp::SCContextMenuImp() = default;

SCContextMenuImp::~SCContextMenuImp() = default;

std::int32_t SCContextMenuImp::ShowMenu(std::int32_t, const SVGenericPoint<int>&) { return 0; }

std::int32_t SCContextMenuImp::ShowMenu(const SVGenericPoint<int>&) { return 0; }

SVContextMenuItem SCContextMenuImp::Track(std::int32_t, const SVGenericPoint<int>& location,
                                          const SVContextMenuItem::List& items, bool flag) {
    return Track(location, items, flag);
}

SVContextMenuItem SCContextMenuImp::Track(const SVGenericPoint<int>& location, const SVContextMenuItem::List& items,
                                          bool) {
    QWidget* window = QApplication::activeWindow();
    const QPoint point(location.x, location.y);
    const QPoint global = window ? window->mapToGlobal(point) : point;
    std::unique_ptr<QMenu> menu = BuildMenu(items);
    if (menu->isEmpty())
        return NothingChosen();
    return GetChosenItem(menu->exec(global));
}

std::vector<std::string> SCContextMenuImp::GetMenuStrings(std::int32_t) { return {}; }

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
            action->setData(QVariant::fromValue(static_cast<qulonglong>(mBuilt.size())));
            action->setProperty(kMenuProperty, QVariant::fromValue(mGeneration));
            mBuilt.push_back(items[i]);
        }
        previous = item;
    }
}

SVContextMenuItem SCContextMenuImp::GetChosenItem(const QAction* action) const {
    if (!action)
        return NothingChosen();
    bool ok = false;
    const qulonglong generation = action->property(kMenuProperty).toULongLong(&ok);
    if (!ok || generation != mGeneration)
        return NothingChosen();
    const qulonglong index = action->data().toULongLong(&ok);
    if (!ok || index >= mBuilt.size())
        return NothingChosen();
    return *mBuilt[index];
}

std::unique_ptr<SVContextMenuImp> SCContextMenuFactory::Create() { return std::make_unique<SCContextMenuImp>(); }

void sv::platform::InstallContextMenuFactory() {
    SVContextMenuFactory::SetCreator([] { return std::make_unique<SCContextMenuFactory>(); });
    SVContextMenuFactory::GetInstance(std::make_unique<SCContextMenuFactory>());
}
