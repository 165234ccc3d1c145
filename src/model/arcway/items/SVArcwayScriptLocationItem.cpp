/*
 * Draws one vertical line down the left edge of the rectangle it is given, whose width plays no
 * part.
 */
#include "model/arcway/items/SVArcwayScriptLocationItem.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "model/arcway/items/SVAntialiasOff.h"

const SVColor SVArcwayScriptLocationItem::kLineColor(17990, 34952, 61937);

SVArcwayScriptLocationItem::SVArcwayScriptLocationItem() : SVOutlineEditorItem(SVItemType::ScriptLocation) {}

void SVArcwayScriptLocationItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    // Keeps the one-unit line from being smoothed into its neighbours; the former setting returns
    // afterwards.
    const SVAntialiasOff plain(graphics);
    graphics.DrawLine({rect.x, rect.y}, {rect.x, rect.y + rect.height}, SVPen(1, 1, kLineColor, SVPen::kSolid));
}
