#pragma once

#include "core/kernel/SVUUID.h"

#include <memory>

class SVDisplayItemFactory;

// The base of every board: its identity (the id of its list, and the key of its board items in
// the list items' board maps) and the factory it makes board items with. Boards are owned by
// shared pointers, so that board items can hold them weakly. (The board-model layer adds the
// board's items, order, selection, display area, zoom, commands and delegates.)
class SVDisplayBoard : public std::enable_shared_from_this<SVDisplayBoard> {
public:
    explicit SVDisplayBoard(const SVUUID& subscriberID);
    SVDisplayBoard(const SVDisplayBoard&) = delete;
    SVDisplayBoard& operator=(const SVDisplayBoard&) = delete;
    virtual ~SVDisplayBoard();

    const SVUUID& GetSubscriberID() const { return mSubscriberID; }
    // The script gives a board its list's id when it registers it.
    void SetSubscriberID(const SVUUID& id) { mSubscriberID = id; }

    // Null when the board has none.
    SVDisplayItemFactory* GetItemFactory() const { return mItemFactory.get(); }
    void SetItemFactory(std::unique_ptr<SVDisplayItemFactory> factory);

private:
    SVUUID mSubscriberID;
    std::unique_ptr<SVDisplayItemFactory> mItemFactory;
};
