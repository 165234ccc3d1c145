#pragma once

#include "model/navigator/SVNavigatorWindow.h"

#include <string>

// The older panel-switching navigator window. In this program the navigator palette is the
// tabbed window (SCCustomNavWindow) and the older navigator object reaches that one
// (SCNavigatorWindowFactory), so this window answers the core as an inactive one: it has no
// navigator of its own (HasNavigator false), shows nothing, listens to nothing and switches no
// panels. What it still knows is which panels its two panes would hold for a panel name.
// Main thread only.
class SCNavigatorWindow : public SVNavigatorWindow {
public:
    // The panels of a panel name: the table above, the pane below and the tab button. A name
    // with no panel gives empty place-holders and the first tab.
    struct Panels {
        std::string top;
        std::string bottom;
        int tabSegment = 0;
    };
    static constexpr char kPlaceholder[] = "PlaceholderView";

    static Panels PanelsFor(const std::string& panelName);

    SCNavigatorWindow();
    ~SCNavigatorWindow() override;

    // The older navigator object.
    SVNavigatorBase* GetNavigator() override;
    SVFloatingPaletteImp* GetImp() const override { return nullptr; }
    int GetSplitterPosition() const override { return -1; }
    void SetSplitterPosition(int) override {}
    void HandleTabKey(bool) override {}
    SVDynamic* GetCurrentDynamic() override { return nullptr; }
    SVNavBottomPaneController* GetBottomPane() override { return nullptr; }
    // Switches panels only on an active window, which this one never is: the open tab stays.
    void SelectTab(const std::string&) override {}
    void DidShow() override {}
};
