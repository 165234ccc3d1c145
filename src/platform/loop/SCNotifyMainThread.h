#pragma once

#include "core/services/loop/SVNotifyMainThread.h"

#include <memory>

class QObject;

// The hand-off over Qt's queued calls: every Signal posts one call to a context object that
// lives in the main thread and belongs to the hand-off, so destroying the hand-off drops the
// deliveries still queued. Always queued, also when signalled on the main thread. Make and
// destroy it on the main thread; Signal may come from any thread.
class SCNotifyMainThread : public SVNotifyMainThread {
public:
    explicit SCNotifyMainThread(SVObserver* target);
    ~SCNotifyMainThread() override;

    void Signal() override;

private:
    std::unique_ptr<QObject> mContext;
};
