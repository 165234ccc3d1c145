#pragma once

#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/loop/SVRestartableInvoker.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A periodic-action factory for tests: it starts no timer but records every invoker it makes,
// and the test fires ticks by hand. A tick goes through SVPeriodicActionFactory::Fire, so the
// typing state decides as it does for the platform's timers (set it by hand through
// SVTypingState; SVScopedTypingState gives a fresh one). Invokers behave like the platform's:
// - a repeating invoker runs at every tick that is not skipped; a skipped tick is lost;
// - a one-shot invoker stays armed until one tick has run its action, then is spent;
// - an invoker made with a rate that is not positive and finite, or a negative period, never
//   runs (the platform gives it no timer);
// - a destroyed invoker leaves the list at once, even in the middle of FireAll;
// - Stop disarms an invoker until Restart, which arms it again (a spent one-shot too).
// Ticks are independent of any clock: advance the manual clock separately when the action
// looks at the time.
//
//     ScopedManualPeriodicActionFactory timers;
//     Autosaver saver; // asks the factory for an invoker
//     ASSERT_EQ(timers->GetInvokerCount(), 1u);
//     EXPECT_EQ(timers->GetInvokers()[0]->GetInterval(), 500);
//     timers->FireAll();
class ManualPeriodicActionInvoker : public SVPeriodicActionInvoker, public SVRestartableInvoker {
public:
    ~ManualPeriodicActionInvoker() override;

    SVPeriodicAction* GetAction() const { return mAction; }
    // The rate asked for (calls per second); for the period forms 1000 / period.
    double GetRate() const { return mRate; }
    // The period asked for in milliseconds; none for the rate forms.
    std::optional<int> GetPeriod() const { return mPeriod; }
    // The timer interval the platform would use; none when it would make no timer.
    std::optional<int> GetInterval() const { return mInterval; }
    bool IsOneShot() const { return mOneShot; }
    bool IsRepeating() const { return !mOneShot; }
    // False once a one-shot has run, and always for an invoker without a timer.
    bool IsArmed() const { return mInterval.has_value() && !mStopped && !(mOneShot && mRunsSinceStart > 0); }
    int GetRunCount() const { return mRunCount; }
    int GetRestartCount() const { return mRestartCount; }

    void Restart() override;
    void Stop() override { mStopped = true; }
    int GetSkipCount() const { return mSkipCount; }

private:
    friend class ManualPeriodicActionFactory;
    struct Registry;

    ManualPeriodicActionInvoker(std::shared_ptr<Registry> registry, SVPeriodicAction* action, double rate,
                                std::optional<int> period, std::optional<int> interval, bool oneShot);

    std::weak_ptr<Registry> mRegistry;
    std::uint64_t mSerial = 0;
    SVPeriodicAction* mAction;
    double mRate;
    std::optional<int> mPeriod;
    std::optional<int> mInterval;
    bool mOneShot;
    int mRunCount = 0;
    int mRunsSinceStart = 0;
    int mSkipCount = 0;
    int mRestartCount = 0;
    bool mStopped = false;
};

class ManualPeriodicActionFactory : public SVPeriodicActionFactory {
public:
    ManualPeriodicActionFactory();
    ~ManualPeriodicActionFactory() override;

    std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction* action, double rate) override;
    std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction* action, int milliseconds) override;
    std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction* action, double rate) override;
    std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction* action,
                                                                   int milliseconds) override;

    // The live invokers in the order they were made.
    std::vector<ManualPeriodicActionInvoker*> GetInvokers() const;
    std::size_t GetInvokerCount() const;
    // The live invokers of one action, in the order they were made.
    std::vector<ManualPeriodicActionInvoker*> GetInvokersOf(const SVPeriodicAction* action) const;
    // The most recent live invoker of the action, or null.
    ManualPeriodicActionInvoker* FindInvoker(const SVPeriodicAction* action) const;

    // One tick of every armed invoker live when the call began, in the order they were made;
    // invokers made or destroyed by the actions meanwhile are respected. Answers how many
    // actions ran.
    int FireAll();
    // One tick of every armed invoker of the action. Answers how many times it ran.
    int FireAction(const SVPeriodicAction* action);
    // One tick of that invoker. Answers whether its action ran.
    bool FireInvoker(ManualPeriodicActionInvoker& invoker);

private:
    int FireSerials(const std::vector<std::uint64_t>& serials);
    std::unique_ptr<SVPeriodicActionInvoker> Make(SVPeriodicAction* action, double rate, std::optional<int> period,
                                                  std::optional<int> interval, bool oneShot);

    std::shared_ptr<ManualPeriodicActionInvoker::Registry> mRegistry;
};

// Installs a manual periodic-action factory for the lifetime of the object; afterwards the
// singleton is reset (empty) until something installs another factory.
class ScopedManualPeriodicActionFactory {
public:
    ScopedManualPeriodicActionFactory();
    ~ScopedManualPeriodicActionFactory();
    ScopedManualPeriodicActionFactory(const ScopedManualPeriodicActionFactory&) = delete;
    ScopedManualPeriodicActionFactory& operator=(const ScopedManualPeriodicActionFactory&) = delete;

    ManualPeriodicActionFactory& operator*() const { return *mFactory; }
    ManualPeriodicActionFactory* operator->() const { return mFactory; }

private:
    ManualPeriodicActionFactory* mFactory;
};
