/*
 * Restricts a QTextEdit to plain text and posts its focus changes to the notification centre, each
 * before Qt's own handling of the event.
 */
#include "platform/views/SCNSTextView.h"

#include "core/services/notify/SVNotificationCenter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

SCNSTextView::SCNSTextView(QWidget* parent) : QTextEdit(parent) {
    // Pasted text loses its formatting.
    setAcceptRichText(false);
    // Tab moves to the next widget instead of being inserted.
    setTabChangesFocus(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void SCNSTextView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept(); // taken, so that no parent shows a menu of its own either
}

void SCNSTextView::focusInEvent(QFocusEvent* event) {
    SVNotificationCenter::GetInstance().PostNotification(sv::platform::kTextBeginEditing);
    QTextEdit::focusInEvent(event);
}

void SCNSTextView::focusOutEvent(QFocusEvent* event) {
    SVNotificationCenter::GetInstance().PostNotification(sv::platform::kTextFinishedEditing);
    QTextEdit::focusOutEvent(event);
}

void SCNSTextView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Key events arrive accepted, so returning alone would swallow the key; ignoring it lets
        // Qt offer it to the parent widget.
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
