#pragma once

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

// A script pane without a view: the scenes the test selects, the text ranges it selects and the
// scene the navigator's panes remember for it.
class TestScriptPane : public SVDisplayPane, public SVScriptScenePane {
public:
    explicit TestScriptPane(SVScript* shown) : script(shown) {}
    SVScriptInterface* GetScript() override { return script; }
    std::vector<SVScene> GetSelectedScenes() const override
    {
        std::vector<SVScene> scenes;
        for (int index : selected)
            scenes.push_back(script->GetScene(index));
        return scenes;
    }
    SVScene GetSelectedScene() const override
    {
        return selected.empty() ? SVScene() : script->GetScene(selected.back());
    }
    void RedrawScene(const SVScene&) override {}
    SVScript* GetSceneScript() const override { return script; }
    NavigatorSceneIndex GetNavigatorSceneIndex() const override { return remembered; }
    void SetNavigatorSceneIndex(const NavigatorSceneIndex& index) override { remembered = index; }
    RangeList GetSelectedRanges() const override { return ranges; }

    SVScript* script;
    std::vector<int> selected;
    RangeList ranges;
    NavigatorSceneIndex remembered{-1, 0};
};

// The front window as the test sets it: its document, script and active pane.
class NavigatorDisplay : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return frontScript; }
    SVDisplayPane* GetActivePane() override { return activePane; }
    SVDocument* GetFrontDocument() override { return frontDocument; }
    SVScript* GetFrontScript() override { return frontScript; }
    SVSplitView* GetFrontSplitView() override { return splitView; }

    SVDocument* frontDocument = nullptr;
    SVScript* frontScript = nullptr;
    SVDisplayPane* activePane = nullptr;
    SVSplitView* splitView = nullptr;
};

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

// Records what the navigator asks of its window controller.
class RecordingDelegate : public sv::navigator::v2::SVNavigatorDelegate {
public:
    SVDynamic* GetCurrentDynamic() override { return dynamic; }
    void InitializePanels(sv::navigator::v2::SVNavigator& navigator) override
    {
        calls.push_back("InitializePanels " + std::to_string(navigator.GetPanels().size()));
        if (onInitialize)
            onInitialize();
    }
    void FilterCurrentTable(const std::vector<std::string>& words) override
    {
        std::string call = "Filter";
        for (const std::string& word : words)
            call += " [" + word + "]";
        calls.push_back(call);
    }
    void HideForNoScript() override { calls.push_back("HideForNoScript"); }
    void RestoreAfterNoScript() override { calls.push_back("RestoreAfterNoScript"); }
    void ChangePanel(const sv::navigator::v2::SVNavigatorPanel& panel) override
    {
        calls.push_back("ChangePanel " + panel.title);
    }
    // The calls whose text starts with the prefix.
    int Count(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& call : calls)
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    std::vector<std::string> calls;
    SVDynamic* dynamic = nullptr;
    std::function<void()> onInitialize;
};

// The platform window of a palette: a frame on an 800 x 600 screen, shown or not, key or not.
class FakePaletteImp : public SVFloatingPaletteImp {
public:
    bool IsVisible() const override { return visible; }
    SVGenericRect<int> GetFrame() const override { return frame; }
    void SetFrame(const SVGenericRect<int>& rect) override
    {
        frame = rect;
        ++frameSets;
    }
    SVGenericRect<int> GetScreenBounds() const override { return screen; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void MakeKey() override { key = true; }
    bool IsKey() const override { return key; }

    bool visible = false;
    bool key = true;
    SVGenericRect<int> frame{100, 100, 300, 400};
    SVGenericRect<int> screen{0, 0, 800, 600};
    int frameSets = 0;
};

// The navigator window as a platform window completes it: records the tabs selected, the divider
// and the bottom pane it shows; its palette window is made on the first Show.
class FakeNavWindow : public SVCustomNavWindow {
public:
    explicit FakeNavWindow(sv::navigator::v2::SVNavigator& navigator) : SVCustomNavWindow(navigator) {}
    void CreatePaletteImp() override
    {
        ++paletteMade;
        if (!imp)
            imp = std::make_unique<FakePaletteImp>();
    }
    SVFloatingPaletteImp* GetImp() const override { return imp.get(); }
    bool IsVisibleAndUnoccluded() const override { return IsVisible(); }
    void RefreshColumnMenu() override {}
    int GetSplitterPosition() const override { return splitter; }
    void SetSplitterPosition(int position) override { splitter = position; }
    void HandleTabKey(bool shift) override { log.push_back(shift ? "Tab shift" : "Tab"); }
    SVNavBottomPaneController* GetBottomPane() override { return bottomPane; }
    void SelectTab(const std::string& tab) override
    {
        log.push_back("SelectTab " + tab);
        SVCustomNavWindow::SelectTab(tab);
    }
    void DidShow() override { log.push_back("DidShow"); }
    void OrderFront() override { log.push_back("OrderFront"); }
    FakePaletteImp& Imp() const { return *imp; }

    std::unique_ptr<FakePaletteImp> imp;
    int paletteMade = 0;
    int splitter = 120;
    SVNavBottomPaneController* bottomPane = nullptr;
    std::vector<std::string> log;
};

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
