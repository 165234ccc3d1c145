/*
 * Ends a session once for each role or state a writer can leave from, and checks the packets sent,
 * the button notifications posted and the state left behind. Each row builds a fresh host and
 * guest, brings the leaving one into its role, and only then marks its sent packets and starts
 * observing, so the setup is not counted.
 */
#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/controller/SVCollabPayload.h"
#include "model/documents/SVSPDocument.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"

#include <gtest/gtest.h>

namespace {

class SVCollabEndSessionTest : public CollabControllerFixture {};

struct ButtonObserver : SVObserver {
    void Notify(const SVNotification&) override { ++posted; }
    int posted = 0;
};

// What each writer sends as it leaves, and the idle controller it leaves behind.
TEST_F(SVCollabEndSessionTest, LeavingPacketsFollowTheRole) {
    struct Row {
        const char* role;
        std::vector<std::string> sent;
    };
    // The sent types are compared in order: a holder passes on the script and its title before it
    // releases control and disconnects.
    const std::vector<Row> rows = {
        {"idle", {}},
        {"cancelling", {"cnclJoin"}},
        {"holder", {"file", "docTitle", "ctlRel", "disconn", "status"}},
        {"host", {"disconn", "status"}},
        {"forced", {}},
        {"lost", {}},
        {"denied", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.role);
        const std::string role = row.role;
        TestWriter host(bus, "Hana");
        TestWriter guest(bus, "Anna");
        Host(host);
        TestWriter& leaving = role == "host" ? host : guest;
        bool forced = role == "forced";
        if (role == "cancelling") {
            guest->StartSession(false, nullptr, nullptr, false, nullptr);
            // Pumping stops as soon as the guest is waiting; Join would settle and let the host's
            // answer arrive first.
            ASSERT_TRUE(Pump([&] { return guest->IsAwaitingWelcome(); }));
            guest.MarkSent();
            guest->SetSessionState(SVCollabController::kCancellingJoin);
        } else if (role != "idle") {
            Join(guest);
            if (role == "holder") {
                guest->HandlePacket(SVCollabPacket("ctlReq", "Anna", 2));
                Settle();
                ASSERT_TRUE(guest->HasEditingRole());
            }
            // The state is set by hand after a real join, so the guest still has a working client
            // and the empty list comes from the state alone.
            if (role == "lost")
                guest->SetSessionState(SVCollabController::kLost);
            if (role == "denied")
                guest->SetSessionState(SVCollabController::kDenied);
        }
        leaving.MarkSent();
        ButtonObserver observer;
        SVNotificationCenter::GetInstance().AddObserver(&observer, "Collaboration Button Default");
        leaving->EndSession(false, forced);
        // Compared before the queue is settled, so only what EndSession sends directly is seen.
        EXPECT_EQ(leaving.SentTypes(), row.sent);
        for (const SVCollabPacket& sent : leaving.Sent()) {
            if (sent.GetType() != "disconn")
                continue;
            // The payload is read in the order it was written: the leaving writer's name, then
            // whether it was the host.
            SVCollabPayloadReader reader(sent.GetPayload());
            EXPECT_EQ(reader.String(), role == "host" ? "Hana" : "Anna");
            EXPECT_EQ(reader.Bool(), role == "host");
        }
        // The guest learns of the host's departure through the queue, so its notification is
        // posted only here. The observer is local to the row and must be removed before the row
        // ends.
        Settle();
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
        // An idle controller only resets its session data; the host's guest ends with it.
        EXPECT_EQ(observer.posted, role == "idle" ? 0 : role == "host" ? 2 : 1);
        EXPECT_EQ(leaving->GetSessionState(), SVCollabController::kIdle);
        EXPECT_EQ(leaving->GetMyUserId(), 0u);
        EXPECT_EQ(leaving->GetMyUserName(), "");
        EXPECT_FALSE(leaving->IsJoined());
        EXPECT_FALSE(leaving->IsProcessingRunning());
        EXPECT_FALSE(leaving->FindLock(0));
        EXPECT_TRUE(leaving.chat);
        // Host adds one script per row, so the last is this row's.
        if (role == "host") {
            EXPECT_EQ(scripts.back()->GetDelegate(), nullptr);
        }
        // Both are ended, even the one that already left, and the queue is run while the row's
        // writers still exist.
        host->EndSession(false, true);
        guest->EndSession(false, true);
        Settle();
    }
}

} // namespace
