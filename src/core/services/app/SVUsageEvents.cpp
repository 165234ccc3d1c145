#include "core/services/app/SVUsageEvents.h"

void TrackUsageEvent(const std::string& event, const std::string& label, const std::string& value)
{
    if (SVUsageEventCounter* counter = SVUsageEventCounter::GetExisting())
        counter->Record(event, label, value);
}
