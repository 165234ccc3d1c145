#include "core/services/loop/SVIncrementalActionTaker.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class Taker : public SVIncrementalActionTaker {
public:
    bool DoStep(int& progress) override {
        ++steps;
        if (onStep)
            onStep(progress);
        progress += 10;
        return progress < GetTotal();
    }
    int GetTotal() override { return 30; }
    void End() override { ++ends; }

    int steps = 0;
    int ends = 0;
    std::function<void(int&)> onStep;
};

} // namespace

TEST(SVIncrementalActionTakerTest, StepsUntilDone) {
    Taker taker;
    int progress = 0;
    EXPECT_EQ(taker.GetTotalSteps(), 30);
    EXPECT_TRUE(taker.DoStepGuarded(progress));
    EXPECT_TRUE(taker.DoStepGuarded(progress));
    EXPECT_FALSE(taker.DoStepGuarded(progress));
    EXPECT_EQ(progress, 30);
    EXPECT_EQ(taker.steps, 3);
}

TEST(SVIncrementalActionTakerTest, CancelledTakerStopsAndEndsOncePerCancel) {
    Taker taker;
    int progress = 0;
    taker.SetCancelled(false);
    EXPECT_EQ(taker.ends, 0);
    taker.SetCancelled(true);
    EXPECT_TRUE(taker.IsCancelled());
    EXPECT_EQ(taker.ends, 1);
    EXPECT_FALSE(taker.DoStepGuarded(progress));
    EXPECT_EQ(taker.steps, 0);
    taker.SetCancelled(true);
    EXPECT_EQ(taker.ends, 2);
    taker.SetCancelled(false);
    EXPECT_EQ(taker.ends, 2);
    EXPECT_TRUE(taker.DoStepGuarded(progress));
}

TEST(SVIncrementalActionTakerTest, ReentryFromInsideAStepDoesNotStepAgain) {
    Taker taker;
    int progress = 0;
    bool nested = true;
    taker.onStep = [&](int& p) { nested = taker.DoStepGuarded(p); };
    EXPECT_TRUE(taker.DoStepGuarded(progress));
    EXPECT_TRUE(nested);
    EXPECT_EQ(taker.steps, 1);
    EXPECT_EQ(progress, 10);
}

TEST(SVIncrementalActionTakerTest, FailedStepDoesNotLockTheTaker) {
    Taker taker;
    int progress = 0;
    taker.onStep = [](int&) { throw std::runtime_error("read error"); };
    EXPECT_THROW(taker.DoStepGuarded(progress), std::runtime_error);
    taker.onStep = nullptr;
    EXPECT_TRUE(taker.DoStepGuarded(progress));
    EXPECT_EQ(taker.steps, 2);
}
