#pragma once

#include "model/collab/wamp/SVPubSubStatus.h"

#include <functional>
#include <memory>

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
    virtual SVCollabPacketHandler* GetPacketHandler() const { return mHandler; }

private:
    SVCollabPacketHandler* const mHandler;
};
