// The chat window of a session as the writer meets it: a real window offscreen over the program's
// collaboration factory and a session controller whose client records what it would send.
#include "ui/collab/SCCollabChatController.h"
#include "ui/collab/SCCollabChatDialog.h"
#include "ui/collab/SCCollabFactory.h"
#include "ui/collab/SCCollabUserModel.h"
#include "ui/menus/SCWindowMenuDelegate.h"

#include "model/collab/chat/SVCollabChatController.h"
#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVSessionUser.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "platform/loop/SCMainThreadQueue.h"
#include "core/services/loop/SVMainThread.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <QCoreApplication>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <mutex>

namespace types = SVCollabPacketTypes;

namespace {

// A client that is connected at once and keeps what it is asked to send.
class SentPackets : public SVCollabClientBase {
public:
    using SVCollabClientBase::SVCollabClientBase;
    // Packets offered before Connect or after Disconnect are dropped, so a count covers connected
    // time only.
    void Send(const SVCollabPacket& packet) override {
        std::lock_guard lock(mutex);
        if (connected)
            sent.push_back(packet);
    }
    // The callback runs inside the call, before it returns. The flag is set first, so a packet
    // sent from within the callback is already recorded.
    bool Connect(const SVNetworkIPAddress&, StatusCallback callback) override {
        connected = true;
        sv::io_service::SVPubSubStatus status = sv::io_service::Subscribed;
        callback(status);
        return true;
    }
    bool IsConnected() const override { return connected; }
    void Disconnect() override { connected = false; }
    std::uint64_t GetSessionId() const override { return 7; }
    void SetRoomID(const std::string& room) override { this->room = room; }
    std::string GetRoomID() const override { return room; }
    void ListenForHostBroadcast() override {}
    void ListenForControlBroadcast() override {}
    void TouchHostBroadcast() override {}
    void TouchControlBroadcast() override {}
    void TouchPeer(const SVCollabPacket&) override {}
    // Neither broadcast expires here, however long a test waits.
    bool HostBroadcastExpired() const override { return false; }
    bool ControlBroadcastExpired() const override { return false; }
    // Takes the mutex itself, so a caller must not hold it already: std::mutex is not recursive.
    int Count(const std::string& type) {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const auto& p) { return p.GetType() == type; }));
    }

    // Guards the list of sent packets. The connected flag is atomic instead, since IsConnected
    // reads it without the lock.
    std::mutex mutex;
    std::vector<SVCollabPacket> sent;
    std::atomic<bool> connected{false};
    std::string room;
};

// Each test starts with a hosted session already requested by the constructor. The window may
// appear later, so the tests wait for it before they touch it.
class SCCollabChatWindowTest : public GalleyEngineFixture {
protected:
    // The order counts: the main thread and its queue are set up first, then the client maker is
    // put into the factory's context, and only then is the controller fetched and the session
    // started, so that the session gets the recording client.
    SCCollabChatWindowTest() {
        sv::SetMainThread();
        sv::platform::InstallMainThreadQueue();
        SCCollabFactory& factory = SCCollabFactory::Install();
        // The caller owns the client; the fixture keeps a bare pointer to it for looking at the
        // packets. Should a second client be made, the pointer moves on to that one.
        factory.GetContext().makeClient = [this](SVCollabPacketHandler* handler) -> std::shared_ptr<SVCollabClientBase> {
            auto made = std::make_shared<SentPackets>(handler);
            client = made.get();
            return made;
        };
        controller = factory.GetCollabController();
        controller->ResetSession();
        controller->SetUser("Hana", SVColor(), "writer-hana");
        controller->SetRoomID("AB-12");
        controller->GetChatController()->SetUpDialog(false, "AB-12");
        document = std::make_shared<SVSPDocument>();
        factory.GetContext().hostFlag = true;
        controller->StartSession(true, nullptr, document, false, nullptr);
    }
    // The fixture's hold on the controller goes before the factory is reset. Windows released with
    // deleteLater need their deferred deletion delivered by hand, as no event loop runs here, and
    // the queue goes last. The dialog factory is a member, so it outlives this body.
    ~SCCollabChatWindowTest() override {
        controller.reset();
        SVCollabFactory::Reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SVMainThreadQueue::Reset();
    }

    SVCollabChatController& Chat() const {
        return dynamic_cast<SVCollabChatController&>(*controller->GetChatController());
    }
    // Can be null while no window exists, which is why the waits test the pointer before asking
    // for visibility. The cast to a reference throws if the dialog is of another type.
    SCCollabChatController* Window() const {
        return dynamic_cast<SCCollabChatDialog&>(*Chat().GetDialog()).GetWindow();
    }

    SVScopedDialogFactory<> dialogs;
    std::shared_ptr<SVCollabController> controller;
    std::shared_ptr<SVSPDocument> document;
    SentPackets* client = nullptr;
};

// Counts pixels with a grey level under 128. The result grows with the image, so only pictures of
// the same view are worth comparing.
int InkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

// Hosting shows the window; Return in the field sends one message and empties the field.
TEST_F(SCCollabChatWindowTest, ReturnInTheFieldSendsOneChat) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->IsJoined() && Window() && Window()->isVisible(); }, 5000));
    auto* field = Window()->findChild<QPlainTextEdit*>(QStringLiteral("chatField"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("hello"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(client->Count(types::kChat), 1);
    EXPECT_TRUE(field->toPlainText().isEmpty());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(client->Count(types::kChat), 1) << "an empty field sends nothing";
    // The lock comes after the last Count, which takes the same mutex and would otherwise block
    // for good.
    std::lock_guard lock(client->mutex);
    const auto chat = std::find_if(client->sent.begin(), client->sent.end(), [](const auto& p) { return p.GetType() == types::kChat; });
    // The payload is read in order: the sender's name first, then the message.
    SVCollabPayloadReader reader(chat->GetPayload());
    EXPECT_EQ(reader.String(), "Hana");
    EXPECT_EQ(reader.String(), "hello");
}

// A peer's markup and "%s" are shown as typed: the transcript holds the literal text, with no
// link and the name alone in bold, and the window draws it.
TEST_F(SCCollabChatWindowTest, PeerTextIsShownAsTyped) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window() && Window()->isVisible(); }, 5000));
    QTextBrowser* transcript = Window()->GetTranscriptView();
    // The ink of the hosting lines alone, as the base for the comparison at the end.
    const QImage before = transcript->viewport()->grab().toImage();
    Chat().ShowStatus("Eve", true, types::kUserAdd, "", "");
    Chat().ShowChat("<b>Eve</b>", true, "%s <a href=\"http://x\">hi</a>");
    Chat().ShowChat("Mallory", false, "forged");
    const QString text = transcript->document()->toPlainText();
    // Neither Eve's status nor Mallory's chat, passed with false, leaves any text here: after the
    // hosting lines and an empty one come just Eve's name and message.
    EXPECT_EQ(text, QStringLiteral("You are now hosting Session ID: AB-12\nShare the Session ID with your collaborators\n"
                                   "\"Refresh\" synchronizes guests' copies\n\n<b>Eve</b>\n%s <a href=\"http://x\">hi</a>\n"));
    // Escaped brackets in the HTML show that the tags are stored as characters; markup that had
    // been interpreted would have become formatting.
    EXPECT_TRUE(transcript->document()->toHtml().contains(QStringLiteral("&lt;b&gt;Eve&lt;/b&gt;")));
    for (QTextBlock block = transcript->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            EXPECT_FALSE(fragment.fragment().charFormat().isAnchor()) << "no link is made of peer text";
    // Blocks count from 0: three hosting lines are 0 to 2, the empty one is 3, so the name is
    // block 4 and the message block 5.
    QTextBlock name = transcript->document()->findBlockByNumber(4);
    ASSERT_TRUE(name.isValid());
    EXPECT_EQ(name.text(), QStringLiteral("<b>Eve</b>"));
    EXPECT_TRUE(name.begin().fragment().charFormat().font().bold());
    EXPECT_FALSE(name.next().begin().fragment().charFormat().font().bold());
    // The mask leaves out the vertical alignment bits, which would spoil the comparison.
    EXPECT_EQ(transcript->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const QImage after = transcript->viewport()->grab().toImage();
    // The document can hold the text without the view painting it, so the picture is checked too;
    // the margin of 100 keeps a few stray pixels from passing.
    EXPECT_GT(InkPixels(after), InkPixels(before) + 100);
}

// The list shows the other writers, sorted, and follows arrivals and departures.
TEST_F(SCCollabChatWindowTest, TheUserListFollowsTheSession) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window() && Window()->isVisible(); }, 5000));
    auto* list = Window()->findChild<QListView*>(QStringLiteral("users"));
    ASSERT_NE(list, nullptr);
    // A local copy of the map: adding and erasing below changes what the dialog is given, not the
    // controller's own users.
    SVCollabController::Users users = controller->GetUsers();
    // Bob has the lower id and goes in first, so Anna on top shows that the rows follow the names
    // and not the ids.
    for (const auto& [id, name] : {std::pair<std::uint64_t, const char*>{20, "bob"}, {21, "Anna"}}) {
        auto user = std::make_shared<SVSessionUser>();
        user->id = id;
        user->name = name;
        users[id] = user;
    }
    auto& dialog = dynamic_cast<SCCollabChatDialog&>(*Chat().GetDialog());
    dialog.UpdateUserList(users);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Anna"));
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("bob"));
    auto* leave = Window()->findChild<QToolButton*>(QStringLiteral("leave"));
    EXPECT_EQ(leave->text(), QStringLiteral("End")) << "the host holds the editing role";
    // Id 21 is Anna, which leaves bob to move up to row 0.
    users.erase(21);
    dialog.UpdateUserList(users);
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("bob"));
}

// Once it has been the active window, the Window menu lists the chat window by its title.
TEST_F(SCCollabChatWindowTest, TheWindowMenuListsTheChatWindow) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window() && Window()->isVisible(); }, 5000));
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QMenu menu;
    // The delegate is a temporary and is gone after this statement; the titles are then read from
    // the menu itself.
    SCWindowMenuDelegate(&menu).Rebuild();
    QStringList titles;
    for (QAction* action : menu.actions())
        titles << action->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("Chat"))) << titles.join(QLatin1Char('|')).toStdString();
}

// Leave asks while connected: Cancel keeps the window and the session; OK leaves, after the
// close handler returned, and the window goes later.
TEST_F(SCCollabChatWindowTest, LeaveAsksAndTheSessionEndsAfterTheClose) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window() && Window()->isVisible(); }, 5000));
    // The QPointer turns null when the window is deleted, so the last check can ask about a window
    // that no longer exists.
    QPointer<SCCollabChatController> window = Window();
    auto* leave = window->findChild<QToolButton*>(QStringLiteral("leave"));
    // The recorded dialog returns this number as the user's choice: 1 stands for Cancel here and
    // 0, below, for OK.
    dialogs->answer = 1;
    QTest::mouseClick(leave, Qt::LeftButton);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(controller->IsInSession());
    dialogs->answer = 0;
    QTest::mouseClick(leave, Qt::LeftButton);
    // The window is hidden as soon as the click returns, while the end of the session is waited
    // for, since it comes later through the event loop.
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->IsInSession(); }, 5000));
    // Delivers a deletion that is still posted, so that the window is really gone when the pointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
