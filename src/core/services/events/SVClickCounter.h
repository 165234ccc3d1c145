#pragma once

#include <cstdint>

// Counts the clicks of a multi-click from the presses of a mouse button, stamped in ticks of the
// monotonic clock (SVEvent::GetTicks): a press continues the sequence when it comes from the same
// button no later than the double-click interval after the previous press.
class SVClickCounter {
public:
    // The press's click count: 1 for a press that starts a sequence, one more than the previous
    // count for a press that continues it.
    std::int32_t Press(std::int32_t button, std::uint64_t ticks);
    // As Press, with the given interval in ticks in place of the platform's.
    std::int32_t Press(std::int32_t button, std::uint64_t ticks, std::uint64_t intervalTicks);
    // The next press starts a new sequence.
    void Reset() { mCount = 0; }

    std::int32_t GetCount() const { return mCount; }

private:
    std::int32_t mCount = 0;
    std::int32_t mButton = 0;
    std::uint64_t mLastTicks = 0;
};
