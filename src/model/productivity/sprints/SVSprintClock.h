#pragma once

// The clock of one writing sprint as the sprint controller sees it: a countdown from the target
// length plus one second, or a stopwatch counting up. The platform's clock ticks once a second
// and tells its listener when a countdown reaches zero or a stopwatch its ceiling.
class SVSprintClock {
public:
    // What a clock tells the controller that made it.
    class Listener {
    public:
        virtual ~Listener() = default;
        // A countdown reached zero.
        virtual void ClockDidComplete() = 0;
        // A stopwatch reached its ceiling and ended itself.
        virtual void ClockReachedCeiling() = 0;
    };

    // The stopwatch's ceiling: 59:59:59.
    static constexpr int kMaxStopwatchSeconds = 215999;

    virtual ~SVSprintClock() = default;

    virtual bool IsStopwatch() const = 0;
    // The seconds left (countdown) or counted (stopwatch); while paused, the value last read.
    virtual double NewTimeWithPauseState(bool paused) = 0;
    // A countdown's target (length + 1); a stopwatch's last reading, 0 before any.
    virtual double GetDuration() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Stops the clock: a countdown is emptied, a stopwatch keeps its reading.
    virtual void End() = 0;
    virtual void SetListener(Listener* listener) = 0;
};
