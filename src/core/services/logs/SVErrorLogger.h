#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/notify/SVObserver.h"

// The observer that writes every "Log Error" notification to the product log (SVProductLog).
// The launch step makes it (GetInstance) before any document is opened; errors reported while
// it does not exist are lost. It registers itself with the notification centre, so it is made
// and destroyed on the main thread.
class SVErrorLogger : public SVAbstractSingleton<SVErrorLogger>, public SVObserver {
public:
    SVErrorLogger();
    ~SVErrorLogger() override;
    SVErrorLogger(const SVErrorLogger&) = delete;
    SVErrorLogger& operator=(const SVErrorLogger&) = delete;

    // Appends the line of a "Log Error" message; every other message is ignored.
    void Notify(const SVNotification& notification) override;

    // Whether a logger exists now; safe from any thread.
    static bool IsActive();
};
