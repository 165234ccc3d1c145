#pragma once

#include <QPoint>

#include <chrono>
#include <cstdint>

// Counts the clicks of one button as the platform's style hints say: a press within the double
// click interval of the previous press of the same button and within the double click distance
// of it counts one more (2, 3, 4…); any other press starts again at 1. Times are milliseconds
// of the steady clock (SVEvent::GetCurrentTicks), so that tests can give their own.
class SCClickCounter {
public:
    // The count of a press of the button at the point at the tick.
    int Press(int button, const QPoint& point, std::uint64_t ticks);
    int GetCount() const { return mCount; }
    void Reset() { mCount = 0; }

private:
    int mButton = -1;
    QPoint mPoint;
    std::uint64_t mTicks = 0;
    int mCount = 0;
};
