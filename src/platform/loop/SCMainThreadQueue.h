#pragma once

#include "core/services/loop/SVMainThread.h"

#include <memory>

class QObject;

// The main-thread queue over Qt's queued calls to a context object in the main thread, owned
// by the queue: tasks run in the order posted, after the current event; destroying the queue
// drops the tasks not yet run.
class SCMainThreadQueue : public SVMainThreadQueue {
public:
    SCMainThreadQueue();
    ~SCMainThreadQueue() override;

    void Post(std::function<void()> task) override;

private:
    std::unique_ptr<QObject> mContext;
};

namespace sv::platform {
// Installs the Qt queue behind RunOnMainThread and RunOnMainThreadAsync; called on the main
// thread by the application's start-up, after the QCoreApplication exists.
void InstallMainThreadQueue();
} // namespace sv::platform
