#include "platform/loop/SCPeriodicActionInvoker.h"

#include "core/services/loop/SVPeriodicActionFactory.h"

#include <QTimer>

// What the timer's callback needs; the callback holds it, so it outlives an invoker destroyed
// inside the firing.
struct SCPeriodicActionInvoker::State {
    SVPeriodicAction* action = nullptr;
    QTimer* timer = nullptr;
    bool repeating = true;
    bool alive = true;
    int firing = 0;
    bool stopped = false; // by Stop inside the firing: a skipped one-shot is not re-armed
};

SCPeriodicActionInvoker::SCPeriodicActionInvoker(SVPeriodicAction* action, std::optional<int> intervalMs,
                                                 bool repeating)
    : mState(std::make_shared<State>()), mInterval(action ? intervalMs : std::nullopt) {
    mState->action = action;
    mState->repeating = repeating;
    if (!mInterval)
        return;
    mState->timer = new QTimer();
    mState->timer->setSingleShot(!repeating);
    mState->timer->setInterval(*mInterval);
    QObject::connect(mState->timer, &QTimer::timeout, [state = mState] { OnTimeout(state); });
    mState->timer->start();
}

SCPeriodicActionInvoker::~SCPeriodicActionInvoker() {
    mState->alive = false;
    QTimer* timer = mState->timer;
    mState->timer = nullptr;
    if (!timer)
        return;
    timer->stop();
    // A timer must not be deleted inside its own timeout signal.
    if (mState->firing > 0)
        timer->deleteLater();
    else
        delete timer;
}

void SCPeriodicActionInvoker::Restart() {
    if (mState->timer && mInterval)
        mState->timer->start(*mInterval);
}

void SCPeriodicActionInvoker::Stop() {
    if (mState->timer)
        mState->timer->stop();
    mState->stopped = true;
}

bool SCPeriodicActionInvoker::IsRepeating() const { return mState->repeating; }

bool SCPeriodicActionInvoker::IsActive() const { return mState->timer && mState->timer->isActive(); }

void SCPeriodicActionInvoker::OnTimeout(const std::shared_ptr<State>& state) {
    const std::shared_ptr<State> keep = state;
    if (!keep->alive)
        return;
    keep->stopped = false;
    ++keep->firing;
    const bool ran = SVPeriodicActionFactory::Fire(*keep->action);
    --keep->firing;
    if (!keep->alive)
        return; // destroyed by its own action: the timer is stopped and on its way out
    if (!ran && !keep->repeating && !keep->stopped && !keep->timer->isActive())
        keep->timer->start(SCPeriodicActionInvoker::kSkippedOneShotRetryMs);
}
