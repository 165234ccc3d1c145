#pragma once

#include "model/navigator/NavigatorPanes.h"
#include "ui/tables/TableViewFixture.h"

#include "core/services/prefs/SVMemoryPreferences.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "ui/navigator/SCCustomNavWindow.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "ui/navigator/SCNavigatorWindowController.h"

#include <QTest>

#include <memory>

// The live navigator installed over two scripts, each with a script pane, the first in front; a
// real table view (TableViewFixture's, over the first script) to put into the window; preferences
// in the settings file of a temporary configuration folder.
class NavigatorWindowFixture : public TableViewFixture {
protected:
    NavigatorWindowFixture()
    {
        ReadPreferencesFromFile();
        second.Script().SetScriptLoaded();
        second.Script().ForceBuildSceneList();
        auto made = std::make_unique<navigatortest::NavigatorDisplay>();
        display = made.get();
        SVDisplayMgr::GetInstance(std::move(made));
        Front(first);
        SCCustomNavWindow::Install();
    }
    ~NavigatorWindowFixture() override
    {
        // The fixture's table view goes with the fixture, not with the window.
        if (SCNavigatorWindowController* controller = Controller())
            controller->SetTablePane(nullptr);
        SCCustomNavWindow::Uninstall();
        SVPrefsDataStore::Reset();
        SVPreferencesFactory::GetInstance(std::make_unique<SVMemoryPreferencesFactory>());
    }

    // The settings file of the configuration folder, as the program finds it on start-up.
    static std::string SettingsPath() { return SCPreferencesFactory::GetDefaultSettingsPath(); }
    // New preferences over the settings file, knowing only what the file holds (as after a
    // restart of the program).
    static void ReadPreferencesFromFile() { sv::platform::InstallPreferences(SettingsPath()); }

    // Brings the script of the pane to the front, its pane active.
    void Front(navigatortest::TestScriptPane& pane)
    {
        display->frontScript = pane.script;
        display->activePane = &pane;
    }
    static SCCustomNavWindow* Window() { return dynamic_cast<SCCustomNavWindow*>(SVNavigatorPalette::GetExisting()); }
    // The Qt window, made when it is not there yet.
    static SCNavigatorWindowController* Controller()
    {
        SCCustomNavWindow* window = Window();
        if (!window)
            return nullptr;
        window->Prepare();
        return window->GetController();
    }
    static bool StoredVisibility() { return SVNavigatorPalette::ReadStoredVisibility(); }
    // Shows the palette and waits until the window is on the screen.
    static SCNavigatorWindowController& ShowNavigator()
    {
        Window()->Show();
        SCNavigatorWindowController& controller = *Controller();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&controller));
        return controller;
    }

    ScriptBuilder second{{{"SH", "EXT. ROOF - NIGHT"}, {"C", "CARA"}, {"D", "Stars."}}};
    navigatortest::TestScriptPane first{&built.Script()};
    navigatortest::TestScriptPane other{&second.Script()};
    navigatortest::NavigatorDisplay* display = nullptr;
};
