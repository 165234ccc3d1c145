#pragma once

#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/loop/SVRestartableInvoker.h"

#include <memory>
#include <optional>

class QTimer;

// Drives one periodic action with a QTimer of the thread that makes it (the main thread).
// Every firing goes through SVPeriodicActionFactory::Fire. A one-shot whose firing is skipped
// (the writer types, a modal loop runs) is re-armed until its action has run once. Destroying
// the invoker stops the timer, also from inside the action's own firing.
class SCPeriodicActionInvoker : public SVPeriodicActionInvoker, public SVRestartableInvoker {
public:
    // How soon a skipped one-shot tries again.
    static constexpr int kSkippedOneShotRetryMs = 50;

    // No interval: no timer (the action never runs).
    SCPeriodicActionInvoker(SVPeriodicAction* action, std::optional<int> intervalMs, bool repeating);
    ~SCPeriodicActionInvoker() override;
    SCPeriodicActionInvoker(const SCPeriodicActionInvoker&) = delete;
    SCPeriodicActionInvoker& operator=(const SCPeriodicActionInvoker&) = delete;

    void Restart() override;
    void Stop() override;

    // The timer's interval; none without a timer.
    std::optional<int> GetInterval() const { return mInterval; }
    bool IsRepeating() const;
    // Whether the timer is running: false without a timer and for a one-shot that has run.
    bool IsActive() const;

private:
    struct State;
    static void OnTimeout(const std::shared_ptr<State>& state);

    std::shared_ptr<State> mState;
    std::optional<int> mInterval;
};
