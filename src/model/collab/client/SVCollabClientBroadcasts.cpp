/*
 * Keeps the liveness watch: the Touch methods stamp when something was heard, and the check hook
 * installed on the session hands out this side's own broadcasts, then answers whether the watched
 * stamp is still fresh. Both listen methods share one installer and differ only in which check
 * runs. The two broadcast stamps are atomics, while the per-participant map needs mPeerMutex.
 */
#include "model/collab/client/SVCollabClient.h"

#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketHandler.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include <boost/endian/conversion.hpp>

#include <cstring>

void SVCollabClient::ListenForHostBroadcast() {
    InstallHooks(true);
}

void SVCollabClient::ListenForControlBroadcast() {
    InstallHooks(false);
}

void SVCollabClient::InstallHooks(bool host) {
    auto session = GetSession();
    if (!session)
        return;
    // The watch starts from now: a check before the first announcement arrives is not a miss.
    Restart();
    // The session is owned by this client and its timer thread ends before the client does.
    session->set_liveness_hooks([this] { Restart(); }, [this, host](const Session::Waiter& waiter) {
        return host ? CheckHost(waiter) : CheckControl(waiter);
    });
}

void SVCollabClient::Restart() {
    const TimePoint now = SVMonotonicClock::GetNow();
    mLastHostBroadcast = now;
    mLastControlBroadcast = now;
    std::lock_guard lock(mPeerMutex);
    mLastSeen.clear();
}

std::shared_future<std::any> SVCollabClient::CheckHost(const Session::Waiter& waiter) {
    if (SVCollabPacketHandler* handler = GetPacketHandler()) {
        handler->HandlePacket(SVCollabPacket(SVCollabPacketTypes::kImHere, 6));
        handler->HandlePacket(SVCollabPacket(SVCollabPacketTypes::kBroadcast, 4));
    }
    // The promise is fulfilled before the waiter gets it, so the answer is already decided here.
    // It is a member because it has to outlive this call; the next check replaces it.
    mLivenessPromise = std::make_unique<std::promise<std::any>>();
    mLivenessPromise->set_value(std::any(!HostBroadcastExpired()));
    return waiter(*mLivenessPromise);
}

std::shared_future<std::any> SVCollabClient::CheckControl(const Session::Waiter& waiter) {
    if (SVCollabPacketHandler* handler = GetPacketHandler())
        handler->HandlePacket(SVCollabPacket(SVCollabPacketTypes::kBroadcast, 4));
    ExpireSilentPeers();
    mLivenessPromise = std::make_unique<std::promise<std::any>>();
    mLivenessPromise->set_value(std::any(!ControlBroadcastExpired()));
    return waiter(*mLivenessPromise);
}

void SVCollabClient::TouchHostBroadcast() {
    mLastHostBroadcast = SVMonotonicClock::GetNow();
}

void SVCollabClient::TouchControlBroadcast() {
    mLastControlBroadcast = SVMonotonicClock::GetNow();
}

void SVCollabClient::TouchPeer(const SVCollabPacket& packet) {
    const TimePoint now = SVMonotonicClock::GetNow();
    std::lock_guard lock(mPeerMutex);
    mLastSeen[packet.GetSender()] = now;
}

bool SVCollabClient::Expired(const std::atomic<TimePoint>& stamp) const {
    // Strictly greater: a stamp exactly broadcastExpiry old still counts as fresh, as in
    // ExpireSilentPeers.
    return SVMonotonicClock::GetNow() - stamp.load() > mTimings.broadcastExpiry;
}

bool SVCollabClient::HostBroadcastExpired() const {
    return Expired(mLastHostBroadcast);
}

bool SVCollabClient::ControlBroadcastExpired() const {
    return Expired(mLastControlBroadcast);
}

// Only participants stamped since the last Restart can be reported lost; one never heard from has
// no entry. Send takes mMutex while mPeerMutex is held, so nothing may lock them in the opposite
// order.
void SVCollabClient::ExpireSilentPeers() {
    const TimePoint now = SVMonotonicClock::GetNow();
    std::lock_guard lock(mPeerMutex);
    std::vector<std::uint64_t> lost;
    for (const auto& [id, seen] : mLastSeen) {
        if (now - seen <= mTimings.broadcastExpiry)
            continue;
        // Erasing inside the loop would invalidate its iterator, so the ids are collected and
        // removed afterwards, which also keeps a loss from being announced again at the next
        // check.
        lost.push_back(id);
        // The payload is the id as eight bytes, highest first, on any machine: 258 ends in the
        // bytes 1 and 2 after six zeros.
        const std::uint64_t big = boost::endian::native_to_big(id);
        std::string payload(8, '\0');
        std::memcpy(payload.data(), &big, 8);
        Send(SVCollabPacket(SVCollabPacketTypes::kUserLost, std::move(payload), 1));
    }
    for (std::uint64_t id : lost)
        mLastSeen.erase(id);
}
