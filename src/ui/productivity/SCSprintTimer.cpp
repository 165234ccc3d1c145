/*
 * Runs one sprint clock on a one-second Qt timer and broadcasts its readings through a
 * process-wide signal object. Each reading is worked out from a base value and the time since
 * mStartDate rather than by counting ticks, so a late tick does not make the clock drift. Pausing
 * moves the last reading into the base, and resuming starts a new span from it. The listener hears
 * of a finished countdown or a stopwatch at its ceiling before the completed signal goes out.
 */
#include "ui/productivity/SCSprintTimer.h"

#include <chrono>
#include <cmath>

SCSprintTimerSignals& SCSprintTimerSignals::Get() {
    static SCSprintTimerSignals signals;
    return signals;
}

SCSprintTimer::SCSprintTimer(TimerType type, std::optional<double> target, double base)
    : mTargetDuration(target), mCurDuration(base), mStartDate(SVMonotonicClock::GetNow()), mType(type) {
    mTimer.setTimerType(Qt::PreciseTimer);
    mTimer.setInterval(1000);
    connect(&mTimer, &QTimer::timeout, this, &SCSprintTimer::Update);
}

std::unique_ptr<SCSprintTimer> SCSprintTimer::StartTimerWithDuration(int duration, int unit) {
    if (unit == 0)
        duration /= 60;
    // The extra second makes the first reading start with the full length: 1500 gives a base of
    // 1501, and the reading taken at once is just under 1501, so its whole part is 1500.
    const double start = duration + 1.0;
    std::unique_ptr<SCSprintTimer> timer(new SCSprintTimer(kCountdown, start, start));
    timer->StartTicking();
    return timer;
}

std::unique_ptr<SCSprintTimer> SCSprintTimer::StartStopwatch() {
    std::unique_ptr<SCSprintTimer> timer(new SCSprintTimer(kStopwatch, std::nullopt, 0.0));
    timer->StartTicking();
    return timer;
}

void SCSprintTimer::StartTicking() {
    mTimer.stop();
    mTimer.start();
    // This first reading happens inside the factory methods, before a caller can set a listener,
    // so mListener may be null in Update.
    Update();
}

double SCSprintTimer::NewTimeWithPauseState(bool paused) {
    if (paused && mLastAccessedTimeLeft)
        return *mLastAccessedTimeLeft;
    const double elapsed = std::chrono::duration<double>(SVMonotonicClock::GetNow() - mStartDate).count();
    const double value = mType == kCountdown ? mCurDuration - elapsed : mCurDuration + elapsed;
    mLastAccessedTimeLeft = value;
    return value;
}

void SCSprintTimer::Update() {
    const double time = NewTimeWithPauseState(false);
    Q_EMIT SCSprintTimerSignals::Get().timeUpdated(time, mType);
    if (mType == kCountdown) {
        if (time <= 0.0)
            CompleteCountdown();
    } else if (std::floor(time) >= kMaxStopwatchSeconds) {
        // The controller records the end first, so the finished dialog shows its length.
        if (mListener)
            mListener->ClockReachedCeiling();
        End();
    }
}

void SCSprintTimer::Pause() {
    // Time since the last reading is dropped: with a reading of 90.0 and a pause 0.6 seconds
    // later, the clock resumes from 90.0.
    if (mLastAccessedTimeLeft)
        mCurDuration = *mLastAccessedTimeLeft;
    mTimer.stop();
}

void SCSprintTimer::Resume() {
    // Without a new start date the paused span would count as elapsed. This relies on Pause having
    // stored the reading in mCurDuration first.
    mStartDate = SVMonotonicClock::GetNow();
    StartTicking();
}

void SCSprintTimer::End() {
    mTimer.stop();
    if (mType == kCountdown) {
        mCurDuration = 0.0;
        Q_EMIT SCSprintTimerSignals::Get().reset();
    } else {
        Q_EMIT SCSprintTimerSignals::Get().completed(GetDuration());
    }
}

void SCSprintTimer::CompleteCountdown() {
    if (mListener)
        mListener->ClockDidComplete();
    mCurDuration = 0.0;
    mTimer.stop();
    Q_EMIT SCSprintTimerSignals::Get().completed(GetDuration());
}

double SCSprintTimer::GetDuration() const {
    if (mType == kCountdown && mTargetDuration)
        return *mTargetDuration;
    // A stopwatch's length is its last reading, not a fresh one, and 0 if none was taken.
    return mLastAccessedTimeLeft.value_or(0.0);
}
