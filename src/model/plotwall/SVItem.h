#pragma once

#include "core/kernel/SVUUID.h"
#include "model/plotwall/SVAttributedItem.h"
#include "model/plotwall/SVItemType.h"

#include <memory>

class SVDisplayBoard;
class SVListItem;

// A board item: what one board shows of one list item. It holds its board weakly and a plain
// pointer back to the list item it shows, which the list item sets when it makes the item.
// (The board-model layer adds the item's geometry, state, controls and drawing.)
class SVItem : public SVAttributedItem<SVItem> {
public:
    explicit SVItem(SVItemType type);
    ~SVItem() override;

    SVItemType GetItemType() const { return mType; }
    const SVUUID& GetID() const { return mID; }

    // The board, held weakly (a board not owned by a shared pointer is not kept).
    void SetBoard(SVDisplayBoard* board);
    std::shared_ptr<SVDisplayBoard> GetBoard() const { return mBoard.lock(); }

    SVListItem* GetListItem() const { return mListItem; }
    void SetListItem(SVListItem* listItem) { mListItem = listItem; }
    // The id of its list item, or its own without one.
    const SVUUID& GetListItemID() const;

private:
    SVItemType mType;
    SVUUID mID;
    std::weak_ptr<SVDisplayBoard> mBoard;
    SVListItem* mListItem = nullptr;
};
