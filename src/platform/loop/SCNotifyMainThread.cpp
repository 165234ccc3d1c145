/*
 * Each Signal queues a call that notifies the target with a default-constructed notification, in
 * the context object's thread.
 */
#include "platform/loop/SCNotifyMainThread.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVObserver.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <exception>
#include <iostream>

SCNotifyMainThread::SCNotifyMainThread(SVObserver* target) : SVNotifyMainThread(target), mContext(new QObject()) {
    if (QCoreApplication* app = QCoreApplication::instance(); app && mContext->thread() != app->thread())
        mContext->moveToThread(app->thread());
}

SCNotifyMainThread::~SCNotifyMainThread() = default;

void SCNotifyMainThread::Signal() {
    // The target is read here and captured by value, so the queued call does not touch this
    // object.
    SVObserver* target = GetTarget();
    QMetaObject::invokeMethod(
        mContext.get(),
        [target] {
            if (!target)
                return;
            // Exceptions end here because Qt does not support throwing them through its event
            // loop.
            try {
                target->Notify(SVNotification());
            } catch (const std::exception& e) {
                std::cerr << "Main-thread notification exception: " << e.what() << std::endl;
            } catch (...) {
                std::cerr << "Main-thread notification unknown exception" << std::endl;
            }
        },
        Qt::QueuedConnection);
}
