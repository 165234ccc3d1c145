#pragma once

#include "model/navigator/NavigatorPanes.h"
#include "model/scriptxml/characters/CharactersTestSupport.h"
#include "support/fakes/SVFakeApp.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/navigator/SVCustomNavWindow.h"
#include "model/navigator/SVFloatingPaletteImp.h"
#include "model/navigator/SVNavBottomPaneController.h"
#include "model/navigator/SVNavigatorDelegate.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/script/SVScript.h"
#include "model/script/SVTableSettings.h"
#include "model/script/scenes/SVScene.h"
#include "model/scriptundo/SVScenePropertyUndoObject.h"
#include "model/tables/SVDynamic.h"
#include "model/textpanes/SVScriptScenePane.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace navigatortest {



// A windowless script document loaded from XML with a script pane over its script.
struct ScriptWindow {
    explicit ScriptWindow(const std::string& xml)
    {
        document.Load(xml);
        SVScript& script = document.Script();
        script.SetScriptLoaded();
        SVScenePropertyUndoObject::Install(script);
        script.ForceBuildSceneList();
        script.RefreshAllCastLists();
        pane = std::make_unique<TestScriptPane>(&script);
    }
    // A window that closes is no longer in front.
    ~ScriptWindow()
    {
        if (auto* display = dynamic_cast<NavigatorDisplay*>(SVDisplayMgr::GetExisting()))
            if (display->frontScript == &Script()) {
                display->frontDocument = nullptr;
                display->frontScript = nullptr;
                display->activePane = nullptr;
            }
    }
    ScriptWindow(const ScriptWindow&) = delete;
    ScriptWindow& operator=(const ScriptWindow&) = delete;
    SVScript& Script() const { return document.Script(); }

    characterstest::CharactersDocument document;
    std::unique_ptr<TestScriptPane> pane;
};

// A script of three scenes: the first with ANNA speaking, the second with BOB speaking and a
// non-speaking "NEW CHARACTER 2", the third empty.
inline std::string ThreeScenes()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Scene Heading"><Text>INT. KITCHEN - DAY</Text></Paragraph>
    <Paragraph Type="Character"><Text>ANNA</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Soup.</Text></Paragraph>
    <Paragraph Type="Scene Heading"><Text>EXT. GARDEN - NIGHT</Text></Paragraph>
    <Paragraph Type="Character"><Text>BOB</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Rain.</Text></Paragraph>
    <Paragraph Type="Scene Heading"><Text>INT. HALL - DAY</Text></Paragraph>
    <Paragraph Type="Action"><Text>Empty.</Text></Paragraph>
  </Content>
</Scrivora>
)";
}




// A bottom pane that records what the window asks of it.
class RecordingBottomPane : public SVNavBottomPaneController {
public:
    void RefreshData() override { log.push_back("RefreshData"); }
    void SaveEverything() override { log.push_back("SaveEverything"); }
    void SavePending() override { log.push_back("SavePending"); }
    void SaveForPane(SVScriptPaneInterface*) override { log.push_back("SaveForPane"); }
    void UpdateFromActivePane() override { log.push_back("UpdateFromActivePane"); }
    void AttachToPane(SVScriptPaneInterface* pane) override { log.push_back(pane ? "Attach pane" : "Attach none"); }
    std::vector<std::string> log;
};

// The navigator model over a test display manager, with a recording delegate, fresh preferences
// and an application; the live window is installed by the tests that need it.
class NavigatorFixture : public ::testing::Test {
protected:
    NavigatorFixture()
    {
        auto made = std::make_unique<NavigatorDisplay>();
        display = made.get();
        SVDisplayMgr::GetInstance(std::move(made));
        navigator.SetDelegate(delegate);
    }
    ~NavigatorFixture() override
    {
        SVNavigatorPalette::Reset();
        SVDisplayMgr::Reset();
    }

    // Brings the window's document to the front with its pane active; null puts no script in front.
    void Front(ScriptWindow* window)
    {
        display->frontDocument = window ? &window->document.Document() : nullptr;
        display->frontScript = window ? &window->Script() : nullptr;
        display->activePane = window ? window->pane.get() : nullptr;
    }
    void Post(const std::string& name, SVSubject* sender = nullptr)
    {
        SVNotificationCenter::GetInstance().PostNotification(name, sender);
    }
    // Installs the live window over the test's navigator and answers it.
    FakeNavWindow& InstallWindow()
    {
        auto made = std::make_unique<FakeNavWindow>(navigator);
        FakeNavWindow& window = *made;
        SVNavigatorPalette::GetInstance(std::move(made));
        return window;
    }
    std::vector<SVTableSettings> Records(const SVScript& script) const
    {
        std::vector<SVTableSettings> records;
        script.VisitTableSettings([&](const SVTableSettings& record) { records.push_back(record); });
        return records;
    }

    SVScopedPreferences preferences;
    SVScopedProgramStrings strings;
    SVFakeApp app;
    NavigatorDisplay* display = nullptr;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    sv::navigator::v2::SVNavigator navigator;
};

} // namespace navigatortest
