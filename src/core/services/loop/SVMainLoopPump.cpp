/*
 * Keeps the caller's event loop turning while another thread works, or polls once a millisecond
 * when there is no pump. Both public functions go through RunWhile and differ only in allowIdle.
 */
#include "core/services/loop/SVMainLoopPump.h"

#include "core/kernel/SVException.h"

#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace {

void RunWhile(std::function<void(std::atomic<bool>&)> work, bool allowIdle) {
    std::atomic<bool> finished{false};
    // Capturing the flag by reference holds because the future, declared after it, is destroyed
    // first and waits for the thread, even if the pump throws.
    std::future<void> future =
        std::async(std::launch::async, [&finished, work = std::move(work)] { work(finished); });
    // A work that ends without setting the flag (it threw, or forgot) must not keep the loop
    // turning for ever.
    const auto done = [&] {
        return finished.load() || future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    if (SVMainLoopPump* pump = SVMainLoopPump::GetInstance().get()) {
        pump->RunUntil(done, allowIdle);
    } else {
        while (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    try {
        // The work may set the flag before it returns, so this still waits for its end.
        future.get();
    } catch (...) {
        ReportCurrentException("Work of a main-loop wait");
    }
}

} // namespace

void sv::async::RunMainLoopWhile(std::function<void(std::atomic<bool>&)> work) { RunWhile(std::move(work), false); }

void sv::async::RunMainLoopWhileAllowingIdle(std::function<void(std::atomic<bool>&)> work) {
    RunWhile(std::move(work), true);
}
