#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/controller/SVCollabPayload.h"
#include "support/runtime/SVManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SVCollabJoinTest : public CollabControllerFixture {};

std::string JoinPayload(const std::string& version, const std::string& name) {
    return SVCollabPayloadWriter().String(version).String(name).GetPayload();
}

// The host's answers to a request, by version, answer and kind of request.
TEST_F(SVCollabJoinTest, TheHostAdmitsDeniesOrRefusesAsItsWriterAndTheVersionSay) {
    struct Row {
        const char* what;
        const char* version;
        int answer;
        bool rejoin;
        std::vector<std::string> sent; // by the host, after the request
        int alerts; // the host's question, then what the guest is told
        bool joined;
        int guestState;
    };
    const std::vector<Row> rows = {
        {"allowed", "13.3.4", 0, false, {"welcome", "userUpd", "file", "docTitle"}, 1, true, SVCollabController::kInSession},
        {"denied", "13.3.4", 1, false, {"denied"}, 2, false, SVCollabController::kIdle},
        {"incompatible", "12.0.0", 0, false, {"connAck"}, 2, false, SVCollabController::kIdle},
        {"rejoin approved", "13.3.4", 0, true, {"welcome", "userUpd", "file", "docTitle"}, 1, true,
         SVCollabController::kInSession},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestWriter host(bus, "Hana");
        TestWriter guest(bus, "Anna");
        guest.context->versionText = [&] { return std::string(row.version); };
        Host(host);
        dialogs->alerts.clear();
        dialogs->answer = row.answer;
        host.MarkSent();
        Join(guest, row.rejoin);
        std::vector<std::string> sent = host.SentTypes();
        // The announcements that follow an admission are not the answer.
        sent.resize(std::min(sent.size(), row.sent.size()));
        EXPECT_EQ(sent, row.sent);
        ASSERT_EQ(static_cast<int>(dialogs->alerts.size()), row.alerts);
        if (row.rejoin) {
            EXPECT_EQ(dialogs->alerts[0].message, "Anna would like to rejoin your session.");
            EXPECT_EQ(dialogs->alerts[0].firstTitle, "Approve");
        } else if (std::string(row.what) != "incompatible") {
            EXPECT_EQ(dialogs->alerts[0].informative, "Allow Anna into the session?");
            EXPECT_EQ(dialogs->alerts[0].firstTitle, "Allow");
        } else {
            // Both see why: both versions in the mismatch alert.
            EXPECT_NE(dialogs->alerts[0].message.find("12.0.0"), std::string::npos);
            EXPECT_NE(dialogs->alerts[1].message.find("13.3.4"), std::string::npos);
        }
        if (std::string(row.what) == "denied") {
            EXPECT_EQ(dialogs->alerts[1].message.rfind("The Host denied you entry", 0), 0u);
        }
        EXPECT_EQ(guest->IsJoined(), row.joined);
        EXPECT_EQ(guest->GetSessionState(), row.guestState);
        host->EndSession(false, true);
        guest->EndSession(false, true);
        Settle();
    }
}

// A rejoining writer's old entry goes only once the host approved, and never a live one; a writer
// denied again and again is not asked about for a while, and one question waits per writer.
TEST_F(SVCollabJoinTest, RejoinsRemoveStaleEntriesOnlyAfterApprovalAndDenialsAreThrottled) {
    SVScopedManualClock clock;
    TestWriter host(bus, "Hana");
    Host(host);
    auto request = [&](std::uint64_t sender, const std::string& type, const std::string& name) {
        SVCollabPacket packet(type, JoinPayload("13.3.4", name), 1);
        packet.SetSender(sender);
        host->DispatchPacket(packet);
    };
    // A stale "Anna" (silent for a minute) and a live "Anna".
    SVCollabPacket add("userAdd", SVCollabPayloadWriter().String("Anna").Colour(SVColor()).Writer(SVWriter("Anna", SVColor(), "a")).GetPayload(), 1);
    add.SetSender(600);
    host->DispatchPacket(add);
    clock.Advance(std::chrono::seconds(60));
    dialogs->answer = 1;
    request(700, "rjoinReq", "Anna");
    EXPECT_EQ(host->GetUsers().count(600), 1u); // denied: nothing removed
    dialogs->answer = 0;
    request(701, "rjoinReq", "Anna");
    EXPECT_EQ(host->GetUsers().count(600), 0u); // approved: the stale entry went
    EXPECT_EQ(host->GetUsers().at(701)->name, "Anna"); // a rejoin keeps its name

    // Four denials in a minute: the fifth request is not asked about, a minute later it is.
    dialogs->answer = 1;
    const std::size_t before = dialogs->alerts.size();
    for (int i = 0; i < 5; ++i)
        request(800, "joinReq", "Bea");
    EXPECT_EQ(dialogs->alerts.size(), before + 4);
    clock.Advance(std::chrono::seconds(61));
    request(800, "joinReq", "Bea");
    EXPECT_EQ(dialogs->alerts.size(), before + 5);

    // A second request while the first question is up is dropped.
    int asked = 0;
    dialogs->whileShown = [&] {
        ++asked;
        request(900, "joinReq", "Cleo");
    };
    request(900, "joinReq", "Cleo");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialogs->alerts.size(), before + 6);
}

// The colour cursor counts every admission of the program: the twelfth admitted writer has the
// first's colour.
TEST_F(SVCollabJoinTest, AdmittedWritersTakeThePaletteInTurn) {
    TestWriter host(bus, "Hana");
    Host(host);
    std::vector<SVColor> colours;
    for (std::uint64_t i = 0; i < 12; ++i) {
        host.MarkSent();
        SVCollabPacket packet("joinReq", JoinPayload("13.3.4", "W" + std::to_string(i)), 1);
        packet.SetSender(1000 + i);
        host->DispatchPacket(packet);
        SVCollabPayloadReader reader(host.Sent().at(0).GetPayload());
        reader.String();
        reader.String();
        colours.push_back(reader.Colour());
    }
    EXPECT_EQ(colours[0], colours[11]);
    EXPECT_NE(colours[0], colours[1]);
    const auto& palette = SVCollabController::GetUserColors();
    EXPECT_NE(std::find(palette.begin(), palette.end(), SVColor(colours[0], 1.0F)), palette.end());
}

// A "welcome" whose writer list claims more writers than its bytes hold is dropped whole: the
// join still waits, nothing was renamed, and reading it takes no time.
TEST_F(SVCollabJoinTest, AWelcomeWithAWriterCountItsBytesCannotHoldIsDropped) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    dialogs->whileShown = [&] {}; // the host's question stays up: the guest waits
    host.context->hostFlag = false; // the host ignores the request; the guest waits
    Join(guest);
    ASSERT_TRUE(guest->IsAwaitingWelcome());
    std::string bomb = SVCollabPayloadWriter().String("13.3.4").String("Mallory").Colour(SVColor()).GetPayload();
    bomb += std::string("\xFF\xFF\xFF\xFF", 4);
    SVCollabPacket welcome("welcome", bomb, 3);
    welcome.SetSender(host.Id());
    EXPECT_THROW(guest->DispatchPacket(welcome), std::exception);
    EXPECT_TRUE(guest->IsAwaitingWelcome());
    EXPECT_FALSE(guest->IsJoined());
    EXPECT_EQ(guest->GetMyUserName(), "Anna");
    EXPECT_TRUE(guest->GetWriters().empty());
}

} // namespace
