/*
 * Records which thread is the main one and brings tasks to it through the installed queue.
 * RunOnMainThread blocks on a promise that the queued step fulfils, while RunOnMainThreadAsync
 * posts and leaves. SetMainThread has to come before the blocking form, which asserts it.
 */
#include "core/services/loop/SVMainThread.h"

#include "core/kernel/SVException.h"

#include <atomic>
#include <exception>
#include <future>
#include <iostream>
#include <memory>
#include <thread>
#include <utility>

namespace {

std::atomic<std::thread::id>& MainThreadRecord() {
    static std::atomic<std::thread::id> record{std::thread::id()};
    return record;
}

SVMainThreadQueue& RequireQueue() {
    SVMainThreadQueue* queue = SVMainThreadQueue::GetInstance().get();
    if (!queue)
        throw SVException("No main-thread queue is installed", 0);
    return *queue;
}

void WriteTaskException() {
    try {
        throw;
    } catch (const std::exception& e) {
        std::cerr << "Main-thread task exception: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Main-thread task unknown exception" << std::endl;
    }
}

} // namespace

void sv::SetMainThread() {
    std::thread::id unset;
    // The exchange succeeds only while the record still holds the default id, so later calls
    // change nothing.
    MainThreadRecord().compare_exchange_strong(unset, std::this_thread::get_id());
}

bool sv::HasMainThread() { return MainThreadRecord().load() != std::thread::id(); }

bool sv::IsMainThread() {
    const std::thread::id main = MainThreadRecord().load();
    return main != std::thread::id() && main == std::this_thread::get_id();
}

void RunOnMainThread(const std::function<void()>& task) {
    if (!task)
        throw std::bad_function_call();
    SV_ASSERT(sv::HasMainThread());
    // Posting and waiting here would deadlock, since the main thread would block on a task that
    // only it can run.
    if (sv::IsMainThread()) {
        task();
        return;
    }
    struct Call {
        std::function<void()> task;
        std::promise<void> done;
    };
    // A std::function needs a copyable callable and a promise cannot be copied, so the lambda
    // shares the call by pointer.
    auto call = std::make_shared<Call>();
    call->task = task;
    std::future<void> done = call->done.get_future();
    RequireQueue().Post([call] {
        try {
            call->task();
            // Destroys this copy of the task before the caller wakes, so its captures do not
            // linger in the queue after RunOnMainThread has returned.
            call->task = nullptr;
            call->done.set_value();
        } catch (...) {
            call->task = nullptr;
            call->done.set_exception(std::current_exception());
        }
    });
    call.reset(); // only the queued step holds the call now: dropping it unrun breaks the promise
    try {
        done.get();
    } catch (const std::future_error& e) {
        // A std::future_error with another code came from the task itself and passes on unchanged.
        if (e.code() != std::future_errc::broken_promise)
            throw;
        throw SVException("The main-thread queue dropped the task before running it", 0);
    }
}

void RunOnMainThreadAsync(const std::function<void()>& task) {
    if (!task)
        throw std::bad_function_call();
    RequireQueue().Post([task] {
        try {
            task();
        } catch (...) {
            WriteTaskException();
        }
    });
}
