/*
 * Draws a line between two cards of a board, with optional arrowheads, and tests whether a point
 * lies on it. UpdateLayout derives everything from the rectangles of the two end cards: the angle,
 * the corners the line joins, the link's own rectangle and the pair of centres. Draw and
 * ContainsPoint rely on that state and do nothing while the centres are unset. When an end card
 * moves, the layout has to be invalidated, since a valid one is not worked out again.
 */
#include "model/plotwall/SVPeerLinkItem.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/colors/SVThemes.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace a = sv::attributes;

namespace {

constexpr double kPi = 3.141592653589793;

// Converting a double outside the int range is undefined, so values are held to plus or minus one
// billion and not-a-number becomes 0.
int Truncated(double value)
{
    if (!(value > -1.0e9))
        return value > 0.0 ? 1000000000 : (std::isnan(value) ? 0 : -1000000000);
    return value < 1.0e9 ? static_cast<int>(value) : 1000000000;
}

// The part of one rectangle inside the other; a side with no overlap is 0 long.
SVGenericRect<int> Intersection(const SVGenericRect<int>& one, const SVGenericRect<int>& other)
{
    const int left = std::max(one.x, other.x);
    const int top = std::max(one.y, other.y);
    const int right = std::min(one.Right(), other.Right());
    const int bottom = std::min(one.Bottom(), other.Bottom());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool Covers(const SVGenericRect<int>& rect, const SVGenericPoint<int>& point)
{
    // The right and bottom edges do not count as inside.
    return point.x >= rect.x && point.x < rect.Right() && point.y >= rect.y && point.y < rect.Bottom();
}

double Distance(const SVGenericPoint<int>& one, const SVGenericPoint<int>& other)
{
    // Widened before subtracting, because two ints far apart can differ by more than an int holds.
    const std::int64_t dx = static_cast<std::int64_t>(one.x) - other.x;
    const std::int64_t dy = static_cast<std::int64_t>(one.y) - other.y;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

} // namespace

SVPeerLinkItem::SVPeerLinkItem() : SVItem(SVItemType::PeerLink) {}

SVPeerLinkItem::~SVPeerLinkItem() = default;

SVGenericPoint<int> SVPeerLinkItem::CornerOf(int corner, const SVGenericRect<int>& rect)
{
    switch (corner) {
    case kTopRight: return {rect.Right(), rect.y};
    case kBottomLeft: return {rect.x, rect.Bottom()};
    case kBottomRight: return {rect.Right(), rect.Bottom()};
    // Top left, and also any value that names no corner.
    default: return {rect.x, rect.y};
    }
}

const std::string& SVPeerLinkItem::GetColorRoleKey() const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string role = sv::themes::kConnectionBkgColor;
    return role;
}

void SVPeerLinkItem::SetBoundary(int) { SVItem::SetBoundary(0); }

const SVGenericRect<int>& SVPeerLinkItem::SetRect(const SVGenericRect<int>& rect)
{
    // With a list item the given rectangle is ignored, because the end cards determine where the
    // link lies.
    if (!GetListItem())
        return SVItem::SetRect(rect);
    UpdateLayout();
    return GetRect();
}

// Goes from the id to the list item, then to the card which that list item has on this board. Null
// if either step finds nothing.
std::shared_ptr<SVItem> SVPeerLinkItem::FindEndItem(const SVUUID& id) const
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    const std::shared_ptr<SVListItem> item = board ? board->FindListItem(id) : nullptr;
    return item ? item->FindLinkedItem(board->GetID()) : nullptr;
}

bool SVPeerLinkItem::FindEnds(std::shared_ptr<SVItem>& first, std::shared_ptr<SVItem>& second) const
{
    SVListItem* item = GetListItem();
    const SVAttributeValue<std::list<SVUUID>>* ends = item ? item->FindAttribute(a::PeerLinks) : nullptr;
    if (!ends || ends->GetValue().empty())
        return false;
    // A list with a single id gives the same card twice; UpdateLayout then finds equal centres and
    // stores an empty rectangle. On a false return one of the two may still have been filled.
    first = FindEndItem(ends->GetValue().front());
    second = FindEndItem(ends->GetValue().back());
    return first && second;
}

void SVPeerLinkItem::SetFrontCap(const std::string& cap)
{
    if (SVListItem* item = GetListItem())
        if (SVAttributeValue<std::string>* held = item->FindAttribute(a::FrontCap))
            held->SetValue(cap);
}

void SVPeerLinkItem::SetEndCap(const std::string& cap)
{
    if (SVListItem* item = GetListItem())
        if (SVAttributeValue<std::string>* held = item->FindAttribute(a::EndCap))
            held->SetValue(cap);
}

void SVPeerLinkItem::UpdateLayout()
{
    if (IsLayoutValid())
        return;
    mCentres.reset();
    std::shared_ptr<SVItem> first;
    std::shared_ptr<SVItem> second;
    // The layout stays invalid while an end is missing, so a later call looks again.
    if (!FindEnds(first, second))
        return;
    const SVGenericRect<int> rectA = first->GetRect();
    const SVGenericRect<int> rectB = second->GetRect();
    const SVGenericPoint<int> cA{rectA.x + rectA.width / 2, rectA.y + rectA.height / 2};
    const SVGenericPoint<int> cB{rectB.x + rectB.width / 2, rectB.y + rectB.height / 2};
    // No segment shows between cards that cover each other's centre (coincident centres too).
    if (cA == cB || Covers(rectA, cB) || Covers(rectB, cA)) {
        // StoreRect is used and not SetRect, which would call back into this method while the
        // layout is still invalid.
        StoreRect({});
        SVItem::SetLayoutValid();
        return;
    }
    const double dx = static_cast<double>(cA.x) - cB.x;
    const double dy = static_cast<double>(cB.y) - cA.y;
    // A vertical line has no quotient to take, so its angle is set directly. atan covers half a
    // turn; the added pi below supplies the other half.
    double angle = dx == 0.0 ? (dy > 0.0 ? kPi / 2 : -kPi / 2) : std::atan(dy / dx);
    if (dx < 0.0)
        angle += kPi;
    mAngle = angle;
    mCosine = std::cos(angle);
    mSine = std::sin(angle);
    mTangent = std::tan(angle);
    const SVGenericRect<int> span{std::min(cA.x, cB.x), std::min(cA.y, cB.y), std::abs(cB.x - cA.x),
                                  std::abs(cB.y - cA.y)};
    // How far, across and down, the line runs inside a card before leaving it. The span has the
    // centre as one corner, so its overlap with the card is the quarter the line crosses.
    const auto offsets = [&](const SVGenericRect<int>& end) {
        const SVGenericRect<int> inside = Intersection(span, end);
        const double ow = inside.width;
        const double oh = inside.height;
        const double d = std::sqrt(ow * ow + oh * oh);
        // Through the top or bottom edge when the line is steep enough to leave there.
        const bool vertical = mSine != 0.0 && d >= std::abs(oh / mSine) && angle != kPi;
        if (vertical || mCosine == 0.0)
            return SVGenericPoint<int>{mSine == 0.0 ? 0 : Truncated(std::abs(mCosine * oh / mSine)), Truncated(oh)};
        return SVGenericPoint<int>{Truncated(ow), Truncated(std::abs(mSine * ow / mCosine))};
    };
    const SVGenericPoint<int> oA = offsets(rectA);
    const SVGenericPoint<int> oB = offsets(rectB);
    // The start corner is the one towards the first card: with the second card to the right and
    // higher, the line runs from bottom left to top right.
    mStartCorner = kTopLeft;
    mEndCorner = kBottomRight;
    if (cA.x > cB.x) {
        mStartCorner = kTopRight;
        mEndCorner = kBottomLeft;
    }
    if (cB.y < cA.y) {
        mStartCorner = cA.x <= cB.x ? kBottomLeft : kBottomRight;
        mEndCorner = cA.x <= cB.x ? kTopRight : kTopLeft;
    }
    // The span starts at its top left, so the shift comes from the card further left for x and
    // from the upper one for y.
    const int ox = cA.x <= cB.x ? oA.x : oB.x;
    const int oy = cB.y < cA.y ? oB.y : oA.y;
    const int width = span.width - (oA.x + oB.x);
    const int height = span.height - (oA.y + oB.y);
    // The parts inside the cards add up to more than the span, so no gap is left to draw in.
    if (width < 0 || height < 0) {
        StoreRect({});
        SVItem::SetLayoutValid();
        return;
    }
    mCentres.emplace(cA, cB);
    // Adds 10 on each side, which Draw takes off again. Cards of 100 by 60 at x 0 and x 300 have
    // centres at 50 and 350; less 50 at each end that leaves 200, stored as x 90 and width 220.
    StoreRect({span.x + ox - 10, span.y + oy - 10, width + 20, height + 20});
    SVItem::SetLayoutValid();
}

bool SVPeerLinkItem::ContainsPoint(const SVGenericPoint<int>& point) const
{
    if (!mCentres)
        return false;
    const double length = Distance(mCentres->first, mCentres->second);
    if (!(length > 0.0))
        return false;
    // The detour through the point compared with the straight way between the centres. For a
    // length of 200 up to 0.5 is allowed, which is about 7 units off the line at its middle and
    // far less near the ends.
    const double excess = Distance(point, mCentres->first) + Distance(point, mCentres->second) - length;
    return 100.0 / length > std::abs(excess);
}

SVGenericPoint<int> SVPeerLinkItem::DrawCap(SVGraphics& graphics, const SVGenericPoint<int>& end, int direction,
                                            double scale, const SVGenericRect<int>& inner,
                                            const SVColor& colour) const
{
    // Negative for the front cap, so the square extends the opposite way along the line from that
    // of the end cap.
    const int side = static_cast<int>(direction * 10 * scale);
    const double half = side / 2;
    const double corners[4][2] = {{0, -half}, {static_cast<double>(side), -half}, {static_cast<double>(side), half}, {0, half}};
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const auto& [u, v] : corners) {
        const int x = end.x + static_cast<int>(std::floor(u * mCosine - v * mSine));
        const int y = end.y + static_cast<int>(std::floor(u * mSine + v * mCosine));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    SVGenericRect<int> box{left, top, right - left, bottom - top};
    if (box.Bottom() > inner.Bottom())
        box.y -= box.Bottom() - inner.Bottom();
    else if (box.y < inner.y)
        box.y += inner.y - box.y;
    // The two directions differ by half a turn, so the arrowheads point opposite ways.
    const double turn = direction < 0 ? mAngle - kPi / 2 : mAngle + kPi / 2;
    graphics.DrawTintedImage(kArrowheadImage, box, colour, turn);
    // The middle of the image becomes the new end of the line, so that the line meets the
    // arrowhead.
    return {box.x + box.width / 2, box.y + box.height / 2};
}

void SVPeerLinkItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& target)
{
    UpdateLayout();
    SVListItem* item = GetListItem();
    std::shared_ptr<SVItem> first;
    std::shared_ptr<SVItem> second;
    // The height test also protects the division below. The ends are looked up again because a
    // card may have gone since the last layout.
    if (!item || !mCentres || GetRect().height <= 0 || !FindEnds(first, second))
        return;
    const double scale = static_cast<double>(target.height) / GetRect().height;
    const SVColor colour = GetBackgroundColor();
    // Takes off the scaled margin: a link 120 high drawn 60 high has scale 0.5 and loses 5 on each
    // side.
    const int left = static_cast<int>(target.x + 10 * scale);
    const int top = static_cast<int>(target.y + 10 * scale);
    const int right = static_cast<int>(target.x + target.width - 10 * scale);
    const int bottom = static_cast<int>(target.y + target.height - 10 * scale);
    const SVGenericRect<int> inner{left, top, right - left, bottom - top};
    SVGenericPoint<int> p = CornerOf(mStartCorner, inner);
    SVGenericPoint<int> q = CornerOf(mEndCorner, inner);
    const auto capOf = [item](const SVAttributeKey<std::string>& key) {
        const SVAttributeValue<std::string>* cap = item->FindAttribute(key);
        // A missing cap attribute counts as no cap.
        return cap ? cap->GetValue() : a::kCapNone;
    };
    if (capOf(a::FrontCap) != a::kCapNone)
        p = DrawCap(graphics, p, -1, scale, inner, colour);
    if (capOf(a::EndCap) != a::kCapNone)
        q = DrawCap(graphics, q, +1, scale, inner, colour);
    // Rounds to the nearest whole width, halves upwards: scale 0.5 gives 1 and 1.4 also gives 1.
    const int width = static_cast<int>(std::lround(scale));
    graphics.DrawLine(p, q, SVPen(width, width, colour, SVPen::kSolid));
}
