#include "core/services/events/SVTimeHandler.h"

#include "core/kernel/SVException.h"
#include "core/services/events/SVEvent.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kTimeHandlerFailure = 5001;

struct Registration {
    SVTimeHandler* handler = nullptr;
    std::uint64_t due = 0;
    int interval = 0;
    int idleDelay = 0;
    // Set when the handler scheduled itself again during its own task.
    bool rescheduled = false;
};

struct Registry {
    std::vector<Registration> active;
    std::vector<Registration> additions;
    std::vector<SVTimeHandler*> removals;
    bool running = false;
    // The registration whose task is running.
    SVTimeHandler* current = nullptr;
};

// Never destroyed: handlers with static storage may unregister late in the exit.
Registry& GetRegistry() {
    static Registry* const registry = new Registry();
    return *registry;
}

Registration* Find(std::vector<Registration>& list, const SVTimeHandler* handler) {
    auto found = std::find_if(list.begin(), list.end(), [handler](const Registration& r) { return r.handler == handler; });
    return found == list.end() ? nullptr : &*found;
}

void EraseHandler(std::vector<Registration>& list, const SVTimeHandler* handler) {
    std::erase_if(list, [handler](const Registration& r) { return r.handler == handler; });
}

bool IsRemovalPending(const Registry& registry, const SVTimeHandler* handler) {
    return std::find(registry.removals.begin(), registry.removals.end(), handler) != registry.removals.end();
}

void Assign(Registration& r, std::uint64_t due, int interval, int idleDelay) {
    r.due = due;
    r.interval = interval;
    r.idleDelay = idleDelay;
}

// Ends a run however it ends: clears the running flag, then carries out the queued removals
// and additions.
class RunScope {
public:
    explicit RunScope(Registry& registry) : mRegistry(registry) {
        mRegistry.running = true;
        mRegistry.additions.clear();
        mRegistry.removals.clear();
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    ~RunScope() {
        mRegistry.running = false;
        mRegistry.current = nullptr;
        for (SVTimeHandler* handler : mRegistry.removals) {
            EraseHandler(mRegistry.active, handler);
        }
        mRegistry.removals.clear();
        std::vector<Registration> additions;
        additions.swap(mRegistry.additions);
        for (const Registration& r : additions)
            SVTimeHandler::Schedule(r.handler, r.due, r.interval, r.idleDelay);
        for (Registration& r : mRegistry.active)
            r.rescheduled = false;
    }

private:
    Registry& mRegistry;
};

// After a registration's task: a repeating one advances, a one-shot is removed. Answers whether
// the registration stays at the index.
bool FinishTask(Registry& registry, std::size_t index, std::uint64_t now) {
    Registration& r = registry.active[index];
    if (r.rescheduled) {
        r.rescheduled = false;
        return true;
    }
    if (r.interval > 0) {
        const auto step = static_cast<std::uint64_t>(r.interval);
        if (r.due >= now) {
            r.due += step;
        } else {
            // Whole intervals up to the first due time not before now.
            r.due += ((now - r.due + step - 1) / step) * step;
        }
        return true;
    }
    registry.active.erase(registry.active.begin() + static_cast<std::ptrdiff_t>(index));
    return false;
}

bool IsDue(const Registration& r, std::uint64_t now, std::uint64_t lastInput) {
    if (r.idleDelay > 0 && now < lastInput + static_cast<std::uint64_t>(r.idleDelay))
        return false;
    return now >= r.due;
}

} // namespace

SVTimeHandler::~SVTimeHandler() { Unregister(this); }

void SVTimeHandler::Schedule(SVTimeHandler* handler, std::uint64_t dueTicks, int interval, int idleDelay) {
    if (!handler)
        return;
    Registry& registry = GetRegistry();
    // A handler that asks again after asking to leave stays.
    registry.removals.erase(std::remove(registry.removals.begin(), registry.removals.end(), handler),
                            registry.removals.end());
    if (Registration* active = Find(registry.active, handler)) {
        Assign(*active, dueTicks, interval, idleDelay);
        if (registry.running && handler == registry.current)
            active->rescheduled = true;
        return;
    }
    if (!registry.running) {
        registry.active.push_back(Registration{handler, dueTicks, interval, idleDelay, false});
        return;
    }
    if (Registration* pending = Find(registry.additions, handler)) {
        Assign(*pending, dueTicks, interval, idleDelay);
        return;
    }
    registry.additions.push_back(Registration{handler, dueTicks, interval, idleDelay, false});
}

void SVTimeHandler::SetTime(SVTimeHandler* handler, std::uint64_t dueTicks) { Schedule(handler, dueTicks, 0, 0); }

void SVTimeHandler::Unregister(SVTimeHandler* handler) {
    if (!handler)
        return;
    Registry& registry = GetRegistry();
    if (registry.running) {
        EraseHandler(registry.additions, handler);
    }
    if (!Find(registry.active, handler))
        return;
    if (registry.running) {
        if (!IsRemovalPending(registry, handler))
            registry.removals.push_back(handler);
        return;
    }
    EraseHandler(registry.active, handler);
}

bool SVTimeHandler::RunTimeHandlers() {
    Registry& registry = GetRegistry();
    if (registry.running)
        return true;
    {
        const std::uint64_t now = SVEvent::GetCurrentTicks();
        const std::uint64_t lastInput = SVEvent::GetLastEventTicks();
        RunScope scope(registry);
        // Registrations are neither added nor removed during the run, so indices stay valid.
        std::size_t i = 0;
        while (i < registry.active.size()) {
            const Registration& r = registry.active[i];
            if (!IsDue(r, now, lastInput) || IsRemovalPending(registry, r.handler)) {
                ++i;
                continue;
            }
            registry.current = r.handler;
            try {
                r.handler->DoTimeTask();
            } catch (const std::exception& e) {
                FinishTask(registry, i, now);
                throw SVException(std::string("Time handler exception: ") + e.what(), kTimeHandlerFailure);
            } catch (...) {
                FinishTask(registry, i, now);
                throw SVException("Time handler unknown exception", kTimeHandlerFailure);
            }
            registry.current = nullptr;
            if (FinishTask(registry, i, now))
                ++i;
        }
    }
    return !registry.active.empty();
}

std::uint64_t SVTimeHandler::ResetAllTimes() {
    Registry& registry = GetRegistry();
    const std::uint64_t now = SVEvent::GetCurrentTicks();
    for (std::vector<Registration>* list : {&registry.active, &registry.additions}) {
        for (Registration& r : *list) {
            if (r.interval > 0)
                r.due = now + static_cast<std::uint64_t>(r.interval);
        }
    }
    return now;
}
