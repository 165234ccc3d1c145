/*
 * Runs the body in a gtest death test, turning the failures recorded in the child into exit code
 * 1.
 */
#include "support/runtime/SVFreshProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

void SVInFreshProcess(const std::function<void()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            std::fflush(stdout);
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}
