#pragma once

#include "model/collab/wire/SVCollabPacket.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

// The received packets that wait for the packet worker, in arrival order, and the worker's
// running, paused and stopped states. Every state change happens under the mutex and wakes every
// waiter; a paused or empty queue waits without spinning.
class SVCollabPacketQueue {
public:
    static constexpr std::uint8_t kStopped = 0;
    static constexpr std::uint8_t kRunning = 1;
    static constexpr std::uint8_t kPaused = 2;
    // The most packets that may wait; more means the main thread cannot keep up.
    static constexpr std::size_t kCapacity = 10'000;

    enum class PushResult { Queued, Dropped, Overflow };

    // Dropped while stopped; Overflow (the packet not kept) when kCapacity packets wait.
    PushResult Push(const SVCollabPacket& packet);
    // Waits while running with nothing queued, or paused; 0 when stopped, 1 with the oldest
    // packet taken into out.
    std::uint8_t WaitAndPop(SVCollabPacket& out);
    // Waits until the condition holds or the queue is stopped; true when it holds. The condition
    // is read under the queue's mutex; whoever makes it true calls Notify.
    bool WaitUntil(const std::function<bool()>& condition);
    void Notify();

    void SetState(std::uint8_t state);
    std::uint8_t GetState() const;
    // Drops every waiting packet.
    void Clear();
    std::size_t GetCount() const;

    std::mutex& Mutex() { return mMutex; }

private:
    mutable std::mutex mMutex;
    std::condition_variable mWakeUp;
    std::deque<SVCollabPacket> mPackets;
    std::uint8_t mState = kRunning;
};
