/*
 * Builds a pin from two rectangles, a square head as wide as the item and a thin stem below it,
 * and paints it on Arcway boards. The region is kept in the item's own coordinates and shifted to
 * the drawing position at each draw. SetRect discards it, and GetRegion makes it again when next
 * asked. Clicks count on the head alone.
 */
#include "model/arcway/items/SVArcwayStructurePointItem.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "model/boards/SVBoardKind.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVListKind.h"
#include "model/script/SVScript.h"

#include <cstdint>

#include <cmath>

SVArcwayStructurePointItem::SVArcwayStructurePointItem() : SVOutlineEditorItem(SVItemType::StructurePoint) {}

const SVGenericRect<int>& SVArcwayStructurePointItem::SetRect(const SVGenericRect<int>& rect)
{
    // Both are reset before the base class stores the rectangle, so a region asked for during that
    // call is not the old one.
    mRegionMade = false;
    mRegion = SVRegion();
    return SVOutlineEditorItem::SetRect(rect);
}

SVGenericRect<int> SVArcwayStructurePointItem::GetPreferredRect() const
{
    const SVGenericRect<int> standard{0, 0, 240, 3 + 3 + 3 + GetLinesHeight(1) + GetLinesHeight(3)};
    const std::shared_ptr<SVItem> twin = FindPlotwallTwin();
    if (!twin)
        return standard;
    return {0, 0, twin->GetRect().width, twin->GetRect().height};
}

SVRegion& SVArcwayStructurePointItem::GetRegion()
{
    const int w = GetRect().width;
    const int h = GetRect().height;
    // The flag is set only once the item has a size, so an empty region is not kept as final. With
    // w = 20 and h = 60 the head is {1, 1, 18, 18} and the stem {9, 20, 2, 42}.
    if (!mRegionMade && w > 0 && h > 0) {
        mRegion = SVRegion();
        mRegion.AddRect({1, 1, w - 2, w - 2});
        mRegion.AddRect({w / 2 - 1, w, 2, h - w + 2});
        mRegionMade = true;
    }
    return mRegion;
}

bool SVArcwayStructurePointItem::ContainsPoint(const SVGenericPoint<int>& point) const
{
    // The hit square uses the width for both sides, which leaves the stem out. At (100, 50) with
    // width 20, x from 100 to 119 and y from 50 to 69 hit.
    const SVGenericRect<int> hit = GetHitRect();
    return hit.width > 0 && point.x >= hit.x && point.x < hit.Right() && point.y >= hit.y && point.y < hit.Bottom();
}

SVColor SVArcwayStructurePointItem::GetBorderColor() const
{
    if (IsSelected())
        return SVColor(22616, 32886, 63479);
    const SVColor colour = GetBackgroundColor();
    return SVColor(static_cast<int>(std::lround(colour.GetRed() * 0.8)), static_cast<int>(std::lround(colour.GetGreen() * 0.8)),
                   static_cast<int>(std::lround(colour.GetBlue() * 0.8)));
}

void SVArcwayStructurePointItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    if (!board || board->GetListType() != SVListKind::Arcway || !GetListItem())
        return;
    // A copy, because the shift below would otherwise move the kept region further at every draw.
    SVRegion pin = GetRegion();
    if (pin.GetRectCount() == 0)
        return;
    pin.Offset(rect.x, rect.y);
    graphics.DrawRegion(pin, SVPen(1, 1, SVColor::Black(), SVPen::kSolid), SVBrush(SVColor::Black(), 0));
    UpdateLayout();
    const SVGenericRect<int> square = GetBoundaryRect();
    const SVColor colour = GetBackgroundColor();
    // Has the head's own measures, so it has to come after the black pin; the stem stays black.
    graphics.DrawRect({rect.x + square.x + 1, rect.y + square.y + 1, square.width - 2, square.height - 2},
                      SVPen(1, 1, colour, SVPen::kSolid), SVBrush(colour, 0));
}

void SVArcwayStructurePointItem::DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    if (!GetListItem())
        return;
    UpdateLayout();
    // Frames whatever rectangle is passed, one unit inside it, and does not cut it down to the
    // head itself.
    graphics.DrawRect({rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2},
                      SVPen(GetBorderWidth(), GetBorderWidth(), GetBorderColor(), SVPen::kSolid), SVBrush::Transparent());
}
