#pragma once

#include <memory>

// One packet of a collaboration session on its way out: the collaboration layer derives its
// packet kinds from it. Held by shared pointers while a send hold keeps it back.
class SVCollabPacket {
public:
    SVCollabPacket() = default;
    SVCollabPacket(const SVCollabPacket&) = delete;
    SVCollabPacket& operator=(const SVCollabPacket&) = delete;
    virtual ~SVCollabPacket() = default;
};

// What sends the packets of a collaboration session (the collaboration controller).
class SVCollabPacketHandler {
public:
    SVCollabPacketHandler() = default;
    SVCollabPacketHandler(const SVCollabPacketHandler&) = delete;
    SVCollabPacketHandler& operator=(const SVCollabPacketHandler&) = delete;
    virtual ~SVCollabPacketHandler() = default;

    virtual void HandlePacket(const std::shared_ptr<SVCollabPacket>& packet) = 0;
};
