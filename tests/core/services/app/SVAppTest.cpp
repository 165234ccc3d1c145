/*
 * Checks the life cycle of the application object: publishing itself as the process-wide instance,
 * starting, saving the settings and shutting down. Initialize runs the startup hook and makes the
 * auto-save manager; Terminate runs the shutdown hook, stores what the run used and releases the
 * platform services. Most tests drive a fake application that lists its hook calls in steps.
 * Settings, themes and font mappings are process-wide, so the tests that use them redirect storage
 * first and install new objects before they end. The release of real services is checked in a
 * child process.
 */
#include "core/services/app/SVApp.h"

#include "core/files/SVFileSpec.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVAutoSaveMgr.h"
#include "core/services/app/SVAutoSaveSuspender.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/events/SVDelayedEventQueueMgr.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/prefs/SVFontMappingPreferencesAdapter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/fonts/SVFontTable.h"
#include "support/fakes/SVFakeApp.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the run state and the started flag seen inside each hook.
class StateRecordingApp : public SVFakeApp {
public:
    std::vector<std::pair<SVApp::RunState, bool>> seen;

protected:
    void Startup() override {
        // Sampled before the base hook runs, so the pair shows what code inside the hook would
        // see.
        seen.emplace_back(GetRunState(), IsStarted());
        SVFakeApp::Startup();
    }
    void Shutdown() override {
        seen.emplace_back(GetRunState(), IsStarted());
        SVFakeApp::Shutdown();
    }
};

} // namespace

TEST(SVAppTest, ProcessWidePointerFollowsThePublishedObject) {
    // Relies on earlier tests having destroyed their application objects, since the pointer is
    // shared by the whole process.
    EXPECT_EQ(SVApp::GetInstance(), nullptr);
    {
        SVFakeApp app;
        EXPECT_EQ(SVApp::GetInstance(), &app);
        EXPECT_FALSE(app.IsStarted());
        EXPECT_EQ(app.GetRunState(), SVApp::kIdle);
        EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
    }
    EXPECT_EQ(SVApp::GetInstance(), nullptr);
}

TEST(SVAppTest, DestroyingAnotherObjectKeepsThePublishedPointer) {
    auto first = std::make_unique<SVFakeApp>();
    auto second = std::make_unique<SVFakeApp>(); // publishes itself in place of the first
    // The destructor may clear the pointer only if it still names the object being destroyed. Here
    // it names the second one and must stay.
    first.reset();
    EXPECT_EQ(SVApp::GetInstance(), second.get());
    second.reset();
    EXPECT_EQ(SVApp::GetInstance(), nullptr);
}

TEST(SVAppTest, InitializeAndTerminateRunTheirHooksOnceEach) {
    StateRecordingApp app;
    app.Terminate(); // not started: nothing
    EXPECT_TRUE(app.steps.empty());

    app.Initialize();
    EXPECT_TRUE(app.IsStarted());
    EXPECT_EQ(app.GetRunState(), SVApp::kIdle);
    SVAutoSaveMgr* manager = app.GetAutoSaveMgr();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->IsSuspended());

    app.Initialize(); // already started: no second manager
    EXPECT_EQ(app.GetAutoSaveMgr(), manager);

    app.Terminate();
    EXPECT_FALSE(app.IsStarted());
    EXPECT_EQ(app.GetRunState(), SVApp::kIdle);
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
    app.Terminate();

    // One full cycle and no more: the Terminate before the start, the second Initialize and the
    // second Terminate added no step.
    const std::vector<std::string> steps{"startup", "shutdown", "release"};
    EXPECT_EQ(app.steps, steps);
    // The started flag is set after the startup hook returns and cleared after the shutdown hook,
    // so it reads false while starting and true while stopping.
    const std::vector<std::pair<SVApp::RunState, bool>> seen{{SVApp::kStarting, false}, {SVApp::kStopping, true}};
    EXPECT_EQ(app.seen, seen);

    app.Initialize(); // a new cycle after shut-down
    EXPECT_TRUE(app.IsStarted());
    EXPECT_NE(app.GetAutoSaveMgr(), nullptr);
    app.Terminate();
}

TEST(SVAppTest, FailedStartupLeavesTheApplicationNotStarted) {
    SVFakeApp app;
    app.onStartup = [] { throw std::runtime_error("no fonts"); };
    EXPECT_THROW(app.Initialize(), std::runtime_error);
    EXPECT_FALSE(app.IsStarted());
    // A throwing hook leaves the run state at kStarting instead of back at idle. Terminate goes by
    // the started flag and so does nothing, and a later Initialize still works from this state.
    EXPECT_EQ(app.GetRunState(), SVApp::kStarting);
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
    app.Terminate(); // never started: no shut-down
    EXPECT_EQ(app.steps, std::vector<std::string>{"startup"});

    app.onStartup = nullptr;
    app.Initialize();
    EXPECT_TRUE(app.IsStarted());
    app.Terminate();
}

TEST(SVAppTest, ManagerMadeDuringASuspensionStartsSuspended) {
    SVFakeApp app;
    {
        // The suspension begins before a manager exists, so the new manager has to pick up the
        // suspended state when it is made. Leaving the scope must then reach that same manager.
        const SVAutoSaveSuspender suspension;
        app.Initialize();
        EXPECT_TRUE(app.GetAutoSaveMgr()->IsSuspended());
    }
    EXPECT_FALSE(app.GetAutoSaveMgr()->IsSuspended());
    app.Terminate();
}

TEST(SVAppTest, ShutdownGoesOnWhenAStepFails) {
    class FailingRelease : public SVFakeApp {
    protected:
        void ReleasePlatformServices() override { throw std::runtime_error("release"); }
    };
    FailingRelease app;
    app.Initialize();
    testing::internal::CaptureStderr();
    // The failure in the release step ends up on stderr and does not leave Terminate, so the flag,
    // the run state and the manager are still put back.
    EXPECT_NO_THROW(app.Terminate());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("release"), std::string::npos);
    EXPECT_FALSE(app.IsStarted());
    EXPECT_EQ(app.GetRunState(), SVApp::kIdle);
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
}

namespace {

class FailingRecordStore : public SVPrefsDataStore {
public:
    bool Read(SVStreamObject&, const std::string&) override { return false; }
    // Stands for a store whose writes fail, and the message lets the test recognize this error on
    // stderr.
    void Write(const SVStreamObject&, const std::string&) override { throw std::runtime_error("disk full"); }
};

} // namespace

TEST(SVAppTest, ShutdownSavesTheSettingsUsedThisRun) {
    const SVTempHome home;
    const SVScopedPreferences preferences;
    SVThemes::GetInstance(std::make_unique<SVThemes>());
    // Theme and settings are changed before the start, and the store must stay untouched until
    // Terminate. The theme name goes to a preference key, the function-key value to the AppP
    // record.
    SVThemes::GetInstance()->SetCurrentTheme("Night Mode");
    SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
    SVAppPrefs::GetInstance()->SetFunctionKeyShortcuts(true);

    SVFakeApp app;
    app.Initialize();
    EXPECT_EQ(preferences.GetDataStore().writes, 0);
    app.Terminate();

    std::string theme;
    SVPreferences().GetString("Current Theme", theme);
    EXPECT_EQ(theme, "Night Mode");
    EXPECT_FALSE(preferences.GetDataStore().GetBytes("AppP").empty());
    // Read from the store by a new object, so the value cannot come from the one that was changed
    // above.
    SVAppPrefs reread;
    EXPECT_TRUE(reread.GetFunctionKeyShortcuts());

    // Later tests would otherwise find Night Mode and the changed settings in the process-wide
    // objects.
    SVThemes::GetInstance(std::make_unique<SVThemes>());
    SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
}

TEST(SVAppTest, FailedSaveIsReportedAndShutdownGoesOn) {
    const SVTempHome home;
    const SVScopedPreferences preferences;
    SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
    // Replaces the data store behind the AppP record alone. Preference keys still work, which is
    // why the theme can be stored although the record cannot.
    SVPrefsDataStore::GetInstance(std::make_unique<FailingRecordStore>());
    SVThemes::GetInstance(std::make_unique<SVThemes>());
    SVThemes::GetInstance()->SetCurrentTheme("Midnight Mode");

    SVFakeApp app;
    app.Initialize();
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(app.Terminate());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("disk full"), std::string::npos);
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
    // The failed save did not cut the shutdown short: the release step still came last.
    EXPECT_EQ(app.steps.back(), "release");
    std::string theme;
    SVPreferences().GetString("Current Theme", theme);
    EXPECT_EQ(theme, "Midnight Mode");

    SVThemes::GetInstance(std::make_unique<SVThemes>());
    SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
}

class SVAppFontMappingTest : public testing::Test {
protected:
    // The body runs once table exists, and the destructor body swaps the manager before table is
    // destroyed, so the installed manager is never one made from a table that is gone.
    SVAppFontMappingTest() { SVFontMappingMgr::GetInstance(std::make_unique<SVFontMappingMgr>(table)); }
    ~SVAppFontMappingTest() override { SVFontMappingMgr::GetInstance(std::make_unique<SVFontMappingMgr>()); }

    static SVFontMappingMgr& Mapping() { return *SVFontMappingMgr::GetInstance(); }

    // The bytes of the record a manager with an empty substitution list stores.
    std::string EmptyListRecord() {
        // Going through the real adapter gives bytes in the stored format without spelling them
        // out. The record also stays in the store, and the caller writes its altered copy over it.
        SVFontMappingMgr empty(table);
        empty.Reset(false);
        SVFontMappingPreferencesAdapter().Write(empty, "FmaP");
        return preferences.GetDataStore().GetBytes("FmaP");
    }

    const SVTempHome home;
    const SVScopedPreferences preferences;
    const SVFontTable table{{{"Courier Scrivora", "CourierScrivora", 0}}};
};

TEST_F(SVAppFontMappingTest, StartupReadsAndShutdownStoresTheSubstitutions) {
    SVFakeApp app;
    app.Initialize(); // nothing stored: the defaults
    std::string name = "Courier New";
    EXPECT_TRUE(Mapping().FindSubstitute(name));
    // Empties the list, so the record stored at shutdown differs from the defaults and can be
    // recognized when it is read again.
    Mapping().Reset(false);
    app.Terminate();

    SVFontMappingMgr reread(table);
    ASSERT_TRUE(SVFontMappingPreferencesAdapter().Read(reread, "FmaP"));
    name = "Courier New";
    EXPECT_FALSE(reread.FindSubstitute(name));

    // Puts the defaults back in memory. Without this the list would still be empty from before,
    // and the next check would pass even if Initialize read nothing.
    Mapping().ResetToDefaults();
    app.Initialize(); // the stored empty list replaces the defaults
    name = "Courier New";
    EXPECT_FALSE(Mapping().FindSubstitute(name));
    app.Terminate();
}

TEST_F(SVAppFontMappingTest, DamagedRecordGivesTheDefaultsAndStartsAnyway) {
    std::string damaged = EmptyListRecord();
    damaged[3] = '\x7f'; // the outer length now claims more than there is
    preferences.GetDataStore().SetBytes("FmaP", damaged);

    SVFakeApp app;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(app.Initialize());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("FmaP"), std::string::npos);
    EXPECT_TRUE(app.IsStarted());
    std::string name = "Courier New";
    // Finding a substitute shows the defaults in force, because the undamaged record held an empty
    // list.
    EXPECT_TRUE(Mapping().FindSubstitute(name));
    app.Terminate(); // replaces the damaged record
    SVFontMappingMgr reread(table);
    EXPECT_TRUE(SVFontMappingPreferencesAdapter().Read(reread, "FmaP"));
}

TEST(SVAppTest, OpenDocumentOnlyOpensWhatExists) {
    const SVTempHome home;
    SVFakeApp app;
    const std::string missing = home.Path("missing.svx");
    // A missing file and an empty spec are turned away before the application's own open step, so
    // openedPaths stays empty.
    EXPECT_FALSE(app.OpenDocument(SVFileSpec(missing)));
    EXPECT_FALSE(app.OpenDocument(SVFileSpec()));
    EXPECT_TRUE(app.openedPaths.empty());

    const std::string present = home.Path("present.svx");
    home.WriteFile(present, "x");
    EXPECT_TRUE(app.OpenDocument(SVFileSpec(present)));
    // The file exists, so the open step is reached and its own failure becomes the result. That is
    // why the path is listed twice.
    app.openSucceeds = false;
    EXPECT_FALSE(app.OpenDocument(SVFileSpec(present)));
    EXPECT_EQ(app.openedPaths, (std::vector<std::string>{present, present}));
}

TEST(SVAppTest, BaseAnswersAndTheColorPickedCallback) {
    SVFakeApp app;
    EXPECT_TRUE(app.GetDocumentTypes().empty());
    EXPECT_TRUE(app.CanQuit());
    app.Launch({"scrivora", "--svx-src", "a.svx"});
    app.DidLaunch();
    EXPECT_FALSE(app.IsStarted()); // the base's launch step does not start the application

    EXPECT_FALSE(app.GetColorPickedCallback());
    SVColor picked = SVColor::NoColor();
    // The lambda writes to a local variable by reference, so it must not be called after this
    // test; the callback is cleared below.
    app.SetColorPickedCallback([&picked](const SVColor& color) { picked = color; });
    const SVApp::ColorPickedCallback callback = app.GetColorPickedCallback(); // views copy it
    ASSERT_TRUE(callback);
    callback(SVColor::Red());
    EXPECT_EQ(picked, SVColor::Red());
    app.SetColorPickedCallback(nullptr);
    EXPECT_FALSE(app.GetColorPickedCallback());
}

namespace {

// Fakes of platform-made services that record the order in which they go.
std::vector<std::string>* gReleased = nullptr;

// This fake and the two after it add their name when destroyed, so the list shows the order of
// release. gReleased must point to a list before one of them goes away.
class RecordingQueue : public SVMainThreadQueue {
public:
    ~RecordingQueue() override { gReleased->push_back("queue"); }
    void Post(std::function<void()>) override {}
};

class RecordingTimers : public SVPeriodicActionFactory {
public:
    ~RecordingTimers() override { gReleased->push_back("timers"); }
    std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction*, double) override { return nullptr; }
    std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction*, int) override { return nullptr; }
    std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction*, double) override {
        return nullptr;
    }
    std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction*, int) override {
        return nullptr;
    }
};

class RecordingDisplay : public SVDisplayMgr {
public:
    ~RecordingDisplay() override { gReleased->push_back("display"); }
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
};

// Runs in a child process: the release step resets process-wide services that other tests use.
int ReleaseInChildProcess() {
    std::vector<std::string> released;
    // Set before the fakes are installed, because their destructors write through this pointer.
    gReleased = &released;
    SVMainThreadQueue::GetInstance(std::make_unique<RecordingQueue>());
    SVPeriodicActionFactory::GetInstance(std::make_unique<RecordingTimers>());
    SVDisplayMgr::GetInstance(std::make_unique<RecordingDisplay>());
    SVFakeApp app;
    // The other tests leave this flag alone; it is turned on here, where the process ends right
    // after the check.
    app.releasePlatformServices = true;
    app.Initialize();
    app.Terminate();
    // The delayed event queue is included although no fake was installed for it: it must be gone
    // as well after the shutdown.
    const bool emptied = !SVMainThreadQueue::GetInstance() && !SVPeriodicActionFactory::GetInstance() &&
                         !SVDisplayMgr::GetInstance() && !SVDelayedEventQueueMgr::GetInstance();
    // The display and the timers have to go before the main-thread queue, which is released last.
    const bool ordered = released == std::vector<std::string>{"display", "timers", "queue"};
    // The list is a local variable, so the global pointer is cleared before the function returns.
    gReleased = nullptr;
    // Exit code 0 means that the services are gone and went in the right order; either failure
    // gives 1.
    return emptied && ordered ? 0 : 1;
}

} // namespace

TEST(SVAppDeathTest, ShutdownReleasesThePlatformServicesUsersFirst) {
    // In this style googletest starts the test program anew for the child instead of only forking.
    // A suite name ending in DeathTest also makes it run ahead of the other suites.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed expectation inside the child would not reach the parent, so the verdict travels as
    // the exit code.
    EXPECT_EXIT(std::exit(ReleaseInChildProcess()), testing::ExitedWithCode(0), "");
}
