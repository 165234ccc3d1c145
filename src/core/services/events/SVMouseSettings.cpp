#include "core/services/events/SVMouseSettings.h"

std::uint64_t sv::GetDoubleClickTicks() {
    const SVMouseSettings::Holder& settings = SVMouseSettings::GetInstance();
    const std::chrono::milliseconds interval =
        settings ? settings->GetDoubleClickInterval() : SVMouseSettings::kDefaultDoubleClickInterval;
    return interval.count() > 0 ? static_cast<std::uint64_t>(interval.count()) : 0;
}
