/*
 * Connects the sprint-timer command to the sprint manager: running it asks for the dialog, and
 * updating it reads the manager's controller. The command stores no sprint state, so each update
 * shows what the controller answers at that moment.
 */
#include "model/productivity/sprints/SVSprintTimerCommand.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/productivity/sprints/SVSprintController.h"
#include "model/productivity/sprints/SVSprintMgr.h"

bool SVSprintTimerCommand::Execute() {
    TrackUsageEvent("SprintTimer", SVSprintController::kUsageCategory);
    SVSprintMgr::GetInstance().ShowSprintDialog();
    return true;
}

bool SVSprintTimerCommand::IsEnabled() {
    auto& display = SVDisplayMgr::GetInstance();
    return display && display->GetFrontDocument();
}

bool SVSprintTimerCommand::IsTimerActive() {
    // The local shared pointer keeps the controller alive during the call, even if the manager is
    // reset meanwhile.
    const std::shared_ptr<SVSprintController> controller = SVSprintMgr::GetInstance().GetController();
    return controller && controller->IsTimerActive();
}

bool SVSprintTimerCommand::Update(SVCommandUIObject& uiObject) {
    uiObject.SetEnabled(IsEnabled());
    uiObject.SetState(IsTimerActive() ? 1 : 0);
    return true;
}
