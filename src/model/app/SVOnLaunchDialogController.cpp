/*
 * Ties the launch dialog to the notification centre and to the web links. Construction makes the
 * object current and subscribes it; from then on either notification leads through Notify to
 * Close, until the destructor unsubscribes it.
 */
#include "model/app/SVOnLaunchDialogController.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/app/SVWebLinks.h"

#include <string>

namespace {

// Not owned: the constructor sets it and the destructor clears it, so callers must not delete
// through it.
SVOnLaunchDialogController* gCurrent = nullptr;

} // namespace

SVOnLaunchDialogController::SVOnLaunchDialogController() {
    gCurrent = this;
    // Called during construction, this runs the version here even when a subclass overrides it.
    RegisterNotifications();
}

SVOnLaunchDialogController::~SVOnLaunchDialogController() {
    // Comes first so that no notification reaches an object being destroyed.
    SVNotificationCenter::GetInstance().RemoveObserver(this, {});
    // An older controller going away leaves a newer one current.
    if (gCurrent == this)
        gCurrent = nullptr;
}

SVOnLaunchDialogController* SVOnLaunchDialogController::GetCurrent() {
    return gCurrent;
}

void SVOnLaunchDialogController::RegisterNotifications() {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, kDocumentOpened);
    centre.AddObserver(this, kNewDocDialogShown);
}

void SVOnLaunchDialogController::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kDocumentOpened || name == kNewDocDialogShown)
        Close();
}

void SVOnLaunchDialogController::OpenGettingStartedVideo() {
    SVWebLinks::OpenWebLinkOrLog(kGettingStartedVideo);
}

void SVOnLaunchDialogController::RecordUsageEvent(const std::string& eventName) {
    TrackUsageEvent(eventName);
}

void SVOnLaunchDialogController::StartNewScript() {
    RecordUsageEvent(kStartNewScriptEvent);
}

bool SVOnLaunchDialogController::OnVideoButton(int tag) {
    // Just the three video tags pass: 1658 goes on to its link, while 1653, the resources page, is
    // logged and answered with false because it has its own method.
    if (tag != kGettingStartedVideo && tag != kDontWriteAloneVideo && tag != kWhatsNewVideo) {
        SVLogStream::Log("No on-launch video for button " + std::to_string(tag));
        return false;
    }
    return SVWebLinks::OpenWebLinkOrLog(tag);
}

bool SVOnLaunchDialogController::OnResourcesButton() {
    return SVWebLinks::OpenWebLinkOrLog(kResourcesPage);
}
