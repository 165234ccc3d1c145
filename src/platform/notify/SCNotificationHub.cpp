/*
 * Passes posts on as a Qt signal.
 */
#include "platform/notify/SCNotificationHub.h"

#include <QMetaMethod>

// Queued connections copy their arguments by meta-type, so the wrapper must be registered before
// one delivers it.
SCNotificationHub::SCNotificationHub(QObject* parent) : QObject(parent) { qRegisterMetaType<SVSubjectWrapper>(); }

bool SCNotificationHub::HasListeners() const {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&SCNotificationHub::posted);
    return isSignalConnected(signal);
}

void SCNotificationHub::Post(const QString& name, const SVSubjectWrapper& object) { Q_EMIT posted(name, object); }
