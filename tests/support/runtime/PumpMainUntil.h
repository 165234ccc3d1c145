#pragma once

#include <chrono>
#include <functional>

class ManualMainThreadQueue;

// Runs the manual queue's tasks on the calling (main) thread until the predicate holds, at most
// the time limit (generous: a loaded machine under the sanitizers is slow, and only a failure waits
// it out); answers whether it held. Between rounds with nothing to run it yields briefly,
// so tasks that other threads post are picked up.
bool PumpMainUntil(ManualMainThreadQueue& queue, const std::function<bool()>& predicate,
                   std::chrono::milliseconds limit = std::chrono::seconds(30));
