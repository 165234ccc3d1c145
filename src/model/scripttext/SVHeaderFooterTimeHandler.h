#pragma once

#include "core/kernel/SVMonotonicClock.h"
#include "core/services/events/SVTimeHandler.h"

#include <chrono>

class SVSPText;

// Refreshes the time fields of a script text's headers and footers shortly after the text or its
// layout changed: a change starts it once (again only after it fired), and when it fires while
// the text is active it redraws the pending header and footer pages. The delay is measured on the
// monotonic clock, so an idle program reaches it.
class SVHeaderFooterTimeHandler : public SVTimeHandler {
public:
    static constexpr std::chrono::microseconds kDelay{2500};

    explicit SVHeaderFooterTimeHandler(SVSPText& text) : mText(text) {}
    SVHeaderFooterTimeHandler(const SVHeaderFooterTimeHandler&) = delete;
    SVHeaderFooterTimeHandler& operator=(const SVHeaderFooterTimeHandler&) = delete;

    // Starts the handler unless it runs: due kDelay after now.
    void Start();
    bool IsRunning() const { return mRunning; }
    SVMonotonicClock::TimePoint GetStartTime() const { return mStart; }

    void DoTimeTask() override;

    // The time-handler tick (whole milliseconds of the monotonic clock) at or after the point.
    static std::uint64_t TicksAtOrAfter(SVMonotonicClock::TimePoint when);

private:
    SVSPText& mText;
    bool mRunning = false;
    SVMonotonicClock::TimePoint mStart{};
};
