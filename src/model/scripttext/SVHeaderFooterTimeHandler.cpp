#include "model/scripttext/SVHeaderFooterTimeHandler.h"

#include "model/scripttext/SVSPText.h"

void SVHeaderFooterTimeHandler::Start()
{
    if (mRunning)
        return;
    mRunning = true;
    mStart = SVMonotonicClock::GetNow();
    SVTimeHandler::SetTime(this, TicksAtOrAfter(mStart + kDelay));
}

void SVHeaderFooterTimeHandler::DoTimeTask()
{
    // The flag is cleared whether or not the text was active, so that the next change starts the
    // handler again.
    mRunning = false;
    if (mText.IsActive())
        mText.RefreshPendingHeaderFooterTimes();
}

std::uint64_t SVHeaderFooterTimeHandler::TicksAtOrAfter(SVMonotonicClock::TimePoint when)
{
    const auto ticks = std::chrono::ceil<std::chrono::milliseconds>(when.time_since_epoch()).count();
    return ticks > 0 ? static_cast<std::uint64_t>(ticks) : 0;
}
