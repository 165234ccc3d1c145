/*
 * Drives a display board through attaching, layering, delegate calls, edit tokens and
 * notifications, and checks what it shows and posts. Most tests share the fixture's board, view
 * and script: they add beats with Beat, reach them by id through Item and ListItem, and read the
 * view's log to see what it was told. Edits ask a command delegate for a token first, and a
 * RecordingBoardCmdDelegate takes that place once it is constructed on the board. Tests that need
 * other ranks or a board without the fixture's view make their own TestBoard. The last test runs
 * seeded random edits and compares lookup by id with the item order after each step.
 */
#include "model/boards/BoardFixture.h"

#include "core/services/tokens/SVBaseToken.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "support/recording/SVRecordingObserver.h"

#include <algorithm>
#include <list>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using BoardTest = BoardFixture;

// A board on a script still being read builds itself once "Script is loaded" comes from that
// script; attaching creates the board's list only when the board has no id.
TEST_F(BoardTest, ABoardAttachesToItsListAndWaitsForTheScriptToLoad)
{
    ScriptBuilder unloaded(std::vector<ScriptRow>{{"A", "Text."}});
    const std::shared_ptr<TestBoard> waiting = plotwall.Of(unloaded.Script());
    EXPECT_EQ(waiting->initCount, 0);
    // The list is already there while initCount is still 0: attaching does not wait for the
    // script, only the building does.
    EXPECT_EQ(waiting->GetList(), unloaded.Script().GetList(waiting->GetID()));
    SVNotificationCenter::GetInstance().PostNotification("Script is loaded", &Script()); // another script's
    EXPECT_EQ(waiting->initCount, 0);
    // This post has the waiting board's own script as sender, and initCount goes from 0 to 1. The
    // fixture's board sits on another script and stays at 1, so it is not built a second time.
    SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &unloaded.Script());
    EXPECT_EQ(waiting->initCount, 1);
    EXPECT_TRUE(waiting->IsInitialized());
    EXPECT_EQ(board->initCount, 1);

    // The list count is taken before the board has a script. The first attachment adds one list,
    // and attaching to the same script again adds none, because the board then has an id whose
    // list is found.
    const std::size_t lists = Script().GetLists().size();
    auto fresh = std::make_shared<TestBoard>();
    fresh->SetScript(nullptr);
    EXPECT_EQ(fresh->GetScript(), nullptr);
    fresh->SetScript(&Script());
    EXPECT_EQ(Script().GetLists().size(), lists + 1);
    EXPECT_TRUE(Script().GetList(fresh->GetID()));
    EXPECT_EQ(fresh->initCount, 1); // loaded: built at once
    fresh->SetScript(&Script());
    EXPECT_EQ(Script().GetLists().size(), lists + 1);
    // The script belongs to the fixture and outlives this local board, so the board's id is taken
    // out of it before the test ends.
    Script().ForgetBoard(fresh->GetID());
}

// When its script goes, the board forgets it and its list, and answers as a detached board.
TEST_F(BoardTest, ABoardWhoseScriptIsDestroyedIsDetached)
{
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    // Holding the item here keeps it alive whatever the board does with it, so it can still be
    // asked for its detached state at the end.
    const std::shared_ptr<SVItem> item = board->FindItem(a);
    // The script goes with its builder while the fixture still holds the board. From here on
    // Script() and ListItem() must not be used, only the board and the held item.
    builder.reset();
    EXPECT_EQ(board->GetScript(), nullptr);
    EXPECT_EQ(board->GetListType(), SVListKind::Plotwall); // the test board's own answer
    EXPECT_EQ(board->FindListItem(a), nullptr);
    EXPECT_EQ(board->GetUndoMgr(), nullptr);
    EXPECT_EQ(board->CreateUndoObject(1059), nullptr);
    EXPECT_TRUE(item->IsDetached());
}

// Every item type has a rank; unknown types go behind every known one, once reported; the map
// stays ordered and every item is found.
TEST(BoardRanks, EveryTypeHasARankAndUnknownTypesGoBehind)
{
    // A rank is the position in this list, counted from 1. A type named twice keeps its first
    // position but still uses up the second: Item gets 1, not 2, and PeerLink gets 3.
    SVItemTypeRanks ranks({SVItemType::Item, SVItemType::Item, SVItemType::PeerLink});
    EXPECT_EQ(ranks.GetRank(SVItemType::Item), 1);
    EXPECT_EQ(ranks.GetRank(SVItemType::PeerLink), 3);
    // Outline and Scene take over Item's rank, so the three form one layer in which no type goes
    // before another.
    ranks.RankWith(SVItemType::Outline, SVItemType::Item);
    ranks.RankWith(SVItemType::Scene, SVItemType::Item);
    const SVItemTypeRanks::Less less(ranks);
    const std::vector<SVItemType> types{SVItemType::Item, SVItemType::Outline, SVItemType::Scene,
                                        SVItemType::PeerLink, static_cast<SVItemType>(200)};
    // A strict weak order: irreflexive, asymmetric, and equivalence is transitive.
    for (const SVItemType x : types) {
        EXPECT_FALSE(less(x, x));
        for (const SVItemType y : types) {
            EXPECT_FALSE(less(x, y) && less(y, x));
            for (const SVItemType z : types) {
                // Two types count as the same when neither goes before the other. An ordered map
                // needs this relation to be transitive, or a lookup could miss an item that is
                // there.
                const auto same = [&less](SVItemType p, SVItemType q) { return !less(p, q) && !less(q, p); };
                if (same(x, y) && same(y, z)) {
                    EXPECT_TRUE(same(x, z));
                }
            }
        }
    }
    // The cast gives a type that was never ranked; it must sort behind PeerLink, the last type in
    // the list.
    EXPECT_TRUE(less(SVItemType::PeerLink, static_cast<SVItemType>(200)));
    EXPECT_FALSE(less(SVItemType::Scene, SVItemType::Item));
}

// Eight items of five board types are added out of layer order. The map must sort them by rank and
// still find each by id, although several types compare as equal.
TEST_F(BoardTest, ItemsOfMixedTypesKeepTheirLayersAndAreFound)
{
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "Text."}}, &owner);
    SVItemTypeRanks ranks({SVItemType::Item, SVItemType::PeerLink});
    ranks.RankWith(SVItemType::Outline, SVItemType::Item);
    ranks.RankWith(SVItemType::Scene, SVItemType::Item);
    auto mixed = std::make_shared<TestBoard>(ranks);
    // The table turns list item types into board item types. Beat has no entry and comes out as
    // Item, which is why an Item key can stand first in the map below.
    mixed->GetFactory().kinds = {{SVListItemType::Outline, SVItemType::Outline},
                                 {SVListItemType::Scene, SVItemType::Scene},
                                 {SVListItemType::PeerLink, SVItemType::PeerLink},
                                 {SVListItemType::Proxy, static_cast<SVItemType>(200)}};
    other.Script().AddBoard(3, mixed);
    std::vector<SVUUID> ids;
    for (const SVListItemType type : {SVListItemType::PeerLink, SVListItemType::Proxy, SVListItemType::Beat,
                                      SVListItemType::Scene, SVListItemType::Proxy, SVListItemType::Outline,
                                      SVListItemType::PeerLink, SVListItemType::Beat})
        ids.push_back(mixed->AddItem(type, {0, 0, 240, 100}));
    const auto& map = mixed->GetItemMap();
    // Order is checked with the map's own comparison, since the numeric values of the types say
    // nothing about their layers.
    EXPECT_TRUE(std::is_sorted(map.begin(), map.end(), [&](const auto& x, const auto& y) {
        return map.key_comp()(x.first, y.first);
    }));
    EXPECT_EQ(map.begin()->first, SVItemType::Item);
    EXPECT_EQ(map.rbegin()->first, static_cast<SVItemType>(200));
    for (const SVUUID& id : ids) {
        EXPECT_TRUE(mixed->HasItem(id));
        EXPECT_TRUE(mixed->FindItem(id));
    }
    // The answer is 2 although eight ids were just found, so CountItems is not the size of the
    // map.
    EXPECT_EQ(mixed->CountItems(), 2);
    other.Script().RemoveBoard(mixed->GetID());
}

// Every live delegate is called; the active ones after the others, the last active one last; a
// delegate that went away is dropped. Combined answers: the last active position wins.
TEST_F(BoardTest, EveryDelegateIsCalledTheActiveOnesLast)
{
    std::vector<std::string> calls;
    // Each row gives the active flag of every view and the expected call order. With {false, true,
    // false}, views 0 and 2 keep their order and the active view 1 moves to the end: 0, 2, 1.
    const struct {
        std::vector<bool> active;
        std::vector<std::string> order;
    } cases[] = {
        {{true, false}, {"1", "0"}},
        {{true, true, true}, {"0", "1", "2"}},
        {{false, true, false}, {"0", "2", "1"}},
    };
    for (const auto& row : cases) {
        auto bare = std::make_shared<TestBoard>();
        // The views are owned here because the board does not keep its delegates alive; without
        // this vector they would be gone before the walk.
        std::vector<std::shared_ptr<RecordingBoardDelegate>> views;
        for (std::size_t i = 0; i < row.active.size(); ++i) {
            views.push_back(std::make_shared<RecordingBoardDelegate>(std::to_string(i)));
            views.back()->active = row.active[i];
            // Each view scrolls to its own index, so the x of the combined position tells which
            // view supplied it. It must be the one called last.
            views.back()->scrollPosition = SVGenericPoint<int>(static_cast<int>(i), 0);
            bare->AddDelegate(views.back());
        }
        std::vector<std::string> order;
        bare->ForEachDelegate([&](SVDisplayBoardDelegate& delegate) {
            order.push_back(std::to_string(
                std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.get() == &delegate; }) -
                views.begin()));
        });
        EXPECT_EQ(order, row.order);
        EXPECT_EQ(bare->GetActiveScrollPosition().x, std::stoi(row.order.back()));
    }
    auto bare = std::make_shared<TestBoard>();
    {
        // The only owner of this delegate ends with the inner block, so the board is left with an
        // entry that no longer leads to an object.
        auto gone = std::make_shared<RecordingBoardDelegate>();
        bare->AddDelegate(gone);
    }
    int called = 0;
    bare->ForEachDelegate([&called](SVDisplayBoardDelegate&) { ++called; });
    EXPECT_EQ(called, 0);
    // An empty function throws even though no live delegate is left to call it with.
    EXPECT_THROW(bare->ForEachDelegate({}), std::bad_function_call);
    EXPECT_FALSE(bare->HasActiveVisibleArea());
    auto narrow = std::make_shared<RecordingBoardDelegate>();
    // The area has a height of 50 but a width of 0, and the board does not report it as an active
    // visible area.
    narrow->visibleArea = SVGenericRect<int>(0, 0, 0, 50);
    bare->AddDelegate(narrow);
    EXPECT_FALSE(bare->HasActiveVisibleArea());
}

// The grant road: the own delegate grants every token, nested ones too, the first asks once and
// the release forgets it; the board command set holds the 29 names.
TEST_F(BoardTest, TheBoardsOwnDelegateGrantsEveryToken)
{
    SVDisplayBoardCmdDelegate* own = board->GetCommandDelegate();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->IsLocalDelegate());
    EXPECT_EQ(own->GetUndoOwner(*board), &Script());
    SVUUID id = SVUUID::Generate();
    {
        sv::boards::ItemToken outer(board.get(), "SelectItem", true, id);
        EXPECT_TRUE(outer.TryAcquire());
        // Asking again with a token that is already granted succeeds and leaves it as the current
        // one.
        EXPECT_TRUE(outer.TryAcquire());
        EXPECT_EQ(own->GetCurrentToken(), &outer);
        // The nested token is granted as well, but the current token stays the outermost one.
        sv::boards::ItemToken inner(board.get(), "UnSelectItem", true, id);
        EXPECT_TRUE(inner.TryAcquire());
        EXPECT_EQ(own->GetCurrentToken(), &outer);
    }
    // Both tokens end with the block, the inner one first, and no current token may remain. A
    // pointer left behind would lead to a destroyed local.
    EXPECT_EQ(own->GetCurrentToken(), nullptr);
    EXPECT_FALSE(own->IsPublishedEditInProgress());
    const auto& names = SVDisplayBoardCmdDelegate::GetBoardCommandNames();
    EXPECT_EQ(names.size(), 29u);
    EXPECT_TRUE(SVDisplayBoardCmdDelegate::IsBoardCommand("MoveItemRect"));
    EXPECT_FALSE(SVDisplayBoardCmdDelegate::IsBoardCommand("CharTyped"));

    RecordingBoardCmdDelegate session(*board);
    EXPECT_EQ(board->GetCommandDelegate(), &session);
}

// A refused token changes nothing, one row per edit.
TEST_F(BoardTest, ARefusedEditChangesNothing)
{
    const SVUUID a = Beat("a", {100, 100, 240, 100});
    // Each row names the token that one edit asks for. The beat starts at {100, 100, 240, 100},
    // unselected and with the grid on, so each edit would leave a visible change if it got
    // through.
    const struct {
        const char* token;
        std::function<void()> edit;
    } edits[] = {
        {"SetItemRect", [&] { board->SetItemRect(Item(a), {400, 400, 300, 200}, false); }},
        {"MoveItemRect", [&] { board->MoveItemRect(Item(a), 100, 100, {}, false); }},
        {"ToggleSnapToGrid", [&] { board->SetSnapToGrid(false); }},
        {"SelectItem", [&] { board->SelectItem(a); }},
    };
    for (const auto& row : edits) {
        // A new session for each row keeps its log to that row's refusals.
        RecordingBoardCmdDelegate session(*board);
        session.refused = {row.token};
        view->log.clear();
        row.edit();
        EXPECT_EQ(Item(a).GetRect(), (SVGenericRect<int>{100, 100, 240, 100})) << row.token;
        EXPECT_TRUE(board->IsSnapToGrid()) << row.token;
        EXPECT_FALSE(Item(a).IsSelected()) << row.token;
        EXPECT_TRUE(view->log.empty()) << row.token;
        // Exactly one entry means that the edit asked once and did not go on to another token
        // after the refusal.
        EXPECT_EQ(session.log, std::vector<std::string>{std::string("refuse ") + row.token});
    }
}

// "Did update ListItem" reaches the views of the boards that show the item, but not during a drag;
// "Theme changed" reaches them always.
TEST_F(BoardTest, ListItemUpdatesReachTheViewsExceptWhileDragging)
{
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    board->SetDisplayArea({0, 0, 2000, 2000});
    view->log.clear();
    board->SetDragMode(SVDisplayBoard::kDragMoving);
    ListItem(a)->SetColor(SVColor::Red());
    EXPECT_TRUE(view->log.empty());
    // The red colour set during the drag is dropped, not kept for later: after the drag the log
    // gets a single sync, for the blue one.
    board->SetDragMode(SVDisplayBoard::kDragNone);
    ListItem(a)->SetColor(SVColor::Blue());
    SVNotificationCenter::GetInstance().PostNotification("Theme changed");
    EXPECT_EQ(view->log, (std::vector<std::string>{"sync a false", "theme"}));
}

// The board's own notifications: "Update Boards" by kind with the board as sender, the
// invalidation after the last item left; "SubTo changed" is never sent.
TEST_F(BoardTest, TheBoardPostsUpdateBoardsByKind)
{
    std::vector<std::string> kinds;
    SVRecordingObserver watcher;
    // The reaction stores the kind for board messages and the plain name for others. A different
    // sender adds a suffix, so the comparison at the end checks the sender too.
    watcher.SetReaction([&](const SVNotification& notification) {
        if (const auto* update = dynamic_cast<const SVUpdateBoardMessage*>(notification.GetMessage()))
            kinds.push_back(update->GetKind() + (notification.GetSender() == board.get() ? "" : " (other sender)"));
        else
            kinds.push_back(notification.GetName());
    });
    auto& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(&watcher, "Update Boards", nullptr);
    centre.AddObserver(&watcher, "Beat Status Changed", nullptr);
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    board->PostAddItemMessage({a});
    board->PostDisplayChangeItemMessage({a});
    board->PostRemoveItemMessage({a});
    board->RemoveItem(a);
    // The first Remove post, with the item still on the board, is followed by no invalidation. The
    // invalidation comes last, once the item has left and the board is empty.
    board->PostRemoveItemMessage({a});
    // This call adds nothing to the list, though both "Update Boards" and "Beat Status Changed"
    // are watched.
    board->PostBeatSubToMessage({a});
    centre.RemoveObserver(&watcher, "");
    EXPECT_EQ(kinds, (std::vector<std::string>{"Update Boards: Add", "Update Boards: Display Changed",
                                               "Update Boards: Remove", "Update Boards: Remove",
                                               "Update Boards: Invalidate Display"}));
}

} // namespace

// Items added, pushed to the front and the back, dragged as a selection and removed at random:
// after every step the board finds exactly the items its walk of the front-to-back order meets.
TEST_F(BoardFixture, FindingAnItemAgreesWithTheOrderAfterEveryKindOfChange)
{
    // Removed ids stay in this list on purpose, so later steps and checks also meet ids that are
    // no longer on the board.
    std::vector<SVUUID> made;
    // The fixed seed makes each run take the same steps, so the step number in a failure can be
    // reproduced. The plain modulo keeps this true across standard libraries, which their
    // distributions would not.
    std::mt19937 random(11);
    const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    for (int step = 0; step < 400; ++step) {
        // With nothing made yet the step has to add a beat; the nil id chosen below is then not
        // used.
        const int kind = made.empty() ? 0 : static_cast<int>(pick(6));
        const SVUUID id = made.empty() ? SVUUID::Nil() : made[pick(made.size())];
        switch (kind) {
        case 0:
            made.push_back(Beat("b" + std::to_string(made.size()), {20 * step % 4000, 30 * step % 3000, 80, 40}));
            break;
        case 1:
            board->PushListItemToFront(id);
            break;
        case 2:
            board->PushListItemToBack(id);
            break;
        case 3:
            board->RemoveItem(id);
            break;
        case 4:
            // The id may have been removed earlier, so it is selected only while on the board. The
            // other cases pass such an id on as it is.
            if (board->HasItem(id))
                board->SelectItem(id);
            // About one select step in three drags. Until then the selection builds up over
            // several steps, so a drag can move more than one item.
            if (pick(3) == 0) {
                board->BeginDragSelected();
                board->UnSelectAll();
            }
            break;
        default:
            board->BringItemToFront(id);
            break;
        }
        const std::list<SVUUID> order = board->GetItemIDs();
        // A set drops repeated ids, so a smaller size than the list's means that the walk met an
        // item twice.
        const std::set<SVUUID> walked(order.begin(), order.end());
        ASSERT_EQ(walked.size(), order.size()) << "step " << step;
        for (const SVUUID& each : made)
            ASSERT_EQ(board->HasItem(each), walked.contains(each)) << "step " << step;
    }
}
