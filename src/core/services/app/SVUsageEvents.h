#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// The counter that receives usage events. The usage-analytics layer installs it with
// GetInstance(counter); until then no counter exists and events go nowhere.
class SVUsageEventCounter : public SVAbstractSingleton<SVUsageEventCounter> {
public:
    // One usage event: its name ("Undo", "ShowAlts", ...), a label and a value.
    virtual void Record(const std::string& event, const std::string& label, const std::string& value) = 0;
};

// The hook through which features report one usage event: the event's name, a label and a value.
// It reaches the installed counter, and has no effect while none is installed.
void TrackUsageEvent(const std::string& event, const std::string& label = {}, const std::string& value = {});
