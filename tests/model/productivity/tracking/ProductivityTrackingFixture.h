#pragma once

#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVDatabaseTestSupport.h"
#include "support/productivity/ProductivityFixture.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTimeZone.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempHome.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace producttest {

// The display manager of a program whose front window shows the chosen script.
class FrontScriptDisplay : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVScript* GetFrontScript() override { return front; }

    SVScript* front = nullptr;
};

// Records the "Writing Activity" messages.
class WritingActivityLog : public SVObserver {
public:
    struct Entry {
        std::string document;
        std::string property;
        std::string value;
    };
    WritingActivityLog() { SVNotificationCenter::GetInstance().AddObserver(this, SVProductivityMgr::kWritingActivity); }
    ~WritingActivityLog() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    void Notify(const SVNotification& notification) override {
        if (const auto* message = dynamic_cast<const SVAnalyticsMessage*>(notification.GetMessage()))
            entries.push_back({message->GetDocumentID(), message->GetPropertyName(), message->GetPropertyValue()});
    }
    std::vector<Entry> entries;
};

// A script of some lines of action, laid out in pages.
class TestScript {
public:
    explicit TestScript(int lines) : builder(Rows(lines)) { builder.Text().SetPageView(); }
    // Replaces the text by that many lines, as typing or deleting them would leave it.
    void SetLines(int lines) {
        builder.SetRows(Rows(lines));
        builder.Text().SetPageView();
    }
    float Pages() const {
        return SVScriptUtils::CalcPageLengthOfRange({0, builder.Text().GetTextSize()}, builder.Text());
    }
    int Words() const {
        return SVScriptUtils::CountWordsInText(builder.Text().GetText(SVDocumentRangeSpec(), 0, 0, 0, 0));
    }
    std::string Id() const { return builder.Text().GetUUID().ToString(); }
    SVScript& Script() const { return builder.Script(); }

    static std::vector<ScriptRow> Rows(int lines) {
        std::vector<ScriptRow> rows;
        for (int i = 0; i < lines; ++i)
            rows.push_back({"A", "He walks on and on, line " + std::to_string(i) + "."});
        return rows;
    }

    ScriptBuilder builder;
};

// A productivity manager over a fresh database in a private home, with hand-moved clocks and
// timers, in a chosen time zone, starting at a chosen UTC moment.
class TrackingFixture : public GalleyEngineFixture {
protected:
    explicit TrackingFixture(std::int64_t utc = 1709546400 /* 2024-03-04 10:00 UTC */, const char* zone = "UTC")
        : timeZone(zone), clock(utc) {
        auto display = std::make_unique<FrontScriptDisplay>();
        mDisplay = display.get();
        SVDisplayMgr::GetInstance(std::move(display));
        // The program's preferences stay for the tests after this one; one made here goes with it.
        mOwnsPrefs = !SVAppPrefs::GetInstance();
        if (mOwnsPrefs)
            SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        mTracking = SVAppPrefs::GetInstance()->GetTrackWritingStats();
        mTimeOut = SVAppPrefs::GetInstance()->GetProductivityTimeOutInterval();
        mFirstRun = SVAppPrefs::GetInstance()->GetFirstRunWritingStats();
        SVAppPrefs::GetInstance()->SetTrackWritingStats(true);
        SVAppPrefs::GetInstance()->SetProductivityTimeOutInterval(180);
        EXPECT_TRUE(database.Initialize());
    }
    ~TrackingFixture() override {
        manager.reset();
        SVDisplayMgr::Reset();
        SVAppPrefs::GetInstance()->SetTrackWritingStats(mTracking);
        SVAppPrefs::GetInstance()->SetProductivityTimeOutInterval(mTimeOut);
        SVAppPrefs::GetInstance()->SetFirstRunWritingStats(mFirstRun);
        if (mOwnsPrefs)
            SVAppPrefs::Reset();
    }

    SVProductivityMgr& Manager() {
        if (!manager)
            manager = std::make_unique<SVProductivityMgr>(database);
        return *manager;
    }
    // A script that lives as long as the test's manager.
    TestScript& NewScript(int lines) { return *mScripts.emplace_back(std::make_unique<TestScript>(lines)); }
    void Show(TestScript* script) { mDisplay->front = script ? &script->Script() : nullptr; }
    void Post(const char* name) { SVNotificationCenter::GetInstance().PostNotification(name); }
    void Activity() { Post(SVProductivityMgr::kLogProductivityEvent); }
    void Paginated() { Post("Buffered Document was Paginated"); }
    // Moves both clocks on and lets the timer tick once.
    void Wait(int seconds) {
        manualClock.Advance(std::chrono::seconds(seconds));
        timers->FireAction(&Manager());
    }
    std::int64_t LocalNow() const { return SVProductivityClock::GetCurrent().GetLocalNow(); }
    std::vector<std::vector<std::string>> Query(const std::string& sql) {
        SVRawDatabase raw(home.GetDataHome() + "/Scrivora/Scrivora 13/Data/productivity.db");
        return raw.Query(sql);
    }

    SVTempHome home;
    SVScopedTimeZone timeZone;
    SVScopedManualClock manualClock;
    sv::productivity::test::ManualProductivityClock clock;
    SVScopedTypingState typing; // a tick is never skipped for another test's typing
    ScopedManualPeriodicActionFactory timers;
    SVProductivityDatabaseMgr database;
    std::vector<std::unique_ptr<TestScript>> mScripts;
    std::unique_ptr<SVProductivityMgr> manager;

private:
    FrontScriptDisplay* mDisplay = nullptr;
    bool mTracking = true;
    std::int32_t mTimeOut = 180;
    bool mFirstRun = true;
    bool mOwnsPrefs = false;
};

} // namespace producttest
