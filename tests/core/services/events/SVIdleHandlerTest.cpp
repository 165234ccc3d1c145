/*
 * Drives the shared list of idle handlers through its static functions. A handler joins the list
 * when it is constructed and leaves it when destroyed, so the scopes and resets in these tests are
 * the registrations and removals. Each test handler logs its name and then runs an optional
 * callback, which lets a test change the list, or throw, in the middle of a pass.
 */
#include "core/kernel/SVException.h"
#include "core/services/events/SVIdleHandler.h"
#include "support/runtime/SVManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

class Handler : public SVIdleHandler {
public:
    Handler(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mLog(log) {}
    void DoIdle() override {
        // The name is logged before the callback runs, because the callback may destroy this
        // handler; no member is read after it.
        mLog->push_back(mName);
        if (onIdle)
            onIdle();
    }
    bool HasIdleWork() const override { return hasWork; }

    std::function<void()> onIdle;
    bool hasWork = false;

private:
    std::string mName;
    std::vector<std::string>* mLog;
};

} // namespace

TEST(SVIdleHandlerTest, HandlersRunInRegistrationOrderForTheirLifetime) {
    std::vector<std::string> log;
    Handler a("a", &log);
    {
        Handler b("b", &log);
        Handler c("c", &log);
        SVIdleHandler::RunIdleHandlers();
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
        // All three handlers have just run although none reports work: a pass does not ask
        // HasIdleWork first.
        EXPECT_FALSE(SVIdleHandler::AnyIdleWork());
        c.hasWork = true;
        EXPECT_TRUE(SVIdleHandler::AnyIdleWork());
    }
    log.clear();
    SVIdleHandler::RunIdleHandlers();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(SVIdleHandlerTest, HandlersMadeOrDestroyedDuringAPassDoNotDisturbIt) {
    std::vector<std::string> log;
    Handler a("a", &log);
    auto b = std::make_unique<Handler>("b", &log);
    auto c = std::make_unique<Handler>("c", &log);
    Handler d("d", &log);
    std::vector<std::unique_ptr<Handler>> made;
    // a destroys a later handler and makes new ones; c destroys itself.
    a.onIdle = [&] {
        b.reset();
        for (int i = 0; i < 20; ++i) // enough to grow the list's storage
            made.push_back(std::make_unique<Handler>("new", &log));
    };
    c->onIdle = [&] { c.reset(); };
    SVIdleHandler::RunIdleHandlers();
    // b was destroyed before its turn, and the new handlers wait for the next pass. d still gets
    // its call after c has removed itself.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));

    log.clear();
    a.onIdle = nullptr;
    // Destroys 19 of the 20 new handlers; the one left was registered after d and so runs last.
    made.resize(1);
    SVIdleHandler::RunIdleHandlers();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "new"}));
}

TEST(SVIdleHandlerTest, ThrowingHandlerStopsThePassWithItsCode) {
    std::vector<std::string> log;
    Handler a("a", &log);
    Handler b("b", &log);
    a.onIdle = [] { throw std::runtime_error("no memory"); };
    try {
        SVIdleHandler::RunIdleHandlers();
        FAIL() << "no exception";
    } catch (const SVException& e) {
        // The text of a standard exception follows a fixed prefix; a thrown value of another type,
        // such as the int below, gets a message without details but the same code.
        EXPECT_EQ(e.GetMessage(), "Idle handler exception: no memory");
        EXPECT_EQ(e.GetCode(), 5002);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    a.onIdle = [] { throw 1; };
    try {
        SVIdleHandler::RunIdleHandlers();
        FAIL() << "no exception";
    } catch (const SVException& e) {
        EXPECT_EQ(e.GetMessage(), "Idle handler unknown exception");
        EXPECT_EQ(e.GetCode(), 5002);
    }

    // After a failed pass the list is whole.
    a.onIdle = nullptr;
    log.clear();
    SVIdleHandler::RunIdleHandlers();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(SVIdleHandlerTest, IdleTicksAreHundredthsOfASecond) {
    SVScopedManualClock clock;
    const std::uint64_t before = SVIdleHandler::GetIdleTicks();
    clock.Advance(1000ms);
    // Only the difference is checked, so the clock's starting value does not matter: 1000 ms are
    // 100 ticks of 10 ms.
    EXPECT_EQ(SVIdleHandler::GetIdleTicks() - before, 100u);
}
