/*
 * Lays out equal-sized cells in rows and columns and keeps cell objects for the rows in view, plus
 * the current cell when it is scrolled away. The source gives the number of cells; UpdateLayout
 * derives columns, rows and frame size from it, then cells that left the view are queued for reuse
 * and the source is asked for the missing ones. BeginChanges holds this work back until
 * CommitChanges. The selection lives in two places that change together: a set of the selected
 * indexes, and a list in the order of picking, whose front is the anchor and whose back is the
 * current cell.
 */
#include "ui/panes/KWCollectionGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

KWCollectionGrid::KWCollectionGrid() = default;

KWCollectionGrid::~KWCollectionGrid()
{
    // The grid holds plain pointers and never deletes a cell itself; it tells each one it still
    // holds to discard itself.
    DiscardAllCells();
}

// ---- layout ----

void KWCollectionGrid::SetFrameWidth(double width)
{
    mFrameWidth = width;
    UpdateLayout();
}

void KWCollectionGrid::SetVisibleRect(const KWGridRect& rect)
{
    mVisible = rect;
    // Scrolling changes which cells are needed, not the layout. During a batch the rectangle is
    // only stored, and the layout pass at the commit uses it.
    if (!mUpdatingData)
        UpdateVisibleCells();
}

void KWCollectionGrid::SetCellSize(double width, double height)
{
    InitCellSize(width, height);
    UpdateLayout();
}

void KWCollectionGrid::InitCellSize(double width, double height)
{
    mCellWidth = width;
    mCellHeight = height;
}

void KWCollectionGrid::SetDesiredNumberOfColumns(std::uint64_t columns)
{
    mDesiredColumns = columns;
    // The listener hears this before the layout pass, so the actual column count is still the old
    // one at this point.
    if (mListener)
        mListener->DesiredNumberOfColumnsChanged();
    UpdateLayout();
}

void KWCollectionGrid::SetDesiredNumberOfRows(std::uint64_t rows)
{
    mDesiredRows = rows;
    UpdateLayout();
}

void KWCollectionGrid::UpdateLayout()
{
    // CommitChanges runs the layout for the whole batch, so a call during it can be dropped.
    if (mUpdatingData)
        return;
    if (mDesiredColumns == kAutomatic) {
        // Only whole cells count: a frame 500 wide with cells 120 wide has 4 columns. Ten cells
        // then need ceil(10 / 4) = 3 rows, and at a cell height of 80 the frame becomes 240 high.
        const float columns = mCellWidth > 0 ? std::floor(static_cast<float>(mFrameWidth) / static_cast<float>(mCellWidth)) : 0.0F;
        mColumns = columns > 0 ? static_cast<std::uint64_t>(columns) : 0;
    } else {
        mColumns = mDesiredColumns;
        // A fixed column count sets the width instead of following it: 3 columns of 120 make 360.
        // This overwrites the width given to SetFrameWidth, so a later return to automatic counts
        // from 360 until a new width is set.
        mFrameWidth = static_cast<double>(mColumns) * mCellWidth;
    }
    if (mDesiredRows == kAutomatic) {
        // Narrower than one cell: no columns, no rows, no height.
        mRows = mColumns == 0 ? 0
                              : static_cast<std::uint64_t>(std::ceil(static_cast<float>(mCellCount) /
                                                                     static_cast<float>(mColumns)));
    } else {
        mRows = mDesiredRows;
    }
    mFrameHeight = static_cast<double>(mRows) * mCellHeight;
    // The listener sees the new rows, columns and frame size, while the existing cells are not
    // moved until the loop below.
    if (mListener)
        mListener->LayoutChanged();
    for (const auto& [index, cell] : mVisibleCells)
        cell->PlaceAt(RectForCellAtIndex(index));
    UpdateVisibleCells();
}

// ---- geometry ----

KWGridRect KWCollectionGrid::RectForCellAtIndex(std::int64_t index) const
{
    // An index without a cell gets an empty rectangle, and the test for zero columns also guards
    // the division below.
    if (index < 0 || index == kNotFound || index >= mCellCount || mColumns == 0)
        return {};
    const auto columns = static_cast<std::int64_t>(mColumns);
    // With 4 columns of 120 by 80, index 6 is column 2, row 1, so its origin is 240, 80.
    return {static_cast<double>(index % columns) * mCellWidth, static_cast<double>(index / columns) * mCellHeight,
            mCellWidth, mCellHeight};
}

std::pair<double, double> KWCollectionGrid::PositionOfCellAtIndex(std::int64_t index) const
{
    if (index < 0 || index == kNotFound || index >= mCellCount || mColumns == 0)
        return {0, 0};
    const auto columns = static_cast<std::int64_t>(mColumns);
    return {static_cast<double>(index % columns), static_cast<double>(index / columns)};
}

std::int64_t KWCollectionGrid::IndexOfCellAtPoint(double x, double y) const
{
    if (x < 0 || y < 0 || x >= mFrameWidth || y >= mFrameHeight || mCellWidth <= 0 || mCellHeight <= 0)
        return kNotFound;
    const auto column = static_cast<std::int64_t>(std::floor(x / mCellWidth));
    // The strip right of the last column belongs to no cell.
    if (column >= static_cast<std::int64_t>(mColumns))
        return kNotFound;
    // A point in the empty end of the last row answers an index past the last cell: with 10 cells
    // in 4 columns, the last row's fourth place gives 11. The selection methods ignore such an
    // index.
    return static_cast<std::int64_t>(mColumns) * static_cast<std::int64_t>(std::floor(y / mCellHeight)) + column;
}

std::int64_t KWCollectionGrid::IndexOfCellAtPosition(double column, double row) const
{
    if (column < 0 || row < 0 || column >= static_cast<double>(mColumns) || row >= static_cast<double>(mRows))
        return kNotFound;
    const std::int64_t index = static_cast<std::int64_t>(std::floor(row)) * static_cast<std::int64_t>(mColumns) +
                               static_cast<std::int64_t>(std::floor(column));
    return index < mCellCount ? index : kNotFound;
}

std::vector<std::int64_t> KWCollectionGrid::IndexesOfCellsInRect(const KWGridRect& rect) const
{
    std::vector<std::int64_t> indexes;
    // Looks only at cells that currently have an object, so a rectangle over rows out of view
    // finds nothing there except a kept current cell. The map's order makes the answer ascending.
    for (const auto& [index, cell] : mVisibleCells)
        if (RectForCellAtIndex(index).Intersects(rect))
            indexes.push_back(index);
    return indexes;
}

KWGridRange KWCollectionGrid::VisibleRange() const
{
    if (mColumns == 0 || mCellHeight <= 0 || mCellCount <= 0)
        return {};
    const auto columns = static_cast<std::int64_t>(mColumns);
    const float height = static_cast<float>(mCellHeight);
    // A view pulled above the content has a negative y, which would otherwise give a negative
    // first row.
    const float top = std::max(0.0F, static_cast<float>(mVisible.y));
    const float bottom = static_cast<float>(mVisible.y + mVisible.height);
    const std::int64_t first = static_cast<std::int64_t>(std::floor(top / height)) * columns;
    // Scrolled below the content (it shrank before the scroll position was clamped).
    if (first >= mCellCount || bottom <= top)
        return {};
    // Whole rows are taken. With 4 columns, 10 cells of height 80 and a view from 100 to 300, the
    // rows run from floor(1.25) = 1 up to, but not including, ceil(3.75) = 4. That is 4 to 15, cut
    // to 4 to 9. A bottom edge exactly on a row boundary does not bring in the next row.
    const std::int64_t last = std::min(static_cast<std::int64_t>(std::ceil(bottom / height)) * columns - 1, mCellCount - 1);
    if (last < first)
        return {};
    return {first, last - first + 1};
}

// ---- cells ----

void KWCollectionGrid::BeginChanges()
{
    // A flag and not a counter: batches don't nest, and the first CommitChanges ends them all.
    mUpdatingData = true;
}

void KWCollectionGrid::CommitChanges()
{
    // Cleared first, since ReloadData and UpdateLayout both hold back while it is set.
    mUpdatingData = false;
    const bool reload = std::exchange(mCalledReloadData, false);
    if (reload)
        ReloadData();
    else
        UpdateLayout();
}

void KWCollectionGrid::ReloadData()
{
    if (mUpdatingData) {
        mCalledReloadData = true;
        return;
    }
    // Queued cells go too, so none made for the old data is reused. The selection is left alone,
    // and refilled cells take their selected state from it.
    DiscardAllCells();
    mCellCount = mSource ? std::max<std::int64_t>(0, mSource->NumberOfCells()) : 0;
    UpdateLayout();
}

void KWCollectionGrid::Restart()
{
    // Drops an open batch, together with any reload noted in it, so that the reload below happens
    // at once.
    mUpdatingData = false;
    mCalledReloadData = false;
    ReloadData();
}

void KWCollectionGrid::RefreshData()
{
    if (!mSource)
        return;
    // The refill may not change the map, but a copy keeps the walk safe whatever it does.
    const std::map<std::int64_t, KWGridCell*> cells = mVisibleCells;
    for (const auto& [index, cell] : cells)
        mSource->RefreshCell(*cell);
}

KWGridCell* KWCollectionGrid::DequeueReusableCellWithIdentifier(const std::string& identifier)
{
    const auto found = mReusableCellQueues.find(identifier);
    if (found == mReusableCellQueues.end() || found->second.empty())
        return nullptr;
    // The cell queued last is handed out first. From here the grid no longer knows the cell until
    // the source returns it from CellForIndex, so DiscardAllCells would not reach one the source
    // keeps back.
    KWGridCell* cell = found->second.back();
    found->second.pop_back();
    cell->PrepareForReuse();
    return cell;
}

KWGridCell* KWCollectionGrid::CellAtIndex(std::int64_t index) const
{
    const auto found = mVisibleCells.find(index);
    return found == mVisibleCells.end() ? nullptr : found->second;
}

void KWCollectionGrid::UpdateVisibleCells()
{
    // Removing comes first, so that the cells just scrolled out are in the queues when the source
    // looks for one to reuse.
    RemoveInvisibleCells();
    AddMissingCells();
}

void KWCollectionGrid::QueueCell(KWGridCell* cell)
{
    // The map entry is found by the cell's own index, so it must be erased before the index is
    // reset below.
    mVisibleCells.erase(cell->GetIndex());
    cell->TakeOffScreen();
    cell->SetIndex(-1);
    mReusableCellQueues[cell->GetCellIdentifier()].push_back(cell);
}

void KWCollectionGrid::RemoveInvisibleCells()
{
    const KWGridRange range = VisibleRange();
    const std::int64_t current = CurrentIndex();
    // Collected first, because QueueCell erases from the map being walked.
    std::vector<KWGridCell*> leaving;
    for (const auto& [index, cell] : mVisibleCells) {
        // The current cell stays while it is scrolled away (it may hold the edited field), as long
        // as it still names a cell.
        const bool keep = index == current && index < mCellCount;
        if (!range.Contains(index) && !keep)
            leaving.push_back(cell);
    }
    for (KWGridCell* cell : leaving)
        QueueCell(cell);
}

void KWCollectionGrid::AddMissingCells()
{
    if (!mSource)
        return;
    const KWGridRange range = VisibleRange();
    bool made = false;
    for (std::int64_t index = range.location; index < range.location + range.length; ++index) {
        if (mVisibleCells.count(index) != 0)
            continue;
        KWGridCell* cell = mSource->CellForIndex(index);
        // An index without a cell stays missing and is asked for again at the next pass.
        if (!cell)
            continue;
        made = true;
        cell->SetSelected(IsCellSelectedAtIndex(index));
        cell->SetIndex(index);
        mVisibleCells[index] = cell;
        cell->PlaceAt(RectForCellAtIndex(index));
    }
    // Told once per pass, after the new cells are placed, and not at all when nothing was added.
    if (made)
        mSource->DidFillCells();
}

void KWCollectionGrid::DiscardAllCells()
{
    std::vector<KWGridCell*> cells;
    for (const auto& [index, cell] : mVisibleCells)
        cells.push_back(cell);
    for (const auto& [identifier, queue] : mReusableCellQueues)
        cells.insert(cells.end(), queue.begin(), queue.end());
    // The maps are emptied before any cell is discarded, so a call back into the grid from Discard
    // finds none of these cells.
    mVisibleCells.clear();
    mReusableCellQueues.clear();
    for (KWGridCell* cell : cells)
        cell->Discard();
}

// ---- selection ----

std::int64_t KWCollectionGrid::CurrentIndex() const
{
    return mSelectionList.empty() ? kNotFound : mSelectionList.back();
}

std::int64_t KWCollectionGrid::AnchorIndex() const
{
    return mSelectionList.empty() ? kNotFound : mSelectionList.front();
}

void KWCollectionGrid::AppendToList(std::int64_t from, std::int64_t to, bool replace)
{
    if (replace)
        mSelectionList.clear();
    const std::int64_t step = from <= to ? 1 : -1;
    // Walks in either direction and includes both ends: from 5 to 3 appends 5, 4, 3, which makes 3
    // the current cell. The end test follows the append, so a single index works as well.
    for (std::int64_t index = from;; index += step) {
        const auto value = static_cast<std::int32_t>(index);
        // Each index is listed once; picking it again moves it to the back and makes it the
        // current one.
        mSelectionList.erase(std::remove(mSelectionList.begin(), mSelectionList.end(), value), mSelectionList.end());
        mSelectionList.push_back(value);
        if (index == to)
            break;
    }
}

void KWCollectionGrid::ApplySelection(const std::set<std::int64_t>& selection)
{
    // An unchanged set sends no notices, though the callers may already have reordered the list.
    if (selection == mSelection)
        return;
    // Walking a copy keeps the loops valid if a listener changes the selection meanwhile.
    const std::set<std::int64_t> before = mSelection;
    for (std::int64_t index : before) {
        if (selection.count(index) != 0)
            continue;
        if (KWGridCell* cell = CellAtIndex(index))
            cell->SetSelected(false);
        if (mListener)
            mListener->DidDeselectCell(index);
    }
    for (std::int64_t index : selection) {
        if (before.count(index) != 0)
            continue;
        if (KWGridCell* cell = CellAtIndex(index))
            cell->SetSelected(true);
        if (mListener)
            mListener->DidSelectCell(index);
    }
    // Stored after the notices for single cells, so during those the set is still the old one,
    // while SelectionChanged sees the new one.
    mSelection = selection;
    if (mListener)
        mListener->SelectionChanged();
}

void KWCollectionGrid::SelectCellAtIndex(std::int64_t index, bool replaceAll)
{
    if (!mAllowsSelection || index < 0 || index >= mCellCount)
        return;
    AppendToList(index, index, replaceAll);
    std::set<std::int64_t> selection;
    // Without multiple selection the set starts empty even when replaceAll is false, so the new
    // index is the only one selected.
    if (!replaceAll && mAllowsMultipleSelection)
        selection = mSelection;
    selection.insert(index);
    ApplySelection(selection);
}

void KWCollectionGrid::SelectCellsInRange(KWGridRange range, bool replaceAll)
{
    if (!mAllowsSelection || !mAllowsMultipleSelection || range.length <= 0 || range.location < 0)
        return;
    // The range is cut at the last cell: 5 cells from 8 on, in a grid of 10, select 8 and 9.
    const std::int64_t last = std::min(range.location + range.length, mCellCount) - 1;
    if (last < range.location)
        return;
    AppendToList(range.location, last, replaceAll);
    std::set<std::int64_t> selection;
    if (!replaceAll)
        selection = mSelection;
    for (std::int64_t index = range.location; index <= last; ++index)
        selection.insert(index);
    ApplySelection(selection);
}

void KWCollectionGrid::ExtendSelectionWithCellAtIndex(std::int64_t index)
{
    if (!mAllowsSelection || !mAllowsMultipleSelection || index < 0 || index >= mCellCount)
        return;
    const std::int64_t anchor = AnchorIndex();
    if (anchor == kNotFound) {
        SelectCellAtIndex(index, true);
        return;
    }
    // Rebuilding the list from the anchor keeps the anchor in front, so the next extension starts
    // from the same cell. With the anchor at 2, extending to 5 and then to 3 leaves just 2 and 3
    // selected.
    AppendToList(anchor, index, true);
    std::set<std::int64_t> selection;
    for (std::int64_t i = std::min(anchor, index); i <= std::max(anchor, index); ++i)
        selection.insert(i);
    ApplySelection(selection);
}

void KWCollectionGrid::SelectAllCells()
{
    if (!mAllowsSelection || !mAllowsMultipleSelection || mCellCount <= 0)
        return;
    AppendToList(0, mCellCount - 1, true);
    if (mSource)
        mCellCount = std::max<std::int64_t>(0, mSource->NumberOfCells());
    std::set<std::int64_t> selection;
    for (std::int64_t index = 0; index < mCellCount; ++index)
        selection.insert(index);
    ApplySelection(selection);
}

void KWCollectionGrid::DeselectCellAtIndex(std::int64_t index)
{
    if (!IsCellSelectedAtIndex(index))
        return;
    const auto value = static_cast<std::int32_t>(index);
    // Removing the current cell makes the one picked before it current: after picks of 3, 7 and 5,
    // deselecting 5 leaves 7.
    mSelectionList.erase(std::remove(mSelectionList.begin(), mSelectionList.end(), value), mSelectionList.end());
    std::set<std::int64_t> selection = mSelection;
    selection.erase(index);
    ApplySelection(selection);
}

void KWCollectionGrid::DeselectAllCells()
{
    mSelectionList.clear();
    ApplySelection({});
}

// ---- the writer's input ----

void KWCollectionGrid::Move(std::int64_t target, bool extend, bool scroll)
{
    if (extend)
        ExtendSelectionWithCellAtIndex(target);
    else
        SelectCellAtIndex(target, true);
    // Scrolling comes after the selection, so the target is already the current cell when the
    // visible cells are updated.
    if (scroll)
        ScrollToCellAtIndex(target);
}

void KWCollectionGrid::Perform(Command command)
{
    const std::int64_t current = CurrentIndex();
    const bool found = current != kNotFound;
    const auto columns = static_cast<std::int64_t>(mColumns);
    switch (command) {
    case Command::kMoveLeft:
    case Command::kMoveLeftAndModifySelection:
        // Left and right follow the index, so they cross row ends: with 4 columns, left from 4
        // goes to 3, at the end of the row above.
        if (found && current != 0)
            Move(current - 1, command == Command::kMoveLeftAndModifySelection, false);
        break;
    case Command::kMoveRight:
    case Command::kMoveRightAndModifySelection:
        if (found && current + 1 < mCellCount)
            Move(current + 1, command == Command::kMoveRightAndModifySelection, false);
        break;
    case Command::kMoveUp:
    case Command::kMoveUpAndModifySelection:
        if (found && columns > 0 && current >= columns)
            Move(current - columns, command == Command::kMoveUpAndModifySelection, true);
        break;
    case Command::kMoveDown:
    case Command::kMoveDownAndModifySelection:
        // Down needs a cell straight below: with 10 cells in 4 columns, 7 stays where it is, as 11
        // does not exist.
        if (found && columns > 0 && current + columns < mCellCount)
            Move(current + columns, command == Command::kMoveDownAndModifySelection, true);
        break;
    case Command::kMoveToBeginningOfDocument:
        // Without a modified selection this only scrolls; the current cell stays.
        Perform(Command::kScrollToBeginningOfDocument);
        break;
    case Command::kMoveToEndOfDocument:
        Perform(Command::kScrollToEndOfDocument);
        break;
    case Command::kMoveToBeginningOfDocumentAndModifySelection:
        if (mCellCount > 0)
            Move(0, false, true);
        break;
    case Command::kMoveToEndOfDocumentAndModifySelection:
        if (mCellCount > 0)
            Move(mCellCount - 1, false, true);
        break;
    case Command::kScrollPageDown:
        ScrollRectToVisible({mVisible.x, mVisible.y + mVisible.height, mVisible.width, mVisible.height});
        break;
    case Command::kScrollPageUp:
        ScrollRectToVisible({mVisible.x, mVisible.y - mVisible.height, mVisible.width, mVisible.height});
        break;
    case Command::kScrollToBeginningOfDocument:
        ScrollRectToVisible({0, 0, mVisible.width, mVisible.height});
        break;
    case Command::kScrollToEndOfDocument:
        ScrollRectToVisible({0, mFrameHeight - mVisible.height, mVisible.width, mVisible.height});
        break;
    }
}

KWCollectionGrid::Click KWCollectionGrid::MouseDown(std::int64_t index, Modifiers modifiers, int clickCount)
{
    // Shift together with command or control selects just this cell, and a double click is not
    // reported.
    if (modifiers.shift && (modifiers.command || modifiers.control)) {
        SelectCellAtIndex(index, true);
        return Click::kNothing;
    }
    if (modifiers.shift) {
        if (AnchorIndex() == kNotFound)
            SelectCellAtIndex(index, true);
        else
            ExtendSelectionWithCellAtIndex(index);
    } else if (modifiers.command) {
        if (IsCellSelectedAtIndex(index))
            DeselectCellAtIndex(index);
        else
            SelectCellAtIndex(index, false);
    } else if (modifiers.control) {
        // Returned before any selection change, and whatever the click count is.
        return Click::kContextMenu;
    } else if (!IsCellSelectedAtIndex(index)) {
        // A plain press on a selected cell leaves a multiple selection standing; MouseUp then
        // narrows it to this cell.
        SelectCellAtIndex(index, true);
    }
    return clickCount >= 2 ? Click::kDoubleClick : Click::kNothing;
}

void KWCollectionGrid::MouseUp(std::int64_t index, Modifiers pressModifiers)
{
    if (mUnselectOnMouseUp)
        DeselectAllCells();
    // The modifiers are those of the press, so letting go of shift before the button does not undo
    // an extended selection.
    if (!pressModifiers.shift && !pressModifiers.command && !pressModifiers.control)
        SelectCellAtIndex(index, true);
}

bool KWCollectionGrid::MouseMoved(std::int64_t index)
{
    if (index == mLastHoverIndex)
        return false;
    // The cell hovered before may have been scrolled away and queued; the lookup then finds
    // nothing and the step is skipped.
    if (KWGridCell* old = CellAtIndex(mLastHoverIndex))
        old->SetHovering(false);
    if (KWGridCell* hovered = CellAtIndex(index))
        hovered->SetHovering(true);
    mLastHoverIndex = index;
    return true;
}

void KWCollectionGrid::MouseExited()
{
    if (KWGridCell* old = CellAtIndex(mLastHoverIndex))
        old->SetHovering(false);
}

// ---- scrolling ----

bool KWCollectionGrid::ScrollRectToVisible(const KWGridRect& rect)
{
    // Without a scroller the answer is false, and the callers below then leave the visible cells
    // as they are.
    return mScroller && mScroller(rect);
}

void KWCollectionGrid::ScrollToCellAtIndex(std::int64_t index)
{
    if (index < 0 || index >= mCellCount)
        return;
    if (ScrollRectToVisible(RectForCellAtIndex(index)))
        UpdateVisibleCells();
}

void KWCollectionGrid::ScrollCellToTop(std::int64_t index)
{
    if (index < 0 || index >= mCellCount)
        return;
    const KWGridRect cell = RectForCellAtIndex(index);
    // Asks for a rectangle of the view's size that starts at the cell's corner, so the cell is to
    // end up at the top; ScrollToCellAtIndex asks only for the cell's own rectangle.
    if (ScrollRectToVisible({cell.x, cell.y, mVisible.width, mVisible.height}))
        UpdateVisibleCells();
}
