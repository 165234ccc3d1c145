#pragma once

#include "core/services/notify/SVObserver.h"

class SCAppDelegate;

// Turns the core's notifications into calls of the application delegate: "Active Document
// Changed" updates its active document; "Active Panel Changed" lists the active proxy's
// elements again and announces that its active text panel changed. Registered for both from any
// sender while it lives.
class SCNSAppObserver : public SVObserver {
public:
    explicit SCNSAppObserver(SCAppDelegate& delegate);
    ~SCNSAppObserver() override;
    SCNSAppObserver(const SCNSAppObserver&) = delete;
    SCNSAppObserver& operator=(const SCNSAppObserver&) = delete;

    void Notify(const SVNotification& notification) override;

private:
    SCAppDelegate& mDelegate;
};
