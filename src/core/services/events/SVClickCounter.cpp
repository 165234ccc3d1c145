/*
 * Counts multi-clicks by comparing each press with the button and time of the one before.
 */
#include "core/services/events/SVClickCounter.h"

#include "core/services/events/SVMouseSettings.h"

#include <limits>

std::int32_t SVClickCounter::Press(std::int32_t button, std::uint64_t ticks) {
    return Press(button, ticks, sv::GetDoubleClickTicks());
}

std::int32_t SVClickCounter::Press(std::int32_t button, std::uint64_t ticks, std::uint64_t intervalTicks) {
    // Stamps that go backwards (events delivered out of order) never continue a sequence.
    const bool continues =
        mCount > 0 && button == mButton && ticks >= mLastTicks && ticks - mLastTicks <= intervalTicks;
    // At the largest count a continuing press keeps the value instead of overflowing.
    if (continues && mCount < std::numeric_limits<std::int32_t>::max())
        ++mCount;
    else if (!continues)
        mCount = 1;
    // Measured from the latest press: with an interval of 500, presses at 1000, 1400 and 1800
    // count 1, 2, 3.
    mButton = button;
    mLastTicks = ticks;
    return mCount;
}
