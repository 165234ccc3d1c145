#include "model/collab/controller/CollabControllerFixture.h"
#include "model/collab/controller/SVCollabReconnect.h"
#include "model/collab/controller/SVCollabStrings.h"
#include "model/collab/session/SVCollabIdleQuestion.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include "model/documents/SVSPDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace types = SVCollabPacketTypes;
namespace strings = sv::collab::strings;
using sv::io_service::SVPubSubStatus;

namespace {

constexpr char kJoinFailure[] = "Could not connect. Please double-check the Session ID and try again.";

class SVCollabConnectionStatusTest : public CollabControllerFixture {
protected:
    std::vector<std::string> Alerts() const {
        std::vector<std::string> out;
        for (const SVRecordedAlert& alert : dialogs->alerts)
            out.push_back(alert.message);
        return out;
    }
    // Handles the status as the status hand-off does, on a thread of its own, and waits for the
    // answer while the main thread runs what the handling posts.
    SVCollabReconnect::Pair Handle(TestWriter& writer, SVPubSubStatus status) {
        auto reconnect = std::make_shared<SVCollabReconnect>();
        std::thread reporter([&] { writer->ConnectionHandler(status, reconnect); });
        EXPECT_TRUE(Pump([&] { return reconnect->IsAnswered(); }));
        reporter.join();
        Settle();
        return reconnect->Get();
    }
};

// Every status a session can report, with and without a session joined: what the writer sees,
// and that the reporter's answer never asks for a reconnect.
TEST_F(SVCollabConnectionStatusTest, TheStatusTableAlertsAndAnswersEveryStatus) {
    struct Row {
        SVPubSubStatus status;
        bool joined;
        std::vector<std::string> alerts;
        bool endsSession;
    };
    const std::string failed = strings::Text(strings::kConnectionFailed);
    ASSERT_FALSE(failed.empty());
    const Row rows[] = {
        {sv::io_service::Connected, true, {}, false},
        {sv::io_service::Left, true, {}, false},
        {sv::io_service::ConnectFailed, false, {kJoinFailure}, false},
        {sv::io_service::ConnectFailed, true, {failed}, true},
        {sv::io_service::ServerLost, false, {kJoinFailure}, false},
        {sv::io_service::CouldNotJoin, true, {kJoinFailure}, true},
        {sv::io_service::HostLost, true, {}, true},
        {static_cast<SVPubSubStatus>(7), true, {}, false},
        {static_cast<SVPubSubStatus>(10), true, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.status));
        TestWriter writer(bus, "Hana");
        if (row.joined)
            Host(writer);
        dialogs->alerts.clear();
        const auto [room, name] = Handle(writer, row.status);
        EXPECT_TRUE(room.empty());
        EXPECT_EQ(Alerts(), row.alerts);
        EXPECT_EQ(writer->IsInSession(), row.joined && !row.endsSession);
    }
}

// A lost connection asks whether to reconnect. Either way the lost session has ended first,
// quietly, so Yes starts again from idle and No leaves the writer free to start another.
TEST_F(SVCollabConnectionStatusTest, TheReconnectQuestionEndsTheLostSessionBeforeItsAnswer) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        TestWriter writer(bus, "Hana");
        Host(writer);
        writer->SetRoomID("ROOM-7");
        writer.MarkSent();
        dialogs->alerts.clear();
        dialogs->answers = {yes ? 0 : 1};
        const auto [room, name] = Handle(writer, sv::io_service::ServerLost);
        ASSERT_EQ(Alerts(), std::vector<std::string>{strings::Text(strings::kReconnectQuestion)});
        EXPECT_EQ(dialogs->alerts[0].firstTitle, "Yes");
        EXPECT_EQ(dialogs->alerts[0].secondTitle, "No");
        EXPECT_EQ(room, yes ? "ROOM-7" : "");
        EXPECT_EQ(name, yes ? "Hana" : "");
        EXPECT_EQ(writer->GetSessionState(), SVCollabController::kIdle);
        EXPECT_TRUE(writer.SentTypes().empty()) << "nothing is announced on a dead connection";
        // Idle, a new session starts.
        writer->SetMyUser("Hana");
        EXPECT_NO_THROW(Host(writer));
        EXPECT_TRUE(writer->IsInSession());
    }
}

// Through the session-start handler: a lost connection answered Yes starts the same session
// again as a rejoin, from idle.
TEST_F(SVCollabConnectionStatusTest, YesOnTheReconnectQuestionRejoinsTheSameRoom) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);
    ASSERT_TRUE(guest->IsJoined());
    guest->SetRoomID("ROOM-9");
    guest.Client().hostExpired = true;
    guest.Client().controlExpired = true;
    dialogs->answers = {0, 0};
    guest.MarkSent();
    SVPubSubStatus status = sv::io_service::ServerLost;
    guest->HandleStartSessionStatus(status, {false, nullptr, nullptr, false, nullptr});
    EXPECT_EQ(status, sv::io_service::ServerLost);
    auto rejoined = [&] {
        const std::vector<std::string> sent = guest.SentTypes();
        return std::find(sent.begin(), sent.end(), types::kRejoinRequest) != sent.end() && guest->IsJoined();
    };
    ASSERT_TRUE(Pump(rejoined));
    Settle();
    EXPECT_EQ(guest->GetSessionState(), SVCollabController::kInSession);
    EXPECT_EQ(guest->GetRoomID(), "ROOM-9");
}

// The lost-connection decision on the transport's thread: a host that still hears its own
// broadcasts keeps the session and names a holder that went silent, never itself or a live one.
TEST_F(SVCollabConnectionStatusTest, ALostConnectionIsKeptOrHandedOnByWhatTheBroadcastsSay) {
    struct Row {
        bool hosting;
        bool hostExpired;
        bool controlExpired;
        bool guestHolds;
        SVPubSubStatus after;
        bool userLost;
    };
    const Row rows[] = {
        {true, false, true, true, sv::io_service::KeepAfterLivenessFailure, true},
        {true, false, true, false, sv::io_service::KeepAfterLivenessFailure, false},
        {true, false, false, true, sv::io_service::KeepAfterLivenessFailure, false},
        {true, true, false, false, sv::io_service::ServerLost, false},
        {false, true, false, false, sv::io_service::HostLost, false},
        {false, false, true, false, sv::io_service::ServerLost, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.hosting << row.hostExpired << row.controlExpired << row.guestHolds);
        TestWriter host(bus, "Hana");
        TestWriter guest(bus, "Anna");
        Host(host);
        Join(guest);
        TestWriter& writer = row.hosting ? host : guest;
        if (row.guestHolds)
            host->SetHasControl(SVCollabController::kDocumentControlLock, guest.Id());
        writer.Client().hostExpired = row.hostExpired;
        writer.Client().controlExpired = row.controlExpired;
        writer.MarkSent();
        dialogs->answers = {1};
        SVPubSubStatus status = sv::io_service::ServerLost;
        writer->HandleStartSessionStatus(status, {row.hosting, nullptr, row.hosting ? scripts.back() : nullptr, false, nullptr});
        EXPECT_EQ(status, row.after);
        const std::vector<SVCollabPacket> sent = writer.Sent();
        const bool lost = !sent.empty() && sent.front().GetType() == types::kUserLost;
        EXPECT_EQ(lost, row.userLost);
        Settle();
    }
}

// A connection the router closed is lost even while the host and the holder were heard just
// before: the writer is asked to reconnect instead of staying in a session nothing reaches.
TEST_F(SVCollabConnectionStatusTest, AConnectionThatEndedIsLostWhateverTheBroadcastsSaid) {
    for (const bool hosting : {false, true}) {
        SCOPED_TRACE(hosting ? "host" : "guest");
        TestWriter host(bus, "Hana");
        TestWriter guest(bus, "Anna");
        Host(host);
        Join(guest);
        TestWriter& writer = hosting ? host : guest;
        writer.Client().Disconnect();
        dialogs->alerts.clear();
        dialogs->answers = {1};
        SVPubSubStatus status = sv::io_service::ServerLost;
        writer->HandleStartSessionStatus(status, {hosting, nullptr, hosting ? scripts.back() : nullptr, false, nullptr});
        EXPECT_EQ(status, sv::io_service::ServerLost);
        ASSERT_TRUE(Pump([&] { return !Alerts().empty(); }));
        EXPECT_EQ(Alerts(), std::vector<std::string>{strings::Text(strings::kReconnectQuestion)});
        Settle();
        EXPECT_EQ(writer->GetSessionState(), SVCollabController::kIdle);
    }
}

// 14 or 16 in the middle of a session: the writer reads that the connection failed and is asked
// whether to reconnect; before the session was joined it is a failed join.
TEST_F(SVCollabConnectionStatusTest, AProtocolFailureMidSessionOffersTheReconnect) {
    for (const SVPubSubStatus status : {sv::io_service::ProtocolError, sv::io_service::LoopError}) {
        TestWriter writer(bus, "Hana");
        Host(writer);
        dialogs->alerts.clear();
        dialogs->answers = {0, 1};
        const auto [room, name] = Handle(writer, status);
        EXPECT_EQ(Alerts(), (std::vector<std::string>{strings::Text(strings::kConnectionFailed),
                                                      strings::Text(strings::kReconnectQuestion)}));
        EXPECT_TRUE(room.empty());
        EXPECT_EQ(writer->GetSessionState(), SVCollabController::kIdle);
    }
    TestWriter idle(bus, "Ivo");
    dialogs->alerts.clear();
    Handle(idle, sv::io_service::ProtocolError);
    EXPECT_EQ(Alerts(), std::vector<std::string>{kJoinFailure});
}

// The idle question names the minute it closes in the C library's form, whatever the locale.
TEST(SVCollabIdleQuestionTest, TheQuestionShowsTheSecondsAndTheLocalDeadline) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // Thu Dec 14 16:02:00 2023 UTC, and a single-digit day.
    EXPECT_EQ(sv::collab::FormatIdleQuestion(1702569720, 60),
              "Are you still working?\nIf not your connection will close in 60 seconds \n(Thu Dec 14 16:03:00 2023).");
    const std::string early = sv::collab::FormatIdleQuestion(1701705600 - 60, 60);
    EXPECT_EQ(early.substr(early.find('(')), "(Mon Dec  4 16:00:00 2023).");
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The idle question: Keep Working keeps the session and tells the others; left alone it closes
// itself and the writer is asked whether to reconnect.
TEST_F(SVCollabConnectionStatusTest, TheIdleQuestionKeepsTheSessionOrClosesItselfIntoTheReconnect) {
    TestWriter writer(bus, "Hana");
    writer.context->timings.idleQuestion = std::chrono::milliseconds(100);
    Host(writer);
    writer.MarkSent();
    dialogs->answers = {0};
    Handle(writer, sv::io_service::IdleCheck);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].firstTitle, "Keep Working");
    EXPECT_EQ(dialogs->alerts[0].message.rfind("Are you still working?\nIf not your connection will close in 0 seconds", 0), 0u);
    EXPECT_TRUE(writer->IsInSession());
    const std::vector<SVCollabPacket> sent = writer.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().GetType(), types::kConnectionAck);
    EXPECT_EQ(sent.back().GetDestination(), 2);
    EXPECT_EQ(sent.back().GetPayload(), "13.3.4");

    // Left alone: the question waits, as a modal alert does, until its time closes it.
    dialogs->alerts.clear();
    dialogs->answers = {0, 1};
    const int dismissed = dialogs->dismissals.load();
    dialogs->whileShown = [&] { EXPECT_TRUE(Pump([&] { return dialogs->dismissals.load() > dismissed; })); };
    Handle(writer, sv::io_service::IdleCheck);
    EXPECT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts().back(), strings::Text(strings::kReconnectQuestion));
    EXPECT_FALSE(writer->IsInSession());
}

} // namespace
