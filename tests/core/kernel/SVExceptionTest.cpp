/*
 * Checks the exception family and the scope guard. Exceptions are compared by message and code,
 * then thrown through DescribeCurrentException, which turns the exception being handled into a
 * name and a detail. The guard tests count how often an action ran, reading the count after the
 * inner block closes because the guard's destructor does the work.
 */
#include "core/kernel/SVException.h"
#include "core/kernel/SVScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Described {
    std::string name = "unchanged";
    std::string detail = "unchanged";
};

// Calls DescribeCurrentException inside the handler, where the exception is still current. Both
// texts start as "unchanged", so a field that was not written can be told from one that was.
template <class Throw>
Described Describe(Throw thrower) {
    Described d;
    try {
        thrower();
    } catch (...) {
        DescribeCurrentException(d.name, d.detail);
    }
    return d;
}

} // namespace

TEST(SVException, MessagesAndCodesOfTheFamily) {
    struct Case {
        // Held by value, so a derived exception is cut down to its SVException part. Message, code
        // and what() must therefore all work from the base alone, and the line and file of
        // SVAssert need a separate check below.
        SVException e;
        std::string message;
        int code;
    };
    const Case cases[] = {
        {SVException("boom", 7), "boom", 7},
        {SVAssert(12, "file.cpp"), "Assertion failed", 0},
        {SVUnimplementedException("not here"), "not here", 0},
        {SVFileException(-43), "File error", -43},
        {SVFileException(std::string("Corrupted file")), "Corrupted file", 0},
        {SVPathNotFoundException(2), "File error", 2},
        {SVDiskFullException(28), "File error", 28},
        {SVFileVersionException(), "File version error", 0},
        {SVFileVersionException(5), "File error", 5},
        {SVNotAScrivoraFileException(), "File header indicates that this is not a Scrivora file.", 0},
        {SVTextToSpeechException(), "error", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.e.GetMessage(), c.message);
        EXPECT_EQ(c.e.GetCode(), c.code) << c.message;
        // what() carries the message so that generic handlers report it.
        EXPECT_STREQ(c.e.what(), c.message.c_str());
    }
    const SVAssert a(12, "file.cpp");
    EXPECT_EQ(a.GetLine(), 12);
    EXPECT_STREQ(a.GetFile(), "file.cpp");
}

TEST(SVException, RuntimeExceptionsAreDistinctTypesWithTheirCodes) {
    SVRuntimeException<15400961> first;
    SVRuntimeException<15400962> second;
    EXPECT_EQ(first.GetMessage(), "error");
    EXPECT_EQ(static_cast<SVException&>(first).GetCode(), 15400961);
    EXPECT_EQ(static_cast<SVException&>(second).GetCode(), 15400962);
    bool caughtSecond = false;
    try {
        // The inner handler names the other instance and must let the exception pass to the outer
        // one. A common type behind both codes would end in the inner handler.
        try {
            throw second;
        } catch (const SVRuntimeException<15400961>&) {
            FAIL() << "caught as the other instance";
        }
    } catch (const SVRuntimeException<15400962>&) {
        caughtSecond = true;
    }
    EXPECT_TRUE(caughtSecond);
    EXPECT_STREQ(SVNoDefaultPrinterException().what(), "Missing default printer.");
}

TEST(SVException, DescribeCurrentException) {
    Described file = Describe([] { throw SVFileException(-43); });
    EXPECT_EQ(file.name, "File error");
    // The detail starts with a blank so that it can be appended directly to the name.
    EXPECT_EQ(file.detail, " (code: -43)");

    Described std = Describe([] { throw std::runtime_error("bad thing"); });
    EXPECT_EQ(std.name, "bad thing");
    EXPECT_EQ(std.detail, "unchanged");

    // An int has neither message nor code, so both texts keep their former values.
    Described other = Describe([] { throw 42; });
    EXPECT_EQ(other.name, "unchanged");
    EXPECT_EQ(other.detail, "unchanged");

    // No exception is being handled here, and the call must cope with that too.
    Described none;
    DescribeCurrentException(none.name, none.detail);
    EXPECT_EQ(none.name, "unchanged");
}

TEST(SVScopeGuard, RunsOnceAndMovesOwnership) {
    int runs = 0;
    {
        SVScopeGuard guard([&] { ++runs; });
        EXPECT_FALSE(guard.IsEmpty());
        // The first Run empties the guard, so neither the second Run nor the destructor repeats
        // the action.
        guard.Run();
        guard.Run();
        EXPECT_TRUE(guard.IsEmpty());
    }
    EXPECT_EQ(runs, 1);

    runs = 0;
    {
        SVScopeGuard source([&] { ++runs; });
        SVScopeGuard target(std::move(source));
        EXPECT_TRUE(source.IsEmpty());
    }
    EXPECT_EQ(runs, 1);

    int targetRuns = 0;
    runs = 0;
    {
        SVScopeGuard target([&] { ++targetRuns; });
        SVScopeGuard source([&] { ++runs; });
        // After the move source is empty. It is destroyed first and does nothing; target then runs
        // the action it took over, which makes runs 1.
        target = std::move(source);
    }
    EXPECT_EQ(targetRuns, 0); // the target's own action is released without running
    EXPECT_EQ(runs, 1);

    runs = 0;
    {
        SVScopeGuard dismissed([&] { ++runs; });
        dismissed.Dismiss();
    }
    EXPECT_EQ(runs, 0);
}

TEST(SVScopeGuard, EntryActionRunsAtOnceAndAFailingEntryDropsTheExit) {
    std::string trace;
    {
        SVScopeGuard guard([&] { trace += "enter;"; }, [&] { trace += "exit;"; });
        trace += "body;";
    }
    EXPECT_EQ(trace, "enter;body;exit;");

    bool exited = false;
    // The entry action throws out of the constructor, so no guard ever exists and no destructor
    // could run the exit action.
    EXPECT_THROW(SVScopeGuard([] { throw std::runtime_error("no"); }, [&] { exited = true; }), std::runtime_error);
    EXPECT_FALSE(exited);
}

TEST(SVScopeGuard, ThrowingExitActionIsWrittenToStandardError) {
    testing::internal::CaptureStderr();
    // Destructors are noexcept by default, so an exception leaving this one would end the process.
    // The guard has to catch it and print its text with a line end.
    EXPECT_NO_THROW({ SVScopeGuard guard([] { throw std::runtime_error("x"); }); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "x\n");
}
