#include "core/services/loop/DispatchPool.h"
#include "core/services/loop/SerialDispatchQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Waits for a condition set by the workers, giving up after a generous limit.
template <class Condition>
bool WaitFor(Condition condition) {
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!condition() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(1ms);
    return condition();
}

// Puts a marker task on the queue and waits until everything before it has run.
void Drain(const std::string& name) {
    std::promise<void> done;
    sv::async::AsyncInQueue(name, [&done] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
}

} // namespace

TEST(SerialDispatchQueueTest, OneQueuePerNameEvenWhenAskedForAtOnce) {
    std::vector<std::future<sv::async::SerialDispatchQueue*>> asks;
    for (int i = 0; i < 8; ++i)
        asks.push_back(std::async(std::launch::async, [] {
            return sv::async::GetSerialDispatchQueue("test.queue.shared");
        }));
    sv::async::SerialDispatchQueue* first = asks.front().get();
    for (std::size_t i = 1; i < asks.size(); ++i)
        EXPECT_EQ(asks[i].get(), first);
    EXPECT_NE(sv::async::GetSerialDispatchQueue("test.queue.other"), first);
}

TEST(SerialDispatchQueueTest, TasksRunOneAtATimeInTheOrderOfEachThread) {
    const std::string name = "test.queue.order";
    std::mutex mutex;
    std::vector<std::pair<int, int>> ran; // (thread, sequence)
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                sv::async::AsyncInQueue(name, [&, t, i] {
                    if (inside.fetch_add(1) != 0)
                        overlapped = true;
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        ran.emplace_back(t, i);
                    }
                    inside.fetch_sub(1);
                });
        });
    for (std::thread& poster : posters)
        poster.join();
    Drain(name);

    EXPECT_FALSE(overlapped);
    ASSERT_EQ(ran.size(), 200u);
    std::vector<int> next(4, 0);
    for (const auto& [thread, sequence] : ran)
        EXPECT_EQ(sequence, next[thread]++) << "thread " << thread;
}

TEST(SerialDispatchQueueTest, AFailingTaskDoesNotStopTheQueue) {
    const std::string name = "test.queue.failing";
    std::atomic<int> ran{0};
    sv::async::AsyncInQueue(name, [] { throw std::runtime_error("task failed"); });
    sv::async::AsyncInQueue(name, std::function<void()>()); // an empty task fails inside the worker
    sv::async::AsyncInQueue(name, [&ran] { ++ran; });
    Drain(name);
    EXPECT_EQ(ran.load(), 1);
}

TEST(SerialDispatchQueueTest, DestroyingWaitsForTheRunningTaskAndDropsTheRest) {
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> laterRan{false};
    {
        sv::async::SerialDispatchQueue queue("test.queue.local");
        queue.Start();
        queue.Push([&] {
            started = true;
            std::this_thread::sleep_for(50ms);
            finished = true;
        });
        queue.Push([&] { laterRan = true; });
        ASSERT_TRUE(WaitFor([&] { return started.load(); }));
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(laterRan);
}

TEST(DispatchPoolTest, RunsAtMostItsWorkersAtOnceAndClearDropsWhatWaits) {
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    std::atomic<int> ran{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        sv::async::DispatchPool<3> pool("test.pool.local");
        pool.Start();
        for (int i = 0; i < 5; ++i)
            pool.Push([&, released] {
                const int now = ++running;
                int seen = most.load();
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                released.wait();
                --running;
                ++ran;
            });
        ASSERT_TRUE(WaitFor([&] { return running.load() == 3; }));
        pool.Clear(); // the two that wait for a worker
        release.set_value();
        ASSERT_TRUE(WaitFor([&] { return ran.load() == 3; }));
        pool.Push([&] { ++ran; });
        ASSERT_TRUE(WaitFor([&] { return ran.load() == 4; }));
    }
    EXPECT_EQ(most.load(), 3);
    EXPECT_EQ(ran.load(), 4);
}

TEST(DispatchPoolTest, PoolsAreKeptByNameAndClearingAnUnknownNameMakesNone) {
    sv::async::DispatchPoolBase* pool = sv::async::GetDispatchPool("test.pool.named");
    EXPECT_EQ(sv::async::GetDispatchPool("test.pool.named"), pool);

    sv::async::ClearDispatchPool("test.pool.unknown");
    sv::async::DispatchPoolRegistry& registry = sv::async::GetDispatchPoolRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    EXPECT_EQ(registry.pools.count("test.pool.unknown"), 0u);
}
