#pragma once

#include "core/services/app/SVCollabOutgoingPacket.h"

#include <cstdint>
#include <list>
#include <memory>

// The packets of a collaboration session that are held back while an edit runs, so that the other
// writers receive everything one edit produced together and in order. Holds nest: packets offered
// while any hold is open wait, oldest first, until the last hold is released, which hands them to
// the owner. Main thread only; no lock.
class SVCollabOutgoingQueue {
public:
    // The owner sends the packets; without one a flush keeps them.
    explicit SVCollabOutgoingQueue(SVCollabOutgoingSender* owner = nullptr) : mOwner(owner) {}
    SVCollabOutgoingQueue(const SVCollabOutgoingQueue&) = delete;
    SVCollabOutgoingQueue& operator=(const SVCollabOutgoingQueue&) = delete;

    void SetOwner(SVCollabOutgoingSender* owner) { mOwner = owner; }

    // Opens one more hold; true.
    bool Hold();
    // Closes one hold and flushes when it was the last (answering the flush's answer), else true;
    // false and nothing changed when no hold is open.
    bool Release();
    // Hands every held packet to the owner, oldest first, and empties the queue: true; false and
    // the packets kept without an owner.
    bool Flush();
    // Keeps the packet while a hold is open (true); false otherwise: the caller sends it itself.
    bool Offer(std::shared_ptr<SVCollabOutgoingPacket> packet);

    std::int32_t GetHoldCount() const { return mHoldCount; }
    const std::list<std::shared_ptr<SVCollabOutgoingPacket>>& GetPackets() const { return mPackets; }

private:
    SVCollabOutgoingSender* mOwner;
    std::int32_t mHoldCount = 0;
    std::list<std::shared_ptr<SVCollabOutgoingPacket>> mPackets;
};
