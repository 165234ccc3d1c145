/*
 * Checks how tasks reach the main thread through the installed queue. Asynchronous ones run on a
 * later loop turn in the order they were posted, synchronous ones block the worker and hand an
 * exception back to it, and pending ones are dropped with the queue.
 */
#include "core/kernel/SVException.h"
#include "core/services/loop/SVMainThread.h"
#include "platform/QtTestLoop.h"
#include "platform/loop/SCMainThreadQueue.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace {

using sv::test::SpinUntil;

class SCMainThreadQueueTest : public testing::Test {
protected:
    void SetUp() override {
        sv::SetMainThread();
        sv::platform::InstallMainThreadQueue();
    }
    void TearDown() override { SVMainThreadQueue::Reset(); }
};

} // namespace

TEST_F(SCMainThreadQueueTest, AsyncOnTheMainThreadRunsLaterInOrder) {
    std::string trace;
    RunOnMainThreadAsync([&] { trace += "a;"; });
    RunOnMainThreadAsync([&] { trace += "b;"; });
    trace += "returned;";
    // Waits for the length of 13 characters, not for the text, so tasks run in the wrong order end
    // the wait and show up in the comparison below.
    ASSERT_TRUE(SpinUntil([&] { return trace.size() == std::string("returned;a;b;").size(); }));
    EXPECT_EQ(trace, "returned;a;b;");
}

TEST_F(SCMainThreadQueueTest, WorkersHandTasksToTheMainThread) {
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id syncRanOn;
    std::thread::id asyncRanOn;
    std::atomic<bool> done{false};
    std::string caught;
    std::thread worker([&] {
        RunOnMainThread([&] { syncRanOn = std::this_thread::get_id(); });
        RunOnMainThreadAsync([&] { asyncRanOn = std::this_thread::get_id(); });
        try {
            RunOnMainThread([] { throw SVException("main refused", 4); });
        } catch (const SVException& e) {
            caught = e.GetMessage();
        }
        done = true;
    });
    // The loop has to turn before the join: the worker blocks in RunOnMainThread until this thread
    // runs its task, so joining first would deadlock. A default-constructed id means that the
    // asynchronous task has not run yet.
    EXPECT_TRUE(SpinUntil([&] { return done.load() && asyncRanOn != std::thread::id(); }));
    worker.join();
    EXPECT_EQ(syncRanOn, mainId);
    EXPECT_EQ(asyncRanOn, mainId);
    EXPECT_EQ(caught, "main refused");
}

TEST_F(SCMainThreadQueueTest, DestroyingTheQueueDropsTasksNotYetRun) {
    bool ran = false;
    RunOnMainThreadAsync([&] { ran = true; });
    SVMainThreadQueue::Reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}
