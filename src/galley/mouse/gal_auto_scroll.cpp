// The pace of auto-scrolling while the mouse drags outside the visible area.

#include "core/kernel/SVMonotonicClock.h"
#include "galley/mouse/gal_mouse_internal.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr int64_t slow_steps = 8;
constexpr int64_t fast_steps = 24;
constexpr auto slow_interval = 50000us;
constexpr auto fast_interval = 16666us;

struct scroll_pace {
    int64_t steps = 0;
    SVMonotonicClock::TimePoint last{};
};

scroll_pace& pace()
{
    static scroll_pace value;
    return value;
}

} // namespace

namespace gal_mouse_internal {

void restart_auto_scroll()
{
    // Counting from the restart makes the first step wait more than 50 ms as well.
    pace().steps = 0;
    pace().last = SVMonotonicClock::GetNow();
}

bool auto_scroll_step_due()
{
    scroll_pace& current = pace();
    const SVMonotonicClock::TimePoint now = SVMonotonicClock::GetNow();
    // A refused call changes neither the count nor the time, so frequent early calls cannot push
    // the next step back. Once 24 steps are counted the clock is no longer compared, and the rate
    // of calls sets the pace.
    if (current.steps < fast_steps) {
        const auto interval = current.steps < slow_steps ? slow_interval : fast_interval;
        if (now - current.last <= interval)
            return false;
    }
    ++current.steps;
    current.last = now;
    return true;
}

} // namespace gal_mouse_internal
