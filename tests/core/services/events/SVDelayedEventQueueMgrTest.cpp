/*
 * Checks delayed events: a manager keeps them in queues by name, arms a one-shot timer for the
 * earliest due time and fires what is due. Clock, timers and main-thread queue are manual fakes,
 * so a test first advances the clock and then calls FireAll(); moving the clock alone fires
 * nothing. A queued event is due only once the clock is past its due time, which is why a delay of
 * 100 is followed by an advance of 101. The local Event class writes its tag to a log on firing,
 * and tests compare that log to see order and omissions.
 */
#include "core/services/events/SVDelayedEvent.h"
#include "core/services/events/SVDelayedEventQueueMgr.h"
#include "core/services/events/SVEvent.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTypingState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

enum class Kind { kAll, kFirstOnly, kReplace };

class Event : public SVDelayedEvent {
public:
    Event(std::string name, double delay, std::string tag, std::vector<std::string>* log, Kind kind = Kind::kAll)
        : SVDelayedEvent(std::move(name), delay), mTag(std::move(tag)), mLog(log), mKind(kind) {
        // Counts construction here and destruction below; copying is deleted, so no instance
        // escapes the count.
        ++sLive;
    }
    ~Event() override { --sLive; }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Events alive in the process: each outcome of AddEvent must end the event it was given.
    static inline int sLive = 0;
    void Fire() override {
        // Logs before running the hook, so an event fired from inside the hook comes after this
        // one in the log.
        mLog->push_back(mTag);
        if (onFire)
            onFire();
    }
    std::unique_ptr<SVDelayedEventQueue> CreateQueue() const override {
        switch (mKind) {
        case Kind::kFirstOnly:
            return std::make_unique<SVDelayedOneEventQueue>();
        case Kind::kReplace:
            return std::make_unique<SVDelayedOneAndReplaceEventQueue>();
        default:
            return SVDelayedEvent::CreateQueue();
        }
    }
    std::function<void()> onFire;

private:
    std::string mTag;
    std::vector<std::string>* mLog;
    Kind mKind;
};

class SVDelayedEventQueueMgrTest : public testing::Test {
protected:
    std::unique_ptr<Event> Make(const std::string& name, double delay, const std::string& tag, Kind kind = Kind::kAll) {
        return std::make_unique<Event>(name, delay, tag, &log, kind);
    }
    // The armed timers of the manager (each arming has its own action).
    std::vector<ManualPeriodicActionInvoker*> Armed() const {
        std::vector<ManualPeriodicActionInvoker*> armed;
        for (ManualPeriodicActionInvoker* invoker : timers->GetInvokers()) {
            if (invoker->IsArmed())
                armed.push_back(invoker);
        }
        return armed;
    }
    std::uint64_t Now() const { return SVEvent::GetCurrentTicks(); }

    // The fakes are declared before the manager, so they exist when it is built and are still
    // there when it is destroyed.
    SVScopedManualClock clock;
    SVScopedTypingState typing;
    ScopedManualPeriodicActionFactory timers;
    ScopedManualMainThreadQueue mainQueue;
    SVDelayedEventQueueMgr manager;
    // Destroyed before the manager, whose leftover events still point at it; an Event destructor
    // must therefore not write to the log.
    std::vector<std::string> log;
};

} // namespace

TEST_F(SVDelayedEventQueueMgrTest, EventFiresWhenItsTimerRunsAfterTheDelay) {
    manager.AddEvent(Make("Ruler Event", 200, "e1"));
    EXPECT_EQ(manager.GetNextDueTime(), Now() + 200);
    ASSERT_EQ(Armed().size(), 1u);
    EXPECT_TRUE(Armed()[0]->IsOneShot());
    EXPECT_EQ(Armed()[0]->GetInterval(), 201); // wakes just past the due time
    EXPECT_TRUE(log.empty());

    clock.Advance(201ms);
    timers->FireAll();
    EXPECT_EQ(log, (std::vector<std::string>{"e1"}));
    EXPECT_EQ(manager.GetNextDueTime(), SVDelayedEvent::kNoTime);
    EXPECT_TRUE(Armed().empty());
}

TEST_F(SVDelayedEventQueueMgrTest, EventsFireInDueOrderAndTheTimerFollowsTheEarliest) {
    manager.AddEvent(Make("b", 300, "b300"));
    manager.AddEvent(Make("a", 500, "a500"));
    manager.AddEvent(Make("b", 100, "b100"));
    ASSERT_EQ(Armed().size(), 1u);
    EXPECT_EQ(Armed()[0]->GetInterval(), 101);

    clock.Advance(101ms);
    timers->FireAll();
    EXPECT_EQ(log, (std::vector<std::string>{"b100"}));
    ASSERT_EQ(Armed().size(), 1u);
    // The event is due 300 - 101 = 199 ms from now, plus one to get past the due time.
    EXPECT_EQ(Armed()[0]->GetInterval(), 200); // re-armed for b300

    clock.Advance(1000ms); // both left are due: queues fire in name order
    timers->FireAll();
    EXPECT_EQ(log, (std::vector<std::string>{"b100", "a500", "b300"}));
}

TEST_F(SVDelayedEventQueueMgrTest, DueEventFiresAtOnceInsideAddEvent) {
    manager.AddEvent(Make("x", 0, "now"));
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    EXPECT_TRUE(Armed().empty());
    // A null event is ignored; the log checked below gains nothing from it.
    manager.AddEvent(nullptr);

    // Adding after a due time has passed fires what is due first, then the new event.
    manager.AddEvent(Make("late", 50, "late"));
    // Only the clock moves, so the event is overdue while its timer has not run.
    clock.Advance(60ms);
    manager.AddEvent(Make("x", 0, "second"));
    EXPECT_EQ(log, (std::vector<std::string>{"now", "late", "second"}));
}

TEST_F(SVDelayedEventQueueMgrTest, QueueKindsDecideWhatPilesUp) {
    manager.AddEvent(Make("one", 100, "first", Kind::kFirstOnly));
    // Refused even though its delay is shorter: the event already waiting keeps its place.
    manager.AddEvent(Make("one", 50, "refused", Kind::kFirstOnly));
    manager.AddEvent(Make("new", 100, "older", Kind::kReplace));
    manager.AddEvent(Make("new", 100, "newer", Kind::kReplace));
    manager.AddEvent(Make("all", 100, "all1"));
    manager.AddEvent(Make("all", 100, "all2"));
    clock.Advance(101ms);
    timers->FireAll();
    EXPECT_EQ(log, (std::vector<std::string>{"all1", "all2", "newer", "first"}));
}

TEST_F(SVDelayedEventQueueMgrTest, EveryOutcomeOfAddEventEndsTheEvent) {
    // A baseline, because the counter is shared by every test in the process.
    const int before = Event::sLive;
    {
        SVDelayedEventQueueMgr own;
        own.AddEvent(Make("x", 0, "fired at once"));
        EXPECT_EQ(Event::sLive, before);
        own.AddEvent(Make("one", 100, "kept", Kind::kFirstOnly));
        own.AddEvent(Make("one", 100, "refused", Kind::kFirstOnly));
        // Only the kept event lives; the refused one was destroyed inside AddEvent.
        EXPECT_EQ(Event::sLive, before + 1);
        own.AddEvent(Make("new", 100, "replaced", Kind::kReplace));
        own.AddEvent(Make("new", 100, "replacing", Kind::kReplace));
        EXPECT_EQ(Event::sLive, before + 2);
        own.AddEvent(Make("gone", 100, "removed"));
        own.RemoveEvents("gone");
        // Kept and replacing are left; the removed event is gone without having fired.
        EXPECT_EQ(Event::sLive, before + 2);
        clock.Advance(101ms);
        timers->FireAll();
        EXPECT_EQ(Event::sLive, before);
        own.AddEvent(Make("pending", 500, "left for the end"));
        EXPECT_EQ(Event::sLive, before + 1);
    }
    EXPECT_EQ(Event::sLive, before); // the manager's end destroys what was still queued
    EXPECT_EQ(log, (std::vector<std::string>{"fired at once", "replacing", "kept"}));
}

TEST_F(SVDelayedEventQueueMgrTest, RemoveEventsDropsTheQueueAndReArms) {
    manager.AddEvent(Make("Ruler Event", 100, "ruler"));
    manager.AddEvent(Make("other", 300, "other"));
    // Remembered to compare identity: an unknown name must not cancel and re-arm the timer.
    ManualPeriodicActionInvoker* armed = Armed().at(0);

    manager.RemoveEvents("no such name");
    ASSERT_EQ(Armed().size(), 1u);
    EXPECT_EQ(Armed()[0], armed); // the armed timer stays

    manager.RemoveEvents("Ruler Event");
    ASSERT_EQ(Armed().size(), 1u);
    EXPECT_EQ(Armed()[0]->GetInterval(), 301);

    manager.RemoveEvents("other");
    EXPECT_TRUE(Armed().empty());
    EXPECT_EQ(manager.GetNextDueTime(), SVDelayedEvent::kNoTime);
    clock.Advance(1000ms);
    timers->FireAll();
    EXPECT_TRUE(log.empty());
}

TEST_F(SVDelayedEventQueueMgrTest, FiringEventMayAddAndRemoveEvents) {
    auto first = Make("chain", 100, "first");
    first->onFire = [this] {
        // Neither deadlocks nor destroys the timer that is firing.
        manager.AddEvent(Make("chain", 100, "second"));
        // Fires nested inside the first event's Fire, hence its place right after it in the log.
        manager.AddEvent(Make("now", 0, "immediate"));
        manager.RemoveEvents("doomed");
    };
    manager.AddEvent(std::move(first));
    manager.AddEvent(Make("doomed", 150, "doomed"));
    clock.Advance(101ms);
    timers->FireAll();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "immediate"}));
    ASSERT_EQ(Armed().size(), 1u);
    // Set for second, added at 101 ms into the test with a delay of 100. Had doomed stayed, due at
    // 150, the interval would be 150 - 101 + 1 = 50.
    EXPECT_EQ(Armed()[0]->GetInterval(), 101);

    clock.Advance(101ms);
    timers->FireAll();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "immediate", "second"}));
}

TEST_F(SVDelayedEventQueueMgrTest, EventsAddedFromAWorkerFireOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id firedOn;
    auto dueNow = Make("w", 0, "worker-now");
    dueNow->onFire = [&] { firedOn = std::this_thread::get_id(); };
    std::thread worker([&] {
        manager.AddEvent(std::move(dueNow));
        manager.AddEvent(Make("w", 100, "worker-later"));
    });
    // Joined before the log is read, so the worker can no longer be writing to it, and before
    // firedOn and the manager go out of scope.
    worker.join();
    // Nothing ran on the worker; firing and arming wait for the main thread.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Armed().empty());
    // Runs the posted work on this thread: the due event fires and the timer for the later one is
    // armed.
    mainQueue->RunPending();
    EXPECT_EQ(log, (std::vector<std::string>{"worker-now"}));
    EXPECT_EQ(firedOn, main);
    ASSERT_EQ(Armed().size(), 1u);

    clock.Advance(101ms);
    timers->FireAll();
    EXPECT_EQ(log, (std::vector<std::string>{"worker-now", "worker-later"}));
}

TEST_F(SVDelayedEventQueueMgrTest, FailingEventDoesNotStopTheOthers) {
    auto failing = Make("a", 10, "failing");
    // Queue a runs before queue b, so the throw comes while fine is still waiting.
    failing->onFire = [] { throw std::runtime_error("broken"); };
    manager.AddEvent(std::move(failing));
    manager.AddEvent(Make("b", 10, "fine"));
    clock.Advance(11ms);
    // Capture must begin before firing, as the exception's text is expected on stderr and not
    // passed to the caller.
    testing::internal::CaptureStderr();
    timers->FireAll();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, (std::vector<std::string>{"failing", "fine"}));
    EXPECT_NE(errors.find("broken"), std::string::npos);
}

TEST(SVDelayedEventQueueTest, QueueFiresWhatIsDueBeforeNow) {
    SVScopedManualClock clock;
    std::vector<std::string> log;
    SVDelayedEventQueue queue;
    // Added out of order; the queue must still report 10 as the earliest.
    queue.Add(std::make_unique<Event>("q", 30, "30", &log));
    queue.Add(std::make_unique<Event>("q", 10, "10", &log));
    queue.Add(std::make_unique<Event>("q", 20, "20", &log));
    const std::uint64_t start = SVEvent::GetCurrentTicks();
    EXPECT_EQ(queue.GetNextDueTime(), start + 10);
    // A time of 0 fires nothing and returns kNoTime although three events wait, so that value
    // alone does not mean an empty queue.
    EXPECT_EQ(queue.FireDue(0), SVDelayedEvent::kNoTime);
    // Fires 10 and returns the next due time; the event due exactly at start + 20 stays.
    EXPECT_EQ(queue.FireDue(start + 20), start + 20); // due times before now only
    EXPECT_EQ(log, (std::vector<std::string>{"10"}));
    EXPECT_EQ(queue.FireDue(start + 100), SVDelayedEvent::kNoTime);
    EXPECT_EQ(log, (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_TRUE(queue.IsEmpty());
}
