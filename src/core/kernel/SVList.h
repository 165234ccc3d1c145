#pragma once

#include "core/kernel/SVUUID.h"

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

class SVKeyedItem;

// Items shared with their owners, found by id, with the order in which they were added.
// Operations answer status numbers instead of throwing, so that managers can pass them on.
class SVList {
public:
    enum Status {
        kAlreadyPresent = 1,
        kNotFound = 2,
        kNotCreated = 3,
        kNoItem = 5,
        kNothingToReplace = 6,
        kNothingToRemove = 7,
        kCreated = 8,
        kFound = 9,
        kAdded = 10,
        kRemoved = 12,
    };

    using ItemPtr = std::shared_ptr<SVKeyedItem>;
    using ItemMap = std::unordered_map<SVUUID, ItemPtr, SVUUIDHash>;
    using Order = std::list<SVUUID>;

    SVList();
    SVList(const SVList& other);
    SVList& operator=(const SVList& other);
    SVList(SVList&& other) noexcept = default;
    SVList& operator=(SVList&& other) noexcept = default;
    virtual ~SVList();

    // kAlreadyPresent when an item with that id is there (nothing changes), else kAdded after
    // keying the item by its id and appending the id to the order. kNoItem for a null item.
    virtual int Add(const ItemPtr& item);
    // The item and kFound, or an empty pointer and kNotFound.
    virtual ItemPtr Find(const SVUUID& id, int& status) const;
    // The item at that place of the order (status from Find); past the end an empty pointer,
    // status untouched.
    virtual ItemPtr GetAt(std::size_t index, int& status) const;
    virtual const ItemMap& GetItems() const { return mItems; }
    virtual const Order& GetOrder() const { return mOrder; }
    virtual bool GetFlag() const = 0;
    // kRemoved when the id was keyed, else kNothingToRemove; the id leaves the order either way.
    virtual int Remove(const SVUUID& id);
    // Removes the item's id; kNothingToReplace when nothing was removed (nothing added), else
    // the status of Add. kNoItem for a null item.
    virtual int Replace(const ItemPtr& item);

protected:
    bool mFlag = false;

private:
    void RebuildPositions();

    ItemMap mItems;
    Order mOrder;
    // Where each id stands in the order, so that removing is not a walk of the order.
    std::unordered_map<SVUUID, Order::iterator, SVUUIDHash> mPositions;
};
