/*
 * Runs delayed events on a live loop, chained from inside one another and added from a worker
 * thread. The fixture installs the services before a test creates its manager; events write tags
 * to a log, and SpinUntil waits for that log to fill.
 */
#include "core/services/events/SVDelayedEvent.h"
#include "core/services/events/SVDelayedEventQueueMgr.h"
#include "platform/QtTestLoop.h"
#include "platform/loop/SCMainThreadQueue.h"
#include "platform/loop/SCPeriodicActionFactory.h"
#include "support/scoped/SVScopedTypingState.h"


#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using sv::test::SpinUntil;

class Event : public SVDelayedEvent {
public:
    Event(std::string tag, double delay, std::vector<std::string>* log, std::function<void()> then = nullptr)
        : SVDelayedEvent("Ruler Event", delay), mTag(std::move(tag)), mLog(log), mThen(std::move(then)) {}
    // Logs before running the follow-up, so a parent's tag precedes those of the events it adds.
    void Fire() override {
        mLog->push_back(mTag);
        if (mThen)
            mThen();
    }

private:
    std::string mTag;
    // Borrowed: the log has to outlive the event.
    std::vector<std::string>* mLog;
    std::function<void()> mThen;
};

class SCDelayedEventsTest : public testing::Test {
protected:
    SCDelayedEventsTest() {
        sv::SetMainThread();
        sv::platform::InstallPeriodicActionFactory();
        sv::platform::InstallMainThreadQueue();
    }
    ~SCDelayedEventsTest() override {
        SVMainThreadQueue::Reset();
        SVPeriodicActionFactory::Reset();
    }

    SVScopedTypingState typing;
    std::vector<std::string> log;
};

} // namespace

TEST_F(SCDelayedEventsTest, EventsChainFromInsideTheirOwnTimersFiring) {
    SVDelayedEventQueueMgr manager;
    // Each inner event is added while its parent is still firing, so the queue must accept
    // additions at that moment.
    manager.AddEvent(std::make_unique<Event>("first", 10, &log, [&] {
        manager.AddEvent(std::make_unique<Event>("second", 10, &log, [&] {
            manager.AddEvent(std::make_unique<Event>("third", 10, &log));
        }));
    }));
    EXPECT_TRUE(SpinUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    // kNoTime means that nothing is left waiting.
    EXPECT_EQ(manager.GetNextDueTime(), SVDelayedEvent::kNoTime);
}

TEST_F(SCDelayedEventsTest, EventAddedOnAWorkerFiresOnTheMainThread) {
    SVDelayedEventQueueMgr manager;
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id firedOn;
    std::thread worker([&] {
        manager.AddEvent(std::make_unique<Event>("from worker", 20, &log, [&] { firedOn = std::this_thread::get_id(); }));
    });
    // Joined first, so the event is surely queued before the main thread starts waiting.
    worker.join();
    EXPECT_TRUE(SpinUntil([&] { return log.size() == 1; }));
    EXPECT_EQ(firedOn, main);
}
