/*
 * Links a board item to its board and list item, and looks up its text controls by attribute name.
 */
#include "model/plotwall/SVItem.h"

#include "model/plotwall/SVDisplayBoard.h"
#include "model/plotwall/SVListItem.h"

SVItem::SVItem(SVItemType type) : mType(type) {}

SVItem::~SVItem() = default;

void SVItem::SetBoard(SVDisplayBoard* board)
{
    mBoard = board ? board->weak_from_this() : std::weak_ptr<SVDisplayBoard>();
}

const SVUUID& SVItem::GetListItemID() const
{
    // The reference belongs to the list item when there is one, so it must not outlive it.
    return mListItem ? mListItem->GetID() : mID;
}

const SVItemControlSpec* SVItem::GetControlSpec(const std::string& attribute) const
{
    const auto found = mControls.find(attribute);
    return found == mControls.end() ? nullptr : &found->second;
}
