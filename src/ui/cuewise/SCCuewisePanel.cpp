/*
 * A floating tool window that shows itself without taking the focus. ShowInactive remembers the
 * active window, and event hands activation back to it should the panel be activated after all.
 */
#include "ui/cuewise/SCCuewisePanel.h"

#include <QApplication>
#include <QHideEvent>

SCCuewisePanel::SCCuewisePanel() : QWidget(nullptr, Qt::Tool | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void SCCuewisePanel::ShowInactive()
{
    QWidget* active = QApplication::activeWindow();
    // The panel never remembers itself, or it would keep handing activation to itself.
    mKeyWindow = active != this ? active : nullptr;
    show();
    raise();
}

bool SCCuewisePanel::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A remembered window that is hidden by now is left alone.
    if (event->type() == QEvent::WindowActivate && mKeyWindow && mKeyWindow->isVisible())
        mKeyWindow->activateWindow();
    return handled;
}

void SCCuewisePanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (mHideListener)
        mHideListener();
}
