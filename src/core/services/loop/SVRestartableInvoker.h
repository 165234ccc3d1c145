#pragma once

// What an invoker of the periodic-action factory may offer besides running its action: starting
// its timer again and stopping it. The platform's invokers and the test factory's offer it; a
// caller asks for it with dynamic_cast and makes a new invoker when it is missing.
class SVRestartableInvoker {
public:
    virtual ~SVRestartableInvoker() = default;
    // Starts the timer again from now: the next call comes one interval later, also for a
    // one-shot that has fired or been stopped. Safe inside the action's own call.
    virtual void Restart() = 0;
    // Stops the calls until Restart; safe inside the action's own call.
    virtual void Stop() = 0;
};
