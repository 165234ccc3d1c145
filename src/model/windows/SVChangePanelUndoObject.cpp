/*
 * Remembers what a panel showed before a change and puts it back on undo. The values arrive
 * through Notify, one code at a time. Perform later checks the front script and split view,
 * acquires the token, stores the present state in a new step through the same Notify, and switches
 * the panel. The new step has the same class and holds the state just replaced, so undo and redo
 * run through the same code.
 */
#include "model/windows/SVChangePanelUndoObject.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"

void SVChangePanelUndoObject::Install(SVScript& script)
{
    if (script.HasUndoMaker(kActionID))
        return;
    script.SetUndoMaker(kActionID, [](SVScript& owner, int kind) -> std::unique_ptr<SVUndoObject> {
        return std::make_unique<SVChangePanelUndoObject>(kind, owner);
    });
}

// The code decides what data points to: the split view itself for 1047, a short for 1048, an int
// for 1049 and 1050. Numbers are copied, so the caller's locals need not outlive the call. A null
// keeps the old number, but clears the split view; other codes are ignored.
void SVChangePanelUndoObject::Notify(int code, void* data)
{
    switch (code) {
    case kRecordingCode:
        mEmpty = false;
        break;
    case kSplitViewCode:
        mSplitView = static_cast<SVSplitView*>(data);
        break;
    case kPanelTypeCode:
        if (data)
            mPanelType = *static_cast<const short*>(data);
        break;
    case kPanelValueCode:
        if (data)
            mPanelValue = *static_cast<const int*>(data);
        break;
    case kSideCode:
        if (data)
            mSide = *static_cast<const int*>(data);
        break;
    default:
        break;
    }
}

std::unique_ptr<SVUndoObject> SVChangePanelUndoObject::Perform()
{
    SVDisplayMgr* displays = SVDisplayMgr::GetInstance().get();
    if (!displays || displays->GetFrontScript() != &GetScript() || !GetScript().GetText())
        return nullptr;
    // The window may have been split or unsplit since: the front split view is the one to change.
    SVSplitView* splitView = displays->GetFrontSplitView();
    if (!splitView)
        return nullptr;
    mSplitView = splitView;
    int side = mSide;
    // A side other than 1 means the second panel. If that panel is gone, side becomes 1 along with
    // the panel, so that the inverse step names the panel really changed.
    SVView* panel = side == 1 ? splitView->GetFirstPanel() : splitView->GetSecondPanel();
    if (!panel) {
        panel = splitView->GetFirstPanel();
        side = 1;
    }
    if (!panel)
        return nullptr;

    sv::sptext::PanelTypeToken token(GetScript().GetText(), "ChangePanelType", true, mPanelType, mPanelValue);
    if (!token.TryAcquire())
        return nullptr;

    // The present state must be captured before SetPanelType replaces it. If this step holds
    // script (1) in mode 2 and the panel shows the outline (2) in mode 0, the inverse gets 2 and 0
    // while the panel returns to 1 and 2.
    auto inverse = std::make_unique<SVChangePanelUndoObject>(GetActionID(), GetScript());
    short presentType = static_cast<short>(panel->GetPanelType());
    int presentValue = panel->GetPaneViewMode();
    inverse->Notify(kRecordingCode, nullptr);
    inverse->Notify(kSplitViewCode, splitView);
    inverse->Notify(kPanelTypeCode, &presentType);
    inverse->Notify(kPanelValueCode, &presentValue);
    inverse->Notify(kSideCode, &side);

    splitView->SetActivePanel(panel);
    splitView->SetPanelType(side, mPanelType, mPanelValue);
    SVNotificationCenter::GetInstance().PostNotification(SVSplitView::kSplitViewChanged, splitView);
    return inverse;
}
