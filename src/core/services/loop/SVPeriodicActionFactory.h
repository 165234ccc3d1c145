#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/loop/SVPeriodicAction.h"

#include <memory>
#include <optional>

// Makes the invokers that drive periodic actions. The platform installs its factory at
// start-up; the caller owns each invoker and destroys it to stop the timer. The action is
// not owned and must outlive its invoker.
class SVPeriodicActionFactory : public SVAbstractSingleton<SVPeriodicActionFactory> {
public:
    // Repeats at a rate in calls per second.
    virtual std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction* action, double rate) = 0;
    // Fires once after the given number of milliseconds.
    virtual std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction* action, int milliseconds) = 0;
    // Repeats at a rate in calls per second.
    virtual std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction* action,
                                                                           double rate) = 0;
    // Repeats every period of milliseconds, the first call one period after creation.
    virtual std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction* action,
                                                                           int milliseconds) = 0;

    // Fires once after the given number of milliseconds (the same as CreateInvoker by period).
    std::unique_ptr<SVPeriodicActionInvoker> CreateOneShotInvoker(SVPeriodicAction* action, int milliseconds) {
        return CreateInvoker(action, milliseconds);
    }

    // One firing of a timer: runs the action when the typing state allows it and keeps any
    // exception from leaving the timer callback (it is written to standard error). Answers
    // whether the action ran.
    static bool Fire(SVPeriodicAction& action);

    // The timer interval in milliseconds for a rate in calls per second: 1000 / rate rounded
    // to the nearest, at most INT_MAX. None when the rate is not positive and finite: such an
    // invoker gets no timer.
    static std::optional<int> IntervalForRate(double rate);
    // The interval for a period in milliseconds: the period itself, 0 meaning the next turn of
    // the event loop. None for a negative period.
    static std::optional<int> IntervalForPeriod(int milliseconds);
};
