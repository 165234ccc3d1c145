#pragma once

#include "core/services/loop/SVPeriodicActionFactory.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

// The agent's timers: a periodic-action factory whose invokers the agent's main loop fires when
// they are due, on the main thread, as the platform's timers fire in the program.
class AgentTimers : public SVPeriodicActionFactory {
public:
    using Clock = std::chrono::steady_clock;

    std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction* action, double rate) override;
    std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction* action, int milliseconds) override;
    std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction* action, double rate) override;
    std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction* action, int milliseconds) override;

    // Runs the actions whose time has come; answers how many ran.
    int FireDue();

    struct Timer {
        SVPeriodicAction* action;
        std::chrono::milliseconds interval;
        bool oneShot;
        Clock::time_point due;
    };
    using Timers = std::map<std::uint64_t, Timer>;

private:
    std::unique_ptr<SVPeriodicActionInvoker> Make(SVPeriodicAction* action, std::optional<int> interval, bool oneShot);

    std::shared_ptr<Timers> mTimers = std::make_shared<Timers>();
    std::uint64_t mNext = 1;
};
