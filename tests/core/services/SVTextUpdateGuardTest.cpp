/*
 * Checks a scope guard that begins a batch of text changes when it is made and ends it when it
 * goes out of scope or is ended by hand. A fake text counts the nesting and logs the calls in
 * order, so the tests compare whole call sequences. The redraw belongs to the end call that brings
 * the count back to zero.
 */
#include "core/services/SVTextUpdateGuard.h"

#include "core/services/SVTextInterface.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A text that keeps a change-nesting count and records every begin, end and redraw.
class FakeText : public SVTextInterface {
public:
    int BeginChange(std::uint8_t redrawMode) override {
        calls.push_back("begin " + std::to_string(redrawMode));
        return ++nesting;
    }
    void EndChange(std::uint8_t redrawMode) override {
        calls.push_back("end " + std::to_string(redrawMode));
        if (--nesting == 0)
            calls.push_back("redraw " + std::to_string(redrawMode));
        // Thrown after the count has gone down, so nesting is back at 0 even when the end fails.
        if (throwOnEnd)
            throw std::runtime_error("end failed");
    }

    int nesting = 0;
    bool throwOnEnd = false;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace

TEST(SVTextUpdateGuard, NestedGuardsRedrawOnceAtTheOutermostEnd) {
    FakeText text;
    {
        SVTextUpdateGuard outer(&text, 1);
        EXPECT_EQ(outer.GetBeginResult(), 1);
        {
            SVTextUpdateGuard inner(&text, 2);
            // The guard passes on what BeginChange returned, here the nesting depth of 2.
            EXPECT_EQ(inner.GetBeginResult(), 2);
        }
        EXPECT_EQ(text.nesting, 1);
    }
    EXPECT_EQ(text.calls, (Calls{"begin 1", "begin 2", "end 2", "end 1", "redraw 1"}));
}

TEST(SVTextUpdateGuard, EndedEarlyItDoesNotEndAgain) {
    FakeText text;
    {
        SVTextUpdateGuard guard(&text, 1);
        // The mode given to End replaces the 1 from the constructor; the second call and the
        // destructor then add nothing to the log.
        guard.End(3);
        guard.End(4);
        EXPECT_EQ(text.nesting, 0);
    }
    EXPECT_EQ(text.calls, (Calls{"begin 1", "end 3", "redraw 3"}));
}

TEST(SVTextUpdateGuard, AnExceptionStillEndsTheBatch) {
    FakeText text;
    try {
        SVTextUpdateGuard guard(&text, 5);
        throw std::runtime_error("edit failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(text.nesting, 0);
    EXPECT_EQ(text.calls, (Calls{"begin 5", "end 5", "redraw 5"}));
}

TEST(SVTextUpdateGuard, DestructionNeverThrows) {
    FakeText text;
    text.throwOnEnd = true;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW({ SVTextUpdateGuard guard(&text, 1); });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("end failed"), std::string::npos);
    EXPECT_EQ(text.nesting, 0);

    // End itself reports the failure to its caller, and the guard counts as ended.
    SVTextUpdateGuard guard(&text, 1);
    // If the guard did not count as ended after this throw, its destructor would end again and
    // take nesting to -1.
    EXPECT_THROW(guard.End(1), std::runtime_error);
    text.throwOnEnd = false;
    EXPECT_EQ(text.nesting, 0);
}

TEST(SVTextUpdateGuard, WithoutATextItDoesNothing) {
    SVTextUpdateGuard guard(nullptr, 1);
    EXPECT_EQ(guard.GetBeginResult(), 0);
    guard.End(1);
}
