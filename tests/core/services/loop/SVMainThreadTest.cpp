#include "core/kernel/SVException.h"
#include "core/services/loop/SVMainThread.h"
#include "support/runtime/ManualMainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Runs the queue on this (main) thread until the flag is set.
void RunUntil(ManualMainThreadQueue& queue, const std::atomic<bool>& done) {
    while (!done.load()) {
        queue.RunPending();
        std::this_thread::yield();
    }
}

} // namespace

TEST(SVMainThread, RecordsTheFirstThreadOnly) {
    ScopedManualMainThreadQueue queue;
    EXPECT_TRUE(sv::HasMainThread());
    EXPECT_TRUE(sv::IsMainThread());
    bool workerIsMain = true;
    std::thread([&] {
        sv::SetMainThread(); // too late: the record is never written again
        workerIsMain = sv::IsMainThread();
    }).join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(sv::IsMainThread());
}

TEST(SVMainThread, AsyncIsAlwaysQueuedAndRunsInOrder) {
    ScopedManualMainThreadQueue queue;
    std::string trace;
    RunOnMainThreadAsync([&] {
        trace += "a;";
        RunOnMainThreadAsync([&] { trace += "c;"; }); // posted from a task: next round
    });
    RunOnMainThreadAsync([&] { trace += "b;"; });
    EXPECT_EQ(trace, ""); // never inside the call, even on the main thread
    EXPECT_EQ(queue->RunPending(), 2u);
    EXPECT_EQ(trace, "a;b;");
    EXPECT_EQ(queue->RunPending(), 1u);
    EXPECT_EQ(trace, "a;b;c;");
}

TEST(SVMainThread, AsyncTaskExceptionsAreWrittenToStandardError) {
    ScopedManualMainThreadQueue queue;
    RunOnMainThreadAsync([] { throw std::runtime_error("late failure"); });
    RunOnMainThreadAsync([] { throw 3; });
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(queue->RunPending());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Main-thread task exception: late failure\nMain-thread task unknown exception\n");
}

TEST(SVMainThread, SyncRunsAtOnceOnTheMainThread) {
    ScopedManualMainThreadQueue queue;
    int runs = 0;
    RunOnMainThread([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue->GetPendingCount(), 0u);
    // Also from inside a task that the queue is running.
    RunOnMainThreadAsync([&] { RunOnMainThread([&] { ++runs; }); });
    queue->RunPending();
    EXPECT_EQ(runs, 2);
    EXPECT_THROW(RunOnMainThread([] { throw std::runtime_error("x"); }), std::runtime_error);
}

TEST(SVMainThread, SyncFromAWorkerWaitsForTheMainThreadAndCarriesExceptionsBack) {
    ScopedManualMainThreadQueue queue;
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    std::string caught;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        RunOnMainThread([&] { ranOn = std::this_thread::get_id(); });
        try {
            RunOnMainThread([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        done = true;
    });
    RunUntil(*queue, done);
    worker.join();
    EXPECT_EQ(ranOn, mainId);
    EXPECT_EQ(caught, "refused");
}

TEST(SVMainThread, SyncFromAWorkerFailsWhenTheQueueDropsTheTask) {
    ScopedManualMainThreadQueue queue;
    bool ran = false;
    std::string caught;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        try {
            RunOnMainThread([&] { ran = true; });
        } catch (const SVException& e) {
            caught = e.GetMessage();
        }
        done = true;
    });
    while (!done.load()) {
        queue->Clear(); // the loop went away before running it
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_FALSE(ran);
    EXPECT_EQ(caught, "The main-thread queue dropped the task before running it");
}

TEST(SVMainThread, CallerErrorsAreReported) {
    {
        ScopedManualMainThreadQueue queue;
        EXPECT_THROW(RunOnMainThread(std::function<void()>()), std::bad_function_call);
        EXPECT_THROW(RunOnMainThreadAsync(std::function<void()>()), std::bad_function_call);
        EXPECT_EQ(queue->GetPendingCount(), 0u);
    }
    // No queue installed: nothing can carry the task.
    EXPECT_THROW(RunOnMainThreadAsync([] {}), SVException);
    std::string message;
    std::thread([&] {
        try {
            RunOnMainThread([] {});
        } catch (const SVException& e) {
            message = e.GetMessage();
        }
    }).join();
    EXPECT_EQ(message, "No main-thread queue is installed");
}
