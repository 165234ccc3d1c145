/*
 * Gives board objects their shared behaviour: plain drawing, the hit test, the limits on their
 * rectangle and the selected and editing bits. A move goes through SetRect, which asks the board
 * for its kind, stores the rectangle that kind allows and then reports the item to the board.
 * SetSelected first asks IsEditable, and with it the session's delegate. The board is held weakly
 * and locked on use, so an item outlives its board and falls back to a neutral answer; until a
 * board is set, SetRect applies no limits.
 */
#include "model/boards/SVDisplayData.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/base/SVDisplayDataDelegate.h"

#include <algorithm>

namespace {

// The Plotwall's limits of an item's size.
constexpr int kMinWidth = 180;
constexpr int kMaxWidth = 1000;
constexpr int kMinHeight = 36;
constexpr int kMaxHeight = 1000;
// The point size of the board text font.
constexpr int kBoardTextSize = 12;

// One axis of the Plotwall's rule: the origin clamped into the board (the length shortened by the
// overhang), and, when the origin moves, shifted so that the far edge stays where it was asked to
// be when the length hits a limit; then kept inside the board again.
int ClampOrigin(int origin, int length, int current, int least, int most)
{
    int clamped = std::max(origin, 0);
    // The part left of or above the board is cut off: origin -20 with length 200 counts as 180.
    const int shortened = origin < 0 ? length + origin : length;
    // An origin at rest is not shifted, so dragging the far edge leaves it alone. Dragging the
    // near edge from 100 to 150 with length 150 asks for a far edge at 300; with a least length of
    // 180 the origin goes back by 30 to 120, and 120 + 180 is 300 again.
    if (clamped != current) {
        if (shortened < least)
            clamped += shortened - least;
        else if (shortened >= most)
            clamped += shortened - most;
    }
    // The shift can lead below zero: origin 10 with length 100 and least 180 gives -70, which
    // becomes 0.
    return std::max(clamped, 0);
}

} // namespace

SVDisplayData::SVDisplayData() = default;

SVDisplayData::~SVDisplayData() = default;

void SVDisplayData::Attach(const SVUUID& id, SVDisplayBoard& board)
{
    // The id is stored first, because SetBoard already reports this item to the board.
    mID = id;
    SetBoard(&board);
}

void SVDisplayData::SetBoard(SVDisplayBoard* board)
{
    // Null drops the link and reports nothing.
    mBoard = board ? board->weak_from_this() : std::weak_ptr<SVDisplayBoard>();
    if (board)
        board->DidMoveItem(*this);
}

void SVDisplayData::Draw(SVGraphics& graphics)
{
    Draw(graphics, graphics.GetBounds());
}

void SVDisplayData::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    graphics.FillRect(rect, SVColor::White());
}

void SVDisplayData::DrawBorder(SVGraphics& graphics)
{
    DrawBorder(graphics, graphics.GetBounds());
}

void SVDisplayData::DrawBorder(SVGraphics&, const SVGenericRect<int>&) {}

SVRegion& SVDisplayData::GetRegion()
{
    // The answer refers to the member, which the next call overwrites.
    mRegion.SetRect(GetBounds());
    return mRegion;
}

SVRegion SVDisplayData::GetBoundsRegion() const
{
    return SVRegion(GetBounds());
}

SVRegion SVDisplayData::GetFrameRegion() const
{
    return SVRegion(mRect);
}

bool SVDisplayData::IsEditable() const
{
    const std::shared_ptr<SVDisplayDataDelegate> delegate = LockDelegate();
    // A delegate that has no mayEdit set allows editing too.
    return !delegate || !delegate->mayEdit || delegate->mayEdit(*this);
}

void SVDisplayData::MouseDown(const SVMouseEvent&, SVGenericPoint<int>) {}

void SVDisplayData::MouseUp(const SVMouseEvent&, SVGenericPoint<int>) {}

void SVDisplayData::SetBoundary(int boundary)
{
    if (const std::shared_ptr<SVDisplayBoard> board = GetBoard())
        board->SetBoundary(boundary);
}

int SVDisplayData::GetBoundary() const
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    return board ? board->GetBoundary() : -1;
}

bool SVDisplayData::IsDetached() const
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    return !board || !board->GetScript();
}

bool SVDisplayData::CanResize() const
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    if (!board)
        return true;
    return !(IsSelected() && board->GetSelectedItemIDs(true).size() >= 2);
}

const SVGenericRect<int>& SVDisplayData::SetRect(const SVGenericRect<int>& rect)
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    const SVListKind kind = board ? board->GetListType() : SVListKind::Unknown;
    if (!board) {
        // The display rectangle is not touched here.
        mRect = rect;
        return mRect;
    }
    switch (kind) {
    case SVListKind::Plotwall: {
        const int width = std::clamp(rect.width, kMinWidth, kMaxWidth);
        // The grid size raises the height before the limits apply, so a grid above 1000 still
        // gives 1000.
        const int height = std::clamp(std::max(rect.height, board->GetGridSize()), kMinHeight, kMaxHeight);
        // ClampOrigin needs the length as asked, not the clamped one, to see how far it passes the
        // limit, and the old origin, so mRect is written only afterwards.
        const int x = ClampOrigin(rect.x, rect.width, mRect.x, kMinWidth, kMaxWidth);
        const int y = ClampOrigin(rect.y, rect.height, mRect.y, kMinHeight, kMaxHeight);
        mRect = mDisplayRect = {x, y, width, height};
        break;
    }
    case SVListKind::Navigator:
        mRect = mDisplayRect = rect == SVGenericRect<int>() ? kDefaultItemRect : rect;
        break;
    case SVListKind::Arcway:
        mRect = rect;
        mDisplayRect = {rect.x, rect.y, rect.width, rect.width};
        break;
    default:
        mRect = mDisplayRect = rect;
        break;
    }
    // Comes after the store, so the board sees the new rectangle; it is called even when nothing
    // changed.
    board->DidMoveItem(*this);
    return mRect;
}

void SVDisplayData::MoveBy(int dx, int dy, SVGenericPoint<int> extra)
{
    SVGenericRect<int> moved = mRect;
    moved.x += dx + extra.x;
    moved.y += dy + extra.y;
    // The board's limits apply to moves as well: on the Plotwall an item at x 5 moved by -20 stops
    // at 0 and keeps its width.
    SetRect(moved);
}

bool SVDisplayData::ContainsPoint(const SVGenericPoint<int>& point) const
{
    if (mRect.width <= 0 || mRect.height <= 0)
        return false;
    // The right and bottom edges are outside: x 10 with width 20 is hit from 10 to 29.
    return point.x >= mRect.x && point.x < mRect.Right() && point.y >= mRect.y && point.y < mRect.Bottom();
}

int SVDisplayData::GetLinesHeight(int lines) const
{
    return lines * (kBoardTextSize + 6) + 4;
}

bool SVDisplayData::HasFixedSize() const
{
    if (CanResize())
        return false;
    const SVGenericRect<int> preferred = GetPreferredRect();
    // The default preferred rectangle is all zero and passes, so without an override the answer is
    // true whenever the item cannot be resized.
    return preferred.width >= 0 && preferred.height >= 0;
}

void SVDisplayData::SetVisible(bool visible)
{
    mState = visible ? (mState | kVisible) : (mState & ~std::uint64_t{kVisible});
}

bool SVDisplayData::SetSelected(bool selected)
{
    const bool was = IsSelected();
    if (!IsEditable())
        return was;
    // Both bits are cleared and built again. From unselected, true sets only the selected bit, a
    // second true adds the focus mark, and false then leaves only the mark.
    mState &= ~std::uint64_t{kSelected | kFocusMark};
    if (was)
        mState |= kFocusMark;
    if (selected)
        mState |= kSelected;
    return selected;
}

bool SVDisplayData::SetEditing(bool editing)
{
    // Compared before the bit is written; setting the same value again keeps the layout.
    if (editing != IsEditing())
        mLayoutValid = false;
    mState = editing ? (mState | kEditing) : (mState & ~std::uint64_t{kEditing});
    return editing;
}
