/*
 * Keeps the two panels of a script window in step and marks the document modified when the split
 * view or a pane's display mode changes. RegisterNotifications subscribes the window, and Notify
 * picks a handler by the notification's name. The handlers use the split view without a null check
 * because Notify has already returned when there is none, so a new caller has to check it first.
 * The sender serves only as an identity, compared by address with the window's own panes or split
 * view.
 */
#include "model/windows/SVSPWindow.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVChangeDisplayModeCommand.h"
#include "model/script/scenes/SVScene.h"
#include "model/textpanes/SVScriptScenePane.h"
#include "model/textpanes/SVTextDisplay.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"

SVSPWindow::~SVSPWindow() { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }

SVScript* SVSPWindow::GetScript() const {
    SVSPDocument* document = GetSPDocument();
    return document ? document->GetScript() : nullptr;
}

// The script and its text are looked up once, so these observers are tied to the objects the
// document has at the time of the call.
void SVSPWindow::RegisterNotifications() {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The script's own changes come from the script, its edits from its text.
    if (SVScript* script = GetScript()) {
        centre.AddObserver(this, SVSPDocument::kScriptChanged, script);
        if (SVSPText* text = script->GetText())
            centre.AddObserver(this, SVSPDocument::kScriptChanged, text);
    } else {
        centre.AddObserver(this, SVSPDocument::kScriptChanged);
    }
    // These four registrations name no sender, which is why the code that handles them compares
    // the sender with this window's own objects before acting.
    centre.AddObserver(this, kGotToScene);
    centre.AddObserver(this, kDragAndDropScene);
    centre.AddObserver(this, SVSplitView::kSplitViewChanged);
    centre.AddObserver(this, SVChangeDisplayModeCommand::kChangeDisplayMode);
}

void SVSPWindow::Notify(const SVNotification& notification) {
    SVSplitView* split = GetSplitView();
    if (!split)
        return;
    const std::string& name = notification.GetName();
    const SVSubject* sender = notification.GetSender();
    if (name == kGotToScene) {
        GoToScene(sender);
    } else if (name == kDragAndDropScene) {
        FollowDroppedScenes(sender);
    } else if (name == SVSPDocument::kScriptChanged) {
        RefreshInactivePanel();
    } else if (name == SVSplitView::kSplitViewChanged) {
        if (sender == split)
            MarkModified();
    } else if (name == SVChangeDisplayModeCommand::kChangeDisplayMode) {
        // A display mode change in either panel counts, but one from a pane outside this window
        // does not. The first match ends the search, so the document is marked once.
        for (const SVView* panel : {split->GetFirstPanel(), split->GetSecondPanel()})
            if (panel && sender && static_cast<const SVSubject*>(panel->GetPane()) == sender) {
                MarkModified();
                return;
            }
    }
}

// Selects in the script the scene chosen on the index cards. The cards must be the active panel
// and the sender, and the script must be in the inactive one; in other arrangements nothing moves.
void SVSPWindow::GoToScene(const SVSubject* sender) const {
    const SVSplitView* split = GetSplitView();
    const SVView* active = split->GetActivePanel();
    SVView* inactive = split->GetInactivePanel();
    if (!split->IsSplit() || !active || !inactive || inactive->GetPanelType() != SVView::kScriptPanel)
        return;
    SVDisplayPane* pane = active->GetPane();
    if (!pane || static_cast<const SVSubject*>(pane) != sender || pane->GetPaneKind() != SVDisplayPane::Kind::kIndexCards)
        return;
    // The pane kind alone does not give access to the selected scene, so the cast has to succeed
    // as well.
    const auto* scenes = dynamic_cast<const SVScriptScenePane*>(pane);
    SVTextDisplay* text = inactive->GetTextPane();
    if (!scenes || !text)
        return;
    const SVScene scene = scenes->GetSelectedScene();
    if (!scene.IsValid())
        return;
    // One range serves both calls: a scene from 120 to 180 is selected as 120 to 180, and the same
    // span is then scrolled to.
    const SVGenericRange<int> range = scene.GetRange();
    text->SetSelection(SVRangeSpec(range.start, range.end), false);
    text->ScrollToRange(1, SVRangeSpec(range.start, range.end));
}

void SVSPWindow::FollowDroppedScenes(const SVSubject* sender) const {
    const SVSplitView* split = GetSplitView();
    SVView* active = split->GetActivePanel();
    SVView* inactive = split->GetInactivePanel();
    // A null sender must be turned away here, because it would compare equal to the missing pane
    // of a panel without one.
    if (!sender || !active || !inactive)
        return;
    const auto isScenePanel = [](const SVView& view) {
        return view.GetPanelType() == SVView::kOutlinePanel || view.GetPanelType() == SVView::kCardsPanel;
    };
    SVView* from = nullptr;
    SVView* other = nullptr;
    // Unlike in GoToScene, the source may be the active or the inactive panel. Both pointers are
    // set together, so once from is known to be set, other is too; a sender from elsewhere leaves
    // both null.
    if (static_cast<const SVSubject*>(active->GetPane()) == sender) {
        from = active;
        other = inactive;
    } else if (static_cast<const SVSubject*>(inactive->GetPane()) == sender) {
        from = inactive;
        other = active;
    }
    // Only a scene pane drops scenes.
    if (!from || !isScenePanel(*from))
        return;
    // A script panel syncs its selection and a scene panel takes over the dropped scenes, while a
    // Plotwall is left alone. The source pane needs no null check, since it equals the sender
    // tested above.
    if (other->GetPanelType() == SVView::kScriptPanel) {
        if (SVTextDisplay* text = other->GetTextPane())
            text->SyncSelection();
    } else if (isScenePanel(*other) && other->GetPane()) {
        // The other pane selects each dropped scene through the caret at its start.
        SVDisplayPane::TakeSelectionFrom(*other->GetPane(), *from->GetPane());
    }
}

void SVSPWindow::RefreshInactivePanel() const {
    const SVSplitView* split = GetSplitView();
    SVView* inactive = split->GetInactivePanel();
    if (!inactive)
        return;
    const SVView* active = split->GetActivePanel();
    // The redraw is skipped only when both panels show the script. With the script active and the
    // outline inactive, the outline is redrawn; without an active panel the flag is false, so the
    // inactive one is redrawn too.
    const bool bothScript = inactive->GetPanelType() == SVView::kScriptPanel && active &&
                            active->GetPanelType() == SVView::kScriptPanel;
    if (!bothScript)
        inactive->Refresh();
}

void SVSPWindow::MarkModified() const {
    if (SVSPDocument* document = GetSPDocument())
        document->SetModified(true);
}
