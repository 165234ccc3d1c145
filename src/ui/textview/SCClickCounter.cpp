/*
 * Counts a run of clicks by comparing each press with the one before it, not with the first of the
 * run.
 */
#include "ui/textview/SCClickCounter.h"

#include <QGuiApplication>
#include <QStyleHints>

int SCClickCounter::Press(int button, const QPoint& point, std::uint64_t ticks)
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    const std::uint64_t interval = hints ? static_cast<std::uint64_t>(hints->mouseDoubleClickInterval()) : 400;
    const int distance = hints ? hints->mouseDoubleClickDistance() : 5;
    // A tick earlier than the stored one starts again at 1, before the unsigned difference could
    // wrap.
    const bool again = mCount > 0 && button == mButton && ticks >= mTicks && ticks - mTicks <= interval &&
                       (point - mPoint).manhattanLength() <= distance;
    mCount = again ? mCount + 1 : 1;
    mButton = button;
    mPoint = point;
    mTicks = ticks;
    return mCount;
}
