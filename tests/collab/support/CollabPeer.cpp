/*
 * Wraps a collaboration client so that a test can see what it delivers and steer its replies. The
 * client calls back into the peer with packets and statuses, which are recorded under one mutex,
 * and the test reads them as copies, usually by polling through WaitFor. Answers and the packet
 * action are looked up at the moment of the callback, so they have to be set before the event they
 * are meant for.
 */
#include "collab/support/CollabPeer.h"

#include "model/collab/client/SVNetworkIPAddress.h"

#include <algorithm>

bool WaitFor(const std::function<bool()>& predicate, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!predicate()) {
        // Looks once more after the limit, because the predicate may have come true since the
        // loop's last look.
        if (std::chrono::steady_clock::now() >= end)
            return predicate();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

SVCollabTimings ShortTimings() {
    SVCollabTimings timings;
    timings.pingInterval = std::chrono::milliseconds(50);
    timings.pingTimeout = std::chrono::milliseconds(100);
    timings.idleInterval = std::chrono::milliseconds(200);
    timings.broadcastExpiry = std::chrono::milliseconds(300);
    timings.leaveWait = std::chrono::seconds(1);
    timings.connectDeadline = std::chrono::seconds(1);
    timings.writeDeadline = std::chrono::seconds(1);
    timings.roomIdTimeout = std::chrono::seconds(1);
    timings.allowTestTopics = true;
    return timings;
}

SVCollabTimings QuietTimings() {
    // Just the ping and idle intervals grow; the one-second deadlines and the 300 ms broadcast
    // expiry stay as in ShortTimings.
    SVCollabTimings timings = ShortTimings();
    timings.pingInterval = std::chrono::minutes(5);
    timings.idleInterval = std::chrono::minutes(5);
    return timings;
}

CollabPeer::CollabPeer(const SVCollabTimings& timings) : mClient(std::make_shared<SVCollabClient>(this, timings)) {}

CollabPeer::~CollabPeer() {
    // The client is let go in the destructor's body, while the packet overrides and the recorded
    // lists its callbacks use still exist.
    mClient->Disconnect();
    mClient.reset();
}

void CollabPeer::Connect(const SVNetworkIPAddress& address, const std::string& roomId) {
    // An empty id leaves the client's own room id untouched.
    if (!roomId.empty())
        mClient->SetRoomID(roomId);
    mClient->Connect(address, [this](sv::io_service::SVPubSubStatus& status) {
        std::lock_guard lock(mMutex);
        // Records the status as it arrived, before an answer overwrites it through the reference.
        // After AnswerStatus(a, b), a status a is listed as a while the client gets b back; a
        // status without an answer goes back unchanged.
        mStatuses.push_back(status);
        for (const auto& [asked, answer] : mAnswers)
            if (asked == status) {
                status = static_cast<sv::io_service::SVPubSubStatus>(answer);
                break;
            }
    });
}

bool CollabPeer::Join(const SVNetworkIPAddress& address, const std::string& roomId) {
    Connect(address, roomId);
    return WaitFor([this] { return CountStatus(sv::io_service::Subscribed) > 0 && mClient->IsConnected(); });
}

bool CollabPeer::HandlePacket(const SVCollabPacket& packet) {
    std::function<void(const SVCollabPacket&)> action;
    {
        std::lock_guard lock(mMutex);
        mHandled.push_back(packet);
        // Copied under the lock and run after it is released, so the action may itself call
        // Handled or OnHandle without deadlocking. The packet is already recorded by then.
        action = mOnHandle;
    }
    if (action)
        action(packet);
    return true;
}

bool CollabPeer::ReceivePacket(const SVCollabPacket& packet) {
    std::lock_guard lock(mMutex);
    mReceived.push_back(packet);
    return true;
}

std::vector<SVCollabPacket> CollabPeer::Received() const {
    // The copy is made under the lock, so the caller can walk through it while further packets
    // arrive.
    std::lock_guard lock(mMutex);
    return mReceived;
}

std::vector<SVCollabPacket> CollabPeer::Handled() const {
    std::lock_guard lock(mMutex);
    return mHandled;
}

std::vector<int> CollabPeer::Statuses() const {
    std::lock_guard lock(mMutex);
    return mStatuses;
}

int CollabPeer::CountStatus(int status) const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(std::count(mStatuses.begin(), mStatuses.end(), status));
}

bool CollabPeer::HasReceived(const std::string& type, const std::string& payload) const {
    // Searches the packets that came through ReceivePacket; those given to HandlePacket are kept
    // in a list of their own and don't count here.
    std::lock_guard lock(mMutex);
    return std::any_of(mReceived.begin(), mReceived.end(), [&](const SVCollabPacket& packet) {
        return packet.GetType() == type && packet.GetPayload() == payload;
    });
}

void CollabPeer::AnswerStatus(int status, int answer) {
    std::lock_guard lock(mMutex);
    // The callback stops at the first match, so a second answer for the same status has no effect.
    mAnswers.emplace_back(status, answer);
}

void CollabPeer::OnHandle(std::function<void(const SVCollabPacket&)> action) {
    std::lock_guard lock(mMutex);
    mOnHandle = std::move(action);
}
