#include "model/plotwall/SVStructurePointItem.h"

SVStructurePointItem::SVStructurePointItem() : SVBeatItem(SVItemType::StructurePoint)
{
    // The base made its labels before this card's own title was known.
    Initialize();
}

SVStructurePointItem::~SVStructurePointItem() = default;
