/*
 * Wraps the line edit's focus and paint handlers: a focus change is announced first and then
 * handled by the base class, while the ring goes on top of the finished drawing.
 */
#include "ui/tables/SCNavigatorTextField.h"

#include "core/services/logs/SVErrorHandler.h"
#include "core/services/notify/SVNotificationCenter.h"

#include <QPainter>

#include <exception>

namespace {

void PostEditing(const char* name)
{
    try {
        SVNotificationCenter::GetInstance().PostNotification(name);
    } catch (const std::exception& error) {
        // Logged and not passed on, so the field still handles its focus event.
        SVErrorHandler().LogError("Navigator field", error.what());
    }
}

} // namespace

SCNavigatorTextField::SCNavigatorTextField(QWidget* parent) : QLineEdit(parent) {}

void SCNavigatorTextField::focusInEvent(QFocusEvent* event)
{
    PostEditing(kBeginEditing);
    QLineEdit::focusInEvent(event);
}

void SCNavigatorTextField::focusOutEvent(QFocusEvent* event)
{
    PostEditing(kFinishedEditing);
    QLineEdit::focusOutEvent(event);
}

void SCNavigatorTextField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    // The ring only: the field's own drawing stays as it is.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen ring(palette().color(QPalette::Highlight), 2);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen reaches 1 pixel to each side of its path, so an inset of 1 keeps the ring
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}
