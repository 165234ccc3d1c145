/*
 * Takes one owner out of distraction-free mode, then brings the status bar button in line,
 * reporting whether there was anything to leave.
 */
#include "ui/windows/SCExitFocusModeCommand.h"

#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "ui/windows/SCDocumentWindowController.h"
#include "ui/windows/SCFocusModeButton.h"

bool SCExitFocusModeCommand::Execute() {
    const auto& modes = SVDisplayModeMgr::GetInstance();
    if (!modes || !mOwner || !modes->IsModeActive(mOwner, SVDisplayMode::kDistractionFree))
        return false;
    modes->RemoveDisplayMode(mOwner, SVDisplayMode::kDistractionFree);
    // Asked again after the removal and not for this owner alone, so the button can stay checked.
    if (mController)
        if (SCFocusModeButton* button = mController->GetDistractionFreeButton())
            button->Update(modes->IsModeActiveAnywhere(SVDisplayMode::kDistractionFree, false));
    return true;
}
