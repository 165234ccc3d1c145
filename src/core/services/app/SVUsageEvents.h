#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <map>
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

// The counter of feature uses (how often a writer used a feature, with attributes such as
// "category"). The usage-analytics layer installs it with GetInstance(counter) while the writer's
// settings allow telemetry; until then no counter exists and uses go uncounted.
class SVFeatureUseCounter : public SVAbstractSingleton<SVFeatureUseCounter> {
public:
    virtual void Count(const std::string& feature, const std::map<std::string, std::string>& attributes) = 0;
};

// Counts one use of a feature ("Revisions Dialog", ...) with its attributes on the installed
// feature-use counter; no effect while none is installed.
void CountFeatureUse(const std::string& feature, const std::map<std::string, std::string>& attributes = {});
