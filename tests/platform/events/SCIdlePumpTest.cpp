/*
 * Drives SCIdlePump with the real Qt event loop and a hand-moved event clock, and counts the idle
 * passes that reach the fake application. Two kinds of time are at work: the manual clock decides
 * whether the writer counts as idle, while Spin and SpinUntil let real milliseconds pass so the
 * pump can fire. Most tests therefore advance the clock first, build the pump and then turn the
 * loop.
 */
#include "core/kernel/SVException.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVTimeHandler.h"
#include "platform/QtTestLoop.h"
#include "platform/events/SCIdlePump.h"
#include "support/fakes/SVFakeApp.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

using namespace std::chrono_literals;

namespace {

using sv::test::SpinUntil;
using sv::test::Spin;

class Handler : public SVTimeHandler {
public:
    void DoTimeTask() override { ++runs; }
    int runs = 0;
};

class SCIdlePumpTest : public testing::Test {
protected:
    SVScopedManualClock clock; // frozen: idleness changes only when the test moves it
    SVScopedTypingState typing;
    SVFakeApp app;
};

} // namespace

TEST_F(SCIdlePumpTest, IdlePassesRunWhileTheWriterIsIdleAndAreSpaced) {
    clock.Advance(1s);
    ASSERT_TRUE(SVEvent::IsIdle());
    SCIdlePump pump;
    QElapsedTimer elapsed;
    elapsed.start();
    Spin(300);
    const qint64 ms = elapsed.elapsed();
    EXPECT_GE(app.idlePasses, 1);
    // Real elapsed time is used because Spin may overrun its 300 ms. The extra one allows for a
    // pass at the very start: a spacing of 100 would allow 300 / 100 + 1 = 4.
    EXPECT_LE(app.idlePasses, ms / SCIdlePump::kSpacingMs + 1);

    // A key event holds the passes back until the idle threshold has passed.
    const SVKeyEvent key{SVKey(U'a', 0)};
    // Lets a pass that is already on its way finish before the count is taken.
    Spin(60);
    const int before = app.idlePasses;
    Spin(200);
    EXPECT_EQ(app.idlePasses, before);
    // The clock has stood still since the key event, so exactly the threshold has now passed, and
    // that must be enough.
    clock.Advance(SVEvent::kIdleThreshold);
    EXPECT_TRUE(SpinUntil([&] { return app.idlePasses > before; }));
}

TEST_F(SCIdlePumpTest, PassRunsTheDueTimeHandlers) {
    clock.Advance(1s);
    Handler handler;
    // Due at the current tick, so the frozen clock need not move again.
    SVTimeHandler::SetTime(&handler, SVEvent::GetCurrentTicks());
    SCIdlePump pump;
    EXPECT_TRUE(SpinUntil([&] { return handler.runs == 1; }));
}

TEST_F(SCIdlePumpTest, FailingPassIsReportedAndTheNextOneRuns) {
    clock.Advance(1s);
    SCIdlePump pump;
    app.onIdle = [] () -> bool { throw SVException("Idle handler exception: broken", 5002); };
    testing::internal::CaptureStderr();
    EXPECT_TRUE(SpinUntil([&] { return app.idlePasses >= 2; }));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Idle handler exception: broken"), std::string::npos);
}

TEST_F(SCIdlePumpTest, PassThatComesBackInIsSkipped) {
    clock.Advance(1s);
    SCIdlePump pump;
    int depth = 0;
    int deepest = 0;
    // Starts true so that the final check fails unless the callback ran and Pump refused.
    bool reentered = true;
    app.onIdle = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        // Re-entry by a direct call; the Spin below tries it through the event loop, where a
        // nested pass would raise depth to 2.
        reentered = pump.Pump();
        // A modal loop inside the pass turns the event loop again.
        Spin(SCIdlePump::kSpacingMs * 3);
        --depth;
        return false;
    };
    EXPECT_TRUE(SpinUntil([&] { return app.idlePasses >= 2; }));
    EXPECT_EQ(deepest, 1);
    EXPECT_FALSE(reentered);
}

TEST(QtIdlePumpWithoutApplication, DoesNothing) {
    SVScopedManualClock clock;
    clock.Advance(1s);
    SCIdlePump pump;
    EXPECT_FALSE(pump.Pump());
}
