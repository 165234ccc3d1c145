/*
 * Applies one fixed split mode to one split view, which it refers to without owning, so the split
 * view must outlive the command.
 */
#include "model/windows/SVSplitViewCommand.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/windows/SVSplitView.h"

SVSplitViewCommand::SVSplitViewCommand(SVSplitView& splitView, short splitMode, bool disabled)
    : mSplitView(&splitView), mSplitMode(splitMode), mDisabled(disabled)
{
}

bool SVSplitViewCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(!mDisabled);
    uiObject.SetState(mSplitView->GetSplitMode() == mSplitMode ? 1 : 0);
    return true;
}

bool SVSplitViewCommand::Execute()
{
    if (mSplitView->GetSplitMode() == mSplitMode)
        return true;
    mSplitView->SetSplitMode(mSplitMode);
    // Posted after the mode is set, so an observer that reads the split view finds the new layout.
    SVNotificationCenter::GetInstance().PostNotification(SVSplitView::kSplitViewChanged, mSplitView);
    return true;
}
