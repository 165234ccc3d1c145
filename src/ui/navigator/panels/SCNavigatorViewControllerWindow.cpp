/*
 * Builds the navigator content for a window and ties the two together. The window's widgets are
 * copied into an outlets struct, along with callbacks that let the content change the window's
 * panes without knowing its layout. The controller is then made from these outlets, registered
 * with the window, and its signals are connected to the search field and the zoom view.
 */
#include "ui/navigator/panels/SCNavigatorViewController.h"

#include "ui/navigator/SCCollapsibleSplitView.h"
#include "ui/navigator/SCNavigatorWindowController.h"
#include "ui/navigator/SCTabSearchField.h"
#include "ui/navigator/SCZoomView.h"

#include <algorithm>

std::unique_ptr<SCNavigatorContent> SCNavigatorViewController::MakeForWindow(SCNavigatorWindowController& window)
{
    const SCNavigatorWindowController::Outlets& chrome = window.GetOutlets();
    SCNavigatorContentOutlets outlets;
    outlets.toolButtons = {
        {kInclusivityChartTag, chrome.inclusivityChartButton},
        {kTagSettingsTag, chrome.tagButton},
        {kInsertScriptNoteTag, chrome.insertScriptNoteButton},
        {kDeleteScriptNoteTag, chrome.deleteScriptNoteButton},
        {kTabFilterTag, chrome.tabFilterButton},
        {kCastListTag, chrome.castListButton},
        {kScriptNotePaneTag, chrome.scriptNotePaneButton},
        {kReportsTag, chrome.contextMenuButton},
        {kTextWrapTag, chrome.textWrapButton},
        {kTabOptionsTag, chrome.tabOptionsButton},
    };
    outlets.optionsView = chrome.tableOptionsView;
    outlets.keyTarget = &window;
    // The window outlives its content: it destroys the content before its own widgets.
    SCNavigatorWindowController* host = &window;
    outlets.setTablePane = [host](QWidget* view) { host->SetTablePane(view); };
    outlets.showAuxPane = [host](QWidget* view) { host->ShowAuxPane(view); };
    outlets.clearAuxPane = [host] { return host->ClearAuxPane(); };
    outlets.hasAuxPane = [host] { return host->HasAuxPane(); };
    SCCollapsibleSplitView* tableSplit = chrome.tableSplitView;
    // The options open at their least width on the right; 0 folds them away.
    outlets.showOptionsPane = [tableSplit](int width) {
        // Expand is given what remains for the left side. A split 900 wide and an options width of
        // 233 give 667; a split narrower than the options gives 0 instead of a negative size.
        if (width <= 0)
            tableSplit->Collapse();
        else
            tableSplit->Expand(std::max(tableSplit->width() - width, 0));
    };

    auto content = std::make_unique<SCNavigatorViewController>(std::move(outlets));
    SCNavigatorViewController* made = content.get();
    // The window gets a plain pointer, while ownership goes to the caller with the returned
    // unique_ptr.
    window.SetTabStrip(made);
    SCTabSearchField* tabSearch = chrome.tabSearchField;
    SCZoomView* zoom = chrome.zoomView;
    // The search field is also the context object, so Qt drops the connection when it is destroyed
    // and the captured pointer is not used afterwards. The same holds for the connections below.
    connect(made, &SCNavigatorViewController::TabFilterCollapsed, tabSearch, [tabSearch] { tabSearch->Collapse(); });
    connect(made, &SCNavigatorViewController::TabFilterExpanded, tabSearch, [tabSearch] {
        // A field in which a filter is already being edited is left as it is.
        if (!tabSearch->IsEditingFilter())
            tabSearch->Expand();
    });
    connect(made, &SCNavigatorViewController::ZoomShown, zoom, [zoom](int percent) { zoom->SetZoom(percent); });
    return content;
}
