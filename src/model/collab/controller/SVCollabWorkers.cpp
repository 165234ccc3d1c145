/*
 * Runs each piece of work on its own thread and keeps the threads in a list until they are joined.
 * A shared flag tells when a worker is done, and the stopping flag makes waits give up and new
 * starts do nothing until Stop has finished.
 */
#include "model/collab/controller/SVCollabWorkers.h"

#include <exception>
#include <iostream>

void SVCollabWorkers::Start(std::function<void()> work) {
    std::lock_guard lock(mMutex);
    if (mStopping.load())
        return;
    JoinFinished();
    Worker& worker = mWorkers.emplace_back();
    // The thread holds its own share of the done flag, so it can still set it after its list entry
    // is gone, as happens when Stop detaches it.
    worker.thread = std::thread([done = worker.done, work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
        }
        *done = true;
    });
}

// The caller holds the mutex. A join here is short, because setting the flag is the last thing a
// worker does.
void SVCollabWorkers::JoinFinished() {
    for (auto it = mWorkers.begin(); it != mWorkers.end();)
        if (it->done->load()) {
            it->thread.join();
            it = mWorkers.erase(it);
        } else
            ++it;
}

void SVCollabWorkers::Stop() {
    std::list<Worker> workers;
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
        // The threads are moved out and joined without the mutex; otherwise a worker calling Start
        // would wait for Stop while Stop waits for that worker.
        workers.splice(workers.end(), mWorkers);
    }
    // A thread cannot join itself, so a worker that calls Stop is detached instead.
    for (Worker& worker : workers)
        if (worker.thread.joinable() && worker.thread.get_id() != std::this_thread::get_id())
            worker.thread.join();
        else if (worker.thread.joinable())
            worker.thread.detach();
    std::lock_guard lock(mMutex);
    mStopping = false;
}

bool SVCollabWorkers::WaitUntil(const std::function<bool()>& predicate) const {
    while (!predicate()) {
        if (mStopping.load())
            return predicate();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
