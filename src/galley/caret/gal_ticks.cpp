// The tick count of 1/60 s the caret blinks by, read from the core's monotonic clock unless a
// source of its own is set.

#include "core/kernel/SVMonotonicClock.h"
#include "galley/records/gal_engine.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<gal_tick_source> installed{nullptr};

uint64_t clock_ticks()
{
    using ticks = std::chrono::duration<int64_t, std::ratio<1, 60>>;
    const auto since = SVMonotonicClock::GetNow().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<ticks>(since).count());
}

} // namespace

gal_tick_source gal_set_tick_source(gal_tick_source source) { return installed.exchange(source); }

uint64_t gal_tick_count()
{
    const gal_tick_source source = installed.load();
    return source ? source() : clock_ticks();
}
