#include "ui/panes/KWCollectionGrid.h"
#include "ui/panes/KWDropGeometry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Plain cells that tell the source when they go.
class CountedCell : public KWGridCell {
public:
    CountedCell(std::string identifier, int& discarded) : KWGridCell(std::move(identifier)), mDiscarded(discarded) {}
    void Discard() override
    {
        ++mDiscarded;
        delete this;
    }

private:
    int& mDiscarded;
};

// A source of n cells that counts the cells it makes and reuses, and a listener that records.
class GridSource : public KWGridSource, public KWGridListener {
public:
    std::int64_t NumberOfCells() override { return count; }
    KWGridCell* CellForIndex(std::int64_t /*index*/) override
    {
        if (KWGridCell* reused = grid->DequeueReusableCellWithIdentifier("cell")) {
            ++reuses;
            return reused;
        }
        ++made;
        return new CountedCell("cell", discarded);
    }
    void RefreshCell(KWGridCell& /*cell*/) override { ++refreshes; }
    void DidSelectCell(std::int64_t index) override { selected.push_back(index); }
    void DidDeselectCell(std::int64_t index) override { deselected.push_back(index); }
    void SelectionChanged() override { ++changes; }

    KWCollectionGrid* grid = nullptr;
    std::int64_t count = 0;
    int made = 0;
    int reuses = 0;
    int refreshes = 0;
    int discarded = 0;
    int changes = 0;
    std::vector<std::int64_t> selected;
    std::vector<std::int64_t> deselected;
};

class CollectionGridTest : public ::testing::Test {
protected:
    // A grid of the cells in fixed columns of 100 × 50 cells, 200 high visible from the top.
    void Make(std::int64_t cells, std::uint64_t columns)
    {
        source.grid = &grid;
        source.count = cells;
        grid.SetSource(&source);
        grid.SetListener(&source);
        grid.SetAllowsMultipleSelection(true);
        grid.InitCellSize(100, 50);
        grid.SetDesiredNumberOfColumns(columns);
        grid.SetVisibleRect({0, 0, 100.0 * static_cast<double>(columns), 200});
        grid.ReloadData();
        grid.DeselectAllCells();
    }
    std::vector<std::int32_t> List() const { return grid.GetSelectionList(); }
    std::set<std::int64_t> Set() const { return grid.GetSelection(); }

    GridSource source;
    KWCollectionGrid grid;
};

} // namespace

// The geometry of a grid: a cell's rectangle, the point and position look-ups and the visible
// range, with the empty grid and the points outside every cell.
TEST_F(CollectionGridTest, CellsLieInRowsAndColumnsWithoutGaps)
{
    Make(10, 3);
    EXPECT_EQ(grid.RectForCellAtIndex(7), (KWGridRect{100, 100, 100, 50}));
    grid.InitCellSize(200, 120);
    EXPECT_EQ(grid.RectForCellAtIndex(7), (KWGridRect{200, 240, 200, 120}));
    grid.InitCellSize(100, 50);
    EXPECT_EQ(grid.RectForCellAtIndex(10), KWGridRect{});
    EXPECT_EQ(grid.RectForCellAtIndex(KWCollectionGrid::kNotFound), KWGridRect{});
    EXPECT_EQ(grid.GetNumberOfRows(), 4u);
    EXPECT_EQ(grid.GetFrameHeight(), 200);
    EXPECT_EQ(grid.IndexOfCellAtPoint(150, 120), 7);
    // The empty part of the last row names an index past the cells, which selection ignores.
    EXPECT_EQ(grid.IndexOfCellAtPoint(250, 160), 11);
    EXPECT_EQ(grid.IndexOfCellAtPoint(-1, 10), KWCollectionGrid::kNotFound);
    EXPECT_EQ(grid.IndexOfCellAtPoint(10, 200), KWCollectionGrid::kNotFound);
    EXPECT_EQ(grid.IndexOfCellAtPosition(1, 2), 7);
    EXPECT_EQ(grid.IndexOfCellAtPosition(2, 3), KWCollectionGrid::kNotFound);
    EXPECT_EQ(grid.PositionOfCellAtIndex(7), std::make_pair(1.0, 2.0));

    // Automatic columns in a frame wider than its columns: the strip right of the last one is no
    // cell.
    grid.SetDesiredNumberOfColumns(KWCollectionGrid::kAutomatic);
    grid.SetFrameWidth(350);
    ASSERT_EQ(grid.GetNumberOfColumns(), 3u);
    EXPECT_EQ(grid.IndexOfCellAtPoint(320, 10), KWCollectionGrid::kNotFound);

    Make(0, 4);
    EXPECT_EQ(grid.VisibleRange(), KWGridRange{});
    EXPECT_EQ(grid.GetFrameHeight(), 0);
    EXPECT_TRUE(grid.GetVisibleCells().empty());
}

// The visible range covers the rows the visible rectangle touches, capped at the last cell, and
// is empty once the rectangle lies below the content (the content shrank while scrolled down).
TEST_F(CollectionGridTest, TheVisibleRangeIsEmptyBelowTheContent)
{
    Make(20, 4);
    grid.SetVisibleRect({0, 60, 400, 100});
    EXPECT_EQ(grid.VisibleRange(), (KWGridRange{4, 12}));
    grid.SetVisibleRect({0, 200, 400, 100});
    EXPECT_EQ(grid.VisibleRange(), (KWGridRange{16, 4}));

    source.count = 3;
    grid.ReloadData();
    EXPECT_EQ(grid.VisibleRange(), KWGridRange{});
    EXPECT_TRUE(grid.GetVisibleCells().empty());
    grid.SetVisibleRect({0, 0, 400, 100});
    EXPECT_EQ(grid.VisibleRange(), (KWGridRange{0, 3}));
    EXPECT_EQ(grid.GetVisibleCells().size(), 3u);
}

// Scrolled away cells wait in their queue and come back; the cell of the current index stays;
// after a reload none of the earlier cells is used again.
TEST_F(CollectionGridTest, CellsAreReusedUntilAReload)
{
    Make(40, 1);
    EXPECT_EQ(source.made, 4);
    grid.SelectCellAtIndex(1, true);
    grid.SetVisibleRect({0, 500, 100, 200});
    // Rows 10 to 13: the three queued cells and one new one (cell 1 stays).
    EXPECT_EQ(source.reuses, 3);
    EXPECT_EQ(source.made, 5);
    EXPECT_NE(grid.CellAtIndex(1), nullptr) << "the current cell stays while scrolled away";
    EXPECT_EQ(grid.CellAtIndex(0), nullptr);
    EXPECT_EQ(grid.CellAtIndex(10)->GetIndex(), 10);

    grid.ReloadData();
    EXPECT_EQ(source.discarded, 5);
    EXPECT_EQ(source.made, 9) << "no cell survives a reload";
    EXPECT_EQ(source.reuses, 3);
    grid.RefreshData();
    EXPECT_EQ(source.refreshes, 4);
}

// While a batch is open neither the cell size nor a reload changes anything; the commit does.
TEST_F(CollectionGridTest, ABatchHoldsLayoutAndReloadUntilItsCommit)
{
    Make(8, 2);
    grid.BeginChanges();
    grid.SetCellSize(100, 100);
    source.count = 12;
    grid.ReloadData();
    EXPECT_EQ(grid.GetFrameHeight(), 200);
    EXPECT_EQ(grid.GetNumberOfCells(), 8);
    EXPECT_EQ(source.made, 8);
    grid.CommitChanges();
    EXPECT_EQ(grid.GetNumberOfCells(), 12);
    EXPECT_EQ(grid.GetFrameHeight(), 600);
    EXPECT_EQ(source.made, 12);
    grid.BeginChanges();
    grid.Restart();
    EXPECT_FALSE(grid.IsUpdatingData());
}

// The selection and its order through the grid's operations, with the listener's calls.
TEST_F(CollectionGridTest, TheSelectionKeepsTheOrderOfSelecting)
{
    Make(12, 4);
    grid.SelectCellAtIndex(5, true);
    grid.SelectCellAtIndex(2, false);
    grid.SelectCellAtIndex(5, false);
    EXPECT_EQ(List(), (std::vector<std::int32_t>{2, 5}));
    EXPECT_EQ(grid.CurrentIndex(), 5);
    EXPECT_EQ(grid.AnchorIndex(), 2);
    grid.ExtendSelectionWithCellAtIndex(0);
    EXPECT_EQ(List(), (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(Set(), (std::set<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(source.deselected, (std::vector<std::int64_t>{5}));
    grid.SelectCellsInRange({6, 3}, false);
    EXPECT_EQ(Set(), (std::set<std::int64_t>{0, 1, 2, 6, 7, 8}));
    grid.DeselectCellAtIndex(7);
    EXPECT_EQ(List(), (std::vector<std::int32_t>{2, 1, 0, 6, 8}));
    grid.SelectCellAtIndex(12, true);
    EXPECT_EQ(Set().size(), 5u) << "an index past the cells is ignored";
    const int changes = source.changes;
    grid.SelectCellAtIndex(8, false);
    EXPECT_EQ(source.changes, changes) << "the same set changes nothing";
    grid.SelectAllCells();
    EXPECT_EQ(Set().size(), 12u);
    EXPECT_EQ(grid.CurrentIndex(), 11);
    grid.DeselectAllCells();
    EXPECT_TRUE(Set().empty());
    EXPECT_EQ(grid.CurrentIndex(), KWCollectionGrid::kNotFound);

    // No cells: select all selects nothing.
    Make(0, 4);
    grid.SelectAllCells();
    EXPECT_TRUE(List().empty());
}

// The key commands of a 4-column grid of 7 cells, from a current index.
TEST_F(CollectionGridTest, KeyCommandsMoveTheSelectionInTheGrid)
{
    using Command = KWCollectionGrid::Command;
    struct Case {
        std::int64_t current;
        Command command;
        std::set<std::int64_t> selection;
        std::int64_t currentAfter;
    };
    const Case cases[] = {
        {5, Command::kMoveUp, {1}, 1},
        {1, Command::kMoveUp, {1}, 1},
        {5, Command::kMoveDown, {5}, 5},
        {2, Command::kMoveDown, {6}, 6},
        {0, Command::kMoveLeft, {0}, 0},
        {3, Command::kMoveRight, {4}, 4},
        {6, Command::kMoveRight, {6}, 6},
        {5, Command::kMoveLeftAndModifySelection, {4, 5}, 4},
        {1, Command::kMoveDownAndModifySelection, {1, 2, 3, 4, 5}, 5},
        {3, Command::kMoveToEndOfDocumentAndModifySelection, {6}, 6},
        {3, Command::kMoveToBeginningOfDocument, {3}, 3},
    };
    for (const Case& c : cases) {
        Make(7, 4);
        grid.SelectCellAtIndex(c.current, true);
        grid.Perform(c.command);
        EXPECT_EQ(Set(), c.selection) << "from " << c.current << " command " << static_cast<int>(c.command);
        EXPECT_EQ(grid.CurrentIndex(), c.currentAfter) << "from " << c.current;
    }
    // Without a current index nothing moves.
    Make(7, 4);
    for (Command command : {Command::kMoveDown, Command::kMoveUp, Command::kMoveLeft, Command::kMoveRight}) {
        grid.Perform(command);
        EXPECT_TRUE(Set().empty());
    }
}

// A mouse-down by its keys, and the mouse-up after a plain click on a selected cell.
TEST_F(CollectionGridTest, MouseDownsSelectByTheirKeys)
{
    using Click = KWCollectionGrid::Click;
    using Mods = KWCollectionGrid::Modifiers;
    Make(12, 4);
    EXPECT_EQ(grid.MouseDown(3, Mods{true, false, false}, 1), Click::kNothing);
    EXPECT_EQ(Set(), (std::set<std::int64_t>{3})) << "shift without an anchor selects the cell alone";
    grid.MouseDown(6, Mods{true, false, false}, 1);
    EXPECT_EQ(Set(), (std::set<std::int64_t>{3, 4, 5, 6}));
    EXPECT_EQ(grid.CurrentIndex(), 6);
    grid.MouseDown(4, Mods{false, true, false}, 1);
    EXPECT_EQ(Set(), (std::set<std::int64_t>{3, 5, 6}));
    grid.MouseDown(9, Mods{false, true, false}, 1);
    EXPECT_EQ(Set(), (std::set<std::int64_t>{3, 5, 6, 9}));
    // A plain click on a selected cell keeps the selection for a drag; its mouse-up leaves it alone.
    EXPECT_EQ(grid.MouseDown(5, Mods{}, 2), Click::kDoubleClick);
    EXPECT_EQ(Set().size(), 4u);
    grid.MouseUp(5, Mods{});
    EXPECT_EQ(Set(), (std::set<std::int64_t>{5}));
    EXPECT_EQ(grid.MouseDown(8, Mods{true, true, false}, 2), Click::kNothing) << "no double click with shift and ctrl";
    EXPECT_EQ(Set(), (std::set<std::int64_t>{8}));
    EXPECT_EQ(grid.MouseDown(2, Mods{false, false, true}, 1), Click::kContextMenu);
    // Outside the cells a plain click leaves the selection.
    grid.MouseDown(13, Mods{}, 1);
    grid.MouseDown(KWCollectionGrid::kNotFound, Mods{}, 1);
    EXPECT_EQ(Set(), (std::set<std::int64_t>{8}));
}

// The drop index and its mark in 4 columns of 12 cards and in one column, from the pointer.
TEST_F(CollectionGridTest, TheDropIndexAndItsMarkFollowThePointer)
{
    struct Case {
        double x;
        double y;
        std::int64_t drop;
        sv::panes::DropMark mark;
    };
    Make(12, 4);
    const Case fourColumns[] = {
        {120, 60, 5, {5, sv::panes::kDropLeft}},   // left half of card 5
        {170, 60, 6, {6, sv::panes::kDropLeft}},   // right half of card 5
        {370, 60, 8, {7, sv::panes::kDropRight}},  // right half of card 7, the last of its row
        {50, 400, 12, {11, sv::panes::kDropRight}}, // below the last row
        {-5, 10, 12, {11, sv::panes::kDropRight}},  // outside the grid
    };
    for (const Case& c : fourColumns) {
        const std::int64_t drop = sv::panes::DropCellIndexAtPoint(grid, c.x, c.y);
        EXPECT_EQ(drop, c.drop) << c.x << ", " << c.y;
        EXPECT_EQ(sv::panes::DropMarkFor(4, 12, grid.IndexOfCellAtPoint(c.x, c.y), drop), c.mark) << c.x << ", " << c.y;
    }
    Make(6, 1);
    EXPECT_EQ(sv::panes::DropCellIndexAtPoint(grid, 50, 260), 5);
    EXPECT_EQ(sv::panes::DropCellIndexAtPoint(grid, 50, 290), 6) << "the lower half of the last row";
    EXPECT_EQ(sv::panes::DropMarkFor(1, 6, 5, 6), (sv::panes::DropMark{5, sv::panes::kDropBottom}));
    EXPECT_EQ(sv::panes::DropMarkFor(1, 6, 2, 2), (sv::panes::DropMark{2, sv::panes::kDropTop}));
    EXPECT_EQ(sv::panes::DropMarkFor(1, 0, 0, 0), sv::panes::DropMark{});

    // The marks fill the margin on their side.
    const KWGridRect bounds{0, 0, 100, 50};
    const KWGridRect content{5, 5, 90, 40};
    EXPECT_EQ(sv::panes::DropMarkRect(sv::panes::kDropTop, content, bounds), (KWGridRect{5, 0, 90, 5}));
    EXPECT_EQ(sv::panes::DropMarkRect(sv::panes::kDropBottom, content, bounds), (KWGridRect{5, 45, 90, 5}));
    EXPECT_EQ(sv::panes::DropMarkRect(sv::panes::kDropLeft, content, bounds), (KWGridRect{0, 5, 5, 40}));
    EXPECT_EQ(sv::panes::DropMarkRect(sv::panes::kDropRight, content, bounds), (KWGridRect{95, 5, 5, 40}));
}
