#pragma once

#include "core/kernel/SVList.h"
#include "core/kernel/SVUUID.h"
#include "model/boards/SVListStatus.h"

#include <cstdint>
#include <memory>

class SVListItem;

// A list of shared list items that answers its flag (true from either constructor) and keeps
// a subscriber id, and on which adding an item whose id is already held replaces the held one:
// the new object is kept and its id moves to the end of the order.
//
// The list manager makes one per named list and one per list-item type store; it carries the
// type byte it was made with (a list kind for a named list, a list-item type for a store) and
// counts its changes, so that readers keeping something made from the list know whether it is
// still current. The typed members answer the manager's status codes, which have the numbers of
// the list's own.
class SVSubscriberList : public SVList {
public:
    SVSubscriberList();
    explicit SVSubscriberList(const SVUUID& subscriberID);
    // An empty list of that type byte (flag true, nil subscriber).
    static std::shared_ptr<SVSubscriberList> MakeOfType(std::uint8_t type);
    ~SVSubscriberList() override;

    // kNoItem for an empty pointer (nothing changes), kAdded for a new item, kAlreadyPresent
    // after the held item of that id was replaced by this one.
    int Add(const ItemPtr& item) override;
    int Remove(const SVUUID& id) override;
    bool GetFlag() const override { return mFlag; }
    const SVUUID& GetSubscriberID() const { return mSubscriberID; }

    // The same steps for list items, answering the manager's codes: NullItem, Added or
    // AlreadyThere (replaced); Removed or NotRemoved; NotReplaced or the answer of the add.
    SVListStatus AddItem(const std::shared_ptr<SVListItem>& item);
    SVListStatus RemoveItem(const SVUUID& id);
    SVListStatus ReplaceItem(const std::shared_ptr<SVListItem>& item);
    // The list item and Found, or null and NotInList.
    std::shared_ptr<SVListItem> FindItem(const SVUUID& id, SVListStatus& status) const;
    // The list item held under the id, or null.
    std::shared_ptr<SVListItem> FindItem(const SVUUID& id) const;
    bool Holds(const SVUUID& id) const { return GetItems().contains(id); }
    const Order& GetIDs() const { return GetOrder(); }
    std::size_t GetCount() const { return GetItems().size(); }

    std::uint8_t GetType() const { return mType; }
    // Counts every addition and removal (a replacement is both).
    std::uint64_t GetChangeCount() const { return mChanges; }

private:
    SVUUID mSubscriberID = SVUUID::Nil();
    std::uint8_t mType = 0;
    std::uint64_t mChanges = 0;
};
