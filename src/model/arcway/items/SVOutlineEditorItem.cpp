/*
 * Supplies what the Arcway's items share: a lane id held as an attribute, a bevel drawn down the
 * two sides, and the lookup of the card linked to the same list item on the script's Plotwall. The
 * bevel's colours follow the current theme, which is asked for at each draw, so a theme change
 * needs no reset here. Subclasses replace the border or use the twin's size as they need.
 */
#include "model/arcway/items/SVOutlineEditorItem.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/colors/SVThemes.h"
#include "model/arcway/items/SVAntialiasOff.h"
#include "model/boards/SVBoardKind.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"

#include <cstdint>

namespace {

// The light strip goes on the left edge and the dark one on the right.
struct Bevel {
    SVColor light;
    SVColor dark;
};

SVColor WithAlpha(SVColor colour, double alpha)
{
    colour.SetAlpha(alpha);
    return colour;
}

// Made once, on first use.
const Bevel& BevelFor(bool dayMode)
{
    static const Bevel night{WithAlpha(SVColor(65535, 65535, 65535), 0.5), SVColor(12593, 12593, 12593)};
    // The float literal widened to double is slightly more than 0.4, so writing 0.4 would give a
    // different alpha.
    static const Bevel day{SVColor(56026, 56026, 56026), WithAlpha(SVColor(0, 0, 0), static_cast<double>(0.4f))};
    return dayMode ? day : night;
}

bool IsDayMode()
{
    const SVThemes* themes = SVThemes::GetInstance().get();
    // Without a theme manager the night colours are used.
    return themes && themes->GetCurrentThemeName() == "Day Mode";
}

} // namespace

SVOutlineEditorItem::SVOutlineEditorItem(SVItemType type) : SVItem(type)
{
    AddAttribute(sv::attributes::LaneID);
    // Nil stands for no lane, and is also what the getter answers if the attribute is missing.
    if (SVAttributeValue<SVUUID>* lane = FindOwnAttribute(sv::attributes::LaneID))
        lane->value = SVUUID::Nil();
}

SVUUID SVOutlineEditorItem::GetLaneID() const
{
    const SVAttributeValue<SVUUID>* lane = FindOwnAttribute(sv::attributes::LaneID);
    return lane ? lane->GetValue() : SVUUID::Nil();
}

void SVOutlineEditorItem::SetLaneID(const SVUUID& id)
{
    if (SVAttributeValue<SVUUID>* lane = FindOwnAttribute(sv::attributes::LaneID))
        lane->value = id;
}

void SVOutlineEditorItem::DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    if (!GetListItem())
        return;
    UpdateLayout();
    const int border = GetBorderWidth();
    if (border <= 0)
        return;
    const SVGenericRect<int> content = GetContentRect(rect);
    // Narrow cards go without a bevel: a border of 1 needs a content width of at least 5, a border
    // of 2 at least 10.
    if (5 * border > content.width)
        return;
    const Bevel& bevel = BevelFor(IsDayMode());
    const SVAntialiasOff plain(graphics);
    graphics.FillRect({content.x, content.y, border, content.height}, bevel.light);
    graphics.FillRect({content.x + content.width - border, content.y, border, content.height}, bevel.dark);
}

std::shared_ptr<SVItem> SVOutlineEditorItem::FindPlotwallTwin() const
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    auto* script = board ? dynamic_cast<SVScript*>(board->GetScript()) : nullptr;
    if (!GetListItem() || !script)
        return nullptr;
    const std::shared_ptr<SVDisplayBoard> plotwall = script->GetBoard(static_cast<std::uint8_t>(SVBoardKind::Plotwall), 0);
    // Null has several causes (no list item, script, Plotwall or linked card), and callers treat
    // it differently: a structure point uses its standard size, a beat in a script an empty one.
    return plotwall ? GetListItem()->FindLinkedItem(plotwall->GetID()) : nullptr;
}
