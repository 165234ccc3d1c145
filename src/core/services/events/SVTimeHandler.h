#pragma once

#include <cstdint>

// An object that asks to be called at a given time of the monotonic clock (milliseconds, as
// SVEvent ticks), optionally again and again at a fixed interval, and optionally only once the
// writer has produced no input event for a while. The application's idle pass runs the due
// handlers (RunTimeHandlers). Main thread only; registrations and removals made while the
// handlers run take effect when the run ends.
class SVTimeHandler {
public:
    SVTimeHandler() = default;
    // A copy is a new handler without a registration.
    SVTimeHandler(const SVTimeHandler&) {}
    SVTimeHandler& operator=(const SVTimeHandler&) { return *this; }
    // Unregisters the handler.
    virtual ~SVTimeHandler();

    virtual void DoTimeTask() = 0;

    // Registers the handler for the due time, or replaces its registration. An interval of 0
    // (or less) makes the registration one-shot; with an idle delay the handler runs only when
    // at least that many milliseconds have passed since the last input event. Made while the
    // handlers run, a new registration is queued until the run ends; a handler that schedules
    // itself from its own task keeps what it set (neither removed as a one-shot nor advanced).
    static void Schedule(SVTimeHandler* handler, std::uint64_t dueTicks, int interval, int idleDelay);
    // Schedule with no interval and no idle delay.
    static void SetTime(SVTimeHandler* handler, std::uint64_t dueTicks);
    // Removes the registration: at once, or at the end of the run while the handlers run (the
    // handler is not called again meanwhile).
    static void Unregister(SVTimeHandler* handler);

    // Calls every due handler in registration order. A repeating registration then advances
    // by whole intervals to the first due time not before now; a one-shot is removed. Answers
    // whether registrations remain (true at once when called from inside a handler's task). A
    // task that throws stops the run with SVException code 5001 ("Time handler exception: "
    // and the exception's text, or "Time handler unknown exception"); its registration counts
    // as run, and the run's queued registrations and removals are still carried out.
    static bool RunTimeHandlers();
    // Every repeating registration becomes due one interval from now. Answers now.
    static std::uint64_t ResetAllTimes();
};
