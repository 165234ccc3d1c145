/*
 * Drives the chat controller from both sides, checking the packets a writer sends and the calls
 * its window receives. Each test puts writers on the fixture's bus and then makes a chat, which
 * asks the installed factory for a window; here that window is a recorder. MarkSent comes before
 * an action whose packets are checked, so that hosting and joining traffic stays out of the
 * result. Leaving completes only once Settle has run, so the checks that a writer has left come
 * after it.
 */
#include "model/collab/chat/SVCollabChatController.h"
#include "model/collab/chat/SVCollabChatDialog.h"
#include "model/collab/controller/CollabControllerFixture.h"
#include "model/collab/controller/SVScrivoraCollabFactory.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include <gtest/gtest.h>

namespace types = SVCollabPacketTypes;

namespace {

// The window as the chat drives it: what it was asked to show.
class RecordingChatDialog : public SVCollabChatDialog {
public:
    using SVCollabChatDialog::SVCollabChatDialog;
    // std::to_string turns the flag into a digit, so a client's set-up would read "init 1 AB-12"
    // and a host's "init 0 AB-12".
    void Initialize(bool client, const std::string& room) override { calls.push_back("init " + std::to_string(client) + " " + room); }
    void Close() override { calls.push_back("close"); }
    void ShowChat(const std::string& sender, const std::string& message) override { calls.push_back("chat " + sender + ": " + message); }
    // The last two arguments are not recorded, so an entry made here says nothing about them.
    void ShowStatus(const std::string& sender, const std::string& word, const std::string&, const std::string&) override {
        calls.push_back("status " + sender + " " + word);
    }
    void ShowBroadcast(const std::string& message) override { calls.push_back("broadcast " + message); }
    void Hide() override { calls.push_back("hide"); }
    void Show() override { calls.push_back("show"); }
    void SetRoomName(const std::string& room) override { calls.push_back("room " + room); }
    void SetHostName(const std::string& name) override { calls.push_back("host " + name); }
    // Keeps the number of users, not who they are.
    void UpdateUserList(const SVCollabController::Users& users) override { calls.push_back("users " + std::to_string(users.size())); }
    void DocumentSynchronized() override { calls.push_back("synchronized"); }
    // One entry per call, in call order, so comparing the whole vector also catches a call that
    // should not have come.
    std::vector<std::string> calls;
};

class ChatFactory : public SVScrivoraCollabFactory {
public:
    std::shared_ptr<SVCollabChatDialog> NewChatDialog(const std::shared_ptr<SVCollabChatController>& chat) override {
        auto dialog = std::make_shared<RecordingChatDialog>(chat);
        // A raw pointer that owns nothing: it dangles once the last shared owner lets the dialog
        // go. Another chat overwrites it, so a test with two chats has to read it straight after
        // each Make.
        last = dialog.get();
        return dialog;
    }
    RecordingChatDialog* last = nullptr;
};

class SVCollabChatControllerTest : public CollabControllerFixture {
protected:
    SVCollabChatControllerTest() {
        auto made = std::make_unique<ChatFactory>();
        // Taken before the move below, which gives up this unique_ptr's hold on the factory.
        factory = made.get();
        SVCollabFactory::GetInstance(std::move(made));
    }
    // Runs after the test body's writers and chats are destroyed and before the base fixture's
    // destructor.
    ~SVCollabChatControllerTest() override { SVCollabFactory::Reset(); }

    ChatFactory* factory = nullptr;
};

// The writer's commands as packets: a message (none when empty), the request for the editing
// role (its status line first), and leaving with whether this writer owns the session.
TEST_F(SVCollabChatControllerTest, TheWritersCommandsBecomeTheirPackets) {
    TestWriter host(bus, "Al");
    TestWriter guest(bus, "Bo");
    Host(host);
    Join(guest);
    const auto chat = SVCollabChatController::Make(*guest.controller);
    ASSERT_NE(factory->last, nullptr);
    guest.MarkSent();
    chat->PostChat("");
    EXPECT_TRUE(guest.Sent().empty());
    chat->PostChat("hi");
    chat->RequestControl();
    const std::vector<SVCollabPacket> sent = guest.Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].GetType(), types::kChat);
    EXPECT_EQ(sent[0].GetDestination(), 1);
    // Both strings are written as a four-byte length, high byte first, and then their bytes: 4 + 2
    // + 4 + 2 = 12. The size is passed because the literal contains zero bytes, which would end a
    // plain C string. The literal is split after \x02 because the B of "Bo" would otherwise be
    // read as one more hex digit.
    EXPECT_EQ(sent[0].GetPayload(), std::string("\0\0\0\x02" "Bo\0\0\0\x02" "hi", 12));
    EXPECT_EQ(sent[1].GetType(), types::kStatus);
    EXPECT_EQ(sent[2].GetType(), types::kControlRequest);
    // The name stands bare here, with no length in front as in the chat packet.
    EXPECT_EQ(sent[2].GetPayload(), "Bo");
    Settle();

    const auto hostChat = SVCollabChatController::Make(*host.controller);
    host.MarkSent();
    hostChat->Disconnect();
    Settle();
    const std::vector<SVCollabPacket> left = host.Sent();
    // Found by type rather than by position, so other packets sent around the leaving do not
    // matter.
    const auto disconn = std::find_if(left.begin(), left.end(), [](const auto& p) { return p.GetType() == types::kDisconnect; });
    ASSERT_NE(disconn, left.end());
    // After the name and its length come two bytes, 0 and 1, the flag of a writer who owns the
    // session: 4 + 2 + 2 = 8.
    EXPECT_EQ(disconn->GetPayload(), std::string("\0\0\0\x02" "Al\0\x01", 8));
    EXPECT_FALSE(host->IsInSession());
}

// The session's packets reach the window by type; lines nobody vouched for do not; other
// types change nothing.
TEST_F(SVCollabChatControllerTest, SessionPacketsAreRoutedToTheWindow) {
    TestWriter host(bus, "Al");
    Host(host);
    const auto chat = SVCollabChatController::Make(*host.controller);
    RecordingChatDialog& dialog = *factory->last;
    chat->HandlePacket(SVCollabPacket(types::kRoomName, "AB-12", 0));
    chat->HandlePacket(SVCollabPacket(types::kSessionEnd, std::string("\0\0\0\x02" "Bo\0\0\0\x04" "gone", 14), 0));
    chat->HandlePacket(SVCollabPacket(types::kBroadcast, std::string("\x01\x02", 2), 0));
    chat->ShowChat("Eve", false, "forged");
    chat->ShowChat("Bo", true, "hi");
    // Five inputs give four entries, matched exactly and in order. The broadcast packet and the
    // line with a false flag leave none. "host Al" appears in no payload, so that name has to come
    // from the controller's side.
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"room AB-12", "host Al", "status Bo gone", "chat Bo: hi"}));
}

// Closing the window: at once while not connected, after the question while connected, and the
// leaving runs only after the close handler returned; Refresh asks only the holder.
TEST_F(SVCollabChatControllerTest, CloseAndRefreshAskBeforeTheyAct) {
    TestWriter host(bus, "Al");
    TestWriter guest(bus, "Bo");
    Host(host);
    Join(guest);
    const auto hostChat = SVCollabChatController::Make(*host.controller);
    RecordingChatDialog& hostDialog = *factory->last;
    const auto guestChat = SVCollabChatController::Make(*guest.controller);
    RecordingChatDialog& guestDialog = *factory->last;

    dialogs->alerts.clear();
    guestDialog.RefreshSession();
    EXPECT_TRUE(dialogs->alerts.empty());
    // The guest gets no question; its window is just told that the document is synchronized.
    EXPECT_EQ(guestDialog.calls.back(), "synchronized");

    host.MarkSent();
    // Answer 0 picks the first button, titled "Refresh" here, and goes ahead; answer 1, used
    // below, backs out.
    dialogs->answers = {0};
    hostDialog.RefreshSession();
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].firstTitle, "Refresh");
    EXPECT_EQ(host.SentTypes().front(), types::kFile);

    dialogs->alerts.clear();
    dialogs->answers = {1};
    EXPECT_FALSE(guestDialog.CanClose());
    // Gives a leaving posted despite the refusal its chance to run, so that the next check would
    // catch it.
    Settle();
    EXPECT_TRUE(guest->IsInSession());
    dialogs->answers = {0};
    guest.MarkSent();
    EXPECT_TRUE(guestDialog.CanClose());
    EXPECT_TRUE(guest->IsInSession()) << "the leaving waits for the close handler";
    Settle();
    EXPECT_FALSE(guest->IsInSession());
    const std::vector<std::string> sent = guest.SentTypes();
    // Exactly one, so a close that left twice would fail here.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), types::kDisconnect), 1);
}

} // namespace
