/*
 * Runs tasks on the main thread by queueing them to a context object that lives there.
 */
#include "platform/services/QtMainThreadQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

QtMainThreadQueue::QtMainThreadQueue() : mContext(new QObject()) {
    // A queued call runs in its context object's thread, so a queue made on another thread must
    // hand the object over.
    if (QCoreApplication* app = QCoreApplication::instance(); app && mContext->thread() != app->thread())
        mContext->moveToThread(app->thread());
}

QtMainThreadQueue::~QtMainThreadQueue() = default;

void QtMainThreadQueue::Post(std::function<void()> task) {
    // Queued even when posted from the main thread: the task never runs inside Post.
    QMetaObject::invokeMethod(mContext.get(), std::move(task), Qt::QueuedConnection);
}

void sv::platform::InstallMainThreadQueue() {
    SVMainThreadQueue::GetInstance(std::make_unique<QtMainThreadQueue>());
}
