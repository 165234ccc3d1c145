#include "core/services/events/SVDelayedEventQueueMgr.h"

#include "core/kernel/SVException.h"
#include "core/services/events/SVEvent.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/loop/SVPeriodicActionFactory.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

namespace {

bool OnMainThread() { return !sv::HasMainThread() || sv::IsMainThread(); }

} // namespace

class SVDelayedEventQueueMgr::Shot : public SVPeriodicAction {
public:
    explicit Shot(SVDelayedEventQueueMgr& manager) : mManager(manager) {}
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    void Arm(int milliseconds) {
        if (const SVPeriodicActionFactory::Holder& factory = SVPeriodicActionFactory::GetInstance())
            mInvoker = factory->CreateOneShotInvoker(this, milliseconds);
    }
    void TakeAction() override { mManager.RunShot(this); }
    bool RunsWhileTyping() const override { return mManager.RunsWhileTyping(); }

private:
    SVDelayedEventQueueMgr& mManager;
    std::unique_ptr<SVPeriodicActionInvoker> mInvoker;
};

SVDelayedEventQueueMgr::SVDelayedEventQueueMgr() : mSelf(std::make_shared<SVDelayedEventQueueMgr*>(this)) {}

SVDelayedEventQueueMgr::~SVDelayedEventQueueMgr() {
    mSelf.reset();
    mArmed.reset();
    mSpent.clear();
}

std::uint64_t SVDelayedEventQueueMgr::GetNextDueTime() const {
    const std::lock_guard<std::mutex> lock(mMutex);
    return mNextDue;
}

std::uint64_t SVDelayedEventQueueMgr::TakeDueAll(std::uint64_t now, EventList& due) {
    std::uint64_t next = SVDelayedEvent::kNoTime;
    for (auto& [name, queue] : mQueues)
        next = std::min(next, queue->TakeDue(now, due));
    return next;
}

std::uint64_t SVDelayedEventQueueMgr::EarliestDueTime() const {
    std::uint64_t next = SVDelayedEvent::kNoTime;
    for (const auto& [name, queue] : mQueues)
        next = std::min(next, queue->GetNextDueTime());
    return next;
}

void SVDelayedEventQueueMgr::AddEvent(std::unique_ptr<SVDelayedEvent> event) {
    if (!event)
        return;
    EventList due;
    bool rearm = false;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        const std::uint64_t now = SVEvent::GetCurrentTicks();
        if (mNextDue != SVDelayedEvent::kNoTime && mNextDue < now)
            mNextDue = TakeDueAll(now, due);
        if (event->GetDueTime() <= now) {
            due.push_back(std::move(event));
        } else {
            std::unique_ptr<SVDelayedEventQueue>& queue = mQueues[event->GetName()];
            if (!queue)
                queue = event->CreateQueue();
            if (!queue)
                queue = std::make_unique<SVDelayedEventQueue>();
            queue->Add(std::move(event));
            const std::uint64_t next = EarliestDueTime();
            if (next < mNextDue) {
                mNextDue = next;
                rearm = true;
            }
        }
    }
    if (!due.empty())
        FireOnMainThread(std::move(due));
    if (rearm)
        RequestRearm();
}

void SVDelayedEventQueueMgr::RemoveEvents(const std::string& name) {
    std::unique_ptr<SVDelayedEventQueue> removed;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        auto found = mQueues.find(name);
        if (found == mQueues.end())
            return;
        removed = std::move(found->second);
        mQueues.erase(found);
        mNextDue = EarliestDueTime();
    }
    removed.reset(); // its events are destroyed outside the lock
    RequestRearm();
}

void SVDelayedEventQueueMgr::TakeAction() {
    EventList due;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mNextDue = TakeDueAll(SVEvent::GetCurrentTicks(), due);
    }
    FireAll(due);
    Rearm();
}

void SVDelayedEventQueueMgr::RunShot(Shot* shot) {
    mRunning.push_back(shot);
    struct RunningScope {
        std::vector<const Shot*>& running;
        ~RunningScope() { running.pop_back(); }
    } scope{mRunning};
    TakeAction();
}

bool SVDelayedEventQueueMgr::IsRunning(const Shot* shot) const {
    return std::find(mRunning.begin(), mRunning.end(), shot) != mRunning.end();
}

void SVDelayedEventQueueMgr::FireAll(EventList& events) {
    for (std::unique_ptr<SVDelayedEvent>& event : events) {
        try {
            event->Fire();
        } catch (...) {
            ReportCurrentException("Delayed event \"" + event->GetName() + "\"");
        }
        event.reset();
    }
    events.clear();
}

void SVDelayedEventQueueMgr::FireOnMainThread(EventList events) {
    if (OnMainThread()) {
        FireAll(events);
        return;
    }
    auto handed = std::make_shared<EventList>(std::move(events));
    RunOnMainThreadAsync([handed] { FireAll(*handed); });
}

void SVDelayedEventQueueMgr::RequestRearm() {
    if (OnMainThread()) {
        Rearm();
        return;
    }
    std::weak_ptr<SVDelayedEventQueueMgr*> self = mSelf;
    RunOnMainThreadAsync([self] {
        if (const std::shared_ptr<SVDelayedEventQueueMgr*> manager = self.lock())
            (*manager)->Rearm();
    });
}

void SVDelayedEventQueueMgr::Rearm() {
    const std::uint64_t next = GetNextDueTime();
    std::unique_ptr<Shot> fresh;
    if (next != SVDelayedEvent::kNoTime) {
        const std::uint64_t now = SVEvent::GetCurrentTicks();
        // Events fire once their due time is before now: wake one millisecond past it.
        const std::uint64_t wait = next >= now ? next - now + 1 : 1;
        fresh = std::make_unique<Shot>(*this);
        fresh->Arm(wait > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(wait));
    }
    std::unique_ptr<Shot> previous = std::exchange(mArmed, std::move(fresh));
    // A timer is never destroyed inside its own firing.
    mSpent.erase(std::remove_if(mSpent.begin(), mSpent.end(),
                                [this](const std::unique_ptr<Shot>& shot) { return !IsRunning(shot.get()); }),
                 mSpent.end());
    if (previous && IsRunning(previous.get()))
        mSpent.push_back(std::move(previous));
}
