#include "core/services/loop/SVMainLoopPump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

// No pump is installed in the core's tests: the caller only waits for the work.
TEST(SVMainLoopPumpTest, WithoutAPumpTheCallerWaitsForTheWork) {
    ASSERT_EQ(SVMainLoopPump::GetInstance(), nullptr);
    std::atomic<int> steps{0};
    sv::async::RunMainLoopWhile([&](std::atomic<bool>& finished) {
        ++steps;
        finished = true;
        ++steps;
    });
    EXPECT_EQ(steps.load(), 2);

    sv::async::RunMainLoopWhileAllowingIdle([&](std::atomic<bool>&) {
        ++steps;
        throw std::runtime_error("work failed"); // ends the wait without the flag
    });
    EXPECT_EQ(steps.load(), 3);
}
