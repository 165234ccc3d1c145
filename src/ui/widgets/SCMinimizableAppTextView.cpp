/*
 * Handles the minimise key in two steps. Qt first offers a key as a ShortcutOverride, and
 * accepting that makes it arrive as an ordinary key press instead of triggering a shortcut. The
 * press then goes through PerformKeyEquivalent, and keys it declines are left to QTextEdit.
 */
#include "ui/widgets/SCMinimizableAppTextView.h"

#include <QKeyEvent>

SCMinimizableAppTextView::SCMinimizableAppTextView(QWidget* parent) : QTextEdit(parent) { setAcceptRichText(false); }

bool SCMinimizableAppTextView::IsMinimizeKey(const QKeyEvent& event) {
    // Only the Control bit is tested, so further modifiers held with it make no difference.
    return (event.modifiers() & Qt::ControlModifier) && event.key() == Qt::Key_M;
}

bool SCMinimizableAppTextView::PerformKeyEquivalent(const QKeyEvent& event) {
    if (!IsMinimizeKey(event))
        return false;
    QWidget* own = window();
    if (QWidget* attached = own->parentWidget()) {
        attached->window()->showMinimized();
        return true;
    }
    if (own->isWindow())
        own->showMinimized();
    return true;
}

bool SCMinimizableAppTextView::event(QEvent* event) {
    // Taken before any shortcut of the window, so that the key reaches the view.
    if (event->type() == QEvent::ShortcutOverride && IsMinimizeKey(static_cast<QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void SCMinimizableAppTextView::keyPressEvent(QKeyEvent* event) {
    if (PerformKeyEquivalent(*event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
