/*
 * Turns Qt's close and deactivation events into calls on a delegate, then lets Qt finish its own
 * handling. The window works without a delegate too: it closes on request.
 */
#include "ui/navigator/SCNSNavigatorWindow.h"

#include "ui/navigator/SCNSNavigatorDelegate.h"
#include "ui/navigator/SCNavigatorGuard.h"

#include <QCloseEvent>
#include <QEvent>

SCNSNavigatorWindow::SCNSNavigatorWindow() : QWidget(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("navigatorWindow"));
    setWindowTitle(QStringLiteral("Navigator"));
}

SCNSNavigatorWindow::~SCNSNavigatorWindow() = default;

void SCNSNavigatorWindow::SetDelegate(SCNSNavigatorDelegate* delegate)
{
    // Held through a guarded pointer, which turns null if the delegate is destroyed first.
    mDelegate = delegate;
}

SCNSNavigatorDelegate* SCNSNavigatorWindow::GetDelegate() const
{
    return mDelegate.data();
}

void SCNSNavigatorWindow::closeEvent(QCloseEvent* event)
{
    // Starts as true, so the window still closes if the guarded call ends before a decision is
    // assigned.
    bool close = true;
    sv::navigator::Guarded("close", [this, &close] { close = !mDelegate || mDelegate->WindowShouldClose(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

bool SCNSNavigatorWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && mDelegate)
        sv::navigator::Guarded("resign key", [this] { mDelegate->WindowDidResignKey(); });
    // The base class gets every event, including the deactivation the delegate has just handled.
    return QWidget::event(event);
}
