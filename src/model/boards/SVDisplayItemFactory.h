#pragma once

#include "model/boards/base/SVItemType.h"
#include "model/boards/SVListItemType.h"

#include <memory>

class SVDisplayBoard;
class SVItem;

// What a board makes its board items with: an item of a one-byte kind (or none for a kind the
// board does not show), the finishing step of a new item on the board, and the kind a list-item
// type is shown as. One per board, owned by the board.
class SVDisplayItemFactory {
public:
    virtual ~SVDisplayItemFactory() = default;

    virtual std::shared_ptr<SVItem> MakeItem(SVItemType kind) = 0;
    // Gives the item a weak reference to the item-status source of the board's command delegate.
    virtual void FinishItem(SVItem& item, SVDisplayBoard& board);
    // SVItemType::Item for every type.
    virtual SVItemType GetItemType(SVListItemType type) const;
};
