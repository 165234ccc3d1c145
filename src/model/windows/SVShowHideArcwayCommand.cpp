#include "model/windows/SVShowHideArcwayCommand.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"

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
    const bool shown = IsArcwayShown();
    ReleaseFromModes(-1);
    SVDisplayMgr* displays = Displays();
    if (!displays || !displays->GetFrontScript())
        return false;
    // The strip's visibility is the writer's own setting: no collaboration session shares it,
    // so it changes whether or not the script has an Arcway board yet.
    if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
        prefs->SetShowArcway(!shown);
    // The windows hear of it even while an outer scope holds notices back.
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const SVNotificationScope scope(centre, false);
    centre.PostNotification(kHidingOrShowingOutlineView);
    return true;
}
