/*
 * Enables the exchange of a split view's two panels and carries it out, posting the change only
 * after the swap, so that observers find the panels already exchanged.
 */
#include "model/windows/SVSwapPanelsCommand.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/windows/SVSplitView.h"

SVSwapPanelsCommand::SVSwapPanelsCommand(SVSplitView& splitView, bool disabled)
    : mSplitView(&splitView), mDisabled(disabled)
{
}

bool SVSwapPanelsCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(mSplitView->IsSplit() && !mDisabled);
    return true;
}

bool SVSwapPanelsCommand::Execute()
{
    mSplitView->SwapPanels();
    SVNotificationCenter::GetInstance().PostNotification(SVSplitView::kSplitViewChanged, mSplitView);
    return true;
}
