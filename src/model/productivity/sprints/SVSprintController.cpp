/*
 * Holds the parts of a sprint's course that need no clock: reporting usage events and reacting to
 * the two notifications that complete or end a sprint. The constructor registers nothing, so
 * RegisterSprintNotifications has to run before the centre can reach Notify. Notify goes through
 * the virtual TimerCompleted and EndTimer, so a subclass's own steps take part.
 */
#include "model/productivity/sprints/SVSprintController.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"

SVSprintController::~SVSprintController() { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }

void SVSprintController::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kSprintProgress) {
        // The cast gives null for an absent message or one of another type, and such a
        // notification is ignored.
        const auto* progress = dynamic_cast<const SVSprintProgressMessage*>(notification.GetMessage());
        if (progress && progress->IsCompleted())
            TimerCompleted();
    } else if (name == kAppSessionWillEnd) {
        EndTimer();
    }
}

void SVSprintController::StartTimer(int seconds) {
    TrackUsageEvent(seconds == 1500 ? "StartSprint" : "EditSprint", kUsageCategory);
}

void SVSprintController::TimerCompleted() {
    TrackUsageEvent("CompleteSprint", kUsageCategory);
    if (ShouldNotifyUser())
        NotifyUserOfCompletion();
    // Shown whether or not the writer was notified.
    ShowDialog();
}

void SVSprintController::RegisterSprintNotifications() {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.AddObserver(this, kSprintProgress);
    center.AddObserver(this, kAppSessionWillEnd);
}
