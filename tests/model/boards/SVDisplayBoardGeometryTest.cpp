#include "model/boards/BoardFixture.h"

#include "core/files/SVFileSpec.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/base/SVBoardTokens.h"
#include "support/scoped/SVTempHome.h"

#include <functional>
#include <string>

namespace {

using GeometryTest = BoardFixture;

std::string Text(const SVGenericRect<int>& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}

// What SetRect stores on each kind of board, from an item at a given place.
TEST_F(GeometryTest, SetRectKeepsEachBoardKindsRules)
{
    const struct {
        SVListKind kind;
        SVGenericRect<int> from;
        SVGenericRect<int> asked;
        const char* stored;
        const char* display;
    } cases[] = {
        {SVListKind::Plotwall, {0, 50, 240, 100}, {0, 50, 100, 30}, "0,50,180,40", "0,50,180,40"},
        {SVListKind::Plotwall, {0, 0, 240, 100}, {0, 50, 100, 30}, "0,44,180,40", "0,44,180,40"},
        {SVListKind::Plotwall, {0, 0, 240, 100}, {0, 0, 2000, 10}, "0,0,1000,40", "0,0,1000,40"},
        // The left edge dragged past the board's edge: inside the board, not at -30.
        {SVListKind::Plotwall, {100, 0, 240, 100}, {-50, 0, 200, 100}, "0,0,200,100", "0,0,200,100"},
        {SVListKind::Plotwall, {0, 100, 240, 100}, {0, -50, 240, 60}, "0,0,240,60", "0,0,240,60"},
        {SVListKind::Navigator, {10, 10, 240, 100}, {0, 0, 0, 0}, "0,0,240,100", "0,0,240,100"},
        {SVListKind::Navigator, {10, 10, 240, 100}, {5, 5, 10, 10}, "5,5,10,10", "5,5,10,10"},
        {SVListKind::Arcway, {0, 0, 240, 100}, {10, 20, 300, 40}, "10,20,300,40", "10,20,300,300"},
    };
    for (const auto& row : cases) {
        auto kindBoard = std::make_shared<TestBoard>(SVItemTypeRanks(), row.kind);
        Script().AddBoard(4, kindBoard);
        const SVUUID id = kindBoard->AddBeat(row.from);
        SVItem& item = *kindBoard->FindItem(id);
        item.SetRect(row.from);
        EXPECT_EQ(Text(item.SetRect(row.asked)), row.stored) << Text(row.asked);
        EXPECT_EQ(Text(item.GetDisplayRect()), row.display) << Text(row.asked);
        Script().RemoveBoard(kindBoard->GetID());
    }
    SVItem loose(SVItemType::Item);
    EXPECT_EQ(Text(loose.SetRect({-5, -5, 1, 1})), "-5,-5,1,1");
}

// Zoom: clamped to the table, the views hear the new level before and the old one after; the steps
// go along the table and stop at its ends.
TEST_F(GeometryTest, ZoomIsClampedAndStepsAlongTheTable)
{
    board->SetZoomLevel(100);
    EXPECT_TRUE(view->log.empty());
    board->SetZoomLevel(1000);
    EXPECT_EQ(board->GetZoomLevel(), 300);
    EXPECT_EQ(view->log, (std::vector<std::string>{"zooming to 300", "zoomed from 100"}));
    const struct {
        double from;
        bool in;
        double to;
    } steps[] = {{300, true, 300}, {5, false, 5}, {110, true, 150}, {110, false, 100}, {2, true, 5}};
    for (const auto& step : steps) {
        board->StoreZoomLevel(step.from);
        step.in ? board->ZoomIn() : board->ZoomOut();
        EXPECT_EQ(board->GetZoomLevel(), step.to) << step.from;
    }
    board->SetZoomLevel(1);
    EXPECT_EQ(board->GetZoomLevel(), 5);
    EXPECT_DOUBLE_EQ(board->GetMagnification(), 0.05);
}

// Grid sizes below 2 are refused (half of them would be 0); snapping goes to half-grid steps.
TEST_F(GeometryTest, TheGridRefusesSizesBelowTwoAndSnapsToHalfSteps)
{
    const struct {
        int size;
        bool taken;
        int kept;
    } sizes[] = {{0, false, 40}, {1, false, 40}, {-4, false, 40}, {2, true, 2}};
    for (const auto& row : sizes) {
        board->SetGridSize(40);
        EXPECT_EQ(board->SetGridSize(row.size), row.taken) << row.size;
        EXPECT_EQ(board->GetGridSize(), row.kept) << row.size;
        const SVGenericPoint<int> snapped = board->SnapToGrid({7, 13});
        EXPECT_EQ(snapped.x % (board->GetGridSize() / 2), 0);
    }
    board->SetGridSize(40);
    EXPECT_EQ(board->SnapToGrid({31, -31}), (SVGenericPoint<int>{40, -40}));
    EXPECT_EQ(board->SnapToGrid({29, 9}), (SVGenericPoint<int>{20, 0}));
}

// A move snaps its target to the grid (the extra offset is added after); growing the area at the
// left moves every item by exactly the growth, unsnapped, and scrolls the view with them.
TEST_F(GeometryTest, MovesSnapButGrowingTheAreaMovesExactly)
{
    const SVUUID a = Beat("a", {100, 100, 240, 100});
    const SVUUID b = Beat("b", {300, 300, 240, 100});
    board->MoveItemRect(Item(a), 13, 0, {7, 0}, false);
    EXPECT_EQ(Item(a).GetRect().x, 127);
    board->SetDisplayArea({0, 0, 1000, 1000});
    view->log.clear();
    board->GrowDisplayArea(-30, 0);
    EXPECT_EQ(Item(a).GetRect().x, 157);
    EXPECT_EQ(Item(b).GetRect().x, 330);
    EXPECT_EQ(board->GetDisplayArea(), (SVGenericRect<int>{0, 0, 1030, 1000}));
    EXPECT_EQ(view->log.back(), "scroll 30,0");
    EXPECT_TRUE(board->IsSnapToGrid());
    EXPECT_EQ(board->ExtendDisplayAreaForMove(5, 5, Item(b).GetRect()), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(board->ExtendDisplayAreaForMove(500, 5, Item(b).GetRect()).second, 0);
}

// Fitting the area to a rectangle grows it once, to 10 points past the side the rectangle stuck
// out of (at the left or top the items move with the growth); laying out for a width keeps the
// area; an export reaches the views.
TEST_F(GeometryTest, TheAreaGrowsToFitARectangleAndAnExportReachesTheViews)
{
    const SVUUID a = Beat("a", {100, 100, 240, 100});
    struct Case {
        const char* name;
        SVGenericRect<int> rect;
        SVGenericRect<int> area;
        int itemX;
        int itemY;
    } cases[] = {
        {"inside", {10, 10, 50, 50}, {0, 0, 1000, 1000}, 100, 100},
        {"past the right", {900, 10, 200, 50}, {0, 0, 1110, 1000}, 100, 100},
        {"past the bottom", {10, 990, 50, 30}, {0, 0, 1000, 1030}, 100, 100},
        {"past the left and top", {-40, -5, 50, 50}, {0, 0, 1050, 1015}, 150, 115},
    };
    for (const Case& c : cases) {
        board->SetDisplayArea({0, 0, 1000, 1000});
        Item(a).SetRect({100, 100, 240, 100});
        board->FitDisplayAreaToRect(c.rect);
        EXPECT_EQ(board->GetDisplayArea(), c.area) << c.name;
        EXPECT_EQ(Item(a).GetRect().x, c.itemX) << c.name;
        EXPECT_EQ(Item(a).GetRect().y, c.itemY) << c.name;
    }
    board->SetDisplayArea({0, 0, 1000, 1000});
    board->CalculatePages(640);
    EXPECT_EQ(board->GetDisplayArea(), (SVGenericRect<int>{0, 0, 1000, 1000}));
    view->log.clear();
    board->ExportToPDF(SVFileSpec("/tmp/Board.pdf"));
    EXPECT_EQ(view->log, std::vector<std::string>{"pdf Board.pdf"});
    EXPECT_TRUE(board->UsesDragImageComponents() && board->AllowsItemDrag() && board->ShowsItemEditors());
}

// The hit test keeps up with every way an item changes place or size: each edit is made after a
// hit test has walked the board, and the points are asked again.
TEST_F(GeometryTest, TheHitTestFollowsMovesAndResizes)
{
    const SVUUID b = Beat("b", {0, 0, 240, 100});
    const SVUUID a = Beat("a", {400, 0, 240, 100});
    const auto hit = [this](SVGenericPoint<int> point) {
        const std::shared_ptr<SVListItem> found = board->FindItemAtPoint(point);
        return found ? view->Name(found->GetID()) : std::string("-");
    };
    const struct {
        const char* edit;
        std::function<void()> apply;
        SVGenericPoint<int> point;
        const char* found;
    } steps[] = {
        {"before", [] {}, {410, 10}, "a"},
        {"moved over b", [&] { board->MoveItemRect(Item(a), -400, 0, {}, false); }, {10, 10}, "a"},
        {"old place", [] {}, {410, 10}, "-"},
        {"made lower", [&] { Item(a).SetRect({0, 0, 240, 40}); }, {10, 60}, "b"},
        {"top still a", [] {}, {10, 10}, "a"},
        {"rect through the board", [&] { board->SetItemRect(Item(a), {1000, 1000, 240, 100}, false); }, {10, 10}, "b"},
        {"new place", [] {}, {1010, 1010}, "a"},
        {"b made wider", [&] { Item(b).SetRect({0, 0, 600, 100}); }, {590, 50}, "b"},
    };
    for (const auto& step : steps) {
        ASSERT_NE(hit({-1000, -1000}), "?");
        step.apply();
        EXPECT_EQ(hit(step.point), step.found) << step.edit;
    }
}

// The snapping flag goes through its token; toggling stores it as the preference.
TEST_F(GeometryTest, TogglingSnapToGridStoresThePreference)
{
    const SVTempHome home;
    board->ToggleSnapToGrid();
    EXPECT_FALSE(board->IsSnapToGrid());
    bool stored = true;
    EXPECT_TRUE(SVPreferences().GetBool(sv::prefs::kSnapToGrid, stored));
    EXPECT_FALSE(stored);
}

// Restacking keeps an item in its layer; removing an unselects it first and tells the views the
// rectangle it had.
TEST_F(GeometryTest, RestackingStaysInTheLayerAndRemovingUnselectsFirst)
{
    SVItemTypeRanks ranks({SVItemType::Item, SVItemType::PeerLink});
    auto layered = std::make_shared<TestBoard>(ranks);
    layered->GetFactory().kinds = {{SVListItemType::PeerLink, SVItemType::PeerLink}};
    Script().AddBoard(5, layered);
    auto layeredView = std::make_shared<RecordingBoardDelegate>();
    layered->AddDelegate(layeredView);
    const SVUUID link = layered->AddItem(SVListItemType::PeerLink, {0, 0, 240, 100});
    const SVUUID x = layered->AddBeat({0, 0, 240, 100});
    const SVUUID y = layered->AddBeat({0, 0, 240, 100});
    for (const auto& [id, name] : {std::pair{link, "link"}, {x, "x"}, {y, "y"}}) {
        layeredView->Name(id, name);
        view->Name(id, name);
    }
    const auto order = [&] {
        const std::list<SVUUID> ids = layered->GetItemIDs();
        return Names({ids.begin(), ids.end()});
    };
    EXPECT_EQ(order(), "[y x link]");
    layered->PushListItemToFront(link);
    EXPECT_EQ(order(), "[y x link]");
    layered->PushListItemToBack(y);
    EXPECT_EQ(order(), "[x y link]");
    layered->PushListItemToFront(y);
    EXPECT_EQ(order(), "[y x link]");
    layeredView->log.clear();
    layered->PushListItemToBack(link);
    EXPECT_EQ(layeredView->log, (std::vector<std::string>{"added link", "pushed back link"}));

    layered->SelectItem(x);
    layeredView->log.clear();
    layered->RemoveItem(x);
    EXPECT_EQ(layeredView->log, (std::vector<std::string>{"unselected x", "focus from x to nil", "focused nil",
                                                          "removed x 0,0,240,100"}));
    EXPECT_FALSE(layered->HasItem(x));
    EXPECT_EQ(layered->RemoveItem(x), layered->GetItemMap().end());
    layered->UnSelectAll();
    layered->RemoveSelectedItems();
    EXPECT_EQ(order(), "[y link]");
    Script().RemoveBoard(layered->GetID());
}

// While a drag holds a "SetItemRect" token for an item, its rectangle edits ride on that token.
TEST_F(GeometryTest, APendingDragTokenCarriesTheLastRectangle)
{
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    const SVUUID b = Beat("b", {300, 0, 240, 100});
    RecordingBoardCmdDelegate session(*board);
    auto pending = std::make_unique<sv::boards::SetItemRectToken>(board.get(), "SetItemRect", true, a,
                                                                  SVGenericRect<int>(0, 0, 240, 100));
    ASSERT_TRUE(pending->TryAcquire());
    auto* held = pending.get();
    board->SetPendingDragToken(std::move(pending));
    board->SetItemRect(Item(a), {0, 0, 300, 120}, false);
    board->SetItemRect(Item(b), {300, 0, 400, 120}, false);
    EXPECT_EQ(held->GetArgument<1>(), (SVGenericRect<int>{0, 0, 300, 120}));
    EXPECT_EQ(Item(b).GetRect(), (SVGenericRect<int>{300, 0, 400, 120}));
    EXPECT_EQ(session.log, std::vector<std::string>{"grant SetItemRect"});
    board->DropPendingDragToken();
    EXPECT_EQ(session.log, (std::vector<std::string>{"grant SetItemRect", "release SetItemRect"}));
}

} // namespace
