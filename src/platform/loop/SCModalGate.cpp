/*
 * Turns the Show and Hide events of the whole application into paired EnterModal and LeaveModal
 * calls. The set of shown windows keeps the pairs balanced, and the destructor gives back one
 * level for each window still in it.
 */
#include "platform/loop/SCModalGate.h"

#include "core/services/loop/SVTypingState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool HoldsTimersBack(const QWidget& widget) {
    return widget.isWindow() && (widget.isModal() || widget.windowType() == Qt::Popup);
}

void EnterModal() {
    if (const SVTypingState::Holder& typing = SVTypingState::GetInstance())
        typing->EnterModal();
}

void LeaveModal() {
    if (const SVTypingState::Holder& typing = SVTypingState::GetInstance())
        typing->LeaveModal();
}

} // namespace

SCModalGate::SCModalGate(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

SCModalGate::~SCModalGate() {
    for (qsizetype i = 0; i < mShown.size(); ++i)
        LeaveModal();
}

bool SCModalGate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    QWidget* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // Only Show tests the kind of window: modality may change while a window is visible, so Hide
    // goes by membership in mShown alone.
    if (type == QEvent::Show && HoldsTimersBack(*widget))
        Shown(widget);
    else if (type == QEvent::Hide)
        Hidden(widget);
    return false;
}

void SCModalGate::Shown(QWidget* window) {
    // A repeated Show must not raise the depth again, since a single Hide lowers it.
    if (mShown.contains(window))
        return;
    mShown.insert(window);
    EnterModal();
    // A window deleted while shown sends no hide event.
    connect(window, &QObject::destroyed, this, [this](QObject* gone) { Hidden(gone); });
}

// Takes a QObject because destroyed is emitted when the widget part is already gone; the pointer
// serves as a key.
void SCModalGate::Hidden(QObject* window) {
    if (!mShown.remove(window))
        return;
    disconnect(window, &QObject::destroyed, this, nullptr);
    LeaveModal();
}

SCModalScope::SCModalScope() { EnterModal(); }

SCModalScope::~SCModalScope() { LeaveModal(); }

void sv::platform::InstallModalGate() {
    if (QCoreApplication* app = QCoreApplication::instance())
        new SCModalGate(app);
}
