/*
 * Holds the platform-independent half of the timers: whether a firing runs its action, and which
 * interval a rate or period gives.
 */
#include "core/services/loop/SVPeriodicActionFactory.h"

#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/loop/SVTypingState.h"

#include <climits>
#include <cmath>
#include <exception>
#include <iostream>

bool SVPeriodicActionFactory::Fire(SVPeriodicAction& action) {
    const SVTypingState::Holder& typing = SVTypingState::GetInstance();
    // With no typing state installed, nothing holds the action back.
    if (typing && !typing->MayRun(action))
        return false;
    try {
        action.TakeAction();
    } catch (const std::exception& e) {
        std::cerr << "Periodic action exception: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Periodic action unknown exception" << std::endl;
    }
    return true;
}

std::optional<int> SVPeriodicActionFactory::IntervalForRate(double rate) {
    if (!std::isfinite(rate) || !(rate > 0.0))
        return std::nullopt;
    const double milliseconds = 1000.0 / rate;
    // Casting a double beyond the range of int is undefined, so slow rates are capped first: 1e-7
    // gives 1e10 ms and answers INT_MAX.
    if (milliseconds >= static_cast<double>(INT_MAX))
        return INT_MAX;
    // Rate 3 gives 333.33 and answers 333; rate 1.5 gives 666.67 and answers 667.
    return static_cast<int>(milliseconds + 0.5);
}

std::optional<int> SVPeriodicActionFactory::IntervalForPeriod(int milliseconds) {
    if (milliseconds < 0)
        return std::nullopt;
    return milliseconds;
}
