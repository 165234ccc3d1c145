/*
 * Alternates between draining the queue and testing the predicate, against a steady-clock
 * deadline.
 */
#include "support/runtime/PumpMainUntil.h"

#include "support/runtime/ManualMainThreadQueue.h"

#include <thread>

bool PumpMainUntil(ManualMainThreadQueue& queue, const std::function<bool()>& predicate,
                   std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const std::size_t ran = queue.RunPending();
        // Tested before the deadline, so even a zero limit gets one round and one check.
        if (predicate())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        if (ran == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
