/*
 * Sends packets between real clients through the router and checks who gets them, what is refused
 * and how the room's name is announced. Most tests share a room of three peers and rely on Settle:
 * a marker sent after the packets under test shows that these have had their chance to arrive, so
 * a missing packet can be checked without a fixed delay. The last test uses a single peer and a
 * main-thread queue run by hand.
 */
#include "collab/support/CollabPeer.h"
#include "collab/support/CollabRouter.h"

#include "model/collab/client/SVNetworkIPAddress.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "support/runtime/ManualMainThreadQueue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using sv::io_service::Subscribed;

// Three participants in one room: A asks the router for the room, B and C join it.
class CollabRoomTest : public ::testing::Test {
protected:
    // A must join first, because the room id that B and C need exists only once the router has
    // given A a room. A failed assertion here keeps the test body from running.
    void SetUp() override {
        REQUIRE_COLLAB_ROUTER();
        CollabRouter& router = CollabRouter::Get();
        ASSERT_TRUE(a.Join(router.GetAddress()));
        const std::string room = a.Client().GetRoomID();
        ASSERT_FALSE(room.empty());
        ASSERT_TRUE(b.Join(router.GetAddress(), room));
        ASSERT_TRUE(c.Join(router.GetAddress(), room));
    }

    // Sends a marker to everybody and waits until all three have it: whatever was sent before it
    // by the same participant has arrived by then.
    void Settle(CollabPeer& from, const std::string& marker) {
        // Destination 1 reaches everybody, the sender included, so the marker can be awaited at
        // all three peers.
        from.Client().Send(SVCollabPacket(SVCollabPacketTypes::kStatus, marker, 1));
        ASSERT_TRUE(WaitFor([&] {
            return a.HasReceived(SVCollabPacketTypes::kStatus, marker) &&
                   b.HasReceived(SVCollabPacketTypes::kStatus, marker) &&
                   c.HasReceived(SVCollabPacketTypes::kStatus, marker);
        }));
    }

    CollabPeer a, b, c;
};

} // namespace

TEST_F(CollabRoomTest, PacketsReachThoseTheirDestinationNames) {
    // One row gives a destination code, the recipients named in the packet and whether A, B and C
    // should get it. A is always the sender.
    struct Case {
        int destination;
        std::vector<CollabPeer*> recipients;
        std::vector<bool> reached; // A, B, C
    };
    // Codes 1 and 4 reach the whole room, 2 and 5 everyone but the sender, and 3 and 6 only the
    // recipients listed. With an empty list, 3 and 6 reach nobody. For example, the row 3 with B
    // expects the packet at B alone.
    const std::vector<Case> cases = {
        {1, {}, {true, true, true}},      {2, {}, {false, true, true}},   {3, {&b}, {false, true, false}},
        {4, {}, {true, true, true}},      {5, {}, {false, true, true}},   {6, {&c}, {false, false, true}},
        {3, {&b, &c}, {false, true, true}}, {3, {}, {false, false, false}}, {6, {}, {false, false, false}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& test = cases[i];
        // The case number in the payload keeps a packet of an earlier row from being taken for
        // this one.
        SVCollabPacket packet(SVCollabPacketTypes::kCommand, "case " + std::to_string(i), test.destination);
        std::vector<std::uint64_t> ids;
        for (CollabPeer* peer : test.recipients)
            ids.push_back(peer->Client().GetSessionId());
        packet.SetRecipients(std::move(ids));
        a.Client().Send(packet);
        // Must come before the checks: only after the marker's arrival does an absent packet mean
        // that it was not delivered.
        Settle(a, "after case " + std::to_string(i));
        CollabPeer* peers[] = {&a, &b, &c};
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(peers[p]->HasReceived(SVCollabPacketTypes::kCommand, packet.GetPayload()), test.reached[p])
                << "participant " << "ABC"[p];
    }
    // Every packet names its publisher.
    for (const SVCollabPacket& packet : b.Received())
        EXPECT_EQ(packet.GetSender(), a.Client().GetSessionId());
}

// Codes 1 to 6 are the ones in use, so 0, 7 and 255 lie outside both ends of the range.
TEST_F(CollabRoomTest, DestinationsThatReachNobodyAreRefusedOnlyWhileConnected) {
    for (int destination : {0, 7, 255})
        EXPECT_THROW(
            {
                try {
                    a.Client().Send(SVCollabPacket(SVCollabPacketTypes::kChat, destination));
                } catch (const std::runtime_error& error) {
                    EXPECT_STREQ(error.what(), "Unhandled destination.");
                    // Thrown again after its text is checked, so that EXPECT_THROW around the
                    // block still sees the exception and its type.
                    throw;
                }
            },
            std::runtime_error);
    // This peer never joins. The destination 0 that a connected client refuses passes quietly, as
    // does a valid one, and sending does not open a connection.
    CollabPeer idle;
    EXPECT_NO_THROW(idle.Client().Send(SVCollabPacket(SVCollabPacketTypes::kChat, 0)));
    EXPECT_NO_THROW(idle.Client().Send(SVCollabPacket(SVCollabPacketTypes::kChat, 1)));
    EXPECT_FALSE(idle.Client().IsConnected());
}

TEST_F(CollabRoomTest, TheRoomIsNamedOnceAfterTheSubscription) {
    // Three rounds of traffic give the clients events after the subscription, any of which would
    // show up below if it named the room again.
    for (int i = 0; i < 3; ++i)
        Settle(b, "event " + std::to_string(i));
    // Covers both ways into a room: A was given a new one, while B joined by its id.
    for (CollabPeer* peer : {&a, &b}) {
        const std::vector<int> statuses = peer->Statuses();
        ASSERT_FALSE(statuses.empty());
        EXPECT_EQ(statuses.front(), Subscribed);
        int names = 0;
        for (const SVCollabPacket& packet : peer->Handled())
            if (packet.GetType() == SVCollabPacketTypes::kRoomName) {
                ++names;
                EXPECT_EQ(packet.GetPayload(), a.Client().GetRoomID());
                // Send refuses destination 0 on a connected client, so this value sets the room
                // name apart from packets that participants send.
                EXPECT_EQ(packet.GetDestination(), 0);
            }
        EXPECT_EQ(names, 1);
    }
}

TEST_F(CollabRoomTest, TheServerWideTopicCarriesOnlyBroadcastMessages) {
    CollabRouter& router = CollabRouter::Get();
    // Turns the packed packet into the hex text the router command takes, two digits a byte with
    // the high half first: the byte 0xC4 becomes "c4".
    auto hex = [](const SVCollabPacket& packet) {
        std::string text;
        static const char digits[] = "0123456789abcdef";
        for (char byte : GetPacketAsBytes(packet)) {
            text += digits[(static_cast<unsigned char>(byte) >> 4) & 0xF];
            text += digits[static_cast<unsigned char>(byte) & 0xF];
        }
        return text;
    };
    // Published before the notice on the same topic, so that by the time the notice has arrived
    // the disconnect packet has had its turn as well.
    EXPECT_EQ(router.Command("publish_broadcast " + hex(SVCollabPacket(SVCollabPacketTypes::kDisconnect, "forged", 1))), "OK");
    EXPECT_EQ(router.Command("publish_broadcast " + hex(SVCollabPacket(SVCollabPacketTypes::kBroadcastMessage, "notice", 1))), "OK");
    ASSERT_TRUE(WaitFor([&] { return b.HasReceived(SVCollabPacketTypes::kBroadcastMessage, "notice"); }));
    Settle(a, "settled");
    EXPECT_FALSE(b.HasReceived(SVCollabPacketTypes::kDisconnect, "forged"));
}

TEST_F(CollabRoomTest, AMalformedEventIsDroppedAndTheRoomGoesOn) {
    CollabRouter& router = CollabRouter::Get();
    // The room's topic ends in its id, so the events below go to this room's subscribers.
    const std::string topic = "example.scrivora.collab.private." + a.Client().GetRoomID();
    // Positional arguments [5], an argument that is no packet, and arguments that are no list.
    for (const char* arguments : {"9105", "91c40101", "05"})
        EXPECT_EQ(router.Command("publish_args " + topic + " " + arguments), "OK");
    // Straight to B, past the router's own checks: arguments that are no list.
    EXPECT_EQ(router.Command("event_args " + std::to_string(b.Client().GetSessionId()) + " 05"), "OK");
    // The marker takes the same path as the malformed events, so its arrival at all three peers
    // shows that their subscriptions still work.
    Settle(a, "still here");
    EXPECT_TRUE(b.Client().IsConnected());
    // Only the marker is a status packet, so any other type would mean that a malformed event had
    // been passed on as a packet.
    for (const SVCollabPacket& packet : b.Received())
        EXPECT_EQ(packet.GetType(), SVCollabPacketTypes::kStatus);
}

namespace {
class CollabMainThreadTest : public CollabRouterTest {};
} // namespace

TEST_F(CollabMainThreadTest, TheRoomIsNamedOnTheMainThread) {
    // Stands before the peer so that work the peer posts to the main thread lands in this queue
    // from the start, and it outlives the peer at the end of the test.
    ScopedManualMainThreadQueue mainThread;
    CollabPeer peer;
    ASSERT_TRUE(peer.Join(CollabRouter::Get().GetAddress()));
    auto named = [&] {
        int names = 0;
        for (const SVCollabPacket& packet : peer.Handled())
            names += packet.GetType() == SVCollabPacketTypes::kRoomName;
        return names;
    };
    // Join has succeeded, yet the name has not been handled, because nothing has run the queue.
    EXPECT_EQ(named(), 0);
    // The posting may come a little after Join returns, hence the wait. Exactly one task is
    // expected, and running it delivers the name once.
    ASSERT_TRUE(WaitFor([&] { return mainThread->GetPendingCount() == 1; }));
    mainThread->RunPending();
    EXPECT_EQ(named(), 1);
}
