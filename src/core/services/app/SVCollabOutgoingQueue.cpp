/*
 * Counts nested holds and keeps offered packets in arrival order until the last release hands them
 * to the owner.
 */
#include "core/services/app/SVCollabOutgoingQueue.h"

#include <utility>

bool SVCollabOutgoingQueue::Hold()
{
    ++mHoldCount;
    return true;
}

bool SVCollabOutgoingQueue::Release()
{
    if (mHoldCount <= 0)
        return false;
    --mHoldCount;
    // After two holds the first release sends nothing and answers true; the second answers what
    // Flush does, which is false without an owner, and the packets then stay queued.
    return mHoldCount <= 0 ? Flush() : true;
}

bool SVCollabOutgoingQueue::Flush()
{
    if (!mOwner)
        return false;
    // Taken out first: what the owner does with a packet never reaches this queue's list.
    std::list<std::shared_ptr<SVCollabOutgoingPacket>> packets;
    packets.swap(mPackets);
    for (const std::shared_ptr<SVCollabOutgoingPacket>& packet : packets)
        mOwner->SendOutgoing(packet);
    return true;
}

bool SVCollabOutgoingQueue::Offer(std::shared_ptr<SVCollabOutgoingPacket> packet)
{
    // False tells the caller that the queue did not take the packet.
    if (mHoldCount <= 0)
        return false;
    mPackets.push_back(std::move(packet));
    return true;
}
