#include "model/boards/BoardFixture.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "model/boards/base/SVDisplayDataDelegate.h"

namespace {

using SelectionTest = BoardFixture;

// Selecting keeps the item's bit, the script's selection list and "IsSelected" in step; the first
// item gets the focus, a second takes it away, and unselecting one of two leaves none.
TEST_F(SelectionTest, SelectingKeepsTheThreeStoresAndTheFocusInStep)
{
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    const SVUUID b = Beat("b", {300, 0, 240, 100});
    view->log.clear();

    board->SelectItem(a);
    EXPECT_EQ(SelectionStores(a), "bit list attribute");
    EXPECT_EQ(board->GetFocusedItemID(), a);
    EXPECT_TRUE(Item(a).IsEditing());
    board->SelectItem(b);
    EXPECT_EQ(Names(board->GetSelectedItemIDs(true)), "[b a]");
    EXPECT_TRUE(board->GetFocusedItemID().is_nil());
    EXPECT_FALSE(Item(a).IsEditing());
    board->UnSelectItem(a);
    EXPECT_EQ(SelectionStores(a), "- - -");
    EXPECT_EQ(Names(board->GetSelectedItemIDs(true)), "[b]");
    EXPECT_TRUE(board->GetFocusedItemID().is_nil());
    EXPECT_EQ(view->log, (std::vector<std::string>{"focus from nil to a", "focused a", "selected a",
                                                   "focus from a to nil", "focused nil", "selected b",
                                                   "unselected a"}));
    // Selecting and unselecting one at a time are told to the views, not posted.
    EXPECT_TRUE(messages->sent.empty());
}

// Each change of the whole selection sends one message with the selection before and after it.
TEST_F(SelectionTest, ChangesOfTheWholeSelectionSendOneMessageEach)
{
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    const SVUUID b = Beat("b", {300, 0, 240, 100});
    const SVUUID c = Beat("c", {600, 0, 240, 100});

    board->UnSelectAll();
    board->SelectItem(a);
    board->SelectItem(b);
    EXPECT_TRUE(board->SelectSingleItem(ListItem(c)));
    EXPECT_EQ(Order(), "[c b a]");
    EXPECT_FALSE(board->SelectSingleItem(ListItem(c)));
    EXPECT_EQ(board->GetFocusedItemID(), c);
    board->UnSelectAll();
    EXPECT_EQ(messages->sent, (std::vector<std::pair<std::string, std::string>>{
                                  {"[]", "[]"}, {"[b a]", "[c]"}, {"[c]", "[]"}}));
    for (const SVUUID& id : {a, b, c})
        EXPECT_EQ(SelectionStores(id), "- - -");
}

// A refused token changes nothing and tells nobody; a token that is not editable asks no token.
TEST_F(SelectionTest, ARefusedTokenChangesNothing)
{
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    const SVUUID b = Beat("b", {300, 0, 240, 100});
    board->SelectItem(b);
    RecordingBoardCmdDelegate commands(*board);
    commands.refused = {"SelectItem", "UnSelectItem"};
    view->log.clear();

    board->SelectItem(a);
    board->UnSelectItem(b);
    EXPECT_EQ(SelectionStores(a), "- - -");
    EXPECT_EQ(SelectionStores(b), "bit list attribute");
    EXPECT_EQ(board->GetFocusedItemID(), b);
    EXPECT_TRUE(view->log.empty());
    EXPECT_EQ(commands.log, (std::vector<std::string>{"refuse SelectItem", "refuse UnSelectItem"}));

    // Locked by another writer: not even asked.
    auto locked = std::make_shared<SVDisplayDataDelegate>();
    locked->mayEdit = [](const SVDisplayData&) { return false; };
    Item(a).SetDelegate(locked);
    commands.log.clear();
    board->SelectItem(a);
    EXPECT_TRUE(commands.log.empty());
    EXPECT_FALSE(board->SelectSingleItem(ListItem(a)));
}

// The lasso toggles what it passes over and toggles it back when it leaves it; every step sends
// one message; items that cannot be edited in place are never taken; a tiny drag is 2 by 2.
TEST_F(SelectionTest, TheLassoTogglesWhatItPassesAndRestoresWhatItLeaves)
{
    const SVUUID a = Beat("a", {0, 200, 240, 100});
    const SVUUID b = Beat("b", {300, 200, 240, 100});
    const SVUUID fixed = Beat("fixed", {600, 200, 240, 100});
    static_cast<TestBoard::EditableItem&>(Item(fixed)).canEditInPlace = false;
    board->SelectItem(b);

    board->BeginLasso({10, 10});
    board->TrackLasso({11, 10});
    EXPECT_EQ(board->GetLassoRect(), (SVGenericRect<int>{10, 10, 2, 2}));
    const struct {
        SVGenericPoint<int> to;
        const char* selected;
    } steps[] = {
        {{10, 220}, "[a b]"},  // over a: selected
        {{400, 220}, "[a]"},   // over b as well: b unselected
        {{900, 220}, "[a]"},   // over the fixed item: not taken
        {{100, 220}, "[b a]"}, // off b: b selected again
        {{100, 100}, "[b]"},   // off a: a unselected again
    };
    for (const auto& step : steps) {
        messages->sent.clear();
        board->TrackLasso(step.to);
        EXPECT_EQ(Names(board->GetSelectedItemIDs(true)), step.selected) << step.to.x;
        EXPECT_EQ(messages->sent.size(), 1u);
    }
    board->EndLasso();
    EXPECT_FALSE(board->IsLassoActive());
    EXPECT_EQ(SelectionStores(fixed), "- - -");
}

// Dragging the selection brings the selected items to the front in the order they stood; the
// selection's bounds are the union of their rectangles.
TEST_F(SelectionTest, DraggingTheSelectionBringsItFrontInItsOwnOrder)
{
    const SVUUID c = Beat("c", {20, 5, 240, 100});
    const SVUUID b = Beat("b", {300, 300, 240, 100});
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    ASSERT_EQ(Order(), "[a b c]");
    board->SelectItem(a);
    board->SelectItem(c);
    EXPECT_EQ(board->GetSelectionBounds(), (SVGenericRect<int>{0, 0, 260, 105}));
    board->BeginDragSelected();
    EXPECT_EQ(Order(), "[a c b]");
    (void)b;
}

// A single selection made on one board is followed by another board of the script that shows the
// item; a multiple selection there only takes this board's focus away; the follower's own message
// reaches nobody.
TEST_F(SelectionTest, TwoBoardsOfOneScriptFollowEachOthersSingleSelection)
{
    // A second board of the script, showing the same list items.
    auto other = std::make_shared<TestBoard>(SVItemTypeRanks(), SVListKind::Navigator);
    Script().AddBoard(2, other);
    auto otherView = std::make_shared<RecordingBoardDelegate>("other");
    other->AddDelegate(otherView);
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    const SVUUID b = Beat("b", {300, 0, 240, 100});
    const SVUUID c = Beat("c", {600, 0, 240, 100});
    for (const SVUUID& id : {a, b, c}) {
        ASSERT_EQ(Script().GetListMgr().AddListItem(other->GetID(), ListItem(id)), SVListStatus::Added);
        other->AddListItemToBoard(ListItem(id));
        otherView->Name(id, view->Name(id));
    }
    ASSERT_EQ(messages->Names(other->GetSelectedItemIDs(true)), "[]");
    other->SelectItem(a);
    other->SelectItem(b);
    ASSERT_TRUE(other->GetFocusedItemID().is_nil());

    messages->sent.clear();
    otherView->log.clear();
    board->SelectSingleItem(ListItem(c));
    EXPECT_EQ(messages->sent.size(), 1u);
    EXPECT_EQ(other->GetFocusedItemID(), c);
    EXPECT_EQ(otherView->log, (std::vector<std::string>{"unselected b", "unselected a", "focus from nil to c",
                                                        "focused c", "selected c"}));

    board->SelectItem(a);
    board->UnSelectAll();
    EXPECT_TRUE(other->GetFocusedItemID().is_nil());

    // Its own messages and those of another script's boards change nothing.
    const SVBeatSelectionChangedMessage stray({}, {a});
    otherView->log.clear();
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&stray, other.get()));
    EXPECT_TRUE(otherView->log.empty());
    Script().RemoveBoard(other->GetID());
}

// A view that fails while its board follows a selection leaves the program hearing notifications:
// the board's quiet scope closes as the failure passes.
TEST_F(SelectionTest, AFailingFollowerLeavesNotificationsFlowing)
{
    struct Failing : RecordingBoardDelegate {
        void DidUnselectItem(SVDisplayBoard&, const SVUUID&) override { throw std::runtime_error("view gone"); }
    };
    auto other = std::make_shared<TestBoard>(SVItemTypeRanks(), SVListKind::Navigator);
    Script().AddBoard(2, other);
    auto failing = std::make_shared<Failing>();
    other->AddDelegate(failing);
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    const SVUUID b = Beat("b", {300, 0, 240, 100});
    board->SelectItem(a);
    EXPECT_THROW(board->SelectSingleItem(ListItem(b)), std::runtime_error);
    view->log.clear();
    SVNotificationCenter::GetInstance().PostNotification("Theme changed");
    EXPECT_EQ(view->log, std::vector<std::string>{"theme"});
    Script().RemoveBoard(other->GetID());
}

} // namespace
