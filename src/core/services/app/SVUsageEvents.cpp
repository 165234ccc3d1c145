/*
 * Forwards each report to the counter installed at the moment of the call; a report made while
 * there is none is dropped, not kept for later.
 */
#include "core/services/app/SVUsageEvents.h"

void TrackUsageEvent(const std::string& event, const std::string& label, const std::string& value)
{
    if (SVUsageEventCounter* counter = SVUsageEventCounter::GetExisting())
        counter->Record(event, label, value);
}

void CountFeatureUse(const std::string& feature, const std::map<std::string, std::string>& attributes)
{
    if (SVFeatureUseCounter* counter = SVFeatureUseCounter::GetExisting())
        counter->Count(feature, attributes);
}
