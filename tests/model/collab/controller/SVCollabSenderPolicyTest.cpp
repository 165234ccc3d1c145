#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/controller/SVCollabHandlers.h"
#include "model/collab/controller/SVCollabPayload.h"

#include <gtest/gtest.h>

namespace {

class SVCollabSenderPolicyTest : public CollabControllerFixture {};

std::string Disconnect(bool host) { return SVCollabPayloadWriter().String("x").Bool(host).GetPayload(); }

// Which packets a guest takes from whom: the host, the holder of the editing role (here the
// other guest), a guest that holds nothing, and an undisclosed sender (0).
TEST_F(SVCollabSenderPolicyTest, EachPacketTypeIsTakenOnlyFromTheSendersAllowedToSendIt) {
    TestWriter host(bus, "Hana");
    TestWriter holder(bus, "Anna");
    TestWriter guest(bus, "Bea");
    TestWriter reader(bus, "Cleo");
    Host(host);
    Join(holder);
    Join(guest);
    Join(reader);
    holder->HandlePacket(SVCollabPacket("ctlReq", "Anna", 2));
    Settle();
    ASSERT_EQ(reader->FindLock(0)->holder, holder.Id());

    enum Who { Host_, Holder, Guest, Nobody };
    struct Row {
        const char* type;
        std::string payload;
        std::vector<bool> takes; // from the host, the holder, a guest, sender 0
    };
    const std::string id = std::to_string(guest.Id());
    const std::vector<Row> rows = {
        {"chat", "", {true, true, true, true}},
        {"bcastMsg", "", {true, true, true, true}},
        {"status", "", {true, true, true, false}},
        {"imHere", "", {true, true, true, false}},
        {"userAdd", "", {true, true, true, false}},
        {"userUpd", "", {true, true, true, false}},
        {"cnclJoin", "", {true, true, true, false}},
        {"startVideo", "", {true, true, true, false}},
        {"joinReq", "", {true, true, true, false}},
        {"disconn", Disconnect(false), {true, true, true, false}},
        {"disconn", Disconnect(true), {true, false, false, false}},
        {"userLost", "", {true, false, false, false}},
        {"bcastHst", "", {true, false, false, false}},
        {"bcastCtl", "", {false, true, false, false}},
        {"ctlChg", "", {true, true, false, false}},
        {"ctlRel", "", {false, true, false, false}},
        {"docTitle", "", {true, true, false, false}},
        {"file", "", {true, true, false, false}},
        {"command", "", {true, true, false, false}},
        {"sessStrt", "", {true, true, true, false}},
        {"sessStrt", "12345", {true, false, false, false}},
        // A writer may ask for the document for itself.
        {"sessStrt", id, {true, false, true, false}},
        // Join answers count only while a join waits.
        {"welcome", "", {false, false, false, false}},
        {"denied", "", {false, false, false, false}},
        {"connAck", "", {false, false, false, false}},
    };
    const TestWriter* senders[] = {&host, &holder, &guest};
    for (const Row& row : rows) {
        for (int who = Host_; who <= Nobody; ++who) {
            SCOPED_TRACE(std::string(row.type) + " " + row.payload.substr(0, 8) + " from " + std::to_string(who));
            SVCollabPacket packet(row.type, row.payload, 1);
            packet.SetSender(who == Nobody ? 0 : senders[who]->Id());
            EXPECT_EQ(SVCollabHandlers::PassesSenderPolicy(*reader, packet), row.takes[static_cast<std::size_t>(who)]);
        }
    }
}

// Forged packets change nothing: a guest cannot give itself the editing role, take it back from
// the holder, end the session as if it were the host, or end a running session as a refused join.
TEST_F(SVCollabSenderPolicyTest, ForgedControlAndDeparturePacketsChangeNothing) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    TestWriter other(bus, "Bea");
    Host(host);
    Join(guest);
    Join(other);
    guest->DispatchPacket(From(other, "ctlChg", SVCollabPayloadWriter().UserId(other.Id()).GetPayload()));
    host->DispatchPacket(From(other, "ctlRel", SVCollabPayloadWriter().Bool(true).GetPayload()));
    guest->DispatchPacket(From(other, "disconn", Disconnect(true)));
    guest->DispatchPacket(From(other, "denied", "Anna"));
    guest->DispatchPacket(From(other, "connAck", "0.0.1"));
    guest->DispatchPacket(From(other, "welcome", SVCollabPayloadWriter().String("13.3.4").String("Mallory").GetPayload()));
    Settle();
    EXPECT_EQ(guest->FindLock(0)->holder, host.Id());
    EXPECT_TRUE(host->HasEditingRole());
    EXPECT_EQ(guest->GetSessionState(), SVCollabController::kInSession);
    EXPECT_EQ(guest->GetMyUserName(), "Anna");
    EXPECT_TRUE(dialogs->alerts.size() == 2u); // the two join questions only
}

} // namespace
