#include "core/services/app/SVAppPrefs.h"
#include "core/services/loop/SVTypingState.h"
#include "model/app/SVTestScrivoraApp.h"
#include "model/onboarding/SVCachedOnlinePreferences.h"
#include "model/onboarding/SVLocalAccountService.h"
#include "model/onboarding/SVOnlinePreferenceLoadCache.h"
#include "model/onboarding/SVOnlinePreferenceSaveCache.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Values = SVAccountService::Values;

// An account store in memory that counts its calls; a fetch or a store can be made to fail, and
// answers can be held back until the test releases them.
class FakeAccountService : public SVAccountService {
public:
    void FetchAll(FetchDone done) override {
        ++fetches;
        if (holdAnswers) {
            heldFetches.push_back([this, done] { done(!fetchFails, values); });
            return;
        }
        done(!fetchFails, values);
    }
    void Store(const Values& batch, StoreDone done) override {
        batches.push_back(batch);
        if (failStores > 0) {
            --failStores;
            done(false);
            return;
        }
        for (const auto& [key, value] : batch)
            values[key] = value;
        done(true);
    }

    Values values;
    int fetches = 0;
    bool fetchFails = false;
    int failStores = 0;
    bool holdAnswers = false;
    std::vector<std::function<void()>> heldFetches;
    std::vector<Values> batches;
};

class OnlinePreferenceCachesTest : public ::testing::Test {
protected:
    OnlinePreferenceCachesTest() { Start(); }
    ~OnlinePreferenceCachesTest() override {
        FreshCaches();
        SVAccountService::GetInstance(std::make_unique<SVLocalAccountService>());
        SVOnlinePreferenceImp::Reset();
    }

    // What a new run of the program starts with: empty caches and a new account store that
    // knows what the last one kept.
    void Start(Values known = {}) {
        FreshCaches();
        auto fake = std::make_unique<FakeAccountService>();
        fake->values = std::move(known);
        service = fake.get();
        SVAccountService::GetInstance(std::move(fake));
        SVCachedOnlinePreferences::Install();
    }

    static void FreshCaches() {
        SVOnlinePreferenceLoadCache::GetInstance(std::make_unique<SVOnlinePreferenceLoadCache>());
        SVOnlinePreferenceSaveCache::GetInstance(std::make_unique<SVOnlinePreferenceSaveCache>());
    }

    static SVOnlinePreferenceLoadCache& Load() { return *SVOnlinePreferenceLoadCache::GetInstance(); }
    static SVOnlinePreferenceSaveCache& Save() { return *SVOnlinePreferenceSaveCache::GetInstance(); }

    std::optional<int> SaveTimer() const {
        const ManualPeriodicActionInvoker* timer = timers->FindInvoker(&Save());
        return timer ? timer->GetPeriod() : std::nullopt;
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    ScopedManualPeriodicActionFactory timers;
    SVScopedTypingState typing;
    SVScopedManualClock clock;
    FakeAccountService* service = nullptr;
};

TEST_F(OnlinePreferenceCachesTest, ABurstOfReadsCostsOneFetchAndMissesWaitForThePeriod) {
    service->values = {{"onboard.format", "3"}, {"First Run", "NO"}};
    std::string value;
    for (int read = 0; read < 10; ++read) {
        ASSERT_TRUE(Load().Lookup(read % 2 ? "onboard.format" : "First Run", value));
        EXPECT_EQ(value, read % 2 ? "3" : "NO");
    }
    EXPECT_EQ(service->fetches, 1);
    ASSERT_NE(timers->FindInvoker(&Load()), nullptr);
    EXPECT_EQ(timers->FindInvoker(&Load())->GetPeriod(), 60000);

    // A key the store does not know is asked for once in the period.
    EXPECT_FALSE(Load().Lookup("onboard.experience.sv", value));
    EXPECT_FALSE(Load().Lookup("onboard.experience.sv", value));
    EXPECT_EQ(service->fetches, 2);

    // The period's end forgets everything: the next read fetches again and sees the store's news.
    service->values["onboard.format"] = "5";
    EXPECT_EQ(timers->FireAction(&Load()), 1);
    EXPECT_EQ(timers->FindInvoker(&Load()), nullptr);
    ASSERT_TRUE(Load().Lookup("onboard.format", value));
    EXPECT_EQ(value, "5");
    EXPECT_EQ(service->fetches, 3);
}

TEST_F(OnlinePreferenceCachesTest, AFailedOrLateFetchNeverHoldsReadsUp) {
    std::string value;
    service->fetchFails = true;
    service->values = {{"onboard.format", "2"}};
    EXPECT_FALSE(Load().Lookup("onboard.format", value));
    EXPECT_FALSE(Load().Lookup("First Run", value));
    EXPECT_EQ(service->fetches, 1);
    timers->FireAction(&Load());

    // A store that answers later: the read answers unknown now, the reads after the answer see it.
    service->fetchFails = false;
    service->holdAnswers = true;
    EXPECT_FALSE(Load().Lookup("onboard.format", value));
    EXPECT_FALSE(Load().Lookup("onboard.format", value));
    EXPECT_EQ(service->fetches, 2);
    ASSERT_EQ(service->heldFetches.size(), 1u);
    service->heldFetches[0]();
    ASSERT_TRUE(Load().Lookup("onboard.format", value));
    EXPECT_EQ(value, "2");
}

TEST_F(OnlinePreferenceCachesTest, AFetchedValueNeverSwitchesConsentOn) {
    SVAppPrefs prefs;
    service->values = {{SVAppPrefs::kOptInKey, "YES"}, {"Send Crash Reports", "YES"}, {"First Run", "NO"}};
    bool on = false;
    EXPECT_FALSE(GetOnlinePreferenceBool(SVAppPrefs::kOptInKey, on));
    EXPECT_FALSE(GetOnlinePreferenceBool("Send Crash Reports", on));
    EXPECT_FALSE(on);
    std::string text;
    EXPECT_FALSE(Load().Lookup(SVAppPrefs::kOptInKey, text));
    EXPECT_FALSE(prefs.GetOptIn());
    EXPECT_FALSE(prefs.IsFirstRun()); // the other values of the same fetch do count
    // Nor does a consent go out to the store.
    SetOnlinePreferenceBool(SVAppPrefs::kOptInKey, true);
    Save().Flush();
    EXPECT_TRUE(service->batches.empty());
}

TEST_F(OnlinePreferenceCachesTest, WritesGoOutTogetherAPeriodAfterTheLast) {
    SetOnlinePreferenceInt("onboard.format", 1);
    SetOnlinePreferenceInt("onboard.format", 4);
    SetOnlinePreferenceBool("First Run", false);
    EXPECT_EQ(SaveTimer(), 60000);
    EXPECT_TRUE(service->batches.empty());
    std::int32_t format = 0;
    ASSERT_TRUE(GetOnlinePreferenceInt("onboard.format", format)); // the pending value reads back
    EXPECT_EQ(format, 4);

    EXPECT_EQ(timers->FireAction(&Save()), 1);
    ASSERT_EQ(service->batches.size(), 1u);
    EXPECT_EQ(service->batches[0], (Values{{"onboard.format", "4"}, {"First Run", "NO"}}));
    EXPECT_EQ(SaveTimer(), std::nullopt);
    timers->FireAll();
    EXPECT_EQ(service->batches.size(), 1u);
}

TEST_F(OnlinePreferenceCachesTest, TypingPostponesTheSendInTwoSecondSteps) {
    SetOnlinePreferenceInt("onboard.experience.writing", 2);
    // Five minutes of typing: a key every 200 ms, the timer coming round every 2 s.
    for (int step = 0; step < 150; ++step) {
        for (int key = 0; key < 10; ++key) {
            typing->NoteEvent(SVTypingState::kKeyEvent);
            clock.Advance(200ms);
            typing->NoteEvent(SVTypingState::kKeyEvent);
        }
        timers->FireAction(&Save());
        ASSERT_TRUE(service->batches.empty());
        ASSERT_EQ(SaveTimer(), 2000);
    }
    clock.Advance(400ms); // the writer pauses
    timers->FireAction(&Save());
    ASSERT_EQ(service->batches.size(), 1u);
    EXPECT_EQ(service->batches[0].at("onboard.experience.writing"), "2");
}

TEST_F(OnlinePreferenceCachesTest, TheSessionsEndSendsWhatIsPending) {
    SVTestScrivoraApp app;
    SVCachedOnlinePreferences::AddSteps(app);
    app.StartSession();
    SetOnlinePreferenceInt("onboard.format", 6);
    clock.Advance(10s);
    app.EndSession();
    ASSERT_EQ(service->batches.size(), 1u);
    // With the flag the session's start cleared.
    EXPECT_EQ(service->batches[0], (Values{{"onboard.format", "6"}, {"First Run", "NO"}}));
    EXPECT_EQ(SaveTimer(), std::nullopt);
}

// A batch the store does not acknowledge stays pending, a newer write of a key replacing it, and
// goes out again a period later.
TEST_F(OnlinePreferenceCachesTest, AFailedStoreIsTriedAgain) {
    service->failStores = 1;
    SetOnlinePreferenceInt("onboard.format", 2);
    SetOnlinePreferenceInt("onboard.experience.sv", 1);
    timers->FireAction(&Save());
    ASSERT_EQ(service->batches.size(), 1u);
    EXPECT_EQ(SaveTimer(), 60000);
    SetOnlinePreferenceInt("onboard.format", 3);
    timers->FireAction(&Save());
    ASSERT_EQ(service->batches.size(), 2u);
    EXPECT_EQ(service->batches[1], (Values{{"onboard.format", "3"}, {"onboard.experience.sv", "1"}}));
    EXPECT_EQ(service->values, service->batches[1]);
    EXPECT_EQ(SaveTimer(), std::nullopt);
}

// The first-run flag is kept on this machine too: a start whose store cannot be reached does not
// take the writer for a newcomer again.
TEST_F(OnlinePreferenceCachesTest, AStartWithoutTheStoreStillKnowsTheFirstRunIsOver) {
    service->failStores = 100;
    {
        SVAppPrefs prefs;
        EXPECT_TRUE(prefs.IsFirstRun());
        prefs.SetFirstRun(false);
        Save().Flush();
    }
    Start();
    service->fetchFails = true;
    SVAppPrefs prefs;
    EXPECT_FALSE(prefs.IsFirstRun());
}

TEST_F(OnlinePreferenceCachesTest, TheLocalStoreKeepsValuesAcrossRuns) {
    SVAccountService::GetInstance(std::make_unique<SVLocalAccountService>());
    SetOnlinePreferenceInt("onboard.format", 5);
    Save().Flush();
    FreshCaches();
    std::int32_t format = 0;
    ASSERT_TRUE(GetOnlinePreferenceInt("onboard.format", format));
    EXPECT_EQ(format, 5);
}

} // namespace
