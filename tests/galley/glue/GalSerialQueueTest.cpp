/*
 * Exercises gal_serial_queue and gal_run_once on real threads. Tasks hand their results back
 * through promises and atomics, and the test thread reads them once a future is ready or a thread
 * is joined. The queue tests cover order, survival of a throwing task, and release during a pause.
 */
#include "galley/glue/gal_serial_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(GalSerialQueueTest, TasksRunOneAfterTheOtherInTheOrderGiven)
{
    gal_serial_queue queue("example.scrivora.test.queue");
    EXPECT_EQ(queue.label(), "example.scrivora.test.queue");
    std::vector<int> order;
    std::promise<void> done;
    for (int n = 0; n < 50; ++n)
        queue.async([&order, n] { order.push_back(n); });
    queue.async([] { throw std::runtime_error("a failing task"); }); // the queue goes on
    // Queued last, so a ready future means all fifty pushes are done and order can be read without
    // a lock.
    queue.async([&done] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(30s), std::future_status::ready);
    ASSERT_EQ(order.size(), 50u);
    for (int n = 0; n < 50; ++n)
        EXPECT_EQ(order[static_cast<size_t>(n)], n);
    EXPECT_FALSE(queue.released());
}

TEST(GalSerialQueueTest, ReleasingTheQueueEndsAPauseAndDropsWhatIsQueued)
{
    auto queue = std::make_unique<gal_serial_queue>("example.scrivora.test.pause");
    // reset() nulls the unique_ptr before deleting the queue, so the task uses this pointer
    // instead.
    gal_serial_queue* raw = queue.get();
    std::promise<void> pausing;
    // Stays -1 until the second pause returns, which tells an unfinished task from a pause that
    // answered false (0).
    std::atomic<int> pause_result{-1};
    std::atomic<bool> later_ran{false};
    queue->async([&] {
        EXPECT_TRUE(raw->pause(1ms));
        pausing.set_value();
        pause_result = raw->pause(1h) ? 1 : 0;
    });
    queue->async([&] { later_ran = true; });
    pausing.get_future().wait();
    auto released = std::async(std::launch::async, [&queue] { queue.reset(); });
    ASSERT_EQ(released.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(pause_result, 0);
    EXPECT_FALSE(later_ran);
}

TEST(GalSerialQueueTest, OneTimeInitialisationRunsOnce)
{
    std::once_flag flag;
    std::atomic<int> runs{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < 4; ++n)
        threads.emplace_back([&] { gal_run_once(flag, [&] { ++runs; }); });
    for (std::thread& thread : threads)
        thread.join();
    gal_run_once(flag, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

} // namespace
