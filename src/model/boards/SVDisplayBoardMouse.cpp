// The board's pointer and key handling: hit tests, the selection a click makes, the drag mode a
// drag runs in, and the keys it watches.
#include "model/boards/SVDisplayBoard.h"

#include "core/services/events/SVEvent.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"

namespace {

// The boundary locations from this one up are an edge of the item.
constexpr int kFirstEdge = 5;

const SVKey& SpaceKey()
{
    // Built on the first call and kept, so the comparison in MouseDrag does not make a new key
    // each time.
    static const SVKey space = SVKey::FromText(" ");
    return space;
}

} // namespace

void SVDisplayBoard::SetLastMousePoint(const SVGenericPoint<int>& point)
{
    // The old last point has to be saved before it is overwritten. Two calls with the same point
    // make both equal.
    mPreviousPoint = mLastPoint;
    mLastPoint = point;
}

bool SVDisplayBoard::IsOverUnselectedItem(const SVGenericPoint<int>& point)
{
    const std::shared_ptr<SVListItem> item = FindItemAtPoint(point);
    const std::shared_ptr<SVItem> shown = item ? item->FindLinkedItem(mID) : nullptr;
    return shown && !shown->IsSelected();
}

bool SVDisplayBoard::IsItemAtPoint(const SVGenericPoint<int>& point)
{
    return FindItemAtPoint(point) != nullptr;
}

// MouseDown calls this with release false and MouseUp with release true. A press only clears the
// selection, on the empty board; choosing an item waits for the release, so a press that starts a
// drag on one of several selected items keeps them all selected.
void SVDisplayBoard::TrackMouse(const SVMouseEvent& event, bool release)
{
    if (mDragMode != kDragNone)
        return;
    SetLastMousePoint(event.GetLocation());
    const bool command = event.IsCommandDown();
    const std::shared_ptr<SVListItem> hit = FindItemAtPoint(event.GetLocation());
    const std::shared_ptr<SVItem> shown = hit ? hit->FindLinkedItem(mID) : nullptr;
    if (event.GetClickCount() == 2) {
        if (release)
            MouseDoubleClick(event, hit);
        return;
    }
    if (!shown || !shown->IsSelectable()) {
        if (!release)
            UnSelectAll();
        return;
    }
    if (command) {
        if (release) {
            // A copy, because the toggle changes the cached list that GetSelectedItemIDs refers
            // to.
            const IDs before = GetSelectedItemIDs(true);
            ToggleItemSelection(hit);
            PostSelectionChanged(before);
        }
        return;
    }
    if (!release)
        return;
    SelectSingleItem(hit);
    // SetSelected sets the focus mark only if the item was already selected, so a click that newly
    // selects an item is not passed on into it.
    if (shown->HasFocusMark() && shown->IsSelectable() && GetSelectedItemIDs(true).size() == 1) {
        SVMouseEvent inItem = event;
        const SVGenericRect<int>& rect = shown->GetRect();
        // Board to item coordinates: a click at (130, 75) on an item at (100, 50) becomes (30,
        // 25).
        const SVGenericPoint<int> local{event.GetLocation().x - rect.x, event.GetLocation().y - rect.y};
        inItem.SetLocation(local);
        shown->MouseDown(inItem, local);
        shown->MouseUp(inItem, local);
    }
}

void SVDisplayBoard::MouseDown(const SVMouseEvent& event)
{
    mPressed = true;
    mPressPoint = event.GetLocation();
    // Must come before TrackMouse, which returns at once while a drag mode is set.
    SetDragMode(kDragNone);
    TrackMouse(event, false);
    for (const SVUUID& id : GetSelectedItemIDs(true)) {
        if (const std::shared_ptr<SVItem> shown = HasItem(id) ? FindItem(id) : nullptr)
            shown->SetPressed(true);
    }
}

void SVDisplayBoard::MouseDragged(const SVMouseEvent& event, const SVGenericRect<int>& visible)
{
    // The press left the item unselected, so the first drag step selects it. The press point is
    // used because the pointer may have left the item by now.
    if (mDragMode == kDragNone && IsOverUnselectedItem(mPressPoint))
        SelectSingleItem(FindItemAtPoint(mPressPoint));
    MouseDrag(event.GetLocation(), visible);
}

void SVDisplayBoard::MouseDrag(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible)
{
    // The default point stands for no press; both kinds of release put it back.
    if (mPressPoint == SVGenericPoint<int>())
        return;
    // The mode is chosen on the first step and then kept. The held space key wins over the lasso,
    // and the lasso over moving or resizing: boundary 4 moves, 5 resizes.
    if (mDragMode == kDragNone) {
        if (mCurrentKey.Equals(SpaceKey())) {
            SetDragMode(kDragPanning);
        } else if (!IsItemAtPoint(mPressPoint)) {
            SetDragMode(kDragLasso);
            BeginLasso(mPressPoint);
        } else if (GetSelectedCount() > 0) {
            if (mBoundary < kFirstEdge) {
                SetDragMode(kDragMoving);
            } else {
                SetDragMode(kDragResizing);
                mResizeEdges = mBoundary;
            }
            BeginDragSelected();
        } else {
            // An item that refuses selection leaves nothing to drag; the next step tries again.
            return;
        }
    }
    switch (mDragMode) {
    case kDragLasso:
        TrackLasso(point);
        break;
    case kDragMoving:
        // The step runs from the last point to this one, so the last point may be updated only
        // after the switch.
        if (mLastPoint != SVGenericPoint<int>())
            DragSelected(mLastPoint, point);
        break;
    case kDragResizing:
        SetViewRect(visible);
        TrackResize(point);
        break;
    case kDragPanning:
        PanBy(point);
        break;
    default:
        break;
    }
    SetLastMousePoint(point);
}

void SVDisplayBoard::MouseUp(const SVMouseEvent& event)
{
    if (!mPressed)
        return;
    DropPendingDragToken();
    StopUndoRecording();
    mPressed = false;
    mPressPoint = {};
    // After a move, resize or pan the mode is still set, so TrackMouse does nothing and the
    // selection stays. Without a drag it handles the release as a click, which is why the mode is
    // reset only afterwards.
    if (mDragMode == kDragLasso)
        EndLasso();
    else
        TrackMouse(event, true);
    SetDragMode(kDragNone);
    for (const SVUUID& id : GetSelectedItemIDs(true)) {
        if (const std::shared_ptr<SVItem> shown = HasItem(id) ? FindItem(id) : nullptr)
            shown->SetPressed(false);
    }
}

void SVDisplayBoard::ContextMouseDown(const SVMouseEvent& event)
{
    SetLastMousePoint(event.GetLocation());
    mPressed = true;
    mPressPoint = event.GetLocation();
    SetDragMode(kDragNone);
    ContextSelect(event, false);
}

void SVDisplayBoard::ContextMouseUp(const SVMouseEvent&)
{
    mPressed = false;
    mPressPoint = {};
    SetDragMode(kDragNone);
}

void SVDisplayBoard::ContextSelect(const SVMouseEvent& event, bool skip)
{
    if (mDragMode != kDragNone)
        return;
    SetLastMousePoint(event.GetLocation());
    if (skip)
        return;
    const std::shared_ptr<SVListItem> hit = FindItemAtPoint(event.GetLocation());
    const std::shared_ptr<SVItem> shown = hit ? hit->FindLinkedItem(mID) : nullptr;
    if (shown) {
        // A context press on one of three selected items leaves all three selected.
        if (!shown->IsSelected())
            SelectSingleItem(hit);
    } else {
        UnSelectAll();
    }
}

void SVDisplayBoard::KeyDown(const SVKeyEvent& event)
{
    mCurrentKey = event.GetKey();
}

void SVDisplayBoard::KeyUp()
{
    mCurrentKey = SVKey();
    // Only the panning ends. The press point stays, so a further drag step with the button down
    // chooses a new mode.
    if (mDragMode == kDragPanning)
        SetDragMode(kDragNone);
}
