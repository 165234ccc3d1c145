/*
 * Passes messages from sending threads to a waiting receiver in first-in, first-out order, with
 * one mutex over the list, its byte count and the open flag.
 */
#include "model/collab/wamp/SVOutgoingQueue.h"

namespace sv::io_service {

namespace {

std::size_t SizeOf(const SVOutgoingMessage& message) {
    std::size_t size = 0;
    for (const std::vector<char>& argument : message.arguments)
        size += argument.size();
    return size;
}

} // namespace

SVOutgoingQueue::PushResult SVOutgoingQueue::Push(SVOutgoingMessage&& message) {
    const std::size_t size = SizeOf(message);
    {
        std::lock_guard lock(mMutex);
        if (!mOpen)
            return PushResult::Closed;
        if (mMessages.size() >= kMaxMessages || mBytes + size > kMaxBytes)
            return PushResult::Full;
        mBytes += size;
        mMessages.push_back(std::move(message));
    }
    mChanged.notify_all();
    return PushResult::Queued;
}

SVOutgoingQueue::PopResult SVOutgoingQueue::Pop(SVOutgoingMessage& message) {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return !mOpen || !mMessages.empty(); });
    // Closing wins over waiting messages: what is still queued at that point is not handed out.
    if (!mOpen)
        return PopResult::Closed;
    message = std::move(mMessages.front());
    mMessages.pop_front();
    // The size must equal what Push added, or mBytes drifts, so it is taken from the message just
    // moved out.
    mBytes -= SizeOf(message);
    return PopResult::Taken;
}

void SVOutgoingQueue::Close() {
    {
        std::lock_guard lock(mMutex);
        mOpen = false;
    }
    mChanged.notify_all();
}

bool SVOutgoingQueue::IsOpen() const {
    std::lock_guard lock(mMutex);
    return mOpen;
}

} // namespace sv::io_service
