/*
 * Checks how a client notices that the host, the holder of control or another participant has gone
 * silent. The first two tests set time stamps and move a manual clock past the expiry, so their
 * ages are exact. The last one runs the periodic watches with short timings against the router,
 * where a peer's own announcements renew its stamp until the test stops them.
 */
#include "collab/support/CollabPeer.h"
#include "collab/support/CollabRouter.h"

#include "model/collab/client/SVNetworkIPAddress.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "support/runtime/SVManualClock.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace std::chrono_literals;
using sv::io_service::ServerLost;

// Writes the id as eight bytes, most significant first, by filling the string from its end. The id
// 7 becomes seven zero bytes and a 7; 258 ends in the bytes 1 and 2. The sweep's user-lost packets
// carry ids in this form.
std::string IdBytes(std::uint64_t id) {
    std::string bytes(8, '\0');
    for (int i = 7; i >= 0; --i, id >>= 8)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(id & 0xFF);
    return bytes;
}

// Only the sender matters to the tests: the packet is handed straight to TouchPeer and never sent,
// so ids such as 7 need no real participant.
SVCollabPacket From(std::uint64_t sender) {
    SVCollabPacket packet(SVCollabPacketTypes::kImHere, 6);
    packet.SetSender(sender);
    return packet;
}

int Count(const std::vector<SVCollabPacket>& packets, const std::string& type) {
    int count = 0;
    for (const SVCollabPacket& packet : packets)
        count += packet.GetType() == type;
    return count;
}

// The tests below count in seconds against this 20 s limit; a change to it changes the steps by
// which they advance the clock.
SVCollabTimings RealExpiry() {
    SVCollabTimings timings = QuietTimings();
    timings.broadcastExpiry = 20s;
    return timings;
}

} // namespace

// The peer never joins, as the stamps work without a session. At exactly 20 s a stamp still counts
// as fresh, and at 21 s it has expired.
TEST(SVCollabBroadcastTest, AStampExpiresWhenItIsMoreThanTheExpiryOld) {
    SVScopedManualClock clock;
    CollabPeer peer(RealExpiry());
    SVCollabClient& client = peer.Client();
    client.TouchHostBroadcast();
    client.TouchControlBroadcast();
    clock.Advance(20s);
    EXPECT_FALSE(client.HostBroadcastExpired());
    EXPECT_FALSE(client.ControlBroadcastExpired());
    clock.Advance(1s);
    EXPECT_TRUE(client.HostBroadcastExpired());
    EXPECT_TRUE(client.ControlBroadcastExpired());
    // The two stamps are independent: renewing the control stamp leaves the host's expired.
    client.TouchControlBroadcast();
    EXPECT_FALSE(client.ControlBroadcastExpired());
    EXPECT_TRUE(client.HostBroadcastExpired());
}

TEST(SVCollabBroadcastTest, TheSweepReportsEachSilentParticipantOnceAndForgetsIt) {
    REQUIRE_COLLAB_ROUTER();
    SVScopedManualClock clock;
    CollabPeer host(RealExpiry());
    ASSERT_TRUE(host.Join(CollabRouter::Get().GetAddress()));
    SVCollabClient& client = host.Client();
    client.TouchPeer(From(7));
    client.TouchPeer(From(8));
    client.TouchPeer(From(9));
    clock.Advance(15s);
    // Participant 9 is stamped again at 15 s, so at the 21 s sweep its stamp is only 6 s old and
    // it is not reported.
    client.TouchPeer(From(9)); // the later stamp counts
    clock.Advance(5s);
    client.ExpireSilentPeers(); // 20 s: nobody yet
    clock.Advance(1s);
    client.ExpireSilentPeers(); // 21 s: 7 and 8
    client.ExpireSilentPeers(); // forgotten: nothing more
    // The marker goes out after all three sweeps from the same client, so once it is back their
    // reports are too, and the count of two below is final.
    client.Send(SVCollabPacket(SVCollabPacketTypes::kStatus, "marker", 1));
    ASSERT_TRUE(WaitFor([&] { return host.HasReceived(SVCollabPacketTypes::kStatus, "marker"); }));
    EXPECT_EQ(Count(host.Received(), SVCollabPacketTypes::kUserLost), 2);
    EXPECT_TRUE(host.HasReceived(SVCollabPacketTypes::kUserLost, IdBytes(7)));
    EXPECT_TRUE(host.HasReceived(SVCollabPacketTypes::kUserLost, IdBytes(8)));
    // Starting a watch empties the table: a participant seen before is never reported.
    client.ListenForControlBroadcast();
    // The clock now stands at 51 s, which would make the stamp of participant 9 36 s old. Only the
    // emptied table keeps it from being reported.
    clock.Advance(30s);
    client.ExpireSilentPeers();
    client.Send(SVCollabPacket(SVCollabPacketTypes::kStatus, "marker 2", 1));
    ASSERT_TRUE(WaitFor([&] { return host.HasReceived(SVCollabPacketTypes::kStatus, "marker 2"); }));
    EXPECT_FALSE(host.HasReceived(SVCollabPacketTypes::kUserLost, IdBytes(9)));
}

class CollabWatchTest : public CollabRouterTest {};

TEST_F(CollabWatchTest, TheWatchesTakeThePlaceOfTheServerPing) {
    CollabRouter& router = CollabRouter::Get();
    CollabPeer peer(ShortTimings());
    peer.Client().ListenForHostBroadcast(); // no session yet: nothing
    ASSERT_TRUE(peer.Join(router.GetAddress()));
    // The server stops answering; the participants' own broadcasts keep the session alive.
    router.Command("pings silent");
    // Atomic because the handler may read it on another thread while the test clears it.
    std::atomic<bool> announce{true};
    peer.OnHandle([&](const SVCollabPacket& packet) {
        if (packet.GetType() == SVCollabPacketTypes::kBroadcast && announce)
            peer.Client().TouchHostBroadcast();
    });
    peer.Client().ListenForHostBroadcast();
    // This peer is the only participant the test creates, so the broadcasts it handles are its own
    // announcements coming back through the router. Ten of them show that the watch keeps ticking.
    ASSERT_TRUE(WaitFor([&] { return Count(peer.Handled(), SVCollabPacketTypes::kBroadcast) >= 10; }));
    // One fewer than the ten broadcasts leaves room for an "imHere" not yet handled when the tenth
    // broadcast is counted.
    EXPECT_GE(Count(peer.Handled(), SVCollabPacketTypes::kImHere), 9);
    EXPECT_EQ(peer.CountStatus(ServerLost), 0);
    // The control watch announces without "imHere".
    peer.Client().ListenForControlBroadcast();
    // Replaces the earlier handler, so from here on an announcement renews the control stamp and
    // no longer the host's.
    peer.OnHandle([&](const SVCollabPacket& packet) {
        if (packet.GetType() == SVCollabPacketTypes::kBroadcast && announce)
            peer.Client().TouchControlBroadcast();
    });
    // The counts run over the peer's whole life, so the control watch is measured from these
    // starting values.
    const int imHere = Count(peer.Handled(), SVCollabPacketTypes::kImHere);
    const int broadcasts = Count(peer.Handled(), SVCollabPacketTypes::kBroadcast);
    ASSERT_TRUE(WaitFor([&] { return Count(peer.Handled(), SVCollabPacketTypes::kBroadcast) >= broadcasts + 5; }));
    // Allows for one "imHere" still under way from the host watch when the starting count was
    // taken.
    EXPECT_LE(Count(peer.Handled(), SVCollabPacketTypes::kImHere), imHere + 1);
    EXPECT_EQ(peer.CountStatus(ServerLost), 0);
    // Once the announcements stop, the third failed tick reports the loss.
    announce = false;
    // Without renewals the control stamp grows old and the ticks begin to fail. Waiting for a
    // count of exactly one follows the checks above that found none.
    EXPECT_TRUE(WaitFor([&] { return peer.CountStatus(ServerLost) == 1; }));
}
