// Writers of one session, each with its own context and a real client, through the loopback
// router over TLS; the test's thread is their main thread.
#include "collab/support/CollabPeer.h"
#include "collab/support/CollabRouter.h"
#include "model/collab/controller/CollabControllerFixture.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVCollabStrings.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include "model/documents/SVSPDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace types = SVCollabPacketTypes;

namespace {

std::vector<std::string> Names(const TestWriter& writer) {
    std::vector<std::string> names;
    for (const auto& [id, user] : writer->GetUsers())
        names.push_back(user->name);
    std::sort(names.begin(), names.end());
    return names;
}

bool Said(const TestWriter& writer, const std::string& line) {
    return writer.chat && std::find(writer.chat->lines.begin(), writer.chat->lines.end(), line) != writer.chat->lines.end();
}

// A writer of the session through the router.
struct RouterWriter : TestWriter {
    RouterWriter(const std::string& name, const SVCollabTimings& timings)
        : TestWriter(name, timings, CollabRouter::Get().GetAddress()) {}
};

class SVCollabRouterSessionTest : public CollabControllerFixture {
protected:
    void SetUp() override { REQUIRE_COLLAB_ROUTER(); }
    void TearDown() override {
        if (CollabRouter::GetFailure().empty() && !CollabRouter::IsNodeMissing())
            CollabRouter::Get().Command("reset");
    }
    bool Wait(const std::function<bool()>& until) { return PumpMainUntil(*mainThread, until, std::chrono::seconds(10)); }
    // The host starts on a new script; true once it is in its room.
    bool Start(RouterWriter& host) {
        auto document = std::make_shared<SVSPDocument>();
        scripts.push_back(document);
        host.context->hostFlag = true;
        host->StartSession(true, nullptr, document, false, nullptr);
        return Wait([&] { return host->IsJoined() && !host->GetRoomID().empty(); });
    }
    // Liveness checks as fast as the router allows, and no idle question within a test.
    static SVCollabTimings LiveTimings() {
        SVCollabTimings timings = ShortTimings();
        timings.idleInterval = std::chrono::minutes(5);
        return timings;
    }
    bool Alerted(const std::string& text) const {
        return std::any_of(dialogs->alerts.begin(), dialogs->alerts.end(),
                           [&](const SVRecordedAlert& a) { return a.message.find(text) != std::string::npos; });
    }
    void Join(RouterWriter& guest, const std::string& room) {
        guest->SetRoomID(room);
        guest->StartSession(false, nullptr, nullptr, false, nullptr);
    }
};

// The session from start to end: the host admits itself, two writers of one name join and are
// numbered, chat goes both ways, the editing role passes, one guest leaves, the router drops the
// other and the host's sweep reports it, and the host leaves.
TEST_F(SVCollabRouterSessionTest, AHostAndTwoGuestsMeetChatHandOverAndLeave) {
    const SVCollabTimings timings = LiveTimings();
    RouterWriter host("Hana", timings);
    RouterWriter first("Anna", timings);
    RouterWriter second("Anna", timings);

    // 1. The host is in its room and welcomed itself.
    ASSERT_TRUE(Start(host));
    ASSERT_TRUE(Wait([&] { return host.chat && host.chat->shown == 1; }));
    EXPECT_EQ(Names(host), std::vector<std::string>{"Hana"});
    const std::string room = host->GetRoomID();

    // 2. The first guest is let in and opens the script it was sent.
    dialogs->answer = 0;
    Join(first, room);
    ASSERT_TRUE(Wait([&] { return first->IsJoined() && first.delegate->opened.size() == 1; }));
    EXPECT_FALSE(first->HasEditingRole());

    // 3. The second, of the same name, is numbered.
    Join(second, room);
    ASSERT_TRUE(Wait([&] { return second->IsJoined() && second.delegate->opened.size() == 1 && Names(host).size() == 3; }));
    EXPECT_EQ(Names(host), (std::vector<std::string>{"Anna", "Anna 1", "Hana"}));
    EXPECT_EQ(second->GetMyUserName(), "Anna 1");
    ASSERT_TRUE(Wait([&] { return Names(first).size() == 3 && Names(second).size() == 3; }));

    // 4. Chat both ways, named by the session.
    first->HandlePacket(SVCollabPacket(types::kChat, SVCollabPayloadWriter().String("Anna").String("hello").GetPayload(), 1));
    host->HandlePacket(SVCollabPacket(types::kChat, SVCollabPayloadWriter().String("Hana").String("welcome").GetPayload(), 1));
    ASSERT_TRUE(Wait([&] {
        return Said(host, "chat Anna: hello") && Said(second, "chat Anna: hello") && Said(first, "chat Hana: welcome");
    }));

    // 5. The editing role passes to the first guest on its request.
    first->HandlePacket(SVCollabPacket(types::kStatus, SVCollabPayloadWriter().String("Anna").String("ctlReq").GetPayload(), 1));
    first->HandlePacket(SVCollabPacket(types::kControlRequest, "Anna", 2));
    ASSERT_TRUE(Wait([&] { return first->HasEditingRole() && !host->HasEditingRole(); }));

    // 6. The second guest leaves.
    second->EndSession(false, false);
    ASSERT_TRUE(Wait([&] { return Names(host).size() == 2; }));
    EXPECT_EQ(second->GetSessionState(), SVCollabController::kIdle);

    // 7. The router drops the first guest: the host's sweep reports it and takes the role back.
    const std::uint64_t dropped = first->GetMyUserId();
    dialogs->answer = 1;
    ASSERT_EQ(CollabRouter::Get().Command("drop " + std::to_string(dropped)), "OK");
    ASSERT_TRUE(Wait([&] { return Names(host) == std::vector<std::string>{"Hana"} && host->HasEditingRole(); }));

    // 8. The host leaves.
    host->EndSession(false, false);
    Settle();
    EXPECT_EQ(host->GetSessionState(), SVCollabController::kIdle);
}

// Faults of a join: a wrong session ID is never answered, a host's No denies, and Cancel
// withdraws the request once.
TEST_F(SVCollabRouterSessionTest, JoinsThatFailSayWhyAndLeaveNothingBehind) {
    SVCollabTimings timings = QuietTimings();
    timings.welcomeWait = std::chrono::milliseconds(500);
    RouterWriter host("Hana", timings);
    RouterWriter guest("Anna", timings);
    ASSERT_TRUE(Start(host));

    Join(guest, "NO-SUCH-ROOM");
    ASSERT_TRUE(Wait([&] { return Alerted("Could not connect. Please double-check the Session ID"); }));
    ASSERT_TRUE(Wait([&] { return !guest->IsInSession(); }));

    dialogs->answer = 1;
    guest->SetMyUser("Anna");
    Join(guest, host->GetRoomID());
    ASSERT_TRUE(Wait([&] { return Alerted("The Host denied you entry"); }));
    ASSERT_TRUE(Wait([&] { return !guest->IsInSession(); }));

    // Cancelled while the host is asked: the host hears one withdrawal. This guest waits long
    // enough for the welcome that only the Cancel ends its wait, however loaded the machine.
    SVCollabTimings patient = timings;
    patient.welcomeWait = std::chrono::seconds(60);
    RouterWriter waiting("Anna", patient);
    dialogs->cancelWaiting = nullptr;
    dialogs->whileShown = [&] {
        ASSERT_TRUE(Wait([&] { return static_cast<bool>(dialogs->cancelWaiting); }));
        dialogs->cancelWaiting();
    };
    Join(waiting, host->GetRoomID());
    ASSERT_TRUE(Wait([&] { return waiting->GetSessionState() == SVCollabController::kIdle && !dialogs->whileShown; }));
    Settle();
    EXPECT_EQ(Names(host), std::vector<std::string>{"Hana"});
}

// The host goes silent: a guest that hears neither the host nor the holder of the editing role is
// asked whether to reconnect, and Yes starts the session of the same room again, as a rejoin.
TEST_F(SVCollabRouterSessionTest, ASilentHostAsksToReconnectAndYesRejoinsTheRoom) {
    const SVCollabTimings timings = LiveTimings();
    RouterWriter host("Hana", timings);
    RouterWriter guest("Anna", timings);
    ASSERT_TRUE(Start(host));
    const std::string room = host->GetRoomID();
    dialogs->answer = 0;
    Join(guest, room);
    ASSERT_TRUE(Wait([&] { return guest->IsJoined() && guest.delegate->opened.size() == 1; }));
    dialogs->alerts.clear();
    dialogs->answers = {0};
    ASSERT_EQ(CollabRouter::Get().Command("stall " + std::to_string(host->GetMyUserId())), "OK");
    const std::string question = sv::collab::strings::Text(sv::collab::strings::kReconnectQuestion);
    ASSERT_TRUE(Wait([&] { return Alerted(question); }));
    ASSERT_TRUE(Wait([&] { return guest->GetSessionState() == SVCollabController::kInSession && guest->IsAwaitingWelcome(); }));
    EXPECT_EQ(guest->GetRoomID(), room);
    EXPECT_EQ(guest->GetMyUserName(), "Anna");
}

} // namespace
