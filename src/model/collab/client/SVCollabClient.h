#pragma once

#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/wamp/SVCollabTimings.h"
#include "model/collab/wamp/SVPubSub.h"

#include "core/kernel/SVMonotonicClock.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// The collaboration client: runs one publish/subscribe session per connection on a thread of its
// own, sends packets by their destination, hands arriving packets to the handler, reports the
// connection's statuses, and watches the participants' host and control broadcasts.
class SVCollabClient : public SVCollabClientBase {
public:
    explicit SVCollabClient(SVCollabPacketHandler* handler, const SVCollabTimings& timings = SVCollabTimings());
    ~SVCollabClient() override;

    // Makes a new session and starts its connection thread; always true, the outcome arrives
    // through the callback. An earlier connection is ended first.
    bool Connect(const SVNetworkIPAddress& address, StatusCallback callback) override;
    // Destination 1 and 4 reach every participant, 2 and 5 all but this one, 3 and 6 the
    // recipients; 4 to 6 do not count as activity. Nothing while not connected; otherwise
    // destination 0 or above 6 throws std::runtime_error "Unhandled destination.".
    void Send(const SVCollabPacket& packet) override;
    // Joined and with its I/O loop still running.
    bool IsConnected() const override;
    // Leaves the room (waiting at most the leave wait), stops the session whatever came of it
    // and waits for its loop to end. No status is reported after it.
    void Disconnect() override;

    std::uint64_t GetSessionId() const override;
    void SetRoomID(const std::string& roomId) override;
    std::string GetRoomID() const override;
    // A timer on the session's I/O context, for asynchronous waits only; null without a session.
    std::unique_ptr<boost::asio::steady_timer> CreateTimer() const;

    // The liveness watch among the participants, in place of the server ping.
    void ListenForHostBroadcast() override;
    void ListenForControlBroadcast() override;
    void TouchHostBroadcast() override;
    void TouchControlBroadcast() override;
    void TouchPeer(const SVCollabPacket& packet) override;
    bool HostBroadcastExpired() const override;
    bool ControlBroadcastExpired() const override;
    void ExpireSilentPeers();

private:
    using Session = sv::io_service::SVPubSub;
    using TimePoint = SVMonotonicClock::TimePoint;

    std::shared_ptr<Session> GetSession() const;
    void RunConnection(const std::shared_ptr<Session>& session);
    void Report(sv::io_service::SVPubSubStatus& status);
    bool OnEvent(const Session::Details& details, const std::vector<msgpack::object>& arguments);
    void InstallHooks(bool host);
    void Restart();
    std::shared_future<std::any> CheckHost(const Session::Waiter& waiter);
    std::shared_future<std::any> CheckControl(const Session::Waiter& waiter);
    bool Expired(const std::atomic<TimePoint>& stamp) const;
    void RetireThreads(bool all);

    const SVCollabTimings mTimings;
    const std::string mRealm = "realm1";

    mutable std::mutex mMutex;
    std::shared_ptr<Session> mSession;
    std::thread mConnectionThread;
    std::vector<std::thread> mRetired; // connection threads ended from their own session's threads

    mutable std::mutex mCallbackMutex;
    StatusCallback mStatusCallback;
    std::atomic<bool> mLossReported{false};

    mutable std::mutex mRoomMutex;
    std::string mRoomId;
    std::string mAnnouncedRoomId; // the room last named to the handler in this connection

    std::atomic<TimePoint> mLastHostBroadcast;
    std::atomic<TimePoint> mLastControlBroadcast;
    std::mutex mPeerMutex;
    std::unordered_map<std::uint64_t, TimePoint> mLastSeen;
    std::unique_ptr<std::promise<std::any>> mLivenessPromise; // timer thread only
};
