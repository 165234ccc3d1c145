#pragma once

// Header only: the model's tests and the navigator's benchmarks include it.
#include "model/fields/TestSceneEditor.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/text/formats/SVAttributedString.h"
#include "model/cast/SVCastList.h"
#include "model/fields/SVGalleyTextEdit.h"
#include "model/navigator/SVCustomNavWindow.h"
#include "model/navigator/SVFloatingPaletteImp.h"
#include "model/navigator/SVNavBottomPaneController.h"
#include "model/navigator/SVNavigatorDelegate.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/navigator/castlist/SVNavCastListController.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/textpanes/SVScriptScenePane.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the navigator's platform gives it, headless: script panes, the front window, the window
// controller, the palette window, the navigator window and the cast-list pane's controls.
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

// The pane's controls: the rows of the scene's cast list, the selected row (lost when the rows
// shrink below it), the switches and the heading.
class TestCastList : public SVNavCastListController {
public:
    int GetSelectedRow() const override { return selectedRow < static_cast<int>(Rows().size()) ? selectedRow : -1; }
    std::string GetStringAtRow(int row) const override
    {
        const std::vector<std::string> rows = Rows();
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row] : std::string();
    }
    void SelectRow(int row) override { selectedRow = row; }
    void SetCastListEnabled(bool) override {}
    void SetAddEnabled(bool enabled) override { addEnabled = enabled; }
    void SetRemoveEnabled(bool enabled) override { removeEnabled = enabled; }
    void EnableArcBeat() override { arcEnabled = true; }
    void DisableArcBeat() override { arcEnabled = false; }
    void EditCharacter(const std::string& name) override { edited.push_back(name); }
    SVGalleyTextEdit* GetArcEditor() override { return &editor; }
    void FocusArcEditor() override {}
    void SetHeadingEnabled(bool enabled) override { headingEnabled = enabled; }
    std::string GetHeadingText() const override { return heading; }
    void SetHeadingText(const std::string& text) override { heading = text; }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> names;
        for (const SVCastMember& member : GetCurrentScene().GetCastList())
            names.push_back(member.GetName());
        return names;
    }
    std::string ArcText() const
    {
        SVAttributedString text;
        const_cast<TestSceneEditor&>(editor).GetAttributedText(text);
        return text.GetText();
    }
    void TypeArc(const std::string& text) { editor.SetAttributedText(SVAttributedString(text)); }

    int selectedRow = -1;
    bool addEnabled = false;
    bool removeEnabled = false;
    bool arcEnabled = false;
    bool headingEnabled = false;
    std::string heading;
    std::vector<std::string> edited;
    TestSceneEditor editor;
};

} // namespace navigatortest
