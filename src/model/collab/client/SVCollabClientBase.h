#pragma once

#include "model/collab/wamp/SVPubSubStatus.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SVCollabPacket;
class SVCollabPacketHandler;
class SVNetworkIPAddress;

// The collaboration controller's handle on the network; always owned through a shared pointer.
class SVCollabClientBase : public std::enable_shared_from_this<SVCollabClientBase> {
public:
    // Receives every status the client reports, by reference: the receiver may write an answer
    // back (see SVCollabClient for which answers are read).
    using StatusCallback = std::function<void(sv::io_service::SVPubSubStatus&)>;

    explicit SVCollabClientBase(SVCollabPacketHandler* handler) : mHandler(handler) {}
    virtual ~SVCollabClientBase() = default;
    SVCollabClientBase(const SVCollabClientBase&) = delete;
    SVCollabClientBase& operator=(const SVCollabClientBase&) = delete;

    virtual void Send(const SVCollabPacket& packet) = 0;
    virtual bool Connect(const SVNetworkIPAddress& address, StatusCallback callback) = 0;
    virtual bool IsConnected() const = 0;
    virtual void Disconnect() = 0;
    // The WAMP session id of this participant; 0 without a session.
    virtual std::uint64_t GetSessionId() const = 0;
    virtual void SetRoomID(const std::string& roomId) = 0;
    virtual std::string GetRoomID() const = 0;

    // The liveness watch among the participants: a guest watches the host's broadcasts, the
    // host the holder's; the stamps of received broadcasts and of each participant's presence.
    virtual void ListenForHostBroadcast() = 0;
    virtual void ListenForControlBroadcast() = 0;
    virtual void TouchHostBroadcast() = 0;
    virtual void TouchControlBroadcast() = 0;
    virtual void TouchPeer(const SVCollabPacket& packet) = 0;
    virtual bool HostBroadcastExpired() const = 0;
    virtual bool ControlBroadcastExpired() const = 0;
    virtual SVCollabPacketHandler* GetPacketHandler() const { return mHandler; }

private:
    SVCollabPacketHandler* const mHandler;
};
