#include "model/collab/controller/CollabControllerFixture.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace types = SVCollabPacketTypes;

namespace {

constexpr char kNoJoin[] = "Could not connect. Please double-check the Session ID and try again.";
constexpr char kWaiting[] = "Waiting for approval to join session from Host.";

class SVCollabWelcomeWaitTest : public CollabControllerFixture {
protected:
    int Count(const std::vector<std::string>& values, const std::string& value) {
        return static_cast<int>(std::count(values.begin(), values.end(), value));
    }
    bool Alerted(const std::string& message) const {
        return std::any_of(dialogs->alerts.begin(), dialogs->alerts.end(),
                           [&](const SVRecordedAlert& alert) { return alert.message == message; });
    }
};

// Nobody answers: the waiting dialog shows after the connecting one, and when the wait runs out
// the writer reads that the join failed and the session is over.
TEST_F(SVCollabWelcomeWaitTest, AJoinNobodyAnswersEndsInTheJoinFailure) {
    TestWriter guest(bus, "Anna");
    guest.context->timings.welcomeWait = std::chrono::milliseconds(500);
    Join(guest);
    EXPECT_EQ(dialogs->progress, (std::vector<std::string>{"Initiating Collaboration", kWaiting}));
    EXPECT_TRUE(guest->IsAwaitingWelcome());
    ASSERT_TRUE(Pump([&] { return Alerted(kNoJoin); }));
    Settle();
    EXPECT_FALSE(guest->IsInSession());
    EXPECT_FALSE(guest->IsJoined());
    EXPECT_FALSE(guest->IsAwaitingWelcome());
}

// Cancel on the waiting dialog withdraws the request once and ends the session; the wait that
// ends with it decides nothing more.
TEST_F(SVCollabWelcomeWaitTest, CancelSendsOneWithdrawalAndEndsTheSession) {
    TestWriter guest(bus, "Anna");
    guest.context->timings.welcomeWait = std::chrono::milliseconds(500);
    Join(guest);
    ASSERT_TRUE(dialogs->cancelWaiting);
    guest.MarkSent();
    dialogs->cancelWaiting();
    Settle();
    EXPECT_EQ(guest.SentTypes(), std::vector<std::string>{types::kCancelJoin});
    EXPECT_EQ(guest->GetSessionState(), SVCollabController::kIdle);
    EXPECT_FALSE(Alerted(kNoJoin));
}

// Welcomed, the chat window shows once; the wait ends with the welcome and reports no failure,
// even when its time would have run out meanwhile.
TEST_F(SVCollabWelcomeWaitTest, AWelcomeShowsTheChatOnceAndEndsTheWait) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    guest.context->timings.welcomeWait = std::chrono::milliseconds(500);
    Host(host);
    EXPECT_EQ(host.chat->shown, 1);
    Join(guest);
    ASSERT_TRUE(Pump([&] { return guest->IsJoined(); }));
    Settle();
    EXPECT_EQ(guest.chat->shown, 1);
    EXPECT_FALSE(guest->IsAwaitingWelcome());
    // A late decision of the same attempt changes nothing.
    guest->DidWelcome(false);
    Settle();
    EXPECT_TRUE(guest->IsJoined());
    EXPECT_EQ(guest.chat->shown, 1);
    EXPECT_FALSE(Alerted(kNoJoin));
}

// Denied: the waiting dialog closes, the session ends, then the writer is told.
TEST_F(SVCollabWelcomeWaitTest, ADenialEndsTheSessionAndSaysSo) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    dialogs->answers = {1};
    Join(guest);
    ASSERT_TRUE(Pump([&] {
        return Alerted("The Host denied you entry to this session. Please double-check the Session ID with your session Host.");
    }));
    Settle();
    EXPECT_FALSE(guest->IsInSession());
    EXPECT_EQ(guest->GetProgressDialog(), nullptr);
}

} // namespace
