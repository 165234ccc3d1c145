/*
 * Hands out invokers that run only when a test fires them, and keeps a registry of those still
 * alive. The factory owns the registry and each invoker holds it weakly, adding itself on
 * construction and removing itself on destruction. Callers own the invokers, so the registry's raw
 * pointers are valid only while an entry exists. Firing therefore works from serial numbers and
 * looks each one up again, because an action may destroy or create invokers while it runs. Nothing
 * here locks, so creation, firing and destruction must not overlap across threads.
 */
#include "support/runtime/ManualPeriodicActionFactory.h"

#include <utility>

struct ManualPeriodicActionInvoker::Registry {
    // Serials are never reused within a registry, so a saved one cannot come to mean a newer
    // invoker.
    std::uint64_t nextSerial = 1;
    std::map<std::uint64_t, ManualPeriodicActionInvoker*> live; // by serial: creation order
};

ManualPeriodicActionInvoker::ManualPeriodicActionInvoker(std::shared_ptr<Registry> registry, SVPeriodicAction* action,
                                                         double rate, std::optional<int> period,
                                                         std::optional<int> interval, bool oneShot)
    : mRegistry(registry), mSerial(registry->nextSerial++), mAction(action), mRate(rate), mPeriod(period),
      mInterval(interval), mOneShot(oneShot) {
    registry->live.emplace(mSerial, this);
}

ManualPeriodicActionInvoker::~ManualPeriodicActionInvoker() {
    // The lock fails once the factory is gone, and there is then no list to leave.
    if (std::shared_ptr<Registry> registry = mRegistry.lock())
        registry->live.erase(mSerial);
}

void ManualPeriodicActionInvoker::Restart() {
    mStopped = false;
    // Clearing this re-arms a spent one-shot. The total run count is kept, and the restart count
    // lets FireInvoker notice a restart made during the action.
    mRunsSinceStart = 0;
    ++mRestartCount;
}

ManualPeriodicActionFactory::ManualPeriodicActionFactory()
    : mRegistry(std::make_shared<ManualPeriodicActionInvoker::Registry>()) {}

// Invokers that outlive the factory only lose their place in its list.
ManualPeriodicActionFactory::~ManualPeriodicActionFactory() = default;

std::unique_ptr<SVPeriodicActionInvoker> ManualPeriodicActionFactory::Make(SVPeriodicAction* action, double rate,
                                                                           std::optional<int> period,
                                                                           std::optional<int> interval, bool oneShot) {
    return std::unique_ptr<SVPeriodicActionInvoker>(
        new ManualPeriodicActionInvoker(mRegistry, action, rate, period, interval, oneShot));
}

std::unique_ptr<SVPeriodicActionInvoker> ManualPeriodicActionFactory::CreateInvoker(SVPeriodicAction* action,
                                                                                    double rate) {
    return Make(action, rate, std::nullopt, IntervalForRate(rate), false);
}

std::unique_ptr<SVPeriodicActionInvoker> ManualPeriodicActionFactory::CreateInvoker(SVPeriodicAction* action,
                                                                                    int milliseconds) {
    // With a period the plain form makes a one-shot, while with a rate it repeats. The
    // floating-point division turns 40 ms into 25 calls per second, and a period of 0 into
    // infinity instead of an integer division by zero.
    return Make(action, 1000.0 / milliseconds, milliseconds, IntervalForPeriod(milliseconds), true);
}

std::unique_ptr<SVPeriodicActionInvoker> ManualPeriodicActionFactory::CreateRepeatingInvoker(SVPeriodicAction* action,
                                                                                             double rate) {
    return Make(action, rate, std::nullopt, IntervalForRate(rate), false);
}

std::unique_ptr<SVPeriodicActionInvoker> ManualPeriodicActionFactory::CreateRepeatingInvoker(SVPeriodicAction* action,
                                                                                             int milliseconds) {
    return Make(action, 1000.0 / milliseconds, milliseconds, IntervalForPeriod(milliseconds), false);
}

std::vector<ManualPeriodicActionInvoker*> ManualPeriodicActionFactory::GetInvokers() const {
    std::vector<ManualPeriodicActionInvoker*> invokers;
    invokers.reserve(mRegistry->live.size());
    for (const auto& [serial, invoker] : mRegistry->live)
        invokers.push_back(invoker);
    return invokers;
}

std::size_t ManualPeriodicActionFactory::GetInvokerCount() const { return mRegistry->live.size(); }

std::vector<ManualPeriodicActionInvoker*> ManualPeriodicActionFactory::GetInvokersOf(
    const SVPeriodicAction* action) const {
    std::vector<ManualPeriodicActionInvoker*> invokers;
    for (const auto& [serial, invoker] : mRegistry->live)
        if (invoker->mAction == action)
            invokers.push_back(invoker);
    return invokers;
}

ManualPeriodicActionInvoker* ManualPeriodicActionFactory::FindInvoker(const SVPeriodicAction* action) const {
    // Walks from the highest serial down, so the first match is the newest invoker.
    for (auto it = mRegistry->live.rbegin(); it != mRegistry->live.rend(); ++it)
        if (it->second->mAction == action)
            return it->second;
    return nullptr;
}

bool ManualPeriodicActionFactory::FireInvoker(ManualPeriodicActionInvoker& invoker) {
    // An unarmed invoker is turned away before the tick, so it gains neither a run nor a skip.
    if (!invoker.IsArmed() || !invoker.mAction)
        return false;
    // Both values are copied before the action runs, since the invoker reference may dangle
    // afterwards. If a one-shot restarts itself inside its action, the count goes from 0 to 1, the
    // comparison below fails, and mRunsSinceStart stays 0, leaving it armed.
    const std::uint64_t serial = invoker.mSerial;
    const int restarts = invoker.mRestartCount;
    const bool ran = SVPeriodicActionFactory::Fire(*invoker.mAction);
    // The action may have destroyed its own invoker.
    const auto still = mRegistry->live.find(serial);
    if (still != mRegistry->live.end()) {
        if (ran) {
            ++still->second->mRunCount;
            // A restart from inside the action arms it again.
            if (still->second->mRestartCount == restarts)
                ++still->second->mRunsSinceStart;
        }
        else
            ++still->second->mSkipCount;
    }
    return ran;
}

int ManualPeriodicActionFactory::FireSerials(const std::vector<std::uint64_t>& serials) {
    int ran = 0;
    for (std::uint64_t serial : serials) {
        // Looked up anew for each serial, as an earlier action may have destroyed this invoker.
        const auto found = mRegistry->live.find(serial);
        if (found != mRegistry->live.end() && FireInvoker(*found->second))
            ++ran;
    }
    return ran;
}

int ManualPeriodicActionFactory::FireAll() {
    // A snapshot of serials: actions may change the map while firing, which could invalidate an
    // iterator, and invokers they create wait for a later call.
    std::vector<std::uint64_t> serials;
    for (const auto& [serial, invoker] : mRegistry->live)
        serials.push_back(serial);
    return FireSerials(serials);
}

int ManualPeriodicActionFactory::FireAction(const SVPeriodicAction* action) {
    std::vector<std::uint64_t> serials;
    for (const auto& [serial, invoker] : mRegistry->live)
        if (invoker->mAction == action)
            serials.push_back(serial);
    return FireSerials(serials);
}

ScopedManualPeriodicActionFactory::ScopedManualPeriodicActionFactory() {
    auto factory = std::make_unique<ManualPeriodicActionFactory>();
    // The raw pointer is taken before the move empties the unique_ptr. It is usable only while
    // this factory stays installed.
    mFactory = factory.get();
    SVPeriodicActionFactory::GetInstance(std::move(factory));
}

ScopedManualPeriodicActionFactory::~ScopedManualPeriodicActionFactory() { SVPeriodicActionFactory::Reset(); }
