#pragma once

#include "core/kernel/SVUUID.h"
#include "model/boards/SVListStatus.h"

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

class SVListItem;

// A list of list items: the items by id and their ids in order of insertion, with the list's
// type byte (a list-item type for a type store, a list kind for a named list).
class SVItemList {
public:
    using ItemMap = std::unordered_map<SVUUID, std::shared_ptr<SVListItem>, SVUUIDHash>;

    explicit SVItemList(std::uint8_t type);
    virtual ~SVItemList();

    // NullItem for a null item, AlreadyThere for an id already held, Added at the end.
    virtual SVListStatus Add(const std::shared_ptr<SVListItem>& item);
    // The item and Found, or null and NotInList.
    virtual std::shared_ptr<SVListItem> Find(const SVUUID& id, SVListStatus& status) const;
    virtual const ItemMap& GetItems() const { return mItems; }
    virtual const std::list<SVUUID>& GetIDs() const { return mIDs; }
    virtual std::uint8_t GetType() const { return mType; }
    // Removed, or NotRemoved.
    virtual SVListStatus Remove(const SVUUID& id);
    // Removes the item of the same id, then adds this one; NotReplaced when none was there.
    virtual SVListStatus Replace(const std::shared_ptr<SVListItem>& item);

    std::size_t GetCount() const { return mItems.size(); }
    // Counts every addition and removal: readers that keep something made from the list know
    // whether it is still current.
    std::uint64_t GetChangeCount() const { return mChanges; }

private:
    std::uint8_t mType;
    ItemMap mItems;
    std::list<SVUUID> mIDs;
    std::uint64_t mChanges = 0;
};
