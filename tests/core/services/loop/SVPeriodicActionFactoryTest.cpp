#include "core/kernel/SVException.h"
#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/loop/SVTypingState.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/recording/SVCountingAction.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTypingState.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

class PeriodicTest : public testing::Test {
protected:
    SVScopedManualClock clock;
    SVScopedTypingState typing;
};

using SVPeriodicActionFireTest = PeriodicTest;
using ManualPeriodicActionFactoryTest = PeriodicTest;

} // namespace

TEST_F(SVPeriodicActionFireTest, TypingSkipsPlainActionsOnly) {
    SVCountingAction plain;
    SVCountingAction whileTyping(true);
    typing->NoteEvent(SVTypingState::kKeyEvent);
    EXPECT_FALSE(SVPeriodicActionFactory::Fire(plain));
    EXPECT_TRUE(SVPeriodicActionFactory::Fire(whileTyping));
    EXPECT_EQ(plain.runs, 0);
    EXPECT_EQ(whileTyping.runs, 1);

    clock.Advance(SVTypingState::kTypingPause);
    EXPECT_TRUE(SVPeriodicActionFactory::Fire(plain));
    EXPECT_EQ(plain.runs, 1);

    typing->SetKeyReleased(false);
    EXPECT_FALSE(SVPeriodicActionFactory::Fire(plain));
    EXPECT_EQ(plain.runs, 1);
}

TEST_F(SVPeriodicActionFireTest, ModalLoopHoldsBackEvenActionsThatRunWhileTyping) {
    SVCountingAction whileTyping(true);
    typing->EnterModal();
    EXPECT_FALSE(SVPeriodicActionFactory::Fire(whileTyping));
    typing->LeaveModal();
    EXPECT_TRUE(SVPeriodicActionFactory::Fire(whileTyping));
    EXPECT_EQ(whileTyping.runs, 1);
}

TEST_F(SVPeriodicActionFireTest, RunsWithoutATypingState) {
    SVCountingAction plain;
    SVTypingState::Reset();
    EXPECT_TRUE(SVPeriodicActionFactory::Fire(plain));
    EXPECT_EQ(plain.runs, 1);
}

TEST_F(SVPeriodicActionFireTest, ExceptionsStayInsideTheFiringAndAreWrittenToStandardError) {
    struct Case {
        std::function<void()> thrower;
        std::string written;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("disk gone"); }, "Periodic action exception: disk gone\n"},
        {[] { throw SVFileException(-43); }, "Periodic action exception: File error\n"},
        {[] { throw 7; }, "Periodic action unknown exception\n"},
    };
    for (const Case& c : cases) {
        SVCountingAction action;
        action.onRun = c.thrower;
        testing::internal::CaptureStderr();
        bool ran = false;
        EXPECT_NO_THROW(ran = SVPeriodicActionFactory::Fire(action));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
        EXPECT_TRUE(ran); // it ran, even though it failed
    }
}

TEST(SVPeriodicActionFactory, IntervalsForRatesAndPeriods) {
    EXPECT_EQ(SVPeriodicActionFactory::IntervalForRate(2.0), 500);
    EXPECT_EQ(SVPeriodicActionFactory::IntervalForRate(3.0), 333);
    EXPECT_EQ(SVPeriodicActionFactory::IntervalForRate(1.0 / 600), 600000);
    EXPECT_EQ(SVPeriodicActionFactory::IntervalForRate(1.0 / 1.5), 1500);
    EXPECT_EQ(SVPeriodicActionFactory::IntervalForRate(5000.0), 0); // faster than a millisecond
    EXPECT_EQ(SVPeriodicActionFactory::IntervalForRate(1e-9), INT_MAX);
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(SVPeriodicActionFactory::IntervalForRate(bad).has_value()) << bad;

    EXPECT_EQ(SVPeriodicActionFactory::IntervalForPeriod(500), 500);
    EXPECT_EQ(SVPeriodicActionFactory::IntervalForPeriod(0), 0);
    EXPECT_FALSE(SVPeriodicActionFactory::IntervalForPeriod(-1).has_value());
}

TEST_F(ManualPeriodicActionFactoryTest, RecordsTheFourFormsAsThePlatformMakesThem) {
    ScopedManualPeriodicActionFactory timers;
    ASSERT_EQ(SVPeriodicActionFactory::GetInstance().get(), &*timers);
    SVCountingAction action;
    SVPeriodicActionFactory& factory = *SVPeriodicActionFactory::GetInstance();
    auto byRate = factory.CreateInvoker(&action, 2.0);
    auto once = factory.CreateInvoker(&action, 60000);
    auto repeatingRate = factory.CreateRepeatingInvoker(&action, 1.0 / 600);
    auto repeatingPeriod = factory.CreateRepeatingInvoker(&action, 500);
    auto oneShot = factory.CreateOneShotInvoker(&action, 0);

    const auto invokers = timers->GetInvokers();
    ASSERT_EQ(invokers.size(), 5u);
    EXPECT_TRUE(invokers[0]->IsRepeating());
    EXPECT_EQ(invokers[0]->GetRate(), 2.0);
    EXPECT_FALSE(invokers[0]->GetPeriod().has_value());
    EXPECT_EQ(invokers[0]->GetInterval(), 500);
    EXPECT_TRUE(invokers[1]->IsOneShot());
    EXPECT_EQ(invokers[1]->GetPeriod(), 60000);
    EXPECT_EQ(invokers[1]->GetInterval(), 60000);
    EXPECT_TRUE(invokers[2]->IsRepeating());
    EXPECT_EQ(invokers[2]->GetInterval(), 600000);
    EXPECT_TRUE(invokers[3]->IsRepeating());
    EXPECT_EQ(invokers[3]->GetRate(), 2.0);
    EXPECT_EQ(invokers[3]->GetInterval(), 500);
    EXPECT_TRUE(invokers[4]->IsOneShot());
    EXPECT_EQ(invokers[4]->GetInterval(), 0);
    for (ManualPeriodicActionInvoker* invoker : invokers)
        EXPECT_EQ(invoker->GetAction(), &action);

    once.reset();
    EXPECT_EQ(timers->GetInvokerCount(), 4u);
    EXPECT_EQ(timers->GetInvokersOf(&action).size(), 4u);
    EXPECT_EQ(timers->FindInvoker(&action), invokers[4]);
}

TEST_F(ManualPeriodicActionFactoryTest, RepeatingRunsEveryTickAndOneShotOnce) {
    ScopedManualPeriodicActionFactory timers;
    SVCountingAction repeating;
    SVCountingAction delayed;
    auto tick = timers->CreateRepeatingInvoker(&repeating, 500);
    auto once = timers->CreateInvoker(&delayed, 1000);

    EXPECT_EQ(timers->FireAll(), 2);
    EXPECT_EQ(timers->FireAll(), 1);
    EXPECT_EQ(timers->FireAction(&repeating), 1);
    EXPECT_EQ(repeating.runs, 3);
    EXPECT_EQ(delayed.runs, 1);
    EXPECT_FALSE(timers->FindInvoker(&delayed)->IsArmed());
    EXPECT_EQ(timers->FireAction(&delayed), 0);
    EXPECT_EQ(timers->FindInvoker(&repeating)->GetRunCount(), 3);
}

TEST_F(ManualPeriodicActionFactoryTest, TypingSkipsTicksButASkippedOneShotStaysArmed) {
    ScopedManualPeriodicActionFactory timers;
    SVCountingAction repeating;
    SVCountingAction delayed;
    SVCountingAction whileTyping(true);
    auto tick = timers->CreateRepeatingInvoker(&repeating, 200);
    auto once = timers->CreateOneShotInvoker(&delayed, 1000);
    auto always = timers->CreateRepeatingInvoker(&whileTyping, 200);

    typing->NoteEvent(SVTypingState::kKeyEvent);
    EXPECT_EQ(timers->FireAll(), 1);
    EXPECT_EQ(timers->FireAll(), 1);
    EXPECT_EQ(whileTyping.runs, 2);
    EXPECT_EQ(repeating.runs, 0); // skipped ticks are not made up
    EXPECT_EQ(timers->FindInvoker(&repeating)->GetSkipCount(), 2);
    EXPECT_TRUE(timers->FindInvoker(&delayed)->IsArmed());

    clock.Advance(SVTypingState::kTypingPause);
    EXPECT_EQ(timers->FireAll(), 3);
    EXPECT_EQ(repeating.runs, 1);
    EXPECT_EQ(delayed.runs, 1); // the delayed work ran after all
    EXPECT_EQ(timers->FireAll(), 2);
    EXPECT_EQ(delayed.runs, 1);
}

TEST_F(ManualPeriodicActionFactoryTest, InvalidRatesAndPeriodsNeverRun) {
    ScopedManualPeriodicActionFactory timers;
    SVCountingAction action;
    auto zeroRate = timers->CreateInvoker(&action, 0.0);
    auto negativeRate = timers->CreateRepeatingInvoker(&action, -2.0);
    auto negativePeriod = timers->CreateRepeatingInvoker(&action, -1);
    EXPECT_EQ(timers->GetInvokerCount(), 3u);
    EXPECT_EQ(timers->FireAll(), 0);
    EXPECT_EQ(action.runs, 0);
    for (ManualPeriodicActionInvoker* invoker : timers->GetInvokers())
        EXPECT_FALSE(invoker->GetInterval().has_value());
}

TEST_F(ManualPeriodicActionFactoryTest, ActionsMayDestroyAndMakeInvokersDuringATick) {
    ScopedManualPeriodicActionFactory timers;
    SVCountingAction first;
    SVCountingAction second;
    SVCountingAction third;
    std::unique_ptr<SVPeriodicActionInvoker> firstInvoker = timers->CreateRepeatingInvoker(&first, 100);
    std::unique_ptr<SVPeriodicActionInvoker> secondInvoker = timers->CreateRepeatingInvoker(&second, 100);
    std::unique_ptr<SVPeriodicActionInvoker> thirdInvoker;
    // The first destroys itself and the second, and makes a third: only the first runs now.
    first.onRun = [&] {
        firstInvoker.reset();
        secondInvoker.reset();
        thirdInvoker = timers->CreateRepeatingInvoker(&third, 100);
    };
    EXPECT_EQ(timers->FireAll(), 1);
    EXPECT_EQ(second.runs, 0);
    EXPECT_EQ(third.runs, 0);
    ASSERT_EQ(timers->GetInvokerCount(), 1u);
    EXPECT_EQ(timers->GetInvokers()[0]->GetAction(), &third);
    EXPECT_EQ(timers->FireAll(), 1);
    EXPECT_EQ(third.runs, 1);
}

TEST_F(ManualPeriodicActionFactoryTest, InvokersMayOutliveTheFactory) {
    std::unique_ptr<SVPeriodicActionInvoker> survivor;
    SVCountingAction action;
    {
        ScopedManualPeriodicActionFactory timers;
        survivor = timers->CreateRepeatingInvoker(&action, 100);
    }
    EXPECT_EQ(SVPeriodicActionFactory::GetInstance(), nullptr);
    survivor.reset();
}
