/*
 * Carries notifications as a Qt signal, registers the wrapper type it sends, and lets a poster ask
 * first whether anything is connected.
 */
#include "platform/services/QtNotificationHub.h"

#include <QMetaMethod>

QtNotificationHub::QtNotificationHub(QObject* parent) : QObject(parent) { qRegisterMetaType<SVSubjectWrapper>(); }

bool QtNotificationHub::HasListeners() const {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&QtNotificationHub::posted);
    return isSignalConnected(signal);
}

void QtNotificationHub::Post(const QString& name, const SVSubjectWrapper& object) { emit posted(name, object); }
