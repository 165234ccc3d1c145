/*
 * Passes the window layer's calls on to a widget held by a guarded pointer; once the widget is
 * gone, calls do nothing or answer false.
 */
#include "ui/textview/SCView.h"

SCView::SCView(QWidget* widget) : mWidget(widget) {}

SCView::~SCView()
{
    if (!mWidget)
        return;
    mWidget->setParent(nullptr);
    mWidget->deleteLater();
}

void SCView::Refresh()
{
    if (mWidget)
        mWidget->update();
}

bool SCView::IsFocused() const
{
    return mWidget && mWidget->window()->focusWidget() == mWidget.data() && mWidget->window()->isActiveWindow();
}

bool SCView::IsVisible() const
{
    return mWidget && !mWidget->isHidden();
}

void SCView::Hide()
{
    if (mWidget)
        mWidget->setHidden(true);
}

bool SCView::TakeFocus()
{
    if (!mWidget || !mWidget->isEnabled() || mWidget->focusPolicy() == Qt::NoFocus)
        return false;
    mWidget->setFocus(Qt::OtherFocusReason);
    // Read back because the widget may not have received the focus; unlike in IsFocused, an
    // inactive window counts.
    return mWidget->window()->focusWidget() == mWidget.data();
}
