#pragma once

class SVNavBottomPaneController;

namespace sv::navigator::v2 {
class SVNavigator;
}

// What the navigator window asks of the controller of its content (the tab strip, the current
// tab's table and the auxiliary pane under it). The window owns it and builds it through the
// maker installed on SCCustomNavWindow; the content puts its widgets into the window's slots
// (SCNavigatorWindowController) and answers the window's chrome through these calls. Main thread
// only.
class SCNavigatorContent {
public:
    SCNavigatorContent() = default;
    SCNavigatorContent(const SCNavigatorContent&) = delete;
    SCNavigatorContent& operator=(const SCNavigatorContent&) = delete;
    virtual ~SCNavigatorContent() = default;

    // The tabbed navigator the content shows; the content installs its navigator delegate here.
    virtual void SetNavigator(sv::navigator::v2::SVNavigator& navigator) = 0;
    // The controller of the auxiliary pane as a bottom pane; null when it is none.
    virtual SVNavBottomPaneController* GetBottomPane() const = 0;
    // Rebuilds the column options of the current table.
    virtual void RefreshColumnMenu() = 0;
    // Opens or closes the column options beside the table.
    virtual void SetShouldShowTabOptions(bool show) = 0;
    // The tag-settings tool button was pressed (the window's tag button carries the state).
    virtual void ToggleTagSettings() = 0;
    // Opens the inclusivity chart of the characters table.
    virtual void LoadInclusivityChart() = 0;
    // The zoom control chose the percent.
    virtual void SetZoomLevel(int percent) = 0;
    // Whether the tab filter field is being edited.
    virtual void SetEditingFilter(bool editing) = 0;
    // The window's auxiliary action button was pressed on a scenes or characters tab: the
    // current table goes out as CSV.
    virtual void ExportToCSV() = 0;
};
