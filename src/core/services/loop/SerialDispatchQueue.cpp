/*
 * Runs tasks in order on one worker thread per named queue. AsyncInQueue looks the queue up,
 * starting it if new, and pushes; the worker loops in Work, taking from the TaskQueue until that
 * is stopped. The registry owns the queues, so its destruction at normal exit stops and joins each
 * worker.
 */
#include "core/services/loop/SerialDispatchQueue.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace sv::async {

SerialDispatchQueue::SerialDispatchQueue(std::string name) : mName(std::move(name)) {}

SerialDispatchQueue::~SerialDispatchQueue() {
    // Has to precede the join: a worker waiting in Take on an empty queue leaves its loop only
    // after a stop.
    mTasks.Stop();
    if (mWorker.joinable())
        mWorker.join();
    mTasks.Clear();
}

void SerialDispatchQueue::Push(std::function<void()> task) { mTasks.Push(std::move(task)); }

void SerialDispatchQueue::Start() {
    mTasks.Start();
    mWorker = std::thread([this] { Work(); });
}

void SerialDispatchQueue::Work() {
    for (;;) {
        // Declared inside the loop, so a finished task and its captures are destroyed before the
        // next wait.
        std::function<void()> task;
        const TaskQueue::Taken taken = mTasks.Take(task);
        if (taken == TaskQueue::Taken::kStop)
            return;
        if (taken == TaskQueue::Taken::kTask)
            RunTask(task, mName);
    }
}

namespace {

struct QueueRegistry {
    std::mutex mutex;
    std::unordered_map<std::string, std::unique_ptr<SerialDispatchQueue>> queues;
};

QueueRegistry& GetQueueRegistry() {
    static QueueRegistry registry;
    return registry;
}

} // namespace

SerialDispatchQueue* GetSerialDispatchQueue(const std::string& name) {
    QueueRegistry& registry = GetQueueRegistry();
    // Covers search and insertion together: a second queue under the same name would bring a
    // second worker and break the serial order.
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (const auto found = registry.queues.find(name); found != registry.queues.end())
        return found->second.get();
    auto queue = std::make_unique<SerialDispatchQueue>(name);
    queue->Start(); // a queue without a worker would take tasks and never run them
    return registry.queues.emplace(name, std::move(queue)).first->second.get();
}

void AsyncInQueue(const std::string& name, std::function<void()> task) {
    GetSerialDispatchQueue(name)->Push(std::move(task));
}

} // namespace sv::async
