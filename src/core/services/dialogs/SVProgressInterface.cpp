/*
 * Turns progress messages from the notification centre into calls on a display's virtual methods.
 * A display is registered while it lives, so senders can drive it without knowing it. Direct
 * callers use StartWithCaption and reach the same Start and SetCaption.
 */
#include "core/services/dialogs/SVProgressInterface.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVProgressMessages.h"

using namespace SVProgressMessages;

SVProgressInterface::SVProgressInterface() {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, kStartProgress);
    centre.AddObserver(this, kIncrementProgress);
    centre.AddObserver(this, kStopProgress);
}

SVProgressInterface::~SVProgressInterface() {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Each name registered in the constructor is removed here; a name added there needs its line
    // here too, or the centre would go on notifying a destroyed display.
    centre.RemoveObserver(this, kStartProgress);
    centre.RemoveObserver(this, kIncrementProgress);
    centre.RemoveObserver(this, kStopProgress);
}

void SVProgressInterface::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kStartProgress) {
        if (const auto* start = dynamic_cast<const SVStartProgressMessage*>(notification.GetMessage())) {
            // Start comes before the caption, as in StartWithCaption, so a display that sets
            // itself up in Start is ready when the caption arrives.
            Start(start->GetRange(), start->IsIndeterminate());
            SetCaption(start->GetCaption());
        }
    } else if (name == kIncrementProgress) {
        if (const auto* increment = dynamic_cast<const SVIncrementProgressMessage*>(notification.GetMessage())) {
            Increment(increment->GetAmount());
            // An empty text means that the step brings no new caption, and the one shown stays.
            if (!increment->GetText().empty())
                SetCaption(increment->GetText());
        }
    } else if (name == kStopProgress) {
        Stop();
    }
}

void SVProgressInterface::StartWithCaption(const std::string& caption, const SVGenericRange<std::uint32_t>& range) {
    Start(range, false);
    SetCaption(caption);
}

void SVProgressInterface::Stop() { SetValue(100); }
