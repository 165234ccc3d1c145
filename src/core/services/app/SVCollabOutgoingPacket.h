#pragma once

#include <memory>

// One packet of a collaboration session on its way out, as the outgoing queue keeps it: the
// collaboration layer wraps its packets in it. Held by shared pointers while a send hold keeps
// it back.
class SVCollabOutgoingPacket {
public:
    SVCollabOutgoingPacket() = default;
    SVCollabOutgoingPacket(const SVCollabOutgoingPacket&) = delete;
    SVCollabOutgoingPacket& operator=(const SVCollabOutgoingPacket&) = delete;
    virtual ~SVCollabOutgoingPacket() = default;
};

// What sends the packets the outgoing queue let go (the collaboration controller).
class SVCollabOutgoingSender {
public:
    SVCollabOutgoingSender() = default;
    SVCollabOutgoingSender(const SVCollabOutgoingSender&) = delete;
    SVCollabOutgoingSender& operator=(const SVCollabOutgoingSender&) = delete;
    virtual ~SVCollabOutgoingSender() = default;

    virtual void SendOutgoing(const std::shared_ptr<SVCollabOutgoingPacket>& packet) = 0;
};
