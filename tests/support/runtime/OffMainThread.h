#pragma once

#include <future>
#include <utility>

// Runs the call on a thread of its own and returns its result, or rethrows what it threw:
// requests refuse to block the main thread.
template <class Call>
auto OffMainThread(Call&& call) {
    return std::async(std::launch::async, std::forward<Call>(call)).get();
}
