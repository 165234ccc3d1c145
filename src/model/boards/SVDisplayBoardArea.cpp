// The board's display area, grid, scroll position and zoom, and the notifications it posts.
#include "model/boards/SVDisplayBoard.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/boards/SVItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The levels must stay sorted ascending, because ZoomIn and ZoomOut find their neighbour level by
// binary search.
const std::vector<double>& SVDisplayBoard::GetZoomLevels()
{
    static const std::vector<double> levels{5, 25, 50, 75, 100, 150, 200, 250, 300};
    return levels;
}

// ---- display area ----

const SVGenericRect<int>& SVDisplayBoard::SetDisplayArea(const SVGenericRect<int>& area)
{
    // An unchanged area returns here, so delegates hear only of real changes.
    if (area == mDisplayArea)
        return mDisplayArea;
    mDisplayArea = area;
    // The member is stored before the delegates are called, so a delegate that asks the board for
    // its area already gets the new one.
    ForEachDelegate([this](SVDisplayBoardDelegate& delegate) { delegate.DidChangeDisplayArea(*this, mDisplayArea); });
    return mDisplayArea;
}

// The sign picks the side that gains room. Positive values widen at the right or bottom; negative
// ones widen by the same amount and then push every item away from the left or top. With dx = -50
// a width of 800 becomes 850, the items move 50 to the right and the view scrolls by 50. The
// area's own x and y never change here.
void SVDisplayBoard::GrowDisplayArea(int dx, int dy)
{
    const SVGenericPoint<int> extra = GetDragReferencePoint();
    if (dx != 0) {
        SVGenericRect<int> area = mDisplayArea;
        area.width += std::abs(dx);
        SetDisplayArea(area);
        // The area is widened first, so an item that touched the old right edge still lies inside
        // after the shift.
        if (dx < 0)
            MoveAllItemsBy(-dx, 0, extra);
    }
    if (dy != 0) {
        // The area is copied afresh, since the horizontal step may just have changed its width and
        // an earlier copy would undo that.
        SVGenericRect<int> area = mDisplayArea;
        area.height += std::abs(dy);
        SetDisplayArea(area);
        if (dy < 0)
            MoveAllItemsBy(0, -dy, extra);
    }
    if (dx < 0 || dy < 0)
        ScrollWindow(dx < 0 ? -dx : 0, dy < 0 ? -dy : 0, nullptr, false);
}

// Compares only the right and bottom edges and returns what was added, {0, 0} when the rectangle
// already fits. An area ending at 800 and a rectangle ending at 850 give a growX of 50.
std::pair<int, int> SVDisplayBoard::ExtendDisplayArea(const SVGenericRect<int>& rect)
{
    // The floor of 0 matters: GrowDisplayArea would take a negative value as a request for room on
    // the left or top.
    const int growX = std::max(0, rect.Right() - mDisplayArea.Right());
    const int growY = std::max(0, rect.Bottom() - mDisplayArea.Bottom());
    if (growX > 0 || growY > 0)
        GrowDisplayArea(growX, growY);
    return {growX, growY};
}

std::pair<int, int> SVDisplayBoard::ExtendDisplayAreaForMove(int dx, int dy, const SVGenericRect<int>& rect)
{
    // The margin kept beyond a moved item.
    constexpr int kMargin = 10;
    // Both values start at 0, and a move to the left or up leaves them there. For an area ending
    // at 1000, an item ending at 980 and dx = 20, the width grows by 20 + 980 + 10 - 1000 = 10.
    std::pair<int, int> growth;
    if (dx >= 1)
        growth.first = std::max(0, dx + rect.Right() + kMargin - mDisplayArea.Right());
    else if (dy >= 1)
        growth.second = std::max(0, dy + rect.Bottom() + kMargin - mDisplayArea.Bottom());
    if (growth.first > 0 || growth.second > 0)
        GrowDisplayArea(growth.first, growth.second);
    return growth;
}

void SVDisplayBoard::MoveAllItemsBy(int dx, int dy, SVGenericPoint<int> extra)
{
    // Unsnapped: the view scrolls by the same amount, so the picture stays where it was.
    const bool snap = std::exchange(mSnapToGrid, false);
    // The loop walks its own copy of the ids, so changes to the board's items during a move cannot
    // upset it; an id that is no longer found is skipped.
    const std::list<SVUUID> ids = GetItemIDs();
    for (const SVUUID& id : ids) {
        if (const std::shared_ptr<SVItem> item = FindItem(id))
            MoveItemRect(*item, dx, dy, extra, false);
    }
    // The flag is switched and restored directly, not through SetSnapToGrid, so this temporary
    // change asks for no token.
    mSnapToGrid = snap;
}

void SVDisplayBoard::ScrollWindow(int dx, int dy, void* view, bool flag)
{
    // The views scroll vertically only while their vertical scroller is shown.
    const SVGenericPoint<int> delta{dx, mVerticalScroller ? dy : 0};
    // The board moves nothing itself here; view and flag are handed through to the delegates
    // untouched.
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.ScrollBy(*this, delta, view, flag); });
}

// ---- grid ----

void SVDisplayBoard::SetSnapToGrid(bool snap)
{
    // The setting changes only if the token is granted; a refusal leaves it as it was and is not
    // reported to the caller.
    sv::boards::SnapToGridToken token(this, "ToggleSnapToGrid", sv::boards::kPublished, snap);
    if (token.TryAcquire())
        mSnapToGrid = snap;
}

void SVDisplayBoard::ToggleSnapToGrid()
{
    SetSnapToGrid(!mSnapToGrid);
    // Saves the member rather than the wanted value, so a refused toggle writes back the setting
    // that still holds.
    SVPreferences().SetBool(sv::prefs::kSnapToGrid, mSnapToGrid);
}

bool SVDisplayBoard::SetGridSize(int size)
{
    // Half the grid is the snapping step: below 2 it would be 0.
    if (size < 2)
        return false;
    mGridSize = size;
    return true;
}

// Rounds each coordinate to the nearest multiple of half the grid size, with ties going away from
// zero. With a grid of 20 the step is 10, so 34 becomes 30 and 35 becomes 40.
SVGenericPoint<int> SVDisplayBoard::SnapToGrid(const SVGenericPoint<int>& point) const
{
    // Kept as a double so that odd sizes work: a grid of 25 steps by 12.5, and 40 goes to 37.5,
    // then to 38.
    const double half = mGridSize * 0.5;
    const auto snap = [half](int c) { return static_cast<int>(std::lround(std::round(c / half) * half)); };
    return {snap(point.x), snap(point.y)};
}

// ---- scroll position ----

SVGenericPoint<int> SVDisplayBoard::GetActiveScrollPosition()
{
    SVGenericPoint<int> position;
    // If several delegates call themselves active, the last one asked wins; if none does, the
    // default point is returned.
    ForEachDelegate([this, &position](SVDisplayBoardDelegate& delegate) {
        const auto [active, point] = delegate.GetActiveScrollPosition(*this);
        if (active)
            position = point;
    });
    return position;
}

void SVDisplayBoard::SetActiveScrollPosition(const SVGenericPoint<int>& position, bool force)
{
    // Only the saved copy depends on force or on an active visible area; the delegates are told
    // the position either way.
    SetSavedScrollPosition(position, force);
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.SetActiveScrollPosition(*this, position); });
}

void SVDisplayBoard::SetSavedScrollPosition(const SVGenericPoint<int>& position, bool force)
{
    if (force || HasActiveVisibleArea())
        mScrollOrigin = position;
}

void SVDisplayBoard::SetScrollOrigin(const SVGenericPoint<int>& origin, bool force)
{
    if (force || AcceptsScrollOrigin(origin))
        mScrollOrigin = origin;
}

bool SVDisplayBoard::AcceptsScrollOrigin(const SVGenericPoint<int>&) const
{
    // With this answer SetScrollOrigin stores every origin, forced or not.
    return true;
}

// ---- zoom ----

void SVDisplayBoard::SetZoomLevel(double level)
{
    if (level == mZoomLevel)
        return;
    const double next = std::clamp(level, GetMinZoomLevel(), GetMaxZoomLevel());
    const double previous = mZoomLevel;
    // Delegates are told twice: before the change with the coming level, while the board still
    // holds the old one, and afterwards with the previous level, which the board no longer knows.
    ForEachDelegate([this, next](SVDisplayBoardDelegate& delegate) { delegate.WillChangeZoomLevel(*this, next); });
    mZoomLevel = next;
    ForEachDelegate([this, previous](SVDisplayBoardDelegate& delegate) { delegate.DidChangeZoomLevel(*this, previous); });
}

void SVDisplayBoard::ZoomIn()
{
    const std::vector<double>& levels = GetZoomLevels();
    // The first level strictly above the current one: 100 goes to 150, and so does 110. At 300
    // there is none and the zoom stays.
    const auto next = std::upper_bound(levels.begin(), levels.end(), mZoomLevel);
    if (next != levels.end())
        SetZoomLevel(*next);
}

void SVDisplayBoard::ZoomOut()
{
    const std::vector<double>& levels = GetZoomLevels();
    // Finds the first level not below the current one and steps back from it: 100 goes to 75, 110
    // goes to 100. At 5 there is nothing to step back to.
    const auto next = std::lower_bound(levels.begin(), levels.end(), mZoomLevel);
    if (next != levels.begin())
        SetZoomLevel(*std::prev(next));
}

// ---- notifications the board posts ----

void SVDisplayBoard::PostUpdateMessage(const SVMessage& message)
{
    // The message goes by address, and the posting methods below pass temporaries, so it is gone
    // once the call ends. A receiver must copy what it wants to keep.
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, this));
}

void SVDisplayBoard::PostAddItemMessage(std::vector<SVUUID> ids)
{
    PostUpdateMessage(SVUpdateBoardAddItemMessage(std::move(ids), this));
}

void SVDisplayBoard::PostRemoveItemMessage(std::vector<SVUUID> ids)
{
    PostUpdateMessage(SVUpdateBoardRemoveItemMessage(std::move(ids), this));
    // The test looks at the board as it is now, so this must be called after the items are taken
    // out for an emptied board to post its extra invalidate message.
    if (mItems.empty())
        PostUpdateMessage(SVUpdateBoardInvalidateDisplayMessage({}, this));
}

void SVDisplayBoard::PostDisplayChangeItemMessage(std::vector<SVUUID> ids)
{
    PostUpdateMessage(SVUpdateBoardDisplayChangeItemMessage(std::move(ids), this));
}

void SVDisplayBoard::PostBeatSubToMessage(std::vector<SVUUID> ids)
{
    // Unlike the other posts this goes through the script, not the notification center; without a
    // script the ids are dropped.
    if (mScript)
        mScript->PostBeatStatus(SVBeatSubToMessage(std::move(ids)));
}
