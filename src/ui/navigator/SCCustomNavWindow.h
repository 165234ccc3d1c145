#pragma once

#include "model/navigator/SVCustomNavWindow.h"

#include <functional>
#include <memory>
#include <string>

class SCFloatingPaletteImp;
class SCNavigatorContent;
class SCNavigatorWindowController;

// The live navigator window over Qt: the navigator palette of the process, bound to the tabbed
// navigator. Its Qt window (SCNavigatorWindowController) is made on first use, with the content
// the installed maker builds for it; the content is handed the navigator, which then brings its
// tabs in step with the front script. The window's auxiliary action and context buttons follow
// the shown tab. Main thread only.
class SCCustomNavWindow : public SVCustomNavWindow {
public:
    using ContentMaker = std::function<std::unique_ptr<SCNavigatorContent>(SCNavigatorWindowController&)>;

    explicit SCCustomNavWindow(sv::navigator::v2::SVNavigator& navigator);
    ~SCCustomNavWindow() override;

    // Makes this window the navigator palette (over the shared tabbed navigator, now and after
    // every reset), lets the tag model and the older navigator reach it, and has its content made
    // by the maker from now on.
    static void Install(ContentMaker maker = {});
    // Stores the palette's layout and takes it and its Qt window down (before the Qt application
    // goes).
    static void Uninstall();

    void CreatePaletteImp() override;
    SVFloatingPaletteImp* GetImp() const override;
    bool IsVisibleAndUnoccluded() const override;
    void RefreshColumnMenu() override;
    int GetSplitterPosition() const override;
    void SetSplitterPosition(int position) override;
    // The window has no tab order of its own to move along.
    void HandleTabKey(bool) override {}
    SVNavBottomPaneController* GetBottomPane() override;
    void DidShow() override;
    void OrderFront() override;
    // Shows the tab of the type; the tags and scenes tabs open their tag settings.
    void ShowPanel(const std::string& panelType) override;
    void DidReplacePanel() override;
    void DidRefresh() override;

    // Stores the splitter position and the open tab (not the visibility, which Show and Hide
    // keep).
    void SaveLayout() const;

    // Null until the window is made.
    SCNavigatorWindowController* GetController() const { return mController; }
    // The panel name of the selected tab ("Scenes" …); empty without tabs.
    std::string GetShownPanelName() const;

private:
    // The auxiliary action and context buttons for the shown tab.
    void RefreshButtons();
    void RunAuxiliaryAction();

    std::unique_ptr<SCFloatingPaletteImp> mPalette;
    SCNavigatorWindowController* mController = nullptr;
};
