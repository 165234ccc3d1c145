/*
 * Converts a rate or a period into an optional interval and hands it to a new
 * SCPeriodicActionInvoker, whose constructor starts the timer. The four public overloads share two
 * helpers, one for each unit. Bad input is reported but still yields an invoker, so callers get an
 * object they can hold and destroy as usual.
 */
#include "platform/loop/SCPeriodicActionFactory.h"

#include "platform/loop/SCPeriodicActionInvoker.h"

#include "core/services/notify/SVNotificationCenter.h"

#include <iostream>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<SVPeriodicActionInvoker> MakeByRate(SVPeriodicAction* action, double rate) {
    const std::optional<int> interval = SVPeriodicActionFactory::IntervalForRate(rate);
    if (!interval)
        std::cerr << "Periodic action not started: the rate " << rate << " is not a positive finite number" << std::endl;
    else if (!action)
        std::cerr << "Periodic action not started: no action given" << std::endl;
    // A null action needs no separate path: the invoker's constructor drops the interval when
    // there is no action, and makes no timer.
    return std::make_unique<SCPeriodicActionInvoker>(action, interval, true);
}

std::unique_ptr<SVPeriodicActionInvoker> MakeByPeriod(SVPeriodicAction* action, int milliseconds, bool repeating) {
    const std::optional<int> interval = SVPeriodicActionFactory::IntervalForPeriod(milliseconds);
    if (!interval)
        std::cerr << "Periodic action not started: the period " << milliseconds << " ms is negative" << std::endl;
    else if (!action)
        std::cerr << "Periodic action not started: no action given" << std::endl;
    return std::make_unique<SCPeriodicActionInvoker>(action, interval, repeating);
}

} // namespace

std::unique_ptr<SVPeriodicActionInvoker> SCPeriodicActionFactory::CreateInvoker(SVPeriodicAction* action,
                                                                                double rate) {
    return MakeByRate(action, rate);
}

// The argument's type picks the overload: 20 means one firing after 20 ms, while 20.0 is a rate
// and repeats.
std::unique_ptr<SVPeriodicActionInvoker> SCPeriodicActionFactory::CreateInvoker(SVPeriodicAction* action,
                                                                                int milliseconds) {
    return MakeByPeriod(action, milliseconds, false);
}

std::unique_ptr<SVPeriodicActionInvoker> SCPeriodicActionFactory::CreateRepeatingInvoker(SVPeriodicAction* action,
                                                                                         double rate) {
    return MakeByRate(action, rate);
}

std::unique_ptr<SVPeriodicActionInvoker> SCPeriodicActionFactory::CreateRepeatingInvoker(SVPeriodicAction* action,
                                                                                         int milliseconds) {
    return MakeByPeriod(action, milliseconds, true);
}

void sv::platform::InstallPeriodicActionFactory() {
    SVPeriodicActionFactory::GetInstance(std::make_unique<SCPeriodicActionFactory>());
    // Has to follow the installation above, because the idle tick is made through the installed
    // factory.
    SVNotificationCenter::GetInstance().StartIdleTick();
}
