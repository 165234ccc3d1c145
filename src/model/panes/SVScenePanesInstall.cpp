/*
 * Registers callbacks with the navigator, Arcway, note dialog and layout reader classes, so that
 * those can reach scene and text panes through hooks. The callbacks capture nothing from the
 * installer; those that need the display manager fetch it anew on each call and cope with its
 * absence. Nothing is navigated, activated or shown until a hook is called.
 */
#include "model/panes/SVScenePanesInstall.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/arcway/SVArcwayPaneNavigation.h"
#include "model/notes/dialogs/SVScriptNoteDialogFactory.h"
#include "model/panes/SVOutlinePane.h"
#include "model/panes/navigators/SVScenePaneNavigator.h"
#include "model/panes/navigators/SVScriptTextPaneNavigator.h"
#include "model/textpanes/SVTextDisplay.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"
#include "model/windows/SVXMLSplitStateNode.h"

namespace sv {

void InstallScenePanes()
{
    // The pane's runtime type picks the navigator, with text displays tested first. A null pane
    // fails both casts and gives no navigator, so callers have to test the result.
    SVPaneNavigator::SetMaker([](SVSubject* pane) -> std::unique_ptr<SVPaneNavigator> {
        if (dynamic_cast<SVTextDisplay*>(pane))
            return std::make_unique<SVScriptTextPaneNavigator>(pane);
        if (dynamic_cast<SVScenePane*>(pane))
            return std::make_unique<SVScenePaneNavigator>(pane);
        return nullptr;
    });
    // The Arcway navigates the front script window's active pane, or its first panel's.
    SVArcwayPaneNavigation::SetFinder([]() -> SVArcwayPaneNavigation::Panes {
        const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
        SVSplitView* split = display ? display->GetFrontSplitView() : nullptr;
        if (!split)
            return {};
        const auto paneOf = [](const SVView* panel) { return panel ? panel->GetPane() : nullptr; };
        if (SVDisplayPane* active = display->GetActivePane()) {
            // A second pane is reported beside the active one only when the window is split and
            // both panels exist; otherwise that place is null.
            const bool two = split->IsSplit() && split->GetFirstPanel() && split->GetSecondPanel();
            return {true, active, two ? paneOf(split->GetInactivePanel()) : nullptr};
        }
        // With no active pane the panels are taken in their fixed order, and either entry may be
        // null.
        return {true, paneOf(split->GetFirstPanel()), paneOf(split->GetSecondPanel())};
    });
    SVScriptNoteDialogFactory::PaneHooks& hooks = SVScriptNoteDialogFactory::GetPaneHooks();
    hooks.scrollToNote = [](SVDisplayPane* pane, int noteID) {
        // A pane without a navigator leaves the request without effect.
        if (std::unique_ptr<SVPaneNavigator> navigator = SVPaneNavigator::Create(pane))
            navigator->NavigateToScriptNote(noteID, true);
    };
    hooks.activate = [](SVDisplayPane* pane) -> SVDisplayPane* {
        const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
        if (!display)
            return nullptr;
        // An existing active pane is returned at once, whatever pane was asked for; the search
        // below runs only when there is none.
        if (SVDisplayPane* active = display->GetActivePane())
            return active;
        SVSplitView* split = display->GetFrontSplitView();
        if (!split)
            return nullptr;
        SVView* chosen = nullptr;
        // The panel already showing the requested pane has preference. The loop does not stop at a
        // match, so the second panel wins if both show it.
        for (SVView* panel : {split->GetFirstPanel(), split->GetSecondPanel()})
            if (panel && pane && panel->GetPane() == pane)
                chosen = panel;
        // Otherwise the first panel with a script pane is taken; the test on chosen keeps an
        // earlier find from being replaced.
        for (SVView* panel : {split->GetFirstPanel(), split->GetSecondPanel()})
            if (!chosen && panel && dynamic_cast<SVScriptPaneInterface*>(panel->GetPane()))
                chosen = panel;
        if (!chosen)
            return nullptr;
        split->SetActivePanel(chosen);
        // The manager is asked again after the activation, and the chosen panel's own pane is the
        // answer if it still reports none.
        return display->GetActivePane() ? display->GetActivePane() : chosen->GetPane();
    };
    SVXMLSplitStateNode::SetSceneLinesHook([](SVView& panel, const SVXMLSplitStateNode::SceneLines& lines) {
        auto* outline = dynamic_cast<SVOutlinePane*>(panel.GetPane());
        if (!outline)
            return;
        // Each switch is applied only if the layout holds a value for it, so an absent one leaves
        // the outline as it is.
        if (lines.action)
            outline->SetActionShown(*lines.action);
        if (lines.summary)
            outline->SetSummaryShown(*lines.summary);
        if (lines.title)
            outline->SetTitleShown(*lines.title);
    });
}

} // namespace sv
