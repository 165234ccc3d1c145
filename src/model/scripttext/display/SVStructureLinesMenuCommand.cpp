/*
 * Flips whether a script text draws its structure lines and names the opposite of the current
 * state in the menu.
 */
#include "model/scripttext/display/SVStructureLinesMenuCommand.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/undo/SVSPTextUndoMgrDelegate.h"

bool SVStructureLinesMenuCommand::Execute()
{
    mText.SetShowStructureLines(!mText.GetShowStructureLines());
    // Redrawing comes after the flip, so that it works from the new state.
    mText.InvalidateDisplay();
    SVNotificationCenter::GetInstance().PostNotification(SVSPTextUndoMgrDelegate::kDocModified, &mText);
    return true;
}

bool SVStructureLinesMenuCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetTitle(mText.GetShowStructureLines() ? kHideTitle : kShowTitle);
    uiObject.SetEnabled(true);
    return true;
}
