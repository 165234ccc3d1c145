/*
 * Rebuilds a menu from the font manager's family list and routes each item's trigger to one shared
 * callback.
 */
#include "platform/fonts/SCFontMenu.h"

#include "core/text/fonts/SVFontManagerImp.h"

#include <QAction>
#include <QMenu>

namespace sv::platform {

void FillFontMenu(QMenu& menu, const std::function<void(const QString& family)>& chosen, int tag) {
    // Clearing comes before the manager check, so without a manager the menu ends up empty.
    menu.clear();
    const auto& manager = SVFontManagerImp::GetInstance();
    if (!manager)
        return;
    for (const std::string& family : manager->GetAvailableFontFamilies()) {
        const QString name = QString::fromStdString(family);
        QAction* action = menu.addAction(name);
        action->setData(tag);
        // The callback and name are captured by value because the items outlive this call.
        QObject::connect(action, &QAction::triggered, &menu, [chosen, name] {
            if (chosen)
                chosen(name);
        });
    }
}

} // namespace sv::platform
