#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/controller/SVCollabPayload.h"
#include "support/runtime/SVManualClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class SVCollabSendRulesTest : public CollabControllerFixture {
protected:
    std::string Status(const std::string& word) {
        return SVCollabPayloadWriter().String("Anna").String(word).GetPayload();
    }
};

// One request for the editing role until control changes hands; an unanswered one may be made
// again after 30 s, and the chat line that announces it goes only with it.
TEST_F(SVCollabSendRulesTest, ARequestForTheEditingRoleGoesOutOnceUntilAnsweredOrThirtySecondsPass) {
    SVScopedManualClock clock;
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);
    ASSERT_TRUE(guest->CanRequestControl());
    guest.MarkSent();
    for (int i = 0; i < 2; ++i) {
        guest->HandlePacket(SVCollabPacket("status", Status("ctlReq"), 1));
        guest->HandlePacket(SVCollabPacket("ctlReq", "Anna", 2));
    }
    dialogs->answer = 1; // the holder denies: nothing comes back
    Settle();
    EXPECT_EQ(guest.SentTypes(), (std::vector<std::string>{"status", "ctlReq"}));
    clock.Advance(std::chrono::seconds(29));
    guest->HandlePacket(SVCollabPacket("status", Status("ctlReq"), 1));
    guest->HandlePacket(SVCollabPacket("ctlReq", "Anna", 2));
    EXPECT_EQ(guest.SentTypes().size(), 2u);
    clock.Advance(std::chrono::seconds(1));
    guest->HandlePacket(SVCollabPacket("status", Status("ctlReq"), 1));
    guest->HandlePacket(SVCollabPacket("ctlReq", "Anna", 2));
    EXPECT_EQ(guest.SentTypes(), (std::vector<std::string>{"status", "ctlReq", "status", "ctlReq"}));
    // The writer in control asks nobody.
    host.MarkSent();
    host->HandlePacket(SVCollabPacket("ctlReq", "Hana", 2));
    EXPECT_TRUE(host.SentTypes().empty());
}

TEST_F(SVCollabSendRulesTest, BroadcastsPresenceAndTheDocumentFollowTheirRules) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);

    // "bcast": the host announces itself and, holding control, the holder; a guest neither.
    host.MarkSent();
    guest.MarkSent();
    host->HandlePacket(SVCollabPacket("bcast", 4));
    guest->HandlePacket(SVCollabPacket("bcast", 4));
    EXPECT_EQ(host.SentTypes(), (std::vector<std::string>{"bcastHst", "bcastCtl"}));
    EXPECT_TRUE(guest.SentTypes().empty());
    EXPECT_EQ(host.Sent()[0].GetDestination(), 4);

    // "imHere" goes to lock 0's owner alone.
    guest->HandlePacket(SVCollabPacket("imHere", 6));
    ASSERT_EQ(guest.Sent().size(), 1u);
    EXPECT_EQ(guest.Sent()[0].GetRecipients(), std::vector<std::uint64_t>{host.Id()});

    // "sessStrt" naming one writer sends the document and its title to that writer alone.
    host.MarkSent();
    host->HandlePacket(SVCollabPacket("sessStrt", "42", 3));
    ASSERT_EQ(host.SentTypes(), (std::vector<std::string>{"file", "docTitle"}));
    for (const SVCollabPacket& sent : host.Sent()) {
        EXPECT_EQ(sent.GetDestination(), 3);
        EXPECT_EQ(sent.GetRecipients(), std::vector<std::uint64_t>{42});
    }
    // Without control it is passed on as it is.
    guest.MarkSent();
    guest->HandlePacket(SVCollabPacket("sessStrt", 2));
    EXPECT_EQ(guest.SentTypes(), std::vector<std::string>{"sessStrt"});
}

TEST_F(SVCollabSendRulesTest, PresenceWithoutALockZeroSendsNothing) {
    TestWriter writer(bus, "Anna");
    writer.Client().Attach(7);
    writer.MarkSent();
    writer->HandlePacket(SVCollabPacket("imHere", 6));
    EXPECT_TRUE(writer.SentTypes().empty());
}

// Nested holds keep the packets back until the outermost closes, then send them in order.
TEST_F(SVCollabSendRulesTest, HeldPacketsLeaveInOrderWhenTheOutermostHoldCloses) {
    TestWriter writer(bus, "Anna");
    writer.Client().Attach(7);
    writer.MarkSent();
    SVCollabOutgoingQueue& queue = writer->GetOutgoingQueue();
    queue.Hold();
    queue.Hold();
    queue.Hold();
    writer->SendOrHold(SVCollabPacket("command", "one", 2));
    writer->SendOrHold(SVCollabPacket("command", "two", 2));
    EXPECT_TRUE(queue.Release());
    EXPECT_TRUE(queue.Release());
    EXPECT_TRUE(writer.SentTypes().empty());
    EXPECT_TRUE(queue.Release());
    ASSERT_EQ(writer.Sent().size(), 2u);
    EXPECT_EQ(writer.Sent()[0].GetPayload(), "one");
    EXPECT_EQ(writer.Sent()[1].GetPayload(), "two");
    EXPECT_FALSE(queue.Release());
}

} // namespace
