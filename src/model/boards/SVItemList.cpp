/*
 * Keeps shared list items in a map by id, beside a list of the same ids in insertion order; Add
 * and Remove update both, so the two hold the same ids.
 */
#include "model/boards/SVItemList.h"

#include "model/boards/SVListItem.h"

#include <algorithm>

SVItemList::SVItemList(std::uint8_t type) : mType(type) {}

SVItemList::~SVItemList() = default;

SVListStatus SVItemList::Add(const std::shared_ptr<SVListItem>& item)
{
    if (!item)
        return SVListStatus::NullItem;
    // The key is a copy of the id, so a later SetID on the item does not move its entry.
    if (!mItems.emplace(item->GetID(), item).second)
        return SVListStatus::AlreadyThere;
    mIDs.push_back(item->GetID());
    ++mChanges;
    return SVListStatus::Added;
}

std::shared_ptr<SVListItem> SVItemList::Find(const SVUUID& id, SVListStatus& status) const
{
    const auto found = mItems.find(id);
    if (found == mItems.end()) {
        status = SVListStatus::NotInList;
        return nullptr;
    }
    status = SVListStatus::Found;
    return found->second;
}

SVListStatus SVItemList::Remove(const SVUUID& id)
{
    if (mItems.erase(id) == 0)
        return SVListStatus::NotRemoved;
    mIDs.erase(std::find(mIDs.begin(), mIDs.end(), id));
    ++mChanges;
    return SVListStatus::Removed;
}

SVListStatus SVItemList::Replace(const std::shared_ptr<SVListItem>& item)
{
    if (!item || !mItems.contains(item->GetID()))
        return SVListStatus::NotReplaced;
    // The replacement goes to the end of the order, not to the old place, and the change count
    // rises by 2.
    Remove(item->GetID());
    return Add(item);
}
