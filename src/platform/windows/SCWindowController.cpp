/*
 * Shows, lays out and modally runs dialogs for the classes derived from it, and tells them through
 * two virtual hooks when their window becomes active or is about to close. The activation hook is
 * reached by two paths, ShowWindow and the WindowActivate event. Questions about the field editor
 * go to the delegate that the constructor makes and attaches.
 */
#include "platform/windows/SCWindowController.h"

#include "platform/loop/SCModalPresenter.h"
#include "platform/views/SCNSWindowNoContextMenuDelegate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

SCWindowController::SCWindowController(QWidget* parent)
    : QDialog(parent), mNoContextMenuDelegate(new SCNSWindowNoContextMenuDelegate(this)) {
    mNoContextMenuDelegate->Attach(*this);
}

SCNSTextView* SCWindowController::WindowWillReturnFieldEditor(QObject* object) {
    return mNoContextMenuDelegate->WindowWillReturnFieldEditor(this, object);
}

// A window that was inactive can get the hook twice, from here and from its WindowActivate event,
// so overrides must bear being run again.
void SCWindowController::ShowWindow() {
    show();
    if (!isActiveWindow()) {
        raise();
        activateWindow();
    }
    WindowDidBecomeKey();
}

bool SCWindowController::RunModalKeepingFocus() {
    // Guarded pointers, because the modal loop can delete the window or the widget before it
    // returns.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const QPointer<QWidget> focus = previous ? previous->focusWidget() : nullptr;
    const int code = sv::platform::RunModal(*this);
    if (previous && previous != this) {
        previous->raise();
        previous->activateWindow();
        if (focus && focus->window() == previous)
            focus->setFocus(Qt::OtherFocusReason);
    }
    return code == 1;
}

void SCWindowController::LayOut(std::initializer_list<QWidget*> rows, std::initializer_list<QWidget*> buttons,
                                QWidget* leading) {
    // Call this once for a dialog: Qt refuses a second layout on the same widget.
    auto* layout = new QVBoxLayout(this);
    for (QWidget* row : rows)
        layout->addWidget(row);
    auto* bottom = new QHBoxLayout;
    if (leading)
        bottom->addWidget(leading);
    bottom->addStretch();
    for (QWidget* button : buttons)
        bottom->addWidget(button);
    layout->addLayout(bottom);
}

bool SCWindowController::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        WindowDidBecomeKey();
    return QDialog::event(event);
}

void SCWindowController::closeEvent(QCloseEvent* event) {
    WindowWillClose();
    QDialog::closeEvent(event);
}
