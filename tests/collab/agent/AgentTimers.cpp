/*
 * Keeps a map of timers by serial and fires the due ones when FireDue is called. The Create
 * methods turn a rate or a period into an interval and go through Make, which files the timer and
 * hands back an invoker; destroying that invoker removes the timer. The invoker holds the map
 * weakly, so it may outlive the factory.
 */
#include "AgentTimers.h"

#include <vector>

namespace {

// Destroying the invoker takes its timer out of the list, even while the list is fired.
class AgentInvoker : public SVPeriodicActionInvoker {
public:
    AgentInvoker(std::weak_ptr<AgentTimers::Timers> timers, std::uint64_t serial)
        : mTimers(std::move(timers)), mSerial(serial)
    {
    }
    ~AgentInvoker() override
    {
        if (const auto timers = mTimers.lock())
            timers->erase(mSerial);
    }

private:
    std::weak_ptr<AgentTimers::Timers> mTimers;
    std::uint64_t mSerial;
};

} // namespace

std::unique_ptr<SVPeriodicActionInvoker> AgentTimers::Make(SVPeriodicAction* action, std::optional<int> interval,
                                                           bool oneShot)
{
    // Serials are not reused, so an invoker destroyed late cannot remove another one's timer.
    const std::uint64_t serial = mNext++;
    // An invoker the platform would give no timer never fires.
    if (interval && action) {
        const std::chrono::milliseconds every(*interval);
        (*mTimers)[serial] = Timer{action, every, oneShot, Clock::now() + every};
    }
    return std::make_unique<AgentInvoker>(mTimers, serial);
}

std::unique_ptr<SVPeriodicActionInvoker> AgentTimers::CreateInvoker(SVPeriodicAction* action, double rate)
{
    return Make(action, IntervalForRate(rate), false);
}

// A plain period fires once, while a plain rate, above, repeats.
std::unique_ptr<SVPeriodicActionInvoker> AgentTimers::CreateInvoker(SVPeriodicAction* action, int milliseconds)
{
    return Make(action, IntervalForPeriod(milliseconds), true);
}

std::unique_ptr<SVPeriodicActionInvoker> AgentTimers::CreateRepeatingInvoker(SVPeriodicAction* action, double rate)
{
    return Make(action, IntervalForRate(rate), false);
}

std::unique_ptr<SVPeriodicActionInvoker> AgentTimers::CreateRepeatingInvoker(SVPeriodicAction* action,
                                                                             int milliseconds)
{
    return Make(action, IntervalForPeriod(milliseconds), false);
}

int AgentTimers::FireDue()
{
    const Clock::time_point now = Clock::now();
    // The serials are gathered first because a fired action may create or destroy timers; each is
    // looked up again below, and one removed meanwhile is skipped.
    std::vector<std::uint64_t> due;
    for (const auto& [serial, timer] : *mTimers)
        if (timer.due <= now)
            due.push_back(serial);
    int ran = 0;
    for (const std::uint64_t serial : due) {
        const auto found = mTimers->find(serial);
        if (found == mTimers->end())
            continue;
        Timer& timer = found->second;
        SVPeriodicAction* action = timer.action;
        // The entry is settled before firing, since the action may destroy its own invoker and the
        // entry with it. Missed turns are not made up: a timer of 100 ms due at 1000 and reached
        // at 1350 fires once and is next due at 1450.
        if (timer.oneShot)
            mTimers->erase(found);
        else
            timer.due = now + timer.interval;
        if (SVPeriodicActionFactory::Fire(*action))
            ++ran;
    }
    return ran;
}
