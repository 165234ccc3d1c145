/*
 * Checks the two functions that keep the main thread's event loop turning while it waits for a
 * piece of work, running each test once with each function. The work hands tasks back through the
 * main-thread queue, so the fixture installs the queue as well as the pump. The atomic flag stops
 * the turning, but the call returns only when the work itself has ended.
 */
#include "core/services/loop/SVMainLoopPump.h"
#include "core/services/loop/SVMainThread.h"
#include "platform/QtTestLoop.h"
#include "platform/loop/SCMainLoopPump.h"
#include "platform/loop/SCMainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Wait = void (*)(std::function<void(std::atomic<bool>&)>);

class SCMainLoopPumpTest : public testing::TestWithParam<Wait> {
protected:
    void SetUp() override {
        sv::SetMainThread();
        sv::platform::InstallMainThreadQueue();
        sv::platform::InstallMainLoopPump();
    }
    void TearDown() override {
        SVMainLoopPump::Reset();
        SVMainThreadQueue::Reset();
    }
};

} // namespace

TEST_P(SCMainLoopPumpTest, TheMainThreadServesTheWorkWhileItWaits) {
    bool ranOnMain = false;
    GetParam()([&](std::atomic<bool>& finished) {
        // Would never return unless the waiting main thread kept its event loop turning.
        RunOnMainThread([&] { ranOnMain = sv::IsMainThread(); });
        finished = true;
    });
    EXPECT_TRUE(ranOnMain);
}

TEST_P(SCMainLoopPumpTest, AWorkThatThrowsBeforeSettingTheFlagEndsTheWait) {
    std::atomic<bool> started{false};
    GetParam()([&](std::atomic<bool>&) {
        started = true;
        throw std::runtime_error("work failed");
    });
    // Reaching this line is part of the check: the flag was never set, so the exception ended the
    // wait, and it did not leave the call.
    EXPECT_TRUE(started);
}

TEST_P(SCMainLoopPumpTest, TurningStopsAtTheFlagAndTheCallReturnsWithTheWork) {
    std::atomic<bool> returned{false};
    bool lateTaskRan = false;
    GetParam()([&](std::atomic<bool>& finished) {
        finished = true;
        // Gives the loop time to see the flag and stop. A task posted too early could still be
        // served and would set lateTaskRan before the call returns.
        std::this_thread::sleep_for(300ms);
        // Posted well after the flag: the loop no longer turns, so it waits for the caller's.
        RunOnMainThreadAsync([&] { lateTaskRan = true; });
        std::this_thread::sleep_for(20ms);
        returned = true;
    });
    EXPECT_TRUE(returned);
    EXPECT_FALSE(lateTaskRan);
    // The task refers to a local of this test, so it is run here before that local goes.
    EXPECT_TRUE(sv::test::SpinUntil([&] { return lateTaskRan; }));
}

INSTANTIATE_TEST_SUITE_P(BothForms, SCMainLoopPumpTest,
                         testing::Values(&sv::async::RunMainLoopWhile, &sv::async::RunMainLoopWhileAllowingIdle));
