#pragma once

#include <cstdint>

// An object called at every idle pass of the application. It is registered for its whole life:
// the constructor appends it to the process-wide list, the destructor removes it. Main thread
// only. Handlers made or destroyed by a handler during a pass do not disturb the pass: it walks
// the handlers registered when it began and skips those destroyed meanwhile.
class SVIdleHandler {
public:
    SVIdleHandler();
    // A copy is a new handler with its own registration.
    SVIdleHandler(const SVIdleHandler&);
    SVIdleHandler& operator=(const SVIdleHandler&) { return *this; }
    virtual ~SVIdleHandler();

    virtual void DoIdle() = 0;
    virtual bool HasIdleWork() const { return false; }

    // Calls DoIdle on every handler in registration order. A DoIdle that throws stops the pass
    // with SVException code 5002 ("Idle handler exception: " and the exception's text, or
    // "Idle handler unknown exception").
    static void RunIdleHandlers();
    // True as soon as one handler has idle work.
    static bool AnyIdleWork();
    // The monotonic clock in hundredths of a second.
    static std::uint64_t GetIdleTicks();

private:
    void Register();
};
