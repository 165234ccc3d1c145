#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/events/SVDelayedEvent.h"
#include "core/services/loop/SVPeriodicAction.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The process-wide manager of delayed events: one queue per event name, and one one-shot timer
// of the periodic-action factory armed for the earliest due time. Events may be added and
// removed from any thread; they always fire on the main thread, never while the manager's lock
// is held, so an event's Fire may add and remove events (an event's destructor may not: events
// refused or replaced by their queue are destroyed under the lock). Before the program records
// its main thread, every thread counts as the main thread. Timers are made and destroyed on the
// main thread only, and never inside their own firing.
class SVDelayedEventQueueMgr : public SVAbstractSingleton<SVDelayedEventQueueMgr>, public SVPeriodicAction {
public:
    SVDelayedEventQueueMgr();
    ~SVDelayedEventQueueMgr() override;
    SVDelayedEventQueueMgr(const SVDelayedEventQueueMgr&) = delete;
    SVDelayedEventQueueMgr& operator=(const SVDelayedEventQueueMgr&) = delete;

    // Takes the event in every outcome. Events already due fire first (those of the queues in
    // name order, then this one when it is due itself): inside the call on the main thread,
    // handed to the main thread from another thread. Otherwise the event goes to its name's
    // queue, which may keep it, destroy it unfired or drop the older ones by its kind. Null does
    // nothing.
    void AddEvent(std::unique_ptr<SVDelayedEvent> event);
    // Destroys the queue of the name with its events unfired and re-arms the timer for what is
    // left. A name without a queue changes nothing.
    void RemoveEvents(const std::string& name);

    // The timer's firing: fires what is due and re-arms.
    void TakeAction() override;

    // The due time the timer is armed for; SVDelayedEvent::kNoTime when none.
    std::uint64_t GetNextDueTime() const;

private:
    using EventList = std::vector<std::unique_ptr<SVDelayedEvent>>;

    // Under the lock.
    std::uint64_t TakeDueAll(std::uint64_t now, EventList& due);
    std::uint64_t EarliestDueTime() const;

    // One arming of the timer: its own action, so that the manager knows which timer is firing.
    class Shot;

    // On the main thread, outside the lock.
    static void FireAll(EventList& events);
    void FireOnMainThread(EventList events);
    void RequestRearm();
    void Rearm();
    void RunShot(Shot* shot);
    bool IsRunning(const Shot* shot) const;

    mutable std::mutex mMutex;
    std::map<std::string, std::unique_ptr<SVDelayedEventQueue>> mQueues;
    std::uint64_t mNextDue = SVDelayedEvent::kNoTime;

    // Main thread only.
    std::unique_ptr<Shot> mArmed;
    // Replaced shots whose firing is still running: destroyed at a later arming.
    std::vector<std::unique_ptr<Shot>> mSpent;
    // The shots whose firing runs, innermost last.
    std::vector<const Shot*> mRunning;
    // Tasks handed to the main thread hold it weakly: a destroyed manager is not reached.
    std::shared_ptr<SVDelayedEventQueueMgr*> mSelf;
};
