#pragma once

#include "core/files/SVPathUtilities.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

// The one-shot answer of a premium audio request: a file, none, or a failure, delivered once
// from a worker and taken once. A cancelled slot is delivered none, and its request, when it
// has not started, is not sent (the request looks first). Waiting is for worker threads (the export); the main thread
// is told of the delivery through the handler instead, which runs on the main thread.
class SVAudioSlot {
public:
    SVAudioSlot() = default;
    SVAudioSlot(const SVAudioSlot&) = delete;
    SVAudioSlot& operator=(const SVAudioSlot&) = delete;

    // The first delivery counts; later ones are dropped (their files deleted).
    void Deliver(sv::fs::TemporaryFileSpec file);
    void Fail(std::exception_ptr failure);
    void Cancel() { Deliver(nullptr); }
    bool IsDelivered() const;
    // The delivered file (null for none); rethrows a stored failure. Once.
    sv::fs::TemporaryFileSpec Take();
    // Blocks until delivered. Never on the main thread.
    void Wait() const;
    // Run on the main thread after the delivery (through the main-thread queue); set before the
    // request is dispatched.
    void SetDeliveredHandler(std::function<void()> handler) { mHandler = std::move(handler); }

private:
    void Store(sv::fs::TemporaryFileSpec file, std::exception_ptr failure);

    mutable std::mutex mMutex;
    mutable std::condition_variable mDelivered;
    bool mDone = false;
    sv::fs::TemporaryFileSpec mFile;
    std::exception_ptr mFailure;
    std::function<void()> mHandler;
};
