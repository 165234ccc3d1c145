/*
 * Regenerates the window entries of a menu on its aboutToShow signal, so the list is right at each
 * opening without tracking windows in between. The property mark on the added actions is the only
 * state carried from one opening to the next.
 */
#include "ui/menus/SCWindowMenuDelegate.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

namespace {

// The mark of the items this delegate adds, so that each opening replaces them.
constexpr char kWindowItemProperty[] = "scrivoraWindowItem";

// A title holding Qt's modified-mark placeholder, such as "Act One[*]", gives "Act One"; one that
// holds only the placeholder gives an empty string, and its window is left out.
QString ShownTitle(const QWidget& window) {
    QString title = window.windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}

} // namespace

SCWindowMenuDelegate::SCWindowMenuDelegate(QMenu* menu) : QObject(menu), mMenu(menu) {
    connect(menu, &QMenu::aboutToShow, this, &SCWindowMenuDelegate::Rebuild);
}

void SCWindowMenuDelegate::Rebuild() {
    // The call returns a copy of the list, so deleting an action, which also takes it out of the
    // menu, doesn't disturb the loop.
    for (QAction* action : mMenu->actions()) {
        if (action->property(kWindowItemProperty).toBool())
            delete action;
    }
    std::vector<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const bool listed = qobject_cast<QMainWindow*>(window) || window->property(kListedProperty).toBool();
        if (listed && window->isVisible() && !ShownTitle(*window).isEmpty())
            windows.push_back(window);
    }
    if (windows.empty())
        return;
    QAction* separator = mMenu->addSeparator();
    separator->setProperty(kWindowItemProperty, true);
    for (QWidget* window : windows) {
        QString title = ShownTitle(*window);
        // A single ampersand in an action's text marks a shortcut letter; doubled, "Cut & Run"
        // shows as written.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = mMenu->addAction(title);
        item->setProperty(kWindowItemProperty, true);
        item->setCheckable(true);
        item->setChecked(window == QApplication::activeWindow());
        // The window can be destroyed before its item is chosen; the guarded pointer is then null
        // and the choice does nothing.
        connect(item, &QAction::triggered, this, [held = QPointer<QWidget>(window)] {
            if (!held)
                return;
            // Clearing just this flag lets a maximized window come back maximized.
            if (held->isMinimized())
                held->setWindowState(held->windowState() & ~Qt::WindowMinimized);
            held->raise();
            held->activateWindow();
        });
    }
}
