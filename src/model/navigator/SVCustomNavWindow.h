#pragma once

#include "model/navigator/SVNavigatorWindow.h"
#include "model/tags/SVCustomNavWindowInterface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SVDynamicTable;

namespace sv::navigator::v2 {
class SVNavigator;
}

// The live navigator window: the navigator window bound to the tabbed navigator, whose tabs it
// shows. The platform window derives from it and installs its maker (InstallMaker); the tag model
// then reaches it through its own window interface.
class SVCustomNavWindow : public SVNavigatorWindow, public SVCustomNavWindowInterface {
public:
    using Maker = std::function<std::unique_ptr<SVCustomNavWindow>()>;

    explicit SVCustomNavWindow(sv::navigator::v2::SVNavigator& navigator);

    // Shows the window and, with a script window in front, selects the first tab of the panel
    // type, adding one (titled after its type) when the script has no tab of that type.
    virtual void ShowPanel(const std::string& panelType);
    SVDynamic* GetCurrentDynamic() override;
    // The table of the current table panel; null without one.
    std::shared_ptr<SVDynamicTable> GetCurrentTable();
    bool HasNavigator() const override { return true; }
    // Whether the window is shown and not covered by other windows.
    virtual bool IsVisibleAndUnoccluded() const = 0;
    // Rebuilds the column menu of the current table.
    virtual void RefreshColumnMenu() = 0;
    // "Scenes", "ScriptNotes", "Characters" or "Tags": the tab of that panel type.
    void SelectTab(const std::string& tab) override;
    SVNavigatorBase* GetNavigator() override;
    sv::navigator::v2::SVNavigator& GetTabbedNavigator() const { return mNavigator; }
    SVFloatingPaletteImp* GetPaletteImp() const { return GetImp(); }

    // A new selected tab of the type, title and auxiliary pane, no columns and no filter (it shows
    // its whole table), stored in the front script.
    void AddPanel(const std::string& panelType, const std::string& title, std::uint8_t auxView);

    // ---- the tag model's window interface ----
    void ShowNavigatorTab(const std::string& tabIdentifier, bool show, bool activate) override;
    void RedrawScriptText(SVTagScript& script) override;

    // The panel type of a tab name ("Scenes" is the scenes type); an unknown name answers itself.
    static std::string PanelTypeForTab(const std::string& tab);
    // Makes the navigator palette with the maker from now on, and lets the tag model reach it.
    static void InstallMaker(Maker maker);
    // The live window, made when it is not there yet; null without a maker.
    static SVCustomNavWindow* Get();

private:
    sv::navigator::v2::SVNavigator& mNavigator;
};
