#include "core/services/app/SVApp.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVApplicationLauncher.h"
#include "core/services/app/SVAutoSaveMgr.h"
#include "core/services/app/SVAutoSaveSuspender.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVContextMenuImp.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/events/SVDelayedEventQueueMgr.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVIdleHandler.h"
#include "core/services/events/SVMouseSettings.h"
#include "core/services/events/SVTimeHandler.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/loop/SVNotifyMainThread.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/notify/SVPlatformNotificationBridge.h"
#include "core/services/prefs/SVFontMappingPreferencesAdapter.h"
#include "core/services/prefs/SVPreferencesFactory.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "core/services/prefs/SVThemePreferencesAdapter.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVSystemColorsImp.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/fonts/SVFontManagerImp.h"
#include "core/text/fonts/SVFontMappingMgr.h"

#include <atomic>
#include <iostream>
#include <utility>

namespace {

std::atomic<SVApp*> gApplication{nullptr};

// Runs one shut-down step; a failure is reported and the next steps still run, so that one
// setting that cannot be written does not keep the others from being saved.
template <class Step>
void RunShutdownStep(const char* what, Step&& step) {
    try {
        step();
    } catch (...) {
        std::string name = "unknown exception";
        std::string detail;
        DescribeCurrentException(name, detail);
        std::cerr << "Shut-down step failed (" << what << "): " << name << detail << std::endl;
    }
}

} // namespace

SVApp::SVApp() = default;

SVApp::~SVApp() {
    SVApp* self = this;
    if (gApplication.compare_exchange_strong(self, nullptr))
        Withdraw();
}

SVApp* SVApp::GetInstance() { return gApplication.load(); }

void SVApp::SetInstance(SVApp* app) {
    gApplication.store(app);
    SVAppIdentity::SetCurrent(app);
}

void SVApp::Initialize() {
    if (mStarted)
        return;
    mRunState = kStarting;
    Startup();
    mStarted = true;
    mRunState = kIdle;
}

void SVApp::Terminate() {
    if (!mStarted)
        return;
    mRunState = kStopping;
    Shutdown();
    mStarted = false;
    mRunState = kIdle;
}

void SVApp::SetColorPickedCallback(ColorPickedCallback callback) { mColorPicked = std::move(callback); }

void SVApp::SetAutoSaveMgr(std::unique_ptr<SVAutoSaveMgr> manager) { mAutoSaveMgr = std::move(manager); }

void SVApp::Launch(const std::vector<std::string>&) {}

void SVApp::DidLaunch() {}

bool SVApp::CanQuit() { return true; }

bool SVApp::DoIdle() {
    const bool remaining = SVTimeHandler::RunTimeHandlers();
    SVIdleHandler::RunIdleHandlers();
    return remaining;
}

void SVApp::InitializeColors() { SVColor::InitializeStandardColors(); }

std::vector<std::string> SVApp::GetDocumentTypes() const { return {}; }

bool SVApp::OpenDocument(const SVFileSpec& fileSpec) {
    if (!fileSpec.Exists())
        return false;
    return OpenDocumentFile(fileSpec);
}

void SVApp::Startup() {
    // The colour themes are built from the preferences on first use.
    SVThemes::SetCreator(&SVThemePreferencesAdapter::MakeThemes);
    LoadFontMapping();
    auto manager = std::make_unique<SVAutoSaveMgr>();
    // A suspension scope opened before start-up covers the new manager too.
    manager->SetSuspended(SVAutoSaveSuspender::GetCount() > 0);
    mAutoSaveMgr = std::move(manager);
}

void SVApp::Shutdown() {
    RunShutdownStep("saving the settings", [this] { SaveSettings(); });
    RunShutdownStep("destroying the autosave manager", [this] { mAutoSaveMgr.reset(); });
    RunShutdownStep("releasing the platform services", [this] { ReleasePlatformServices(); });
}

void SVApp::LoadFontMapping() {
    SVFontMappingMgr* mapping = SVFontMappingMgr::GetInstance().get();
    if (!mapping)
        return;
    SVFontMappingPreferencesAdapter preferences;
    try {
        SVFontMappingMgr::LoadFromPrefs(mapping, preferences);
    } catch (const std::exception& e) {
        // A damaged record would otherwise stop every launch: the default substitutions are used,
        // and the shut-down step stores them in its place.
        mapping->ResetToDefaults();
        const std::string text = std::string("The record \"") + SVFontMappingMgr::kPrefsKey +
                                 "\" could not be read (" + e.what() + "); the default font substitutions are used.";
        std::cerr << "Preferences: " << text << std::endl;
        SVErrorHandler().LogError("Preferences", text);
    }
}

void SVApp::SaveSettings() {
    // Only what was used this run can have changed: nothing is made just to be saved.
    RunShutdownStep("saving the font substitutions", [] {
        SVFontMappingPreferencesAdapter preferences;
        SVFontMappingMgr::SaveToPrefs(SVFontMappingMgr::GetExisting(), preferences);
    });
    RunShutdownStep("saving the colour themes", [] {
        if (const SVThemes* themes = SVThemes::GetExisting()) {
            SVThemePreferencesAdapter preferences;
            themes->Save(preferences);
        }
    });
    RunShutdownStep("saving the application settings", [] {
        if (const SVAppPrefs* settings = SVAppPrefs::GetExisting())
            settings->Save();
    });
}

void SVApp::ReleasePlatformServices() {
    // Users of the platform's timers and windows first, then the platform's own objects, the
    // main-thread queue after them (releasing the others may still post to it), and the
    // preference stores last.
    SVDelayedEventQueueMgr::Reset();
    SVDisplayMgr::Reset();
    SVContextMenuFactory::Reset();
    SVCommonDialogFactory::Reset();
    SVDialogFactory::Reset();
    SVApplicationLauncher::Reset();
    SVSystemColorsImp::Reset();
    SVModifierKeys::Reset();
    SVMouseSettings::Reset();
    SVFontManagerImp::Reset();
    SVNotifyMainThreadFactory::Reset();
    SVPlatformNotificationBridge::Reset();
    SVPeriodicActionFactory::Reset();
    SVMainThreadQueue::Reset();
    // The settings were saved above; late readers get the in-memory store's defaults.
    SVPrefsDataStore::Reset();
    SVPreferencesFactory::GetInstance(SVPreferencesFactory::CreateInstance());
}
