#pragma once

#include "core/kernel/SVMonotonicClock.h"
#include "model/productivity/sprints/SVSprintClock.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

// What every sprint clock announces, once for the process: the reading at each tick, a countdown
// that reached zero or a stopwatch that ended, and a countdown ended early. The sprint dialog
// listens here, whichever clock runs.
class SCSprintTimerSignals : public QObject {
    Q_OBJECT
public:
    static SCSprintTimerSignals& Get();

Q_SIGNALS:
    // Type 0 countdown, 1 stopwatch.
    void timeUpdated(double seconds, int type);
    void completed(double duration);
    void reset();
};

// The clock of a writing sprint: a countdown from its length plus one second, or a stopwatch up to
// 215999 seconds, read once a second on the monotonic clock (a precise Qt timer, not a periodic
// action: those skip ticks while the writer types). The first reading comes at once. A countdown
// that reaches zero tells its listener, then stops; a stopwatch at its ceiling ends itself and
// tells its listener. Main thread only.
class SCSprintTimer : public QObject, public SVSprintClock {
    Q_OBJECT
public:
    enum TimerType { kCountdown = 0, kStopwatch = 1 };

    // Unit 0 takes the duration in seconds and counts it in minutes (divided by 60); any other
    // unit takes it as it is.
    static std::unique_ptr<SCSprintTimer> StartTimerWithDuration(int duration, int unit);
    static std::unique_ptr<SCSprintTimer> StartStopwatch();

    bool IsStopwatch() const override { return mType == kStopwatch; }
    double NewTimeWithPauseState(bool paused) override;
    double GetDuration() const override;
    void Pause() override;
    void Resume() override;
    void End() override;
    void SetListener(Listener* listener) override { mListener = listener; }

    // One tick: read, announce, complete.
    void Update();
    bool IsTicking() const { return mTimer.isActive(); }

private:
    SCSprintTimer(TimerType type, std::optional<double> target, double base);
    void StartTicking();
    void CompleteCountdown();

    Listener* mListener = nullptr;
    std::optional<double> mTargetDuration;
    double mCurDuration;
    std::optional<double> mLastAccessedTimeLeft;
    SVMonotonicClock::TimePoint mStartDate;
    QTimer mTimer;
    TimerType mType;
};
