/*
 * Keeps one sprint controller between requests and passes dialog and share requests on to it. The
 * controller is created on demand, and until one exists a share request does no more than report
 * its usage event.
 */
#include "model/productivity/sprints/SVSprintMgr.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/productivity/sprints/SVSprintController.h"
#include "model/productivity/sprints/SVSprintDialogFactory.h"

SVSprintMgr& SVSprintMgr::GetInstance() {
    static SVSprintMgr manager;
    return manager;
}

void SVSprintMgr::ShowSprintDialog() {
    if (mController) {
        mController->ShowDialog();
        return;
    }
    // If the factory returns nothing, mController stays empty and the next request asks again.
    if (const auto& factory = SVSprintDialogFactory::GetInstance())
        mController = factory->CreateSprintController();
}

void SVSprintMgr::ShareSprint(int service) {
    if (service == 0)
        TrackUsageEvent("TweetSprint", SVSprintController::kUsageCategory);
    if (mController)
        mController->GetShareRequest(service).Send();
}

void SVSprintMgr::Reset() { mController.reset(); }
