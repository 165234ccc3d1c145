#pragma once

#include "core/services/loop/TaskQueue.h"

#include <cstddef>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <unordered_map>

namespace sv::async {

// A named pool of workers; the registry keeps its pools by this base.
class DispatchPoolBase {
public:
    virtual ~DispatchPoolBase() = default;
    // Marks the pool running and starts its dispatcher; throws std::system_error when the
    // thread cannot be started.
    virtual void Start() = 0;
    // Drops the queued tasks unrun; running ones continue.
    virtual void Clear() = 0;
    // Appends a task; a stopped pool drops it.
    virtual void Push(std::function<void()> task) = 0;
};

// Runs its tasks on up to Workers threads at once, each task on a thread of its own, in the
// order given. An exception that escapes a task is written to standard error.
template <std::ptrdiff_t Workers>
class DispatchPool : public DispatchPoolBase {
public:
    explicit DispatchPool(std::string name) : mName(std::move(name)) {}
    // Stops the pool, then waits for the dispatcher and for every running task; queued tasks
    // are destroyed unrun.
    ~DispatchPool() override {
        mTasks.Stop();
        if (mDispatcher.joinable())
            mDispatcher.join();
        mRunning.clear(); // each future waits for its task
        mTasks.Clear();
    }
    DispatchPool(const DispatchPool&) = delete;
    DispatchPool& operator=(const DispatchPool&) = delete;

    void Start() override {
        mTasks.Start();
        mDispatcher = std::thread([this] { Dispatch(); });
    }
    void Clear() override { mTasks.Clear(); }
    void Push(std::function<void()> task) override { mTasks.Push(std::move(task)); }

private:
    void Dispatch() {
        for (;;) {
            mSlots.acquire();
            std::function<void()> task;
            TaskQueue::Taken taken = TaskQueue::Taken::kNothing;
            while ((taken = mTasks.Take(task)) == TaskQueue::Taken::kNothing) {
            }
            if (taken == TaskQueue::Taken::kStop) {
                mSlots.release();
                return;
            }
            mRunning.remove_if([](const std::future<void>& running) {
                return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            });
            mRunning.push_back(std::async(std::launch::async, [this, task = std::move(task)] {
                RunTask(task, mName);
                mSlots.release();
            }));
        }
    }

    std::string mName;
    std::thread mDispatcher;
    TaskQueue mTasks;
    std::counting_semaphore<Workers> mSlots{Workers};
    std::list<std::future<void>> mRunning; // touched by the dispatcher, then by the destructor
};

// The pools by name, with the mutex that guards them; made on first use.
struct DispatchPoolRegistry {
    std::mutex mutex;
    std::unordered_map<std::string, std::unique_ptr<DispatchPoolBase>> pools;
};
DispatchPoolRegistry& GetDispatchPoolRegistry();

// The number of workers of the pools that GetDispatchPool makes.
inline constexpr std::ptrdiff_t kDispatchPoolWorkers = 10;

// The pool of that name, made and started with ten workers on first use; valid until process
// exit. Throws std::system_error when a new pool cannot be started (it is then not registered).
DispatchPoolBase* GetDispatchPool(const std::string& name);

// Drops the tasks that the named pool holds and has not started; nothing (and no pool is made)
// when there is no pool of that name.
void ClearDispatchPool(const std::string& name);

} // namespace sv::async
