#include "core/services/display/SVTextUpdateGuard.h"

#include "support/fakes/SVFakeText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A text that records every begin and end of an update batch, and the redraw at the end of the
// outermost one.
class RecordingText : public SVFakeText {
public:
    void BeginUpdate() override {
        calls.push_back("begin");
        SVFakeText::BeginUpdate();
    }
    bool BeginChange(int mode) override {
        calls.push_back("change " + std::to_string(mode));
        return SVFakeText::BeginChange(mode);
    }
    void EndUpdate(int mode) override {
        calls.push_back("end " + std::to_string(mode));
        SVFakeText::EndUpdate(mode);
        if (!IsUpdating())
            calls.push_back("redraw " + std::to_string(mode));
        if (throwOnEnd)
            throw std::runtime_error("end failed");
    }

    bool throwOnEnd = false;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace

// Each guard begins its change with its redraw mode and keeps the begin-change answer: whether it
// opened the outermost batch. Without a text nothing begins.
TEST(SVTextUpdateGuard, NestedGuardsRedrawOnceAtTheOutermostEnd) {
    RecordingText text;
    {
        SVTextUpdateGuard outer(&text, 1);
        EXPECT_TRUE(outer.BeganOutermost());
        {
            SVTextUpdateGuard inner(&text, 2);
            EXPECT_EQ(text.GetUpdateCount(), 2);
            EXPECT_FALSE(inner.BeganOutermost());
        }
        EXPECT_EQ(text.GetUpdateCount(), 1);
    }
    EXPECT_EQ(text.calls, (Calls{"change 1", "begin", "change 2", "begin", "end 2", "end 1", "redraw 1"}));

    SVTextUpdateGuard none(nullptr, 1);
    EXPECT_FALSE(none.BeganOutermost());
    none.End(1);
}

TEST(SVTextUpdateGuard, EndedEarlyItDoesNotEndAgain) {
    RecordingText text;
    {
        SVTextUpdateGuard guard(&text, 1);
        guard.End(3);
        guard.End(4);
        EXPECT_FALSE(text.IsUpdating());
    }
    EXPECT_EQ(text.calls, (Calls{"change 1", "begin", "end 3", "redraw 3"}));
}

TEST(SVTextUpdateGuard, AnExceptionStillEndsTheBatch) {
    RecordingText text;
    try {
        SVTextUpdateGuard guard(&text, 5);
        throw std::runtime_error("edit failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(text.IsUpdating());
    EXPECT_EQ(text.calls, (Calls{"change 5", "begin", "end 5", "redraw 5"}));
}

TEST(SVTextUpdateGuard, DestructionNeverThrows) {
    RecordingText text;
    text.throwOnEnd = true;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW({ SVTextUpdateGuard guard(&text, 1); });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("end failed"), std::string::npos);
    EXPECT_FALSE(text.IsUpdating());

    // End itself reports the failure to its caller, and the guard counts as ended.
    SVTextUpdateGuard guard(&text, 1);
    EXPECT_THROW(guard.End(1), std::runtime_error);
    text.throwOnEnd = false;
    EXPECT_FALSE(text.IsUpdating());
}
