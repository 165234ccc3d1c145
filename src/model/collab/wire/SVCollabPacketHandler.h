#pragma once

class SVCollabPacket;

// Who takes the packets of a collaboration client: those the client makes itself go through
// HandlePacket, which applies the send rule of their type; those that arrive from the network go
// to ReceivePacket. Both answer false when the packet stopped there; ReceivePacket's true counts
// the packet as activity for the session's idle check.
class SVCollabPacketHandler {
public:
    virtual ~SVCollabPacketHandler() = default;
    virtual bool HandlePacket(const SVCollabPacket& packet) = 0;
    virtual bool ReceivePacket(const SVCollabPacket& packet) = 0;
};
