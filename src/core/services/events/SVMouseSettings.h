#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <chrono>
#include <cstdint>

// The platform's mouse settings that the mouse layer needs. The platform installs its
// implementation; the core's own answers the common desktop default.
class SVMouseSettings : public SVAbstractSingleton<SVMouseSettings> {
public:
    static constexpr std::chrono::milliseconds kDefaultDoubleClickInterval{500};

    // The longest time between two clicks of one multi-click (the system setting).
    virtual std::chrono::milliseconds GetDoubleClickInterval() const { return kDefaultDoubleClickInterval; }
};

namespace sv {
// The double-click interval in ticks of the monotonic clock, the unit of event stamps
// (SVEvent::GetTicks), so that click counting compares like with like.
std::uint64_t GetDoubleClickTicks();
} // namespace sv
