/*
 * Posts tasks as queued calls to a context object, whose thread decides where they run.
 */
#include "platform/loop/SCMainThreadQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

SCMainThreadQueue::SCMainThreadQueue() : mContext(new QObject()) {
    // Without an application object the context stays in the constructing thread, and tasks run
    // there instead.
    if (QCoreApplication* app = QCoreApplication::instance(); app && mContext->thread() != app->thread())
        mContext->moveToThread(app->thread());
}

SCMainThreadQueue::~SCMainThreadQueue() = default;

void SCMainThreadQueue::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(mContext.get(), std::move(task), Qt::QueuedConnection);
}

void sv::platform::InstallMainThreadQueue() {
    SVMainThreadQueue::GetInstance(std::make_unique<SCMainThreadQueue>());
}
