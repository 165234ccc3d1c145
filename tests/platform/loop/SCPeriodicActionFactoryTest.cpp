/*
 * Checks the timers the factory makes: their interval and repetition, what delays or cancels them,
 * and what happens when an action throws or destroys its own invoker. A test builds an invoker
 * around a counting action, turns the event loop, then reads the run count or, through AsQt, the
 * state of the invoker. Actions run from the event loop on the test's own thread, so plain
 * counters are enough. The scoped typing state is how the tests make ticks wait.
 */
#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/loop/SVTypingState.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "platform/QtTestLoop.h"
#include "platform/loop/SCPeriodicActionFactory.h"
#include "platform/loop/SCPeriodicActionInvoker.h"
#include "support/recording/SVCountingAction.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedTypingState.h"


#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using sv::test::SpinUntil;
using sv::test::Spin;

// The pointer must not be null. A reference cast throws std::bad_cast for another type, so a wrong
// invoker fails the test at once.
SCPeriodicActionInvoker& AsQt(const std::unique_ptr<SVPeriodicActionInvoker>& invoker) {
    return dynamic_cast<SCPeriodicActionInvoker&>(*invoker);
}

class SCPeriodicActionFactoryTest : public testing::Test {
protected:
    void SetUp() override {
        sv::platform::InstallPeriodicActionFactory();
        // A non-owning pointer, not to be used once TearDown has reset the singleton.
        factory = SVPeriodicActionFactory::GetInstance().get();
        ASSERT_NE(dynamic_cast<SCPeriodicActionFactory*>(factory), nullptr);
    }
    void TearDown() override { SVPeriodicActionFactory::Reset(); }

    SVScopedTypingState typing;
    SVPeriodicActionFactory* factory = nullptr;
};

} // namespace

TEST_F(SCPeriodicActionFactoryTest, TimersMatchTheFourForms) {
    SVCountingAction action;
    struct Case {
        std::unique_ptr<SVPeriodicActionInvoker> invoker;
        int interval;
        bool repeating;
    };
    // The literal's type picks the overload: a double is a rate per second, an int a period in
    // milliseconds. So 2.0 gives 1000 / 2 = 500 ms and 1.0 / 600 gives 600000 ms, while 500 stays
    // 500 ms. CreateInvoker repeats when given a rate but fires once when given a period.
    Case cases[] = {
        {factory->CreateInvoker(&action, 2.0), 500, true},
        {factory->CreateInvoker(&action, 60000), 60000, false},
        {factory->CreateRepeatingInvoker(&action, 1.0 / 600), 600000, true},
        {factory->CreateRepeatingInvoker(&action, 500), 500, true},
        {factory->CreateOneShotInvoker(&action, 250), 250, false},
    };
    for (const Case& c : cases) {
        const SCPeriodicActionInvoker& invoker = AsQt(c.invoker);
        EXPECT_EQ(invoker.GetInterval(), c.interval);
        EXPECT_EQ(invoker.IsRepeating(), c.repeating) << c.interval;
        EXPECT_TRUE(invoker.IsActive());
    }
}

TEST_F(SCPeriodicActionFactoryTest, RepeatingTimerReallyTicksUntilDestroyed) {
    SVCountingAction action;
    auto invoker = factory->CreateRepeatingInvoker(&action, 10);
    ASSERT_TRUE(SpinUntil([&] { return action.runs >= 3; }));
    invoker.reset();
    // The loop has not turned since the reset, so a higher count after the spin could only come
    // from a tick that outlived its invoker.
    const int runs = action.runs;
    Spin(50);
    EXPECT_EQ(action.runs, runs);
}

TEST_F(SCPeriodicActionFactoryTest, OneShotFiresOnceAndCancelsOnDestruction) {
    SVCountingAction once;
    auto invoker = factory->CreateInvoker(&once, 10);
    ASSERT_TRUE(SpinUntil([&] { return once.runs == 1; }));
    Spin(50);
    EXPECT_EQ(once.runs, 1);
    EXPECT_FALSE(AsQt(invoker).IsActive());

    SVCountingAction cancelled;
    auto doomed = factory->CreateOneShotInvoker(&cancelled, 20);
    doomed.reset();
    Spin(60);
    EXPECT_EQ(cancelled.runs, 0);
}

TEST_F(SCPeriodicActionFactoryTest, AOneShotRestartsAfterFiringAndStopsUntilRestarted) {
    SVCountingAction once;
    auto invoker = factory->CreateOneShotInvoker(&once, 10);
    ASSERT_TRUE(SpinUntil([&] { return once.runs == 1; }));
    AsQt(invoker).Restart();
    ASSERT_TRUE(SpinUntil([&] { return once.runs == 2; }));
    // No loop turn separates the two calls, so Stop has to cancel a timer that is already armed,
    // and the count stays at 2.
    AsQt(invoker).Restart();
    AsQt(invoker).Stop();
    Spin(50);
    EXPECT_EQ(once.runs, 2);
    // A restart from inside the action's own call arms the timer again.
    SVCountingAction again;
    // Declared ahead of the lambda, which refers to it, and assigned before the loop turns, so the
    // action does not find it null. Runs 1 and 2 arm the timer again and run 3 does not, which
    // ends the count at 3.
    std::unique_ptr<SVPeriodicActionInvoker> self;
    again.onRun = [&] {
        if (again.runs < 3)
            AsQt(self).Restart();
    };
    self = factory->CreateOneShotInvoker(&again, 10);
    ASSERT_TRUE(SpinUntil([&] { return again.runs == 3; }));
    Spin(50);
    EXPECT_EQ(again.runs, 3);
}

TEST_F(SCPeriodicActionFactoryTest, PeriodZeroFiresOnTheNextLoopTurnNotInsideTheCall) {
    SVCountingAction action;
    auto invoker = factory->CreateOneShotInvoker(&action, 0);
    EXPECT_EQ(action.runs, 0);
    ASSERT_TRUE(SpinUntil([&] { return action.runs == 1; }, 500));
}

TEST_F(SCPeriodicActionFactoryTest, InvalidRatesAndPeriodsGiveNoTimer) {
    SVCountingAction action;
    testing::internal::CaptureStderr();
    auto zero = factory->CreateInvoker(&action, 0.0);
    // -1.0 is a rate and -5 on the next line is a period, so the two go through different
    // overloads.
    auto negative = factory->CreateRepeatingInvoker(&action, -1.0);
    auto negativePeriod = factory->CreateRepeatingInvoker(&action, -5);
    auto noAction = factory->CreateRepeatingInvoker(nullptr, 10);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("the rate 0 is not a positive finite number"), std::string::npos) << written;
    EXPECT_NE(written.find("the period -5 ms is negative"), std::string::npos) << written;
    EXPECT_NE(written.find("no action given"), std::string::npos) << written;
    // Refused input still gives an invoker object, not a null pointer. It has no interval and is
    // not active, so a caller can hold and destroy it like any other.
    for (auto* invoker : {&zero, &negative, &negativePeriod, &noAction}) {
        ASSERT_NE(*invoker, nullptr);
        EXPECT_FALSE(AsQt(*invoker).GetInterval().has_value());
        EXPECT_FALSE(AsQt(*invoker).IsActive());
    }
    Spin(30);
    EXPECT_EQ(action.runs, 0);
}

TEST_F(SCPeriodicActionFactoryTest, TypingSkipsTicksAndASkippedOneShotTriesAgain) {
    SVCountingAction plain;
    SVCountingAction whileTyping(true);
    typing->SetKeyReleased(false); // a key is held down in a text view
    auto repeating = factory->CreateRepeatingInvoker(&plain, 10);
    auto always = factory->CreateRepeatingInvoker(&whileTyping, 10);
    auto once = factory->CreateInvoker(&plain, 10);
    // The action that may run while typing serves as the clock: its three runs show that the loop
    // turned and periods went by while the plain action stayed at 0.
    ASSERT_TRUE(SpinUntil([&] { return whileTyping.runs >= 3; }));
    EXPECT_EQ(plain.runs, 0);
    EXPECT_TRUE(AsQt(once).IsActive()); // re-armed, waiting for the key to come up
    // This timer and the one-shot share one counter. It has to go before the key is released, or
    // its ticks would be counted along with the single run expected below.
    repeating.reset();

    typing->SetKeyReleased(true);
    ASSERT_TRUE(SpinUntil([&] { return plain.runs == 1; }));
    Spin(100);
    EXPECT_EQ(plain.runs, 1); // the one-shot ran once, then never again
    EXPECT_FALSE(AsQt(once).IsActive());
}

TEST_F(SCPeriodicActionFactoryTest, ModalLoopHoldsBackTheOneShotUntilItEnds) {
    // The action is one that may run while typing, so only the modal state can be holding it back.
    SVCountingAction delayed(true);
    typing->EnterModal();
    auto once = factory->CreateOneShotInvoker(&delayed, 10);
    // Eight periods go by under the modal state. The run that came due must be postponed, not
    // lost, since one is expected after LeaveModal.
    Spin(80);
    EXPECT_EQ(delayed.runs, 0);
    typing->LeaveModal();
    ASSERT_TRUE(SpinUntil([&] { return delayed.runs == 1; }));
}

TEST_F(SCPeriodicActionFactoryTest, AnInvokerMayBeDestroyedFromInsideItsOwnAction) {
    SVCountingAction action;
    std::unique_ptr<SVPeriodicActionInvoker> invoker = factory->CreateRepeatingInvoker(&action, 5);
    // The action destroys the invoker that is calling it, so the invoker must not touch its own
    // members once the action has returned.
    action.onRun = [&] { invoker.reset(); };
    ASSERT_TRUE(SpinUntil([&] { return action.runs == 1; }));
    EXPECT_EQ(invoker, nullptr);
    Spin(40);
    EXPECT_EQ(action.runs, 1);

    // The same for a one-shot that makes its successor from inside its action.
    SVCountingAction chained;
    std::unique_ptr<SVPeriodicActionInvoker> next = factory->CreateOneShotInvoker(&chained, 5);
    chained.onRun = [&] {
        // The successor is made first, then the assignment destroys the invoker now firing. Runs 1
        // and 2 each make one, run 3 makes none.
        if (chained.runs < 3)
            next = factory->CreateOneShotInvoker(&chained, 5); // replaces the one firing now
    };
    ASSERT_TRUE(SpinUntil([&] { return chained.runs == 3; }));
    Spin(30);
    EXPECT_EQ(chained.runs, 3);
}

TEST_F(SCPeriodicActionFactoryTest, ExceptionsDoNotLeaveTheTimer) {
    SVCountingAction action;
    action.onRun = [] { throw std::runtime_error("refresh failed"); };
    testing::internal::CaptureStderr();
    auto invoker = factory->CreateRepeatingInvoker(&action, 5);
    const bool twice = SpinUntil([&] { return action.runs >= 2; });
    // The timer goes before the capture ends, so no later failure is written outside the captured
    // text.
    invoker.reset();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(twice); // the timer goes on after a failure
    EXPECT_NE(written.find("Periodic action exception: refresh failed"), std::string::npos);
}

// The process-wide notification centre made before the platform's timers exist gets its idle tick
// once they are installed.
TEST(SCPeriodicActionFactory, TheIdleTickRunsWhenTheCentreCameFirst) {
    SVScopedTypingState typing;
    // The order matters: the centre is obtained while no factory is installed, and the
    // installation that follows has to bring its idle tick.
    SVPeriodicActionFactory::Reset();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    sv::platform::InstallPeriodicActionFactory();
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("idle", &log);
    centre.AddObserver(&observer, "Idle Tick Probe");
    centre.AddIdleNotification("Idle Tick Probe", nullptr);
    EXPECT_TRUE(SpinUntil([&] { return !log.empty(); }));
    // The centre outlives this test while the observer and its log are locals, so both
    // registrations are withdrawn before they go out of scope.
    centre.RemoveObserver(&observer, std::string());
    centre.RemoveIdleNotification("Idle Tick Probe", nullptr);
    SVPeriodicActionFactory::Reset();
}
