#pragma once

#include <cstdint>

class SVCollabController;
class SVCollabPacket;

// The handlers of received packets, each over the controller that owns the tables; the
// dispatcher reaches them through the controller's three tables.
class SVCollabHandlers {
public:
    static void Install(SVCollabController& controller);
    // Whether the sender may send such a packet to this writer.
    static bool PassesSenderPolicy(const SVCollabController& controller, const SVCollabPacket& packet);

private:
    static void InstallSession(SVCollabController& controller);
    static void InstallJoin(SVCollabController& controller);
    static void InstallDocument(SVCollabController& controller);
    static void InstallDeparture(SVCollabController& controller);

    static bool JoinRequest(SVCollabController& c, const SVCollabPacket& packet);
    static bool Welcome(SVCollabController& c, const SVCollabPacket& packet);
    static bool UserAdd(SVCollabController& c, const SVCollabPacket& packet);
    static bool UserUpdate(SVCollabController& c, const SVCollabPacket& packet);
    static bool ControlRequest(SVCollabController& c, const SVCollabPacket& packet);
    static bool UserLost(SVCollabController& c, const SVCollabPacket& packet);
    static bool Disconnect(SVCollabController& c, const SVCollabPacket& packet);
    static bool File(SVCollabController& c, const SVCollabPacket& packet);
    static bool Video(SVCollabController& c, const SVCollabPacket& packet);
};
