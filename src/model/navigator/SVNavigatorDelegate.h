#pragma once

#include <string>
#include <vector>

class SVDynamic;

namespace sv::navigator::v2 {

class SVNavigator;
struct SVNavigatorPanel;

// The window controller that shows the tabbed navigator's panels, their tables and filters. The
// navigator model never touches the platform: it goes through this interface.
class SVNavigatorDelegate {
public:
    SVNavigatorDelegate() = default;
    SVNavigatorDelegate(const SVNavigatorDelegate&) = delete;
    SVNavigatorDelegate& operator=(const SVNavigatorDelegate&) = delete;
    virtual ~SVNavigatorDelegate() = default;

    // The table panel of the current tab; null when it has none.
    virtual SVDynamic* GetCurrentDynamic() { return nullptr; }
    // The panel list was replaced: rebuild the tabs from GetPanels and show the panel at
    // GetSelectedPanelIndex.
    virtual void InitializePanels(SVNavigator& /*navigator*/) {}
    // Filters the current tab's table by every word (escaped filter texts, the tab's first) and
    // refreshes it; an empty list clears the filtering.
    virtual void FilterCurrentTable(const std::vector<std::string>& /*words*/) {}
    // No script window is in front: a visible navigator window closes and remembers it was open.
    virtual void HideForNoScript() {}
    // A script window is in front again: the window reopens when HideForNoScript closed it.
    virtual void RestoreAfterNoScript() {}
    // Whether the tab strip offers the tab options; the model never asks it.
    virtual bool ShowsTabOptions() const { return true; }
    // Switches the view to the panel.
    virtual void ChangePanel(const SVNavigatorPanel& panel) = 0;
};

} // namespace sv::navigator::v2
