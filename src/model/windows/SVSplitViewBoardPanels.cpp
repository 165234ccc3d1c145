/*
 * Lets board undo note which panel was active and focus it again, by number and not by pointer.
 * The front split view is looked up on each call, so a number applies to whichever window is in
 * front then.
 */
#include "model/windows/SVSplitViewBoardPanels.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/windows/SVSplitView.h"

#include <memory>

namespace {

SVSplitView* FrontSplitView()
{
    const std::unique_ptr<SVDisplayMgr>& manager = SVDisplayMgr::GetInstance();
    return manager ? manager->GetFrontSplitView() : nullptr;
}

} // namespace

int SVSplitViewBoardPanels::GetActivePanelNumber()
{
    SVSplitView* split = FrontSplitView();
    if (!split || !split->GetActivePanel())
        return 0;
    return split->GetActivePanel() == split->GetFirstPanel() ? 1 : 2;
}

bool SVSplitViewBoardPanels::ActivatePanel(int number)
{
    SVSplitView* split = FrontSplitView();
    if (!split)
        return false;
    SVView* panel = number == 1 ? split->GetFirstPanel() : split->GetSecondPanel();
    // Without that panel the focus stays where it was.
    if (!panel)
        return false;
    split->SetActivePanel(panel);
    return true;
}

void SVSplitViewBoardPanels::Install() { SVBoardPanels::Install(std::make_unique<SVSplitViewBoardPanels>()); }
