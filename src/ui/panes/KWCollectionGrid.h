#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A rectangle of the grid in points, y growing downwards.
struct KWGridRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const KWGridRect& other) const = default;
    bool Intersects(const KWGridRect& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
};

// A contiguous run of cell indices.
struct KWGridRange {
    std::int64_t location = 0;
    std::int64_t length = 0;

    bool operator==(const KWGridRange& other) const = default;
    bool Contains(std::int64_t index) const { return index >= location && index < location + length; }
};

// The part of a grid cell the grid itself handles: its place, its reuse queue and its marks. The
// platform cell (a widget) derives from it; a cell is owned by the grid while it is shown or
// queued, and Discard gives it up.
class KWGridCell {
public:
    explicit KWGridCell(std::string identifier) : mIdentifier(std::move(identifier)) {}
    KWGridCell(const KWGridCell&) = delete;
    KWGridCell& operator=(const KWGridCell&) = delete;
    virtual ~KWGridCell() = default;

    const std::string& GetCellIdentifier() const { return mIdentifier; }
    // -1 while the cell waits in a reuse queue.
    std::int64_t GetIndex() const { return mIndex; }
    void SetIndex(std::int64_t index) { mIndex = index; }
    bool IsSelected() const { return mSelected; }
    virtual void SetSelected(bool selected) { mSelected = selected; }
    bool IsHovering() const { return mHovering; }
    virtual void SetHovering(bool hovering) { mHovering = hovering; }
    bool DrawsSelection() const { return mDrawSelection; }
    void SetDrawSelection(bool draw) { mDrawSelection = draw; }
    // Unmarked, hovering off, the selection frame drawn again.
    virtual void PrepareForReuse()
    {
        SetSelected(false);
        SetHovering(false);
        mDrawSelection = true;
    }
    // Puts the cell on screen at its rectangle (grid coordinates), or takes it off.
    virtual void PlaceAt(const KWGridRect& /*rect*/) {}
    virtual void TakeOffScreen() {}
    // The grid lets the cell go for good (a reload): it deletes itself.
    virtual void Discard() { delete this; }

private:
    std::string mIdentifier;
    std::int64_t mIndex = -1;
    bool mSelected = false;
    bool mHovering = false;
    bool mDrawSelection = true;
};

// What the grid asks of the object that supplies its cells.
class KWGridSource {
public:
    virtual ~KWGridSource() = default;
    virtual std::int64_t NumberOfCells() = 0;
    // A cell for the index, as a rule dequeued and filled; null leaves the index empty.
    virtual KWGridCell* CellForIndex(std::int64_t index) = 0;
    // Refills a cell that stays on screen (its index tells which).
    virtual void RefreshCell(KWGridCell& cell) = 0;
    // After a pass that made cells, outside the pass (a source may change the cell size then).
    virtual void DidFillCells() {}
};

// What the grid tells of the writer's selection.
class KWGridListener {
public:
    virtual ~KWGridListener() = default;
    virtual void DidSelectCell(std::int64_t /*index*/) {}
    virtual void DidDeselectCell(std::int64_t /*index*/) {}
    virtual void SelectionChanged() {}
    virtual void DesiredNumberOfColumnsChanged() {}
    // The frame or the cell count changed, before the cells follow.
    virtual void LayoutChanged() {}
};

// The grid of a collection view without its widgets: the layout of equal cells in rows and
// columns without gaps, the visible range, the cells made for that range only and recycled
// through stacks per identifier, the selection with its order, the key commands and the mouse
// rules, and the batch of changes. The view gives it its frame width and its visible rectangle
// and scrolls for it. Main thread only.
class KWCollectionGrid {
public:
    // The index of no cell.
    static constexpr std::int64_t kNotFound = INT64_MAX;
    // The automatic column or row count.
    static constexpr std::uint64_t kAutomatic = UINT64_MAX;

    enum class Command {
        kMoveLeft,
        kMoveLeftAndModifySelection,
        kMoveRight,
        kMoveRightAndModifySelection,
        kMoveUp,
        kMoveUpAndModifySelection,
        kMoveDown,
        kMoveDownAndModifySelection,
        kMoveToBeginningOfDocument,
        kMoveToEndOfDocument,
        kMoveToBeginningOfDocumentAndModifySelection,
        kMoveToEndOfDocumentAndModifySelection,
        kScrollPageDown,
        kScrollPageUp,
        kScrollToBeginningOfDocument,
        kScrollToEndOfDocument,
    };

    // The keys of a click that the grid looks at (option and caps lock are not).
    struct Modifiers {
        bool shift = false;
        bool command = false;
        bool control = false;
    };
    // What a mouse-down asks of the view beyond the selection.
    enum class Click { kNothing, kDoubleClick, kContextMenu };

    // Scrolls the view so that the rectangle shows; answers whether it scrolled.
    using Scroller = std::function<bool(const KWGridRect& rect)>;

    KWCollectionGrid();
    KWCollectionGrid(const KWCollectionGrid&) = delete;
    KWCollectionGrid& operator=(const KWCollectionGrid&) = delete;
    ~KWCollectionGrid();

    void SetSource(KWGridSource* source) { mSource = source; }
    void SetListener(KWGridListener* listener) { mListener = listener; }
    void SetScroller(Scroller scroller) { mScroller = std::move(scroller); }

    // ---- layout ----
    void SetFrameWidth(double width);
    double GetFrameWidth() const { return mFrameWidth; }
    double GetFrameHeight() const { return mFrameHeight; }
    // The visible part of the grid; the cells follow it.
    void SetVisibleRect(const KWGridRect& rect);
    const KWGridRect& GetVisibleRect() const { return mVisible; }
    double GetCellWidth() const { return mCellWidth; }
    double GetCellHeight() const { return mCellHeight; }
    void SetCellSize(double width, double height);
    // Stores the size without a layout.
    void InitCellSize(double width, double height);
    std::uint64_t GetDesiredNumberOfColumns() const { return mDesiredColumns; }
    void SetDesiredNumberOfColumns(std::uint64_t columns);
    std::uint64_t GetDesiredNumberOfRows() const { return mDesiredRows; }
    void SetDesiredNumberOfRows(std::uint64_t rows);
    std::uint64_t GetNumberOfColumns() const { return mColumns; }
    std::uint64_t GetNumberOfRows() const { return mRows; }
    std::int64_t GetNumberOfCells() const { return mCellCount; }
    void UpdateLayout();

    // ---- geometry ----
    KWGridRect RectForCellAtIndex(std::int64_t index) const;
    // (column, row); (0, 0) for an index that is no cell.
    std::pair<double, double> PositionOfCellAtIndex(std::int64_t index) const;
    // Not found outside the grid and right of the last column; may name an index past the last
    // cell (the empty part of the last row), which the selection ignores.
    std::int64_t IndexOfCellAtPoint(double x, double y) const;
    std::int64_t IndexOfCellAtPosition(double column, double row) const;
    std::vector<std::int64_t> IndexesOfCellsInRect(const KWGridRect& rect) const;
    // Empty when there is no column, no cell or no height, and when the visible rectangle lies
    // below the last row.
    KWGridRange VisibleRange() const;

    // ---- cells ----
    void BeginChanges();
    void CommitChanges();
    bool IsUpdatingData() const { return mUpdatingData; }
    // Every cell goes for good, then the count is asked again and the visible cells are made.
    void ReloadData();
    // Closes an open batch, then reloads.
    void Restart();
    // Refills the cells on screen in place.
    void RefreshData();
    KWGridCell* DequeueReusableCellWithIdentifier(const std::string& identifier);
    KWGridCell* CellAtIndex(std::int64_t index) const;
    const std::map<std::int64_t, KWGridCell*>& GetVisibleCells() const { return mVisibleCells; }
    // Queues the cells outside the visible range (not the current one), then makes the missing.
    void UpdateVisibleCells();

    // ---- selection ----
    bool AllowsSelection() const { return mAllowsSelection; }
    void SetAllowsSelection(bool allows) { mAllowsSelection = allows; }
    bool AllowsMultipleSelection() const { return mAllowsMultipleSelection; }
    void SetAllowsMultipleSelection(bool allows) { mAllowsMultipleSelection = allows; }
    bool UnselectsOnMouseUp() const { return mUnselectOnMouseUp; }
    void SetUnselectOnMouseUp(bool unselect) { mUnselectOnMouseUp = unselect; }
    const std::set<std::int64_t>& GetSelection() const { return mSelection; }
    std::vector<std::int32_t> GetSelectionList() const { return mSelectionList; }
    void SetSelectionList(std::vector<std::int32_t> list) { mSelectionList = std::move(list); }
    // The last of the selection list; not found when it is empty.
    std::int64_t CurrentIndex() const;
    // The first of the selection list; not found when it is empty.
    std::int64_t AnchorIndex() const;
    bool IsCellSelectedAtIndex(std::int64_t index) const { return mSelection.count(index) != 0; }
    void SelectCellAtIndex(std::int64_t index, bool replaceAll);
    void SelectCellsInRange(KWGridRange range, bool replaceAll);
    void ExtendSelectionWithCellAtIndex(std::int64_t index);
    void SelectAllCells();
    void DeselectCellAtIndex(std::int64_t index);
    void DeselectAllCells();

    // ---- the writer's input ----
    void Perform(Command command);
    // The selection rules of a mouse-down on the index.
    Click MouseDown(std::int64_t index, Modifiers modifiers, int clickCount);
    // The selection rules of the mouse-up that ends a press with the given keys.
    void MouseUp(std::int64_t index, Modifiers pressModifiers);
    // Marks the hovered cell; answers whether the hovered index changed.
    bool MouseMoved(std::int64_t index);
    void MouseExited();
    std::int64_t GetLastHoverCellIndex() const { return mLastHoverIndex; }

    // ---- scrolling ----
    void ScrollToCellAtIndex(std::int64_t index);
    void ScrollCellToTop(std::int64_t index);

private:
    void AppendToList(std::int64_t from, std::int64_t to, bool replace);
    void ApplySelection(const std::set<std::int64_t>& selection);
    bool ScrollRectToVisible(const KWGridRect& rect);
    void QueueCell(KWGridCell* cell);
    void RemoveInvisibleCells();
    void AddMissingCells();
    void DiscardAllCells();
    void Move(std::int64_t target, bool extend, bool scroll);

    KWGridSource* mSource = nullptr;
    KWGridListener* mListener = nullptr;
    Scroller mScroller;
    std::map<std::string, std::vector<KWGridCell*>> mReusableCellQueues;
    std::map<std::int64_t, KWGridCell*> mVisibleCells;
    std::set<std::int64_t> mSelection;
    std::vector<std::int32_t> mSelectionList;
    KWGridRect mVisible;
    double mFrameWidth = 0;
    double mFrameHeight = 0;
    double mCellWidth = 32;
    double mCellHeight = 32;
    std::uint64_t mDesiredColumns = kAutomatic;
    std::uint64_t mDesiredRows = kAutomatic;
    std::uint64_t mColumns = 0;
    std::uint64_t mRows = 0;
    std::int64_t mCellCount = 0;
    std::int64_t mLastHoverIndex = kNotFound;
    bool mAllowsSelection = true;
    bool mAllowsMultipleSelection = false;
    bool mUnselectOnMouseUp = false;
    bool mUpdatingData = false;
    bool mCalledReloadData = false;
};
