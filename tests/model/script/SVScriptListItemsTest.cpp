/*
 * Follows list items through the script: adding, removing, moving and pasting them, and what
 * reaches the boards, the undo manager and the observers. The fixture builds a script on its own
 * undo manager, takes a board of a registered kind and records the beat statuses that are posted.
 * Statuses are passed on only after the notification that the document has opened, so tests that
 * expect them post it first. A last test, apart from the fixture, cycles the empty undo step.
 */
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "model/ScriptBuilder.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVNullUndoObject.h"
#include "model/script/SVScript.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "support/boards/RecordingBoardCmdDelegate.h"
#include "support/boards/RecordingBoardDelegate.h"
#include "support/boards/TestBoard.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

namespace {

class ScriptListItemsTest : public ::testing::Test {
protected:
    struct UndoOwner : SVUndoable {
        // The getter is const but hands out a manager that can be changed, hence the mutable
        // member.
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        mutable SVUndoMgr manager;
    };
    void SetUp() override
    {
        // The owner given here is the source of the undo manager that the texts of added items are
        // expected to use.
        builder = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"A", "Text."}}, &owner);
        board = plotwall.Of(Script());
        // Only beat status messages are kept, as the text of their status and in the order they
        // arrive.
        watcher.SetReaction([this](const SVNotification& notification) {
            if (const auto* beat = dynamic_cast<const SVBeatStatusChangedMessage*>(notification.GetMessage()))
                statuses.push_back(beat->GetStatus());
        });
        SVNotificationCenter::GetInstance().AddObserver(&watcher, "Beat Status Changed", nullptr);
    }
    void TearDown() override
    {
        // The watcher leaves before the script is destroyed, so nothing posted during the teardown
        // reaches it.
        SVNotificationCenter::GetInstance().RemoveObserver(&watcher, "");
        builder.reset();
    }
    SVScript& Script() { return builder->Script(); }
    void Load() { SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &Script()); }

    // The owner and the board kind come before the builder, so both exist when the script is made
    // and outlast it.
    UndoOwner owner;
    TestBoardKind plotwall{1, SVListKind::Plotwall};
    std::unique_ptr<ScriptBuilder> builder;
    std::shared_ptr<TestBoard> board;
    SVRecordingObserver watcher;
    std::vector<std::string> statuses;
};

// Adding an item to a board's list points its texts at the board's undo manager, whether or not a
// step is being recorded; the open step hears the added item.
TEST_F(ScriptListItemsTest, AnAddedItemsTextsRecordOnTheBoardsUndoManager)
{
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> beat = Script().CreateListItem(SVListItemType::Beat, status);
    EXPECT_EQ(Script().AddListItem(board->GetID(), beat), SVListStatus::Added);
    const auto* content = beat->FindAttribute(sv::attributes::Content);
    ASSERT_TRUE(content && content->GetValue() && content->GetValue()->GetText());
    EXPECT_EQ(content->GetValue()->GetText()->GetUndoMgr(), &owner.manager);

    // Stands in for a real undo step and notes the code of each notification it gets. It holds the
    // vector by reference.
    struct Heard : SVUndoObject {
        explicit Heard(std::vector<int>& codes) : codes(codes) {}
        void Notify(int code, void*) override { codes.push_back(code); }
        std::vector<int>& codes;
    };
    std::vector<int> codes;
    // From here on, a step recorded under 1051 is made as a listening object.
    Script().SetUndoMaker(1051, [&codes](SVScript&, int) { return std::make_unique<Heard>(codes); });
    const std::shared_ptr<SVListItem> scene = Script().CreateListItem(SVListItemType::Scene, status);
    {
        // The inner block closes the step before the codes are compared. One added item is heard
        // once, under the code of the step.
        const SVUndoRecordingScope recording(&Script(), 1051);
        EXPECT_EQ(Script().AddListItem(board->GetID(), scene), SVListStatus::Added);
    }
    EXPECT_EQ(codes, std::vector<int>{1051});
    // A beat has no summary and a scene does, so the undo manager of a summary can be checked only
    // on the scene.
    EXPECT_EQ(beat->FindAttribute(sv::attributes::Summary), nullptr);
    const auto* summary = scene->FindAttribute(sv::attributes::Summary);
    ASSERT_TRUE(summary && summary->GetValue());
    EXPECT_EQ(summary->GetValue()->GetUndoMgr(), &owner.manager);
    // The item is known, but no board has this random ID, so there is no list to add to.
    EXPECT_EQ(Script().AddListItem(SVUUID::Generate(), beat), SVListStatus::NotFound);
}

// Removing: from one list (its boards drop their items), or from everything (every board, every
// list, a "Removed" status once loaded); unknown ids change nothing; statuses before the load are
// dropped and "SubTo changed" never goes out.
TEST_F(ScriptListItemsTest, RemovalsReachEveryBoardAndStatusesWaitForTheLoad)
{
    const SVUUID early = board->AddBeat({0, 0, 240, 100});
    // Before the load the removal itself already works; only its status is not heard.
    Script().RemoveListItem(early);
    EXPECT_FALSE(board->HasItem(early));
    EXPECT_TRUE(statuses.empty());

    Load();
    const SVUUID a = board->AddBeat({0, 0, 240, 100});
    const SVUUID b = board->AddBeat({300, 0, 240, 100});
    Script().RemoveListItem(SVUUID::Generate());
    // Taking an item off one list clears it from that board but posts no "Removed" status, unlike
    // the removal of b below.
    Script().RemoveListItemFromList(board->GetID(), a);
    EXPECT_FALSE(board->HasItem(a));
    EXPECT_EQ(board->FindListItem(a), nullptr);
    Script().RemoveListItem(b);
    SVListItemType type = SVListItemType::None;
    EXPECT_EQ(Script().GetListItem(b, type), nullptr);
    Script().PostBeatStatus(SVBeatSubToMessage(b));
    Script().PostBeatStatus(SVBeatAddedMessage(b));
    // The first entry comes from removing b and the second from the added message. Adding the two
    // beats, removing an unknown ID and taking a off its list left none.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Beat Status Changed: Removed", "Beat Status Changed: Added"}));
}

// The bounds of a beat given through the script reach its item on the board without a step.
TEST_F(ScriptListItemsTest, ListItemBoundsReachTheBoardItem)
{
    Load();
    auto view = std::make_shared<RecordingBoardDelegate>();
    board->AddDelegate(view);
    const SVUUID a = board->AddBeat({0, 0, 240, 100});
    // Gives the item a short name, so that the log reads "a" in place of a generated ID.
    view->Name(a, "a");
    board->SetDisplayArea({0, 0, 2000, 2000});
    // Adding the beat and setting the display area may have written to the log; clearing it leaves
    // the effects of the new bounds alone.
    view->log.clear();
    EXPECT_EQ(Script().SetListItemRect(a, board->GetID(), {100, 100, 300, 200}), (SVGenericRect<int>{100, 100, 300, 200}));
    EXPECT_EQ(board->FindItem(a)->GetRect(), (SVGenericRect<int>{100, 100, 300, 200}));
    EXPECT_EQ(view->log, (std::vector<std::string>{"redisplay a", "invalidate 100,100,300,200", "sync a false"}));
    EXPECT_EQ(owner.manager.GetUndoCount(), 0u);
    // With an unknown item the call only has to return; nothing is checked after it.
    Script().SetListItemRect(SVUUID::Generate(), board->GetID(), {1, 1, 1, 1});
}

// A pasted item passes the "PasteItem" token of the list's board: refused, or for a list no board
// shows, nothing is added (-1); granted, the item joins the list, its board item takes the given
// state, and the token sent carries the item's stream.
TEST_F(ScriptListItemsTest, APastedItemTravelsWithItsStream)
{
    Load();
    // Catches the token of a granted request. The base class decides first, and only when it
    // allows the request is there a current token to attach the handler to.
    class Sending : public RecordingBoardCmdDelegate {
    public:
        using RecordingBoardCmdDelegate::RecordingBoardCmdDelegate;
        bool AllowTokenRequest(SVDisplayBoard* board) override
        {
            const bool allowed = RecordingBoardCmdDelegate::AllowTokenRequest(board);
            if (allowed)
                GetCurrentToken()->SetCompletionHandler([this](SVBaseToken& token) {
                    SVMemObject bytes;
                    SVOStream out(bytes);
                    token.Write(out);
                    // The size is passed along because the stream may hold zero bytes, which would
                    // otherwise end the string early.
                    sent = std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
                });
            return allowed;
        }
        std::string sent;
    } session(*board);
    // A rectangle and a hidden state, both checked on the board item after the paste.
    SVItem state(SVItemType::Item);
    state.SetRect({30, 40, 300, 120});
    state.SetVisible(false);
    const auto make = [this] {
        SVListStatus status = SVListStatus::NotCreated;
        std::shared_ptr<SVListItem> item = Script().CreateListItem(SVListItemType::Beat, status);
        // The item has its board item before it is pasted, so the paste has something to give the
        // state to.
        item->GetOrCreateLinkedItem(board->GetID(), SVItemType::Item, board.get());
        return item;
    };

    session.refused = {"PasteItem"};
    const std::shared_ptr<SVListItem> refused = make();
    EXPECT_EQ(Script().PasteItem(board->GetID(), refused, state), -1);
    // Creating an item does not enter it in a list, so after the refusal the script still cannot
    // find it.
    EXPECT_FALSE(Script().FindListItem(refused->GetID()));
    EXPECT_EQ(Script().PasteItem(SVUUID::Generate(), make(), state), -1);

    session.refused.clear();
    const std::shared_ptr<SVListItem> item = make();
    EXPECT_EQ(Script().PasteItem(board->GetID(), item, state), static_cast<int>(SVListStatus::Added));
    EXPECT_TRUE(Script().GetListItemInList(item->GetID(), board->GetID()));
    const std::shared_ptr<SVItem> shown = item->FindLinkedItem(board->GetID());
    EXPECT_EQ(shown->GetRect(), (SVGenericRect<int>{30, 40, 300, 120}));
    EXPECT_FALSE(shown->IsVisible());
    // The handler has run by now, so the written token can be searched: its name and the item's ID
    // both stand in it as plain text.
    EXPECT_NE(session.sent.find("PasteItem"), std::string::npos);
    EXPECT_NE(session.sent.find("lCPY"), std::string::npos);
    EXPECT_NE(session.sent.find(item->GetID().ToString()), std::string::npos);
}

// The script's step of last resort does nothing, undone and redone for ever.
TEST(SVNullUndoObject, UndoAndRedoChangeNothing)
{
    struct Owner : SVUndoable {
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        mutable SVUndoMgr manager;
    } owner;
    owner.manager.AddUndoObject(std::make_shared<SVNullUndoObject>());
    // Each round moves the step to the redo side and back. A step that was lost or replaced by
    // another type on the way would fail within the round, and three rounds show that the cycle
    // can repeat.
    for (int round = 0; round < 3; ++round) {
        owner.manager.Undo();
        ASSERT_TRUE(owner.manager.CanRedo());
        EXPECT_TRUE(dynamic_cast<SVNullUndoObject*>(owner.manager.GetTopRedoObject()));
        owner.manager.Redo();
        ASSERT_TRUE(owner.manager.CanUndo());
        EXPECT_TRUE(dynamic_cast<SVNullUndoObject*>(owner.manager.GetTopUndoObject()));
    }
}

} // namespace
