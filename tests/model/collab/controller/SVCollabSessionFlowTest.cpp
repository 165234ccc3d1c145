#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/controller/SVCollabPayload.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

std::string Serialised(SVDocument& document) {
    return SVXMLDocumentFactory::GetInstance()->CreateForDocument(document)->SaveToString();
}

// The document written, read into a new script and written again: what a guest's copy writes.
std::string ReadBack(SVDocument& document) {
    auto copy = std::make_shared<SVSPDocument>();
    SVXMLDocumentFactory::GetInstance()->CreateFromString(Serialised(document))->Load(*copy, std::string());
    return Serialised(*copy);
}

// The first line where the texts differ, both versions; empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a);
    std::istringstream right(b);
    std::string x;
    std::string y;
    while (true) {
        const bool moreLeft = static_cast<bool>(std::getline(left, x));
        const bool moreRight = static_cast<bool>(std::getline(right, y));
        if (!moreLeft && !moreRight)
            return {};
        if (moreLeft != moreRight || x != y)
            return x + "\n" + y;
    }
}

std::vector<std::string> Names(const SVCollabController& controller) {
    std::vector<std::string> names;
    for (const auto& [id, user] : controller.GetUsers())
        names.push_back(user->name);
    std::sort(names.begin(), names.end());
    return names;
}

int CountAlerts(const ScriptedDialogs& dialogs, const std::string& part) {
    return static_cast<int>(std::count_if(dialogs.alerts.begin(), dialogs.alerts.end(),
                                          [&](const SVRecordedAlert& a) { return a.message.find(part) != std::string::npos; }));
}

class SVCollabSessionFlowTest : public CollabControllerFixture {};

// A host and two guests of the same name: admitted and numbered, the script shared and read back
// the same, chat named by the session, the editing role handed over and back, the script shared
// again by its holder, and everyone gone in the end.
TEST_F(SVCollabSessionFlowTest, ThreeWritersAdmitChatHandOverControlShareAndLeave) {
    TestWriter host(bus, "Hana");
    TestWriter first(bus, "Anna");
    TestWriter second(bus, "Anna");
    const std::shared_ptr<SVSPDocument> script = Host(host);
    ASSERT_TRUE(host->IsSequencer());
    ASSERT_TRUE(host->HasEditingRole());
    EXPECT_EQ(Names(*host), std::vector<std::string>{"Hana"});

    // Both ask before either is announced: the second is numbered past the first.
    first->StartSession(false, nullptr, nullptr, false, nullptr);
    second->StartSession(false, nullptr, nullptr, false, nullptr);
    ASSERT_TRUE(Pump([&] { return first->IsJoined() && second->IsJoined(); }));
    Settle();
    EXPECT_EQ(CountAlerts(*dialogs, "asks to join"), 2);
    EXPECT_EQ(Names(*host), (std::vector<std::string>{"Anna", "Anna 1", "Hana"}));
    EXPECT_EQ(second->GetMyUserName(), "Anna 1");
    EXPECT_EQ(Names(*first), (std::vector<std::string>{"Anna", "Anna 1", "Hana"}));

    // The script each guest opened writes the bytes the host's writes.
    ASSERT_EQ(first.delegate->opened.size(), 1u);
    ASSERT_EQ(second.delegate->opened.size(), 1u);
    EXPECT_EQ(FirstDifference(Serialised(*first.delegate->opened[0]), ReadBack(*script)), "");
    EXPECT_TRUE(first->IsDocumentReady());
    EXPECT_FALSE(first->IsDocumentLoading());
    EXPECT_EQ(first->FindLock(0)->owner, host.Id());
    EXPECT_FALSE(first->HasEditingRole());

    // Chat lines go under the sender's name as the session knows it; a line under another's name
    // is not shown at all.
    const std::size_t shown = second.chat->lines.size();
    first->HandlePacket(SVCollabPacket("chat", SVCollabPayloadWriter().String("Hana").String("forged").GetPayload(), 1));
    Settle();
    EXPECT_EQ(second.chat->lines.size(), shown);
    first->HandlePacket(SVCollabPacket("chat", SVCollabPayloadWriter().String("Anna").String("hello").GetPayload(), 1));
    Settle();
    EXPECT_EQ(second.chat->lines.back(), "chat Anna: hello");
    EXPECT_EQ(host.chat->lines.back(), "chat Anna: hello");

    // The holder alone is asked; Allow gives the role to the one who asked.
    first->HandlePacket(SVCollabPacket("status", SVCollabPayloadWriter().String("Anna").String("ctlReq").GetPayload(), 1));
    first->HandlePacket(SVCollabPacket("ctlReq", "Anna", 2));
    Settle();
    EXPECT_EQ(CountAlerts(*dialogs, "editing role"), 1);
    EXPECT_TRUE(first->HasEditingRole());
    EXPECT_FALSE(host->HasEditingRole());
    EXPECT_TRUE(host->IsSequencer());
    EXPECT_EQ(second->FindLock(0)->holder, first.Id());
    EXPECT_EQ(second.chat->lines.back().rfind("status Anna ctlReq", 0), 0u);

    // Asked to share again, the holder sends the script to everyone.
    const std::size_t before = host.delegate->opened.size();
    second->HandlePacket(SVCollabPacket("sessStrt", 2));
    Settle();
    EXPECT_EQ(host.delegate->opened.size(), before + 1);
    EXPECT_EQ(second.delegate->opened.size(), 2u);

    // The holder leaves: the script, the role back to the host, then the goodbye.
    first.MarkSent();
    first->EndSession(false, false);
    Settle();
    EXPECT_EQ(first.SentTypes(), (std::vector<std::string>{"file", "docTitle", "ctlRel", "disconn", "status"}));
    EXPECT_TRUE(host->HasEditingRole());
    EXPECT_EQ(second->FindLock(0)->holder, host.Id());
    EXPECT_EQ(Names(*host), (std::vector<std::string>{"Anna 1", "Hana"}));
    EXPECT_EQ(first->GetSessionState(), SVCollabController::kIdle);

    // The host leaves and the session ends for the last guest too.
    host->EndSession(false, false);
    Settle();
    EXPECT_EQ(second->GetSessionState(), SVCollabController::kIdle);
    EXPECT_FALSE(second->FindLock(0));
    EXPECT_EQ(script->GetDelegate(), nullptr);
}

} // namespace
