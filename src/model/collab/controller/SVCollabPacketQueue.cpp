/*
 * Passes received packets between threads in arrival order, with one mutex for packets and state
 * and one condition variable for both kinds of waiter.
 */
#include "model/collab/controller/SVCollabPacketQueue.h"

#include <utility>

SVCollabPacketQueue::PushResult SVCollabPacketQueue::Push(const SVCollabPacket& packet) {
    {
        std::lock_guard lock(mMutex);
        if (mState == kStopped)
            return PushResult::Dropped;
        if (mPackets.size() >= kCapacity)
            return PushResult::Overflow;
        mPackets.push_back(packet);
    }
    mWakeUp.notify_all();
    return PushResult::Queued;
}

std::uint8_t SVCollabPacketQueue::WaitAndPop(SVCollabPacket& out) {
    std::unique_lock lock(mMutex);
    // A stop wins over packets still queued, which stay there until Clear.
    mWakeUp.wait(lock, [this] { return mState == kStopped || (mState == kRunning && !mPackets.empty()); });
    if (mState == kStopped)
        return kStopped;
    out = std::move(mPackets.front());
    mPackets.pop_front();
    return 1;
}

bool SVCollabPacketQueue::WaitUntil(const std::function<bool()>& condition) {
    std::unique_lock lock(mMutex);
    mWakeUp.wait(lock, [&] { return mState == kStopped || condition(); });
    // Tested again under the mutex, so a stop does not hide a condition that already holds.
    return condition();
}

void SVCollabPacketQueue::Notify() {
    { std::lock_guard lock(mMutex); }
    mWakeUp.notify_all();
}

void SVCollabPacketQueue::SetState(std::uint8_t state) {
    {
        std::lock_guard lock(mMutex);
        mState = state;
    }
    mWakeUp.notify_all();
}

std::uint8_t SVCollabPacketQueue::GetState() const {
    std::lock_guard lock(mMutex);
    return mState;
}

void SVCollabPacketQueue::Clear() {
    std::lock_guard lock(mMutex);
    mPackets.clear();
}

std::size_t SVCollabPacketQueue::GetCount() const {
    std::lock_guard lock(mMutex);
    return mPackets.size();
}
