/*
 * Passes two activation notifications on to the application delegate: a document change makes it
 * update its active document, a panel change refreshes the elements and text-panel state of the
 * current one.
 */
#include "ui/app/SCNSAppObserver.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "platform/documents/SCDocumentProxyObject.h"
#include "ui/app/SCAppDelegate.h"

namespace {

constexpr char kDocumentActivation[] = "Active Document Changed";
constexpr char kPanelActivation[] = "Active Panel Changed";

} // namespace

SCNSAppObserver::SCNSAppObserver(SCAppDelegate& delegate) : mDelegate(delegate) {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, kDocumentActivation);
    centre.AddObserver(this, kPanelActivation);
}

SCNSAppObserver::~SCNSAppObserver() { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }

void SCNSAppObserver::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kDocumentActivation) {
        mDelegate.UpdateActiveDocument();
    } else if (name == kPanelActivation) {
        // A panel can change while no document is active; there is then nothing to refresh. The
        // delegate is asked anew each time, so no pointer to a closed document is kept here.
        if (SCDocumentProxyObject* proxy = mDelegate.GetActiveDocument()) {
            proxy->UpdateElements();
            proxy->UpdateTextPanelActive();
        }
    }
}
