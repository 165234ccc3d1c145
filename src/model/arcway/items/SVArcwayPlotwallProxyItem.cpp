/*
 * Paints a plain block whose colour is looked up through the list item's principal at each draw,
 * so a recoloured principal shows at the next one. Draw fills the block and DrawBorder frames it,
 * in separate calls that both bring the layout up to date first. Without a list item the block is
 * still filled, but gets no frame.
 */
#include "model/arcway/items/SVArcwayPlotwallProxyItem.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVListItem.h"

#include <cmath>


std::shared_ptr<SVListItem> SVArcwayPlotwallProxyItem::GetPrincipalItem() const
{
    return GetListItem() ? GetListItem()->GetPrincipal() : nullptr;
}

SVColor SVArcwayPlotwallProxyItem::GetBackgroundColor() const
{
    const std::shared_ptr<SVListItem> principal = GetPrincipalItem();
    // The attribute belongs to the principal, which the local pointer keeps alive while the colour
    // is read; a missing principal or attribute leads to the default colour.
    const SVAttributeValue<SVColor>* colour = principal ? principal->FindAttribute(sv::attributes::Color) : nullptr;
    return colour ? colour->GetValue() : GetDefaultColor();
}

SVColor SVArcwayPlotwallProxyItem::GetBorderColor() const
{
    if (IsSelected())
        return SVColor(22616, 32886, 63479);
    const SVColor colour = GetBackgroundColor();
    return SVColor(static_cast<int>(std::lround(colour.GetRed() * 0.8)), static_cast<int>(std::lround(colour.GetGreen() * 0.8)),
                   static_cast<int>(std::lround(colour.GetBlue() * 0.8)));
}

void SVArcwayPlotwallProxyItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    UpdateLayout();
    const SVColor colour = GetBackgroundColor();
    graphics.DrawRect(rect, SVPen(1, 1, colour, SVPen::kSolid), SVBrush(colour, 0));
}

void SVArcwayPlotwallProxyItem::DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    if (!GetListItem())
        return;
    UpdateLayout();
    // The transparent brush leaves the fill made by Draw visible inside the frame.
    graphics.DrawRect(rect, SVPen(1, 1, GetBorderColor(), SVPen::kSolid), SVBrush::Transparent());
}
