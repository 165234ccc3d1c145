#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// The threads a collaboration controller starts beside the transport's (the hand-off of each
// connection status, the welcome wait): each is tracked, finished ones are joined when the next
// starts, and Stop asks the running ones to end and waits for them. Work that waits for an answer
// waits in slices and gives up once stopping.
class SVCollabWorkers {
public:
    SVCollabWorkers() = default;
    ~SVCollabWorkers() { Stop(); }
    SVCollabWorkers(const SVCollabWorkers&) = delete;
    SVCollabWorkers& operator=(const SVCollabWorkers&) = delete;

    // Starts the work on a thread of its own; nothing once stopping.
    void Start(std::function<void()> work);
    // Asks every worker to end and joins them; afterwards new work starts again.
    void Stop();
    bool IsStopping() const { return mStopping.load(); }
    // Waits until the predicate holds or stopping began; answers the predicate.
    bool WaitUntil(const std::function<bool()>& predicate) const;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    };
    void JoinFinished();

    std::mutex mMutex;
    std::list<Worker> mWorkers;
    std::atomic<bool> mStopping{false};
};
