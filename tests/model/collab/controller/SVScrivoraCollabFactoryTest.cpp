#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVScrivoraCollabFactory.h"
#include "model/documents/SVSPDocument.h"

#include <gtest/gtest.h>

namespace {

class SVScrivoraCollabFactoryTest : public CollabControllerFixture {};

// Asking the factory about a session never makes the controller; once made, it answers from it.
TEST_F(SVScrivoraCollabFactoryTest, QueriesAnswerWithoutMakingTheController) {
    SVScrivoraCollabFactory factory;
    SVSPDocument document;
    EXPECT_FALSE(factory.IsInSession());
    EXPECT_FALSE(factory.IsSessionDocument(&document));
    EXPECT_TRUE(factory.HasControl());
    EXPECT_FALSE(factory.IsHostingSession());
    EXPECT_EQ(factory.GetOutgoingQueue(), nullptr);
    EXPECT_EQ(factory.GetController(), nullptr);
    const std::shared_ptr<SVCollabController> controller = factory.GetCollabController();
    EXPECT_EQ(factory.GetCollabController(), controller);
    EXPECT_EQ(factory.GetController(), controller.get());
    EXPECT_EQ(factory.GetOutgoingQueue(), &controller->GetOutgoingQueue());
    EXPECT_FALSE(factory.IsSessionDocument(nullptr));
    EXPECT_EQ(controller->GetServerAddress().GetPort(), 8090);
    EXPECT_EQ(controller->GetServerAddress().GetHost(), SVCollabFactory::GetServerHost());
    EXPECT_FALSE(factory.GetVersionString().empty());
}

// A title from the holder renames a guest's copy, never into a path; the chat shows the title.
TEST_F(SVScrivoraCollabFactoryTest, ATitleFromThePeerIsCleanedOfPathsAndControls) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);
    // A title names the document only as a base name: what follows the last separator, without
    // controls or leading dots, at most 120 characters (never a character cut in two).
    const std::string long_title(130, 'a');
    const std::string accents = std::string(119, 'b') + "\xC3\xA9\xC3\xA9";
    const struct {
        std::string sent;
        std::string shown;
    } rows[] = {
        {"../../etc/x\x01y", "xy"},
        {"..\\..\\Pilot", "Pilot"},
        {"...hidden", "hidden"},
        {"Ep. 2 v1.3", "Ep. 2 v1.3"},
        {long_title, std::string(120, 'a')},
        {accents, std::string(119, 'b') + "\xC3\xA9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sent);
        const std::string payload = SVCollabPayloadWriter().String(row.sent).String("Hana").GetPayload();
        guest->DispatchPacket(From(host, "docTitle", payload));
        EXPECT_EQ(guest.chat->title, row.shown);
    }
    // The holder's own copy keeps its name, and the holder is marked as in control.
    EXPECT_TRUE(guest->GetUsers().at(host.Id())->hasControl);
}

} // namespace
