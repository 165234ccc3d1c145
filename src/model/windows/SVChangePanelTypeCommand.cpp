/*
 * Switches the active panel of a split view to another panel type and display mode, and tells a UI
 * object whether that combination is already showing. The command delegates to the free function
 * ChangePanelType, which checks that something would change, acquires a token from the script's
 * text, records the old state for undo and then switches the panel. The session's text pane and
 * the observers follow after the switch, so they meet the new panel.
 */
#include "model/windows/SVChangePanelTypeCommand.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVExperimentalPreferences.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "model/textpanes/SVTextDisplay.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVChangePanelUndoObject.h"
#include "model/windows/SVSessionDocument.h"
#include "model/windows/SVSplitView.h"

#include <optional>

namespace {

// The undo of panel changes in a collaboration session stays off: any two distinct values do.
constexpr char kSessionUndoFlag[] = "collab.plotwall.undo";
constexpr char kSessionUndoBuiltIn[] = "0";
constexpr char kSessionUndoEnabled[] = "1";

// From script to script, say from page to speed view, no step is recorded and the preference is
// not read. In the other cases the preference stands first in the condition, so
// ResetPreferenceOnce runs even when the document is not a session's.
bool RecordsUndo(SVDocument* sessionDocument, short oldType, short newType)
{
    if (oldType == SVView::kScriptPanel && newType == SVView::kScriptPanel)
        return false;
    return ResetPreferenceOnce(kSessionUndoFlag, kSessionUndoBuiltIn) == kSessionUndoEnabled ||
           !sv::session::IsSessionDocument(sessionDocument);
}

// The session's record of the text pane that shows its script follows the new panel; the front
// text pane (the session's, in a session) brings its selection into view.
void FollowNewPanel(SVDocument* sessionDocument, short panelType)
{
    const bool inSession = sv::session::IsSessionDocument(sessionDocument);
    SVCollabFactory* factory = SVCollabFactory::GetInstance().get();
    // A change to the Plotwall clears the session's record, while the outline and the cards leave
    // it as it was.
    if (panelType == SVView::kPlotwallPanel) {
        if (inSession && factory)
            factory->SetSessionTextPane(nullptr);
        return;
    }
    if (panelType != SVView::kScriptPanel)
        return;
    SVDisplayMgr* displays = SVDisplayMgr::GetInstance().get();
    if (!displays)
        return;
    SVTextDisplay* pane = displays->GetFrontTextDisplay();
    // In a session the pane is looked up by document, since the front text pane may belong to
    // another one. The result is recorded even when it is null, which clears the record.
    if (inSession) {
        pane = displays->GetTextDisplayForDocument(sessionDocument);
        if (factory)
            factory->SetSessionTextPane(pane);
    }
    if (pane)
        pane->ScrollToRange(4, sv::textinterface::range::SELECTION);
}

} // namespace

SVChangePanelTypeCommand::SVChangePanelTypeCommand(SVSplitView& splitView, short panelType, int displayMode,
                                                   bool disabled)
    : mSplitView(&splitView), mPanelType(panelType), mDisplayMode(displayMode), mDisabled(disabled)
{
}

bool SVChangePanelTypeCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(!mDisabled);
    const SVView* active = mSplitView->GetActivePanel();
    if (!active)
        return false;
    // Type and mode must both match: with the script in page view (1, 0), the command for speed
    // view (1, 1) gets state 0.
    uiObject.SetState(active->GetPanelType() == mPanelType && active->GetPaneViewMode() == mDisplayMode ? 1 : 0);
    return true;
}

bool SVChangePanelTypeCommand::Execute()
{
    if (!mSplitView->GetActivePanel())
        return false;
    return ChangePanelType(*mSplitView, mPanelType, mDisplayMode);
}

bool ChangePanelType(SVSplitView& splitView, short panelType, int displayMode)
{
    const SVView* active = splitView.GetActivePanel();
    if (!active || (active->GetPanelType() == panelType && active->GetPaneViewMode() == displayMode))
        return false;
    SVDocument* sessionDocument = sv::session::FindSessionDocument(splitView);
    SVScript* script = sv::session::FindScript(sessionDocument);
    if (!script || !script->GetText())
        return false;
    // The old type, mode and index are read before the switch, because the panel no longer has
    // them afterwards.
    const short oldType = static_cast<short>(active->GetPanelType());
    const int oldMode = active->GetPaneViewMode();
    const int index = splitView.GetActivePanelIndex();

    // The token is tried before anything is recorded or changed, so a refusal leaves no undo step
    // behind. It stays in scope until the function returns, past the switch and the notification.
    sv::sptext::PanelTypeToken token(script->GetText(), "ChangePanelType", true, panelType, displayMode);
    if (!token.TryAcquire())
        return true;

    // The optional lets the recording be opened only when a step is wanted, and closed at a chosen
    // point below.
    std::optional<SVUndoRecordingScope> undo;
    if (RecordsUndo(sessionDocument, oldType, panelType)) {
        // The maker has to be installed before the scope opens, because the scope names the step
        // only by its action id.
        SVChangePanelUndoObject::Install(*script);
        undo.emplace(script, SVChangePanelUndoObject::kActionID);
        if (undo->IsOpen()) {
            SVSplitView* recorded = &splitView;
            // The step reads these values through untyped pointers, so each local needs the exact
            // type that is cast back to: short for the type, int for the mode and the index.
            // Replacing the outline in mode 0 at index 1 records 2, 0 and 1.
            int recordedMode = oldMode;
            int recordedIndex = index;
            short recordedType = oldType;
            script->NotifyUndoStep(SVChangePanelUndoObject::kRecordingCode, nullptr);
            script->NotifyUndoStep(SVChangePanelUndoObject::kSplitViewCode, recorded);
            script->NotifyUndoStep(SVChangePanelUndoObject::kPanelTypeCode, &recordedType);
            script->NotifyUndoStep(SVChangePanelUndoObject::kPanelValueCode, &recordedMode);
            script->NotifyUndoStep(SVChangePanelUndoObject::kSideCode, &recordedIndex);
        }
    }
    splitView.SetPanelType(index, panelType, displayMode);
    FollowNewPanel(sessionDocument, panelType);
    SVNotificationCenter::GetInstance().PostNotification(SVSplitView::kSplitViewChanged, &splitView);
    // Ends the recording after the switch and the notification, so both happen while it is open.
    // Without a recording this does nothing.
    undo.reset();
    return true;
}
