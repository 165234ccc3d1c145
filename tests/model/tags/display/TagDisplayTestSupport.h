#pragma once

#include "model/tags/TagScriptDocument.h"
#include "model/textpanes/RecordingViewHost.h"
#include "support/fakes/SVTestSplitView.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/display/SVTagDisplayMgr.h"
#include "model/tags/display/SVTagEditController.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "model/windows/SVSPWindow.h"
#include "model/windows/SVSplitViewState.h"

#include <memory>
#include <string>
#include <vector>

namespace tagtest {

// The model half of a script window over a tagged script document: one script panel whose pane
// is a script display of the document's text.
class TagDisplayWindow : public SVSPWindow {
public:
    explicit TagDisplayWindow(const std::string& file)
        : split([this](short type, int) { return std::make_unique<SVTestPanelView>(type, pane.get()); })
    {
        document.Load(file);
        pane->Connect(document.Script().GetSharedText());
    }
    ~TagDisplayWindow() override { pane.reset(); }

    SVSPDocument* GetSPDocument() const override { return &document.Document(); }
    SVSplitView* GetSplitView() const override { return &split; }
    void SetSplitViewState(const SVSplitViewState&) override {}

    ScopedManualPeriodicActionFactory timers;
    TagScriptDocument document;
    RecordingViewHost view;
    std::unique_ptr<SCScriptDisplay> pane{std::make_unique<SCScriptDisplay>(&view)};
    mutable SVTestSplitView split;
};

// The front window as the tests set it: its script and its text display.
class FrontWindowDisplay : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVScript* GetFrontScript() override { return front ? front->GetScript() : nullptr; }
    SVTextDisplay* GetFrontTextDisplay() override { return front ? front->pane.get() : nullptr; }
    SVDisplayPane* GetActivePane() override { return GetFrontTextDisplay(); }

    TagDisplayWindow* front = nullptr;
};

// Installs the front-window display manager while it lives.
class ScopedFrontWindow {
public:
    ScopedFrontWindow()
    {
        auto made = std::make_unique<FrontWindowDisplay>();
        display = made.get();
        SVDisplayMgr::GetInstance(std::move(made));
    }
    ~ScopedFrontWindow() { SVDisplayMgr::Reset(); }
    ScopedFrontWindow(const ScopedFrontWindow&) = delete;
    ScopedFrontWindow& operator=(const ScopedFrontWindow&) = delete;
    FrontWindowDisplay* display;
};

// Tag mode on (tagging allowed) while it lives, then both as they were.
class ScopedTagMode {
public:
    ScopedTagMode() : mEnabled(IsTaggingEnabled()), mOn(IsTagModeOn())
    {
        SetTaggingEnabled(true);
        SetTagMode(true);
    }
    ~ScopedTagMode()
    {
        SetTaggingEnabled(true);
        SetTagMode(mOn);
        SetTaggingEnabled(mEnabled);
    }
    ScopedTagMode(const ScopedTagMode&) = delete;
    ScopedTagMode& operator=(const ScopedTagMode&) = delete;

private:
    bool mEnabled;
    bool mOn;
};

// A tag-edit controller without a popover: it records what the manager asked of it.
class RecordingTagEditController : public SVTagEditController {
public:
    using SVTagEditController::SVTagEditController;
    bool IsSpellingPanelShown() const override { return false; }
    bool ShowForSelection(const SVGenericRange<int>& range) override
    {
        calls.push_back("show " + std::to_string(range.start) + "-" + std::to_string(range.end));
        shown = true;
        return true;
    }
    void ClosePopover() override
    {
        calls.push_back("close");
        shown = false;
    }
    bool IsPopoverShown() const override { return shown; }
    void RefreshPopover() override { calls.push_back("refresh"); }
    void ScrollPositionChanged(int x, int y) override
    {
        calls.push_back("scroll " + std::to_string(x) + "," + std::to_string(y));
    }

    std::vector<std::string> calls;
    bool shown = false;
};

// The core manager with a recording controller, rebuilt once as the platform's is.
class RecordingTagDisplayMgr : public SVTagDisplayMgr {
public:
    explicit RecordingTagDisplayMgr(SVSPWindow& window) : SVTagDisplayMgr(window)
    {
        auto made = std::make_unique<RecordingTagEditController>(this);
        controller = made.get();
        SetTagEditController(std::move(made));
        Rebuild();
    }
    RecordingTagEditController* controller;
};

} // namespace tagtest
