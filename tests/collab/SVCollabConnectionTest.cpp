/*
 * Runs collaboration clients against a live test router and checks which statuses a session
 * reports when its start, its link or its leaving goes wrong. Each test sets the router's
 * behaviour through text commands, connects one or more peers, and then polls with WaitFor,
 * because statuses and the router's session list change while the test's thread goes on. Commands
 * aimed at one session need its id, which is read straight after that peer's Join. Many checks
 * compare the whole status list, so an extra or repeated report fails them as much as a missing
 * one.
 */
#include "collab/support/CollabPeer.h"
#include "collab/support/CollabRouter.h"

#include "model/collab/client/SVNetworkIPAddress.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include <gtest/gtest.h>

#include <algorithm>


namespace {

using namespace sv::io_service;

// The id comes from the back of the router's list, so it must be read after the wanted Join and
// before another peer connects. The list must not be empty then.
class CollabConnectionTest : public CollabRouterTest {
protected:
    // The session id the router gave the last connection it took.
    std::uint64_t LastSession() { return CollabRouter::Get().GetSessions().back(); }
};

} // namespace

TEST_F(CollabConnectionTest, TheServerCertificateMustChainToATrustedRootWithinTwoIntermediatesAndNameTheHost) {
    CollabRouter& router = CollabRouter::Get();
    // The number is how many intermediates stand between the served certificate and its root: two
    // is the most a client accepts, three is refused.
    const TestCertificates other("127.0.0.1", 1);
    const TestCertificates twoIntermediates("127.0.0.1", 2);
    const TestCertificates threeIntermediates("127.0.0.1", 3);
    const TestCertificates wrongHost("other.test", 1);
    const TestCertificates named("localhost", 1);
    // The certificate sets are held by reference, so they must outlive the table.
    struct Case {
        const char* name;
        const TestCertificates& served;
        const TestCertificates& trusted;
        const char* host;
        int status;
    };
    // Each failing row breaks a single condition. The wrong host and the three intermediates are
    // served with their own authority trusted, so the root can't be the cause, while the untrusted
    // root serves a chain of accepted length that names the right host. The localhost row is the
    // last to connect, and the SNI query after the loop expects its name.
    const std::vector<Case> cases = {
        {"trusted", router.GetCertificates(), router.GetCertificates(), "127.0.0.1", Subscribed},
        {"two intermediates", twoIntermediates, twoIntermediates, "127.0.0.1", Subscribed},
        {"untrusted root", other, router.GetCertificates(), "127.0.0.1", ConnectFailed},
        {"wrong host", wrongHost, wrongHost, "127.0.0.1", ConnectFailed},
        {"three intermediates", threeIntermediates, threeIntermediates, "127.0.0.1", ConnectFailed},
        {"host name", named, named, "localhost", Subscribed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(router.Command("cert " + c.served.GetCertificateFile() + " " + c.served.GetKeyFile()), "OK");
        CollabPeer peer;
        peer.Connect(SVNetworkIPAddress(CollabFileText(c.trusted.GetAuthorityFile()), c.host, router.GetPort()));
        ASSERT_TRUE(WaitFor([&] { return !peer.Statuses().empty(); }));
        // The first status is the verdict on the connect: Subscribed when the chain was accepted,
        // ConnectFailed otherwise.
        EXPECT_EQ(peer.Statuses().front(), c.status);
    }
    // A host name is sent as SNI (an address is not).
    EXPECT_EQ(router.Command("sni"), "SNI localhost");
}

TEST_F(CollabConnectionTest, AMalformedFrameEndsOnlyTheSessionThatGotIt) {
    CollabRouter& router = CollabRouter::Get();
    CollabPeer a, b;
    ASSERT_TRUE(a.Join(router.GetAddress()));
    // Taken between the two joins, since after b joins the last session is b's.
    const std::uint64_t aId = LastSession();
    ASSERT_TRUE(b.Join(router.GetAddress(), a.Client().GetRoomID()));
    const std::uint64_t bId = LastSession();
    // The bytes are a frame header for one payload byte, then 05, a msgpack integer where a
    // message has to be an array.
    router.Command("inject " + std::to_string(bId) + " 0000000105");
    ASSERT_TRUE(WaitFor([&] { return b.CountStatus(ProtocolError) == 1; }));
    EXPECT_FALSE(b.Client().IsConnected());
    // With destination 1 the chat comes back to its sender, so a alone can show that its session
    // still carries traffic both ways.
    a.Client().Send(SVCollabPacket(SVCollabPacketTypes::kChat, "alone", 1));
    EXPECT_TRUE(WaitFor([&] { return a.HasReceived(SVCollabPacketTypes::kChat, "alone"); }));
    EXPECT_TRUE(WaitFor([&] {
        const std::deque<std::uint64_t> sessions = router.GetSessions();
        return std::find(sessions.begin(), sessions.end(), bId) == sessions.end() &&
               std::find(sessions.begin(), sessions.end(), aId) != sessions.end();
    }));
}

TEST_F(CollabConnectionTest, AConnectionTheRouterDropsIsReportedLostAtOnceAndOnce) {
    CollabRouter& router = CollabRouter::Get();
    CollabPeer peer;
    ASSERT_TRUE(peer.Join(router.GetAddress()));
    router.Command("drop " + std::to_string(LastSession()));
    ASSERT_TRUE(WaitFor([&] { return peer.CountStatus(ServerLost) == 1; }));
    EXPECT_TRUE(WaitFor([&] { return !peer.Client().IsConnected(); }));
    // Leaving after the loss must add nothing: the list stays at Subscribed and a single
    // ServerLost.
    peer.Client().Disconnect();
    EXPECT_EQ(peer.Statuses(), (std::vector<int>{Subscribed, ServerLost}));
}

TEST_F(CollabConnectionTest, ThreeSilentPingsInARowAskWhetherToGoOn) {
    CollabRouter& router = CollabRouter::Get();
    // Answering 11 gives the connection up, reported once; answering 5 keeps it, asked again.
    for (int answer : {int(ServerLost), int(KeepAfterLivenessFailure)}) {
        SCOPED_TRACE(answer);
        // Undoes the silence left by the turn before, so that the join meets a router that answers
        // pings. Silence starts only once the peer is in.
        router.Command("pings true");
        CollabPeer peer(ShortTimings());
        // Set before the join, so the answer is in place before the question can come.
        peer.AnswerStatus(ServerLost, answer);
        ASSERT_TRUE(peer.Join(router.GetAddress()));
        router.Command("pings silent");
        // At least one, not exactly one, because with the keeping answer the question may come
        // again between two polls.
        ASSERT_TRUE(WaitFor([&] { return peer.CountStatus(ServerLost) >= 1; }));
        if (answer == ServerLost) {
            ASSERT_TRUE(WaitFor([&] { return !peer.Client().IsConnected(); }));
            peer.Client().Disconnect();
            EXPECT_EQ(peer.CountStatus(ServerLost), 1);
        } else {
            EXPECT_TRUE(WaitFor([&] { return peer.CountStatus(ServerLost) >= 3; }));
            EXPECT_TRUE(peer.Client().IsConnected());
        }
    }
}

TEST_F(CollabConnectionTest, AnIdleSessionAsksWhetherItStaysOpen) {
    CollabRouter& router = CollabRouter::Get();
    CollabPeer peer(ShortTimings());
    ASSERT_TRUE(peer.Join(router.GetAddress()));
    // Activity arms the question; an answer other than 4 leaves it unarmed until the next.
    peer.Client().Send(SVCollabPacket(SVCollabPacketTypes::kChat, "typing", 1));
    ASSERT_TRUE(WaitFor([&] { return peer.CountStatus(IdleCheck) == 1; }));
    // The new answer has to be set before the next send, which arms the question again.
    peer.AnswerStatus(IdleCheck, KeepSession);
    peer.Client().Send(SVCollabPacket(SVCollabPacketTypes::kChat, "typing again", 1));
    // Answered 4, the session is asked again and again.
    ASSERT_TRUE(WaitFor([&] { return peer.CountStatus(IdleCheck) >= 3; }));
    EXPECT_TRUE(peer.Client().IsConnected());
}

TEST_F(CollabConnectionTest, LeavingEndsInBoundedTimeEvenWhenTheRouterNeverAnswers) {
    CollabRouter& router = CollabRouter::Get();
    // The answering router runs first as the plain case; both modes must meet the same time limit
    // and leave the same status list.
    for (const char* mode : {"off", "on"}) {
        SCOPED_TRACE(mode);
        router.Command(std::string("leave_silent ") + mode);
        CollabPeer peer;
        ASSERT_TRUE(peer.Join(router.GetAddress()));
        const std::uint64_t id = LastSession();
        const auto start = std::chrono::steady_clock::now();
        peer.Client().Disconnect();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
        EXPECT_FALSE(peer.Client().IsConnected());
        // A leave the client asked for is no loss, so nothing follows Subscribed even when the
        // router stays silent.
        EXPECT_EQ(peer.Statuses(), std::vector<int>{Subscribed});
        EXPECT_TRUE(WaitFor([&] {
            const std::deque<std::uint64_t> sessions = router.GetSessions();
            return std::find(sessions.begin(), sessions.end(), id) == sessions.end();
        }));
    }
}

TEST_F(CollabConnectionTest, AStartThatCannotCompleteEndsAsAFailedConnection) {
    CollabRouter& router = CollabRouter::Get();
    const std::vector<std::string> faults = {"tls_stall on", "refuse_subscribe on", "roomid silent", "handshake 7f010000"};
    for (const std::string& fault : faults) {
        SCOPED_TRACE(fault);
        // Clears the fault of the turn before, so that each one is met alone.
        router.Command("reset");
        router.Command(fault);
        CollabPeer peer;
        peer.Connect(router.GetAddress());
        ASSERT_TRUE(WaitFor([&] { return !peer.Statuses().empty(); }));
        EXPECT_EQ(peer.Statuses(), std::vector<int>{ConnectFailed});
    }
}

TEST_F(CollabConnectionTest, DisconnectStopsAStartStillUnderWay) {
    CollabRouter& router = CollabRouter::Get();
    // The stall keeps the start from completing, so Disconnect is sure to meet it under way.
    router.Command("tls_stall on");
    CollabPeer peer;
    peer.Connect(router.GetAddress());
    peer.Client().Disconnect();
    // Read without waiting: once Disconnect has returned, the abandoned start must have reported
    // nothing, not even a failure.
    EXPECT_TRUE(peer.Statuses().empty());
    EXPECT_FALSE(peer.Client().IsConnected());
}

TEST_F(CollabConnectionTest, TheRoomIdMayComeAsBytes) {
    CollabRouter& router = CollabRouter::Get();
    router.Command("roomid bin");
    CollabPeer a, b;
    ASSERT_TRUE(a.Join(router.GetAddress()));
    // The id has the same 32 characters to offer whichever form it came in, and b's join by it
    // shows that the router knows it.
    EXPECT_EQ(a.Client().GetRoomID().size(), 32u);
    ASSERT_TRUE(b.Join(router.GetAddress(), a.Client().GetRoomID()));
    b.Client().Send(SVCollabPacket(SVCollabPacketTypes::kChat, "hello", 2));
    EXPECT_TRUE(WaitFor([&] { return a.HasReceived(SVCollabPacketTypes::kChat, "hello"); }));
}

TEST_F(CollabConnectionTest, APeerThatStopsReadingIsClosedByTheWriteDeadlineOrTheQueueBound) {
    CollabRouter& router = CollabRouter::Get();
    // A write stalled past its deadline closes the connection (lost); with a long deadline the
    // backlog fills the outgoing queue instead, which ends the session as failed.
    for (bool longDeadline : {false, true}) {
        SCOPED_TRACE(longDeadline);
        // Fresh timings each turn, so the one-minute deadline of the second turn doesn't touch the
        // first.
        SVCollabTimings timings = QuietTimings();
        if (longDeadline)
            timings.writeDeadline = std::chrono::minutes(1);
        CollabPeer stalled(timings), other;
        ASSERT_TRUE(stalled.Join(router.GetAddress()));
        // Must come before the other peer joins, while the last session is still the stalled one.
        router.Command("stall " + std::to_string(LastSession()));
        ASSERT_TRUE(other.Join(router.GetAddress(), stalled.Client().GetRoomID()));
        // More than the sockets' buffers hold.
        const std::string file(12 << 20, 'x');
        // Three files make 36 MiB against the short deadline. With the long one a single file
        // blocks the writer and the commands below pile up behind it.
        for (int i = 0; i < (longDeadline ? 1 : 3); ++i)
            stalled.Client().Send(SVCollabPacket(SVCollabPacketTypes::kFile, file, 2));
        if (longDeadline) {
            const std::string megabyte(1 << 20, 'y');
            // Up to 70 MiB more, stopping early once a second status shows that the session has
            // ended. The first status is Subscribed from the join.
            for (int i = 0; i < 70 && stalled.Statuses().size() < 2; ++i)
                stalled.Client().Send(SVCollabPacket(SVCollabPacketTypes::kCommand, megabyte, 2));
        }
        ASSERT_TRUE(WaitFor([&] { return stalled.Statuses().size() == 2; }));
        EXPECT_EQ(stalled.Statuses().back(), longDeadline ? ConnectFailed : ServerLost);
        // The other peer shares the room, so its chat coming back shows that the stalled reader
        // held up neither the room nor the router.
        other.Client().Send(SVCollabPacket(SVCollabPacketTypes::kChat, "fine", 1));
        EXPECT_TRUE(WaitFor([&] { return other.HasReceived(SVCollabPacketTypes::kChat, "fine"); }));
    }
}
