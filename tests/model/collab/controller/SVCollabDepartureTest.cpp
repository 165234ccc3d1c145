#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/client/SVCollabClient.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/documents/SVSPDocument.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/runtime/SVManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SVCollabDepartureTest : public CollabControllerFixture {};

std::string Lost(std::uint64_t id) { return SVCollabPayloadWriter().UserId(id).GetPayload(); }

// The host's sweep reports the holder lost: the host takes the role back and shares the script
// again; a guest that hears of a lost writer only drops it and says so once.
TEST_F(SVCollabDepartureTest, ALostHolderGivesTheRoleBackToTheHost) {
    TestWriter host(bus, "Hana");
    TestWriter holder(bus, "Anna");
    TestWriter guest(bus, "Bea");
    Host(host);
    Join(holder);
    Join(guest);
    holder->HandlePacket(SVCollabPacket("ctlReq", "Anna", 2));
    Settle();
    ASSERT_TRUE(holder->HasEditingRole());
    const std::uint64_t lostId = holder.Id();
    holder->EndSession(false, true); // gone without a word
    const std::size_t opened = guest.delegate->opened.size();
    host.MarkSent();
    guest.MarkSent();
    host->HandlePacket(SVCollabPacket("userLost", Lost(lostId), 1));
    Settle();
    EXPECT_TRUE(host->HasEditingRole());
    EXPECT_EQ(guest->FindLock(0)->holder, host.Id());
    EXPECT_EQ(guest.delegate->opened.size(), opened + 1);
    EXPECT_EQ(std::count(host.delegate->removed.begin(), host.delegate->removed.end(), lostId), 1);
    EXPECT_EQ(std::count(guest.chat->lines.begin(), guest.chat->lines.end(), "status Anna userLost"), 1);
    EXPECT_TRUE(guest.SentTypes().empty() || std::find(guest.SentTypes().begin(), guest.SentTypes().end(), "ctlRel") == guest.SentTypes().end());
    // A writer nobody knows: nothing shown, nothing released.
    const std::size_t lines = guest.chat->lines.size();
    SVCollabPacket unknown("userLost", Lost(4242), 1);
    unknown.SetSender(host.Id());
    guest->DispatchPacket(unknown);
    EXPECT_EQ(guest.chat->lines.size(), lines);
}

// A guest that gives up before it was welcomed is dropped with one line; video notices become
// one line each.
TEST_F(SVCollabDepartureTest, CancelledJoinsAndVideoNoticesShowOneLineEach) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);
    struct Row {
        std::string type;
        std::string payload;
        std::string line;
    };
    const std::vector<Row> rows = {
        {"startVideo", SVCollabPayloadWriter().String("Anna").String("m-1").String("p-1").GetPayload(),
         "status Anna startVideo m-1 p-1"},
        {"joinVideo", SVCollabPayloadWriter().String("Mallory").GetPayload(), "status Anna joinVideo"},
        {"leaveVideo", SVCollabPayloadWriter().String("Anna").GetPayload(), "status Anna leaveVideo"},
        {"endVideo", SVCollabPayloadWriter().String("Anna").GetPayload(), "status Anna endVideo"},
        {"vidInProgress", SVCollabPayloadWriter().String("Anna").GetPayload(), "status Anna vidInProgress"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const std::size_t before = host.chat->lines.size();
        host->DispatchPacket(From(guest, row.type, row.payload));
        ASSERT_EQ(host.chat->lines.size(), before + 1);
        EXPECT_EQ(host.chat->lines.back(), row.line);
    }
    const std::size_t before = host.chat->lines.size();
    host->DispatchPacket(From(guest, "cnclJoin", SVCollabPayloadWriter().String("Anna").GetPayload()));
    EXPECT_EQ(host->GetUsers().count(guest.Id()), 0u);
    EXPECT_EQ(host.chat->lines.size(), before + 1);
    host->DispatchPacket(From(guest, "cnclJoin", SVCollabPayloadWriter().String("Anna").GetPayload()));
    EXPECT_EQ(host.chat->lines.size(), before + 1);
}

// A script that cannot be read is asked for once more, then the guest leaves; both times it is
// told.
TEST_F(SVCollabDepartureTest, AnUnreadableScriptIsAskedForOnceThenTheSessionEnds) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);
    guest.MarkSent();
    const std::uint64_t guestId = guest.Id();
    const std::size_t alerts = dialogs->alerts.size();
    for (const char* payload : {"not a script", "<Scrivora Version=\"6\" DocumentType=\"Spreadsheet\"/>"}) {
        SVCollabPacket file("file", payload, 2);
        file.SetSender(host.Id());
        EXPECT_FALSE(guest->DispatchPacket(file));
    }
    EXPECT_EQ(dialogs->alerts.size(), alerts + 2);
    EXPECT_TRUE(guest->IsDocumentLoading());
    const std::vector<std::string> sent = guest.SentTypes();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "sessStrt");
    EXPECT_EQ(guest.Sent()[0].GetPayload(), std::to_string(guestId));
    EXPECT_NE(std::find(sent.begin(), sent.end(), "disconn"), sent.end());
    EXPECT_EQ(guest->GetSessionState(), SVCollabController::kIdle);
}

// The host's and the holder's broadcasts are stamped on arrival; a stamp 20 s old is fresh, 21 s
// old it is silence.
TEST_F(SVCollabDepartureTest, BroadcastStampsExpireAfterTwentySeconds) {
    SVScopedManualClock clock;
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);
    // The guest's own client of the program, over which the stamps are kept.
    auto client = std::make_shared<SVCollabClient>(&*guest);
    guest->SetClient(client);
    SVCollabPacket beat("bcastHst", 4);
    beat.SetSender(host.Id());
    clock.Advance(std::chrono::seconds(100));
    EXPECT_TRUE(client->HostBroadcastExpired());
    guest->ReceivePacket(beat);
    clock.Advance(std::chrono::seconds(20));
    EXPECT_FALSE(client->HostBroadcastExpired());
    clock.Advance(std::chrono::seconds(1));
    EXPECT_TRUE(client->HostBroadcastExpired());
    // Only the host's count.
    beat.SetSender(9999);
    guest->ReceivePacket(beat);
    EXPECT_TRUE(client->HostBroadcastExpired());
    guest->SetClient(nullptr);
}

// Replacing lock 0's document closes the old one without a question only when it is an
// unchanged copy received from the session.
TEST_F(SVCollabDepartureTest, ReplacingTheSessionDocumentClosesOnlyAnUnchangedReceivedCopy) {
    struct Row {
        const char* what;
        bool own;
        bool modified;
        bool closed;
    };
    for (const Row& row : {Row{"received copy", false, false, true}, Row{"changed copy", false, true, false},
                           Row{"own script", true, false, false}}) {
        SCOPED_TRACE(row.what);
        TestWriter writer(bus, "Anna");
        writer.Client().Attach(77);
        SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
        const std::shared_ptr<SVDocument>& old = platform.GetDocumentShared();
        auto replacement = std::make_shared<SVSPDocument>();
        SVCollabLock lock;
        lock.document = old;
        lock.owner = row.own ? 77 : 5;
        writer->SetLock(0, lock);
        EXPECT_EQ(old->GetDelegate(), &*writer);
        old->SetModified(row.modified);
        lock.document = replacement;
        writer->SetLock(0, lock);
        EXPECT_EQ(old->IsClosing(), row.closed);
        EXPECT_EQ(old->GetDelegate(), nullptr);
        EXPECT_EQ(replacement->GetDelegate(), &*writer);
        writer->ResetSession();
        replacement->SetDelegate(nullptr);
    }
}

} // namespace
