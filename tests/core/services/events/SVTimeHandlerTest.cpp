#include "core/kernel/SVException.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVTimeHandler.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTypingState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

class LoggingTimeHandler : public SVTimeHandler {
public:
    LoggingTimeHandler(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mLog(log) {}
    void DoTimeTask() override {
        mLog->push_back(mName);
        if (onTask)
            onTask();
    }
    std::function<void()> onTask;

private:
    std::string mName;
    std::vector<std::string>* mLog;
};

class SVTimeHandlerTest : public testing::Test {
protected:
    std::uint64_t Now() const { return SVEvent::GetCurrentTicks(); }
    void Advance(std::chrono::milliseconds by) { clock.Advance(by); }

    SVScopedManualClock clock;
    SVScopedTypingState typing;
    std::vector<std::string> log;
};

} // namespace

TEST_F(SVTimeHandlerTest, OneShotRunsOnceWhenDue) {
    LoggingTimeHandler a("a", &log);
    SVTimeHandler::SetTime(&a, Now() + 100);
    EXPECT_TRUE(SVTimeHandler::RunTimeHandlers());
    EXPECT_TRUE(log.empty());

    Advance(100ms);
    EXPECT_FALSE(SVTimeHandler::RunTimeHandlers()); // ran, and nothing is left
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log.size(), 1u);

    // A due time already past runs at the next pass.
    SVTimeHandler::SetTime(&a, Now() - 5000);
    EXPECT_FALSE(SVTimeHandler::RunTimeHandlers());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SVTimeHandlerTest, RepeatingRegistrationCatchesUpInWholeIntervals) {
    LoggingTimeHandler a("a", &log);
    const std::uint64_t start = Now();
    SVTimeHandler::Schedule(&a, start + 100, 100, 0);
    Advance(1050ms); // ten intervals behind
    EXPECT_TRUE(SVTimeHandler::RunTimeHandlers());
    EXPECT_EQ(log.size(), 1u); // runs once, not ten times

    // The next due time is the first whole interval not before now: start + 1100.
    Advance(49ms);
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log.size(), 1u);
    Advance(1ms);
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log.size(), 2u);
    // Exactly at its due time, the next one is a whole interval later.
    Advance(100ms);
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log.size(), 3u);
    Advance(99ms);
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log.size(), 3u);

    // ResetAllTimes puts it one interval from now.
    Advance(1ms);
    EXPECT_EQ(SVTimeHandler::ResetAllTimes(), Now());
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log.size(), 3u);
    Advance(100ms);
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SVTimeHandlerTest, IdleDelayWaitsForAPauseInTheInput) {
    LoggingTimeHandler a("a", &log);
    SVTimeHandler::Schedule(&a, Now(), 0, 2500);
    const SVKeyEvent key{SVKey(U'a', 0)};
    Advance(2499ms);
    SVTimeHandler::RunTimeHandlers();
    EXPECT_TRUE(log.empty());
    Advance(1ms);
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SVTimeHandlerTest, ChangesMadeDuringARunApplyAtItsEnd) {
    LoggingTimeHandler a("a", &log);
    LoggingTimeHandler c("c", &log);
    auto b = std::make_unique<LoggingTimeHandler>("b", &log);
    auto added = std::make_unique<LoggingTimeHandler>("added", &log);
    SVTimeHandler::SetTime(&a, Now());
    SVTimeHandler::SetTime(b.get(), Now());
    SVTimeHandler::Schedule(&c, Now(), 10, 0);
    a.onTask = [&] {
        b.reset();                                 // not called later in the same run
        SVTimeHandler::SetTime(added.get(), Now()); // queued: not called in this run
        EXPECT_TRUE(SVTimeHandler::RunTimeHandlers()); // re-entry answers at once
    };
    // A one-shot that asks again from its own task keeps what it asked for.
    c.onTask = [&] { SVTimeHandler::SetTime(&c, Now() + 50); };

    EXPECT_TRUE(SVTimeHandler::RunTimeHandlers());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));

    log.clear();
    c.onTask = nullptr;
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
    Advance(50ms);
    EXPECT_FALSE(SVTimeHandler::RunTimeHandlers());
    EXPECT_EQ(log, (std::vector<std::string>{"added", "c"}));
}

TEST_F(SVTimeHandlerTest, UnregisteringAndAskingAgainInOneRunKeepsTheHandler) {
    LoggingTimeHandler a("a", &log);
    LoggingTimeHandler b("b", &log);
    SVTimeHandler::SetTime(&a, Now());
    SVTimeHandler::SetTime(&b, Now() + 100);
    a.onTask = [&] {
        SVTimeHandler::Unregister(&b);
        SVTimeHandler::SetTime(&b, Now() + 10);
    };
    SVTimeHandler::RunTimeHandlers();
    a.onTask = nullptr;
    Advance(10ms);
    SVTimeHandler::RunTimeHandlers();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SVTimeHandlerTest, ThrowingTaskIsReportedAndLeavesTheRegistryUsable) {
    LoggingTimeHandler failing("failing", &log);
    LoggingTimeHandler later("later", &log);
    LoggingTimeHandler queued("queued", &log);
    SVTimeHandler::SetTime(&failing, Now());
    SVTimeHandler::SetTime(&later, Now());
    failing.onTask = [&] {
        SVTimeHandler::SetTime(&queued, Now());
        throw std::runtime_error("disk gone");
    };
    try {
        SVTimeHandler::RunTimeHandlers();
        FAIL() << "no exception";
    } catch (const SVException& e) {
        EXPECT_EQ(e.GetMessage(), "Time handler exception: disk gone");
        EXPECT_EQ(e.GetCode(), 5001);
    }
    // The run stopped at the failure; the next one is a real run (the flag did not stick), the
    // addition queued before the failure is in, and the failed one-shot counts as run.
    log.clear();
    EXPECT_FALSE(SVTimeHandler::RunTimeHandlers());
    EXPECT_EQ(log, (std::vector<std::string>{"later", "queued"}));

    failing.onTask = [] { throw 42; };
    SVTimeHandler::SetTime(&failing, Now());
    try {
        SVTimeHandler::RunTimeHandlers();
        FAIL() << "no exception";
    } catch (const SVException& e) {
        EXPECT_EQ(e.GetMessage(), "Time handler unknown exception");
        EXPECT_EQ(e.GetCode(), 5001);
    }
}

TEST_F(SVTimeHandlerTest, DestroyedHandlerLeavesTheRegistry) {
    {
        LoggingTimeHandler gone("gone", &log);
        SVTimeHandler::Schedule(&gone, Now(), 100, 0);
    }
    EXPECT_FALSE(SVTimeHandler::RunTimeHandlers());
    EXPECT_TRUE(log.empty());

    // A handler destroyed by its own task is not touched afterwards.
    auto self = std::make_unique<LoggingTimeHandler>("self", &log);
    SVTimeHandler::Schedule(self.get(), Now(), 100, 0);
    self->onTask = [&] { self.reset(); };
    EXPECT_FALSE(SVTimeHandler::RunTimeHandlers());
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
}
