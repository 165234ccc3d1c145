// The board's drag steps (moving the selected items, resizing one, panning), the scrolling near
// the edges of the view, moves of given items and the bounds of the content.
#include "model/boards/SVDisplayBoard.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/base/SVBoundaryLocation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kUndoMoveItems = 1059;
constexpr int kUndoBoardOfStep = 1067;
// Width of the band inside the visible rectangle's edges where a drag starts to scroll. The lasso
// step below is an upper limit, cut to what is left of the display area; the drag step is a
// request, and the board answers with the amount to use.
constexpr int kEdgeZone = 25;
constexpr int kLassoScrollStep = 12;
constexpr int kDragScrollStep = 30;
constexpr double kPanShare = 0.99;

// Half-open on both axes, so rectangles that touch never share a point: x 10 with width 5 holds 10
// to 14, not 15. An empty rectangle holds nothing.
bool Holds(const SVGenericRect<int>& rect, const SVGenericPoint<int>& point)
{
    return point.x >= rect.x && point.x < rect.Right() && point.y >= rect.y && point.y < rect.Bottom();
}

} // namespace

// The axis is 0 for horizontal, 1 for vertical and 3 for both. The values are not bit flags, and
// any other value changes nothing.
void SVDisplayBoard::SetScrollerVisible(int axis, bool visible)
{
    if (axis == 0 || axis == 3)
        mHorizontalScroller = visible;
    if (axis == 1 || axis == 3)
        mVerticalScroller = visible;
}

bool SVDisplayBoard::IsScrollerVisible(int axis) const
{
    switch (axis) {
    case 0:
        return mHorizontalScroller;
    case 1:
        return mVerticalScroller;
    case 3:
        // Asked about both axes, it is true only when both scrollers are visible.
        return mHorizontalScroller && mVerticalScroller;
    default:
        return false;
    }
}

void SVDisplayBoard::HandleScrolling(const SVGenericPoint<int>& delta, void* view)
{
    // Without a vertical scroller the vertical part of the delta is dropped before the delegates
    // hear of it.
    const SVGenericPoint<int> shown{delta.x, mVerticalScroller ? delta.y : 0};
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.ScrollBy(*this, shown, view, false); });
}

void SVDisplayBoard::DragSelected(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to)
{
    bool allowed = true;
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) {
        // One refusal is enough to stop the drag, and once there is one the remaining delegates
        // are not asked.
        allowed = allowed && delegate.CanDragSelected(*this, from, to);
    });
    if (!allowed)
        return;
    // A copy, so the ids stay fixed while the moves below call out to tokens, delegates and the
    // undo step.
    const IDs selected = GetSelectedItemIDs(true);
    if (selected.empty() || from == to)
        return;
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // Only the first id is checked here; MoveItemsBy skips any other id that is not on the board.
    // The last mouse point advances even when nothing moved.
    if (HasItem(selected.front())) {
        std::list<SVUUID> ids(selected.begin(), selected.end());
        MoveItemsBy(ids, dx, dy, GetDragReferencePoint());
    }
    SetLastMousePoint(to);
}

void SVDisplayBoard::MoveItemsBy(const std::list<SVUUID>& ids, int dx, int dy, SVGenericPoint<int> reference)
{
    // The scope lives until the function returns, so the notification MoveItemRect sends for each
    // item falls inside this one step.
    const SVUndoRecordingScope step(this, kUndoMoveItems);
    NotifyUndoStep(kUndoBoardOfStep, &mID);
    for (const SVUUID& id : ids) {
        if (!HasItem(id))
            continue;
        if (const std::shared_ptr<SVItem> item = FindItem(id))
            MoveItemRect(*item, dx, dy, reference, false);
    }
}

void SVDisplayBoard::MoveItems(const std::list<SVUUID>& ids, const SVGenericPoint<int>& from, const SVGenericPoint<int>& to)
{
    int dx = to.x - from.x;
    int dy = to.y - from.y;
    // On a grid the distance is corrected so that the item under the press point lands on it. If
    // that item would come to x 47 and the grid puts it at 50, dx grows by 3 for all the ids.
    if (mSnapToGrid) {
        for (const SVUUID& id : ids) {
            const std::shared_ptr<SVItem> item = HasItem(id) ? FindItem(id) : nullptr;
            if (!item || !Holds(item->GetRect(), mPressPoint))
                continue;
            const SVGenericPoint<int> moved{item->GetRect().x + dx, item->GetRect().y + dy};
            const SVGenericPoint<int> snapped = SnapToGrid(moved);
            dx += snapped.x - moved.x;
            dy += snapped.y - moved.y;
            // Only the first item holding the press point counts; a second correction would be
            // added on top of the first.
            break;
        }
    }
    MoveItemsBy(ids, dx, dy, {});
}

bool SVDisplayBoard::CanMoveItemBy(const SVUUID& id, const SVGenericPoint<int>& offset)
{
    // An item that is not on the board sets no limit, so the answer is true.
    const std::shared_ptr<SVItem> item = HasItem(id) ? FindItem(id) : nullptr;
    if (!item)
        return true;
    const SVGenericRect<int>& r = item->GetRect();
    const SVGenericPoint<int> moved{r.x + offset.x, r.y + offset.y};
    const SVGenericPoint<int> c = ConstrainPoint(moved);
    const SVGenericRect<int>& area = mDisplayArea;
    // Touching the area's edge is allowed. With no grid, an area ending at 100 and an item 20
    // wide, x 80 passes and 81 does not.
    return c.x >= area.x && moved.x + r.width <= area.Right() && c.y >= area.y && moved.y + r.height <= area.Bottom();
}

SVGenericPoint<int> SVDisplayBoard::ConstrainPoint(const SVGenericPoint<int>& point) const
{
    return mSnapToGrid ? SnapToGrid(point) : point;
}

int SVDisplayBoard::GetMinItemHeight()
{
    const IDs& selected = GetSelectedItemIDs(true);
    if (selected.size() == 1 && HasItem(selected.front())) {
        // A single selected item that shows no attributes needs one and a half grid cells: 30 for
        // a grid of 20. Multiplying first keeps the half cell for odd sizes, so 15 gives 22 rather
        // than 15.
        const std::shared_ptr<SVItem> item = FindItem(selected.front());
        if (item && item->GetShownAttributes().empty())
            return mGridSize * 3 / 2;
    }
    return mGridSize;
}

void SVDisplayBoard::TrackResize(const SVGenericPoint<int>& point)
{
    // Only the first selected item is resized, whatever else is selected.
    const IDs& selected = GetSelectedItemIDs(true);
    if (selected.empty() || !HasItem(selected.front()))
        return;
    const std::shared_ptr<SVItem> item = FindItem(selected.front());
    if (!item)
        return;
    const int half = mGridSize / 2;
    const auto snap = [this, half](int c) {
        // Resizing snaps to half a grid cell: with a grid of 20, 47 is 4.7 halves, rounds to 5 and
        // becomes 50. A grid below 2 makes the half zero, which must not reach the division, so
        // the coordinate then stays as it is.
        if (!mSnapToGrid || half <= 0)
            return c;
        return static_cast<int>(std::trunc(std::round(static_cast<double>(c) / half) * half));
    };
    SVGenericRect<int> r = item->GetRect();
    const SVGenericRect<int>& v = mViewRect;
    // The opposite edge stays put, so the size takes up what the origin gives: x 100 and width 50
    // dragged to 90 become x 90 and width 60, still ending at 150. The two axes are handled apart,
    // which lets a corner change both.
    if (mResizeEdges & sv::display::kBoundaryLeftEdge) {
        const int left = snap(std::max(point.x, v.x));
        r.width += r.x - left;
        r.x = left;
    } else if (mResizeEdges & sv::display::kBoundaryRightEdge) {
        r.width = snap(std::min(point.x, v.x + v.width)) - r.x;
    }
    if (mResizeEdges & sv::display::kBoundaryTopEdge) {
        const int top = snap(std::max(point.y, v.y));
        r.height += r.y - top;
        r.y = top;
    } else if (mResizeEdges & sv::display::kBoundaryBottomEdge) {
        r.height = snap(std::min(point.y, v.y + v.height)) - r.y;
    }
    // An edge dragged past the opposite one, or to a size below the least, changes nothing.
    if (r.height >= GetMinItemHeight() && r.width >= mGridSize)
        SetItemRect(*item, r, false);
    // The pointer is recorded even when the new size was refused.
    SetLastMousePoint(point);
}

void SVDisplayBoard::PanBy(const SVGenericPoint<int>& point)
{
    // The content follows the pointer, hence last minus current. Rounding is upward, not away from
    // zero: a distance of 10 gives 10, and one of -10 gives -9.
    const int dx = static_cast<int>(std::ceil(kPanShare * (mLastPoint.x - point.x)));
    const int dy = static_cast<int>(std::ceil(kPanShare * (mLastPoint.y - point.y)));
    ScrollWindow(dx, dy, nullptr, true);
}

bool SVDisplayBoard::AutoScroll(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible, void* view)
{
    // Outside the visible rectangle nothing scrolls and the last point stays. Every path returns
    // whether the button is pressed, not whether anything scrolled.
    if (!Holds(visible, point))
        return mPressed;
    switch (mDragMode) {
    case kDragLasso:
        AutoScrollLasso(point, visible, view);
        SetLastMousePoint(point);
        break;
    case kDragResizing:
        if (IsAutoScrollEnabled())
            AutoScrollResize(point, visible, view);
        SetLastMousePoint(point);
        break;
    case kDragMoving:
        // A last point of (0, 0) counts as none yet: the first call of a move only records where
        // the pointer is.
        if (mLastPoint != SVGenericPoint<int>())
            AutoScrollDrag(point, visible, view);
        else
            SetLastMousePoint(point);
        break;
    default:
        SetLastMousePoint(point);
        break;
    }
    return mPressed;
}

void SVDisplayBoard::AutoScrollLasso(const SVGenericPoint<int>& p, const SVGenericRect<int>& v, void* view)
{
    const SVGenericRect<int>& a = mDisplayArea;
    const SVGenericPoint<int> o{mLassoRect.x, mLassoRect.y};
    // Scrolls one axis only if the area goes on beyond that edge, and the pointer lies on that
    // side of the lasso's corner or the corner has left the view. A lasso begun near an edge and
    // drawn inward thus does not scroll. With the view at 100, the area at 92, the pointer at 110
    // and the corner at 300, the step is -8, as only 8 are left.
    const auto step = [](int p, int vStart, int vLength, int aStart, int aLength, int o) {
        if (p < vStart + kEdgeZone && aStart < vStart)
            return (o >= p || o < vStart) ? -std::min(vStart - aStart, kLassoScrollStep) : 0;
        const int far = vStart + vLength;
        if (p > far - kEdgeZone && far < aStart + aLength && (p >= o || far < o))
            return std::min(aStart + aLength - far, kLassoScrollStep);
        return 0;
    };
    const int dx = step(p.x, v.x, v.width, a.x, a.width, o.x);
    const int dy = step(p.y, v.y, v.height, a.y, a.height, o.y);
    if (dx != 0 || dy != 0)
        ScrollWindow(dx, dy, view, false);
    // The lasso follows the pointer whether or not the window scrolled.
    TrackLasso(p);
}

namespace {

// How far a move or resize scrolls at the point: toward an edge the point is near.
template <class Board>
SVGenericPoint<int> EdgeStep(Board& board, const SVGenericPoint<int>& p, const SVGenericRect<int>& v)
{
    SVGenericPoint<int> step;
    if (p.x < v.x + kEdgeZone)
        step.x = board.ScrollLeftBy(v, -kDragScrollStep);
    else if (p.x > v.x + v.width - kEdgeZone)
        step.x = board.ScrollRightBy(v, kDragScrollStep);
    // Without a vertical scroller the zone is empty. AutoScroll has already made sure the point is
    // inside the visible rectangle, so neither vertical test can then succeed.
    const int zone = board.IsScrollerVisible(1) ? kEdgeZone : 0;
    if (p.y < v.y + zone)
        step.y = board.ScrollUpBy(v, -kDragScrollStep);
    else if (p.y > v.y + v.height - zone)
        step.y = board.ScrollDownBy(v, kDragScrollStep);
    return step;
}

} // namespace

void SVDisplayBoard::AutoScrollDrag(const SVGenericPoint<int>& p, const SVGenericRect<int>& v, void* view)
{
    const SVGenericPoint<int> step = EdgeStep(*this, p, v);
    if (step == SVGenericPoint<int>())
        return;
    const SVGenericPoint<int> to{p.x + step.x, p.y + step.y};
    // The items move by the same step as the window, which keeps them under the pointer while the
    // content slides.
    DragSelected(p, to);
    ScrollWindow(step.x, step.y, view, true);
    // DragSelected sets this point itself, but not when a delegate refuses the drag or nothing is
    // selected; the window has scrolled in those cases too.
    SetLastMousePoint(to);
}

void SVDisplayBoard::AutoScrollResize(const SVGenericPoint<int>& p, const SVGenericRect<int>& v, void* view)
{
    const SVGenericPoint<int> step = EdgeStep(*this, p, v);
    if (step == SVGenericPoint<int>())
        return;
    TrackResize({p.x + step.x, p.y + step.y});
    ScrollWindow(step.x, step.y, view, IsAutoScrollEnabled());
    // TrackResize has recorded the shifted point, so the pointer's own position is put back.
    SetLastMousePoint(p);
}

SVGenericRect<int> SVDisplayBoard::GetContentBounds() const
{
    SVGenericRect<int> bounds;
    for (const auto& [type, entry] : mItems) {
        const std::shared_ptr<SVItem> item = FindItem(entry.id);
        if (!item)
            continue;
        const SVGenericRect<int>& r = item->GetRect();
        // Empty bounds mean nothing was collected yet and are replaced, not joined; joining would
        // pull the origin (0, 0) into the result. A board without items gives the default
        // rectangle.
        if (bounds.width < 1 || bounds.height < 1) {
            bounds = r;
            continue;
        }
        const int left = std::min(bounds.x, r.x);
        const int top = std::min(bounds.y, r.y);
        // The far edges are joined first and turned back into sizes: x 10 to 30 with x 50 to 60
        // gives left 10 and width 50.
        bounds = {left, top, std::max(bounds.Right(), r.Right()) - left, std::max(bounds.Bottom(), r.Bottom()) - top};
    }
    return bounds;
}

void SVDisplayBoard::DoResetOfRects(const std::list<SVUUID>& ids)
{
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) {
        // Delegates take the list by mutable reference, so each gets a fresh copy and none sees
        // another's changes.
        std::list<SVUUID> copy = ids;
        delegate.DoResetOfRects(copy);
    });
}

void SVDisplayBoard::ExportToPDF(const SVFileSpec& file)
{
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.ExportToPDF(*this, file); });
}

void SVDisplayBoard::CalculatePages(int)
{
    SetDisplayArea(GetDisplayArea());
}

void SVDisplayBoard::FitDisplayAreaToRect(const SVGenericRect<int>& rect)
{
    // The margin kept beyond the rectangle on a side it stuck out of.
    constexpr int kMargin = 10;
    const SVGenericRect<int>& area = GetDisplayArea();
    // Signed growth for one axis: negative toward the low side, positive toward the high side,
    // zero when the rectangle fits. For an area from 0 to 100, a rectangle from 95 to 120 gives 30
    // and one starting at -5 gives -15. The low side is tested first and decides when both stick
    // out.
    const auto amount = [](int low, int high, int areaLow, int areaHigh) {
        if (low < areaLow)
            return -(areaLow - low + kMargin);
        if (high > areaHigh)
            return high - areaHigh + kMargin;
        return 0;
    };
    const int dx = amount(rect.x, rect.Right(), area.x, area.Right());
    const int dy = amount(rect.y, rect.Bottom(), area.y, area.Bottom());
    if (dx != 0 || dy != 0)
        GrowDisplayArea(dx, dy);
}
