/*
 * Turns a single application preference over and tells the windows, which hold no state here.
 * Execute reads the preference once, asks the Arcway board for consent if the script has one,
 * stores the opposite value and then posts the notice. Update reads the same preference for the
 * title and the check mark.
 */
#include "model/windows/SVShowHideArcwayCommand.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "model/boards/SVBoardKind.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/script/SVScript.h"

namespace {

bool IsArcwayShown()
{
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    return prefs && prefs->GetShowArcway();
}

SVDisplayMgr* Displays()
{
    return SVDisplayMgr::GetInstance().get();
}

} // namespace

bool SVShowHideArcwayCommand::Update(SVCommandUIObject& uiObject)
{
    SVDisplayMgr* displays = Displays();
    uiObject.SetEnabled(displays && displays->GetFrontScript() && displays->GetFrontSplitView());
    const bool shown = IsArcwayShown();
    uiObject.SetTitle(shown ? "Hide Outline &Editor" : "Show Outline &Editor");
    uiObject.SetState(shown ? 1 : 0);
    return true;
}

bool SVShowHideArcwayCommand::Execute()
{
    // This one reading decides both the value the token carries and the value stored below, so the
    // two agree.
    const bool shown = IsArcwayShown();
    ReleaseFromModes(-1);
    SVDisplayMgr* displays = Displays();
    if (!displays || !displays->GetFrontScript())
        return false;
    // With an Arcway the change passes its "ShowHideArcway" token (a collaboration session asks
    // for permission); a script without one has no board to ask.
    SVScript* script = displays->GetFrontScript();
    const std::shared_ptr<SVDisplayBoard> arcway =
        script ? script->GetBoard(static_cast<std::uint8_t>(SVBoardKind::Arcway), 0) : nullptr;
    if (arcway) {
        // With the strip shown, shown is true and the token carries false. The local is declared
        // before the token and so outlives it.
        const bool visible = !shown;
        SVSubscriberDelegateToken<SVDisplayBoard, const bool&> token(arcway.get(), "ShowHideArcway", true, visible);
        // A refusal leaves the preference alone and posts nothing, yet the command counts as
        // handled.
        if (!token.TryAcquire())
            return true;
    }
    if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
        prefs->SetShowArcway(!shown);
    // The windows hear of it even while an outer scope holds notices back.
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const SVNotificationScope scope(centre, false);
    // The preference is stored before this, so a window that reads it on the notice finds the new
    // value.
    centre.PostNotification(kHidingOrShowingOutlineView);
    return true;
}
