#pragma once

#include "model/plotwall/SVItemType.h"
#include "model/plotwall/SVListItemType.h"

#include <memory>

class SVDisplayBoard;
class SVItem;

// What a board makes its board items with: an item of a one-byte kind (or none), the finishing
// step of a new item on the board, and the kind a list-item type is shown as.
class SVDisplayItemFactory {
public:
    virtual ~SVDisplayItemFactory() = default;

    virtual std::shared_ptr<SVItem> MakeItem(SVItemType kind) = 0;
    virtual void FinishItem(SVItem& item, SVDisplayBoard& board) = 0;
    virtual SVItemType GetItemType(SVListItemType type) const = 0;
};
