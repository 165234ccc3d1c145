/*
 * Paints a beat as a flat bar in its background colour with the title laid over it, and answers
 * the colour, region and size questions the board asks about it. The title is read from the list
 * item at each draw, so the item keeps no copy. Its preferred size is borrowed from the linked
 * Plotwall card, found through the base class. The drag tick lives in an attribute that the
 * constructor has to add before the getter and setter can work.
 */
#include "model/arcway/items/SVArcwayBeatItem.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/arcway/items/SVAntialiasOff.h"
#include "model/boards/SVBoardKind.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <cmath>

namespace {

const SVColor kSelectionBlue(22616, 32886, 63479);

SVColor Darkened(const SVColor& colour)
{
    // Channels are scaled separately and rounded to the nearest whole number: 54227 * 0.8 =
    // 43381.6 gives 43382.
    return SVColor(static_cast<int>(std::lround(colour.GetRed() * 0.8)), static_cast<int>(std::lround(colour.GetGreen() * 0.8)),
                   static_cast<int>(std::lround(colour.GetBlue() * 0.8)));
}

SVFontSpec TitleFont(const SVColor& background)
{
    SVFontSpec font("Helvetica", 10, static_cast<std::int32_t>(0x80000000u), background.GetContrastColor(), background,
                    0, 0, 0, 0, 0, 0, 0, "");
    return font;
}

} // namespace

SVArcwayBeatItem::SVArcwayBeatItem() : SVOutlineEditorItem(SVItemType::Beat)
{
    // Without this the setter would find no attribute and drop the tick silently, and the getter
    // would keep answering 0.
    AddAttribute(sv::attributes::DragTickCount);
}

int SVArcwayBeatItem::GetDragTickCount() const
{
    const SVAttributeValue<int>* tick = FindOwnAttribute(sv::attributes::DragTickCount);
    return tick ? tick->GetValue() : 0;
}

void SVArcwayBeatItem::SetDragTickCount(int tick)
{
    if (SVAttributeValue<int>* held = FindOwnAttribute(sv::attributes::DragTickCount))
        held->value = tick;
}

SVColor SVArcwayBeatItem::GetBorderColor() const
{
    if (IsSelected())
        return kSelectionBlue;
    return Darkened(GetBackgroundColor());
}

SVRegion& SVArcwayBeatItem::GetRegion()
{
    if (mRegion.GetRectCount() == 0)
        mRegion.AddRect(GetRect());
    return mRegion;
}

const std::vector<int>& SVArcwayBeatItem::GetResizeHandles() const
{
    static const std::vector<int> handles{8, 32, 4};
    return handles;
}

SVGenericRect<int> SVArcwayBeatItem::GetPreferredRect() const
{
    const SVGenericRect<int> standard{0, 0, 240, 2 * 3 + 3 + GetLinesHeight(1) + GetLinesHeight(3)};
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    if (!GetListItem() || !board || !dynamic_cast<SVScript*>(board->GetScript()))
        return standard;
    const std::shared_ptr<SVItem> twin = FindPlotwallTwin();
    // Inside a script a missing twin gives an empty rectangle, not the standard size, so a caller
    // has to expect width and height 0.
    if (!twin)
        return {};
    return {0, 0, twin->GetRect().width, twin->GetRect().height};
}

void SVArcwayBeatItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    SVListItem* item = GetListItem();
    if (!item)
        return;
    UpdateLayout();
    const SVAntialiasOff plain(graphics);
    // For a rectangle 100 wide at x 0, r is 99 wide and the bar runs from 1 to 99, leaving one
    // unit free on both sides.
    const SVGenericRect<int> r = GetDrawRect(rect);
    const SVColor colour = GetBackgroundColor();
    graphics.DrawRoundRect({r.x + 1, r.y + 1, r.width - 1, r.height - 1}, {kCornerRadius, kCornerRadius},
                           SVPen(1, 1, colour, SVPen::kSolid), SVBrush(colour, 0));
    const SVAttributeValue<std::string>* title = item->FindAttribute(sv::attributes::Title);
    if (!title)
        return;
    const SVFontSpec font = TitleFont(colour);
    const SVGenericRect<int> area{r.x + 5, r.y, r.width - 10, r.height};
    // A bar too narrow for a single "W" stays without a title.
    if (area.width < graphics.MeasureText("W", font).width)
        return;
    const auto size = graphics.MeasureText(title->GetValue(), font);
    const int shown = std::min(area.width, size.width);
    // The box runs from the area's left edge to where a centred title would end: an area 100 wide
    // and a title 40 wide give 50 - 20 + 40 = 70.
    SVGenericRect<int> box{area.x, area.y + 1, area.width / 2 - shown / 2 + shown, std::min(area.height, size.height)};
    box.width = std::min(box.width, area.Right() - box.x);
    // The box starts one unit below the area's top, so a title as tall as the bar would otherwise
    // stick out at the bottom.
    box.height = std::min(box.height, area.Bottom() - box.y);
    if (box.width <= 0 || box.height <= 0)
        return;
    graphics.DrawTextInRect(title->GetValue(), box, 0, font, false);
}
