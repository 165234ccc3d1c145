/*
 * Turns each step added, undone or redone into one notification with the script text as sender;
 * the undo manager passed in is not used.
 */
#include "model/scripttext/undo/SVSPTextUndoMgrDelegate.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/scripttext/SVSPText.h"

void SVSPTextUndoMgrDelegate::DidAddUndoObject(SVUndoMgr&)
{
    PostDocModified();
}

void SVSPTextUndoMgrDelegate::DidUndo(SVUndoMgr&)
{
    PostDocModified();
}

void SVSPTextUndoMgrDelegate::DidRedo(SVUndoMgr&)
{
    PostDocModified();
}

void SVSPTextUndoMgrDelegate::PostDocModified() const
{
    SVNotificationCenter::GetInstance().PostNotification(kDocModified, &mText);
}
