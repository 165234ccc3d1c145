/*
 * Keeps shared items in a map by id, the ids in a linked list in order of adding, and for each id
 * its iterator into that list. Add and Remove change the three together. The key is copied on
 * adding, so an item's id must stay the same while it is listed.
 */
#include "core/kernel/SVList.h"

#include "core/kernel/SVKeyedItem.h"

#include <iterator>

SVList::SVList() { mItems.max_load_factor(1.0f); }

SVList::SVList(const SVList& other) : mFlag(other.mFlag), mItems(other.mItems), mOrder(other.mOrder) {
    mItems.max_load_factor(1.0f);
    // Copied iterators would point into the other list, so they are made anew from this one.
    RebuildPositions();
}

SVList& SVList::operator=(const SVList& other) {
    if (this != &other) {
        mFlag = other.mFlag;
        mItems = other.mItems;
        mOrder = other.mOrder;
        RebuildPositions();
    }
    return *this;
}

SVList::~SVList() = default;

void SVList::RebuildPositions() {
    mPositions.clear();
    for (auto it = mOrder.begin(); it != mOrder.end(); ++it)
        mPositions.emplace(*it, it);
}

int SVList::Add(const ItemPtr& item) {
    if (!item)
        return kNoItem;
    const SVUUID id = item->GetID();
    if (!mItems.emplace(id, item).second)
        return kAlreadyPresent;
    // List iterators stay valid while other ids come and go, so the stored one can serve Remove
    // later.
    mPositions.emplace(id, mOrder.insert(mOrder.end(), id));
    return kAdded;
}

SVList::ItemPtr SVList::Find(const SVUUID& id, int& status) const {
    const auto found = mItems.find(id);
    if (found == mItems.end()) {
        status = kNotFound;
        return ItemPtr();
    }
    status = kFound;
    return found->second;
}

SVList::ItemPtr SVList::GetAt(std::size_t index, int& status) const {
    // Of ten ids, index 7 is reached by three steps back from the end, index 5 by five from the
    // front.
    if (index >= mOrder.size())
        return ItemPtr();
    // Walk from the nearer end.
    const SVUUID& id = index <= mOrder.size() / 2
                           ? *std::next(mOrder.begin(), static_cast<std::ptrdiff_t>(index))
                           : *std::prev(mOrder.end(), static_cast<std::ptrdiff_t>(mOrder.size() - index));
    return Find(id, status);
}

int SVList::Remove(const SVUUID& given) {
    // The id may be the one the item holds, and erasing may free the item.
    const SVUUID id = given;
    const int status = mItems.erase(id) > 0 ? kRemoved : kNothingToRemove;
    // Every id in the order is keyed in the map exactly once, so there is at most one place.
    const auto position = mPositions.find(id);
    if (position != mPositions.end()) {
        // The list entry goes first, while the position still holds its iterator.
        mOrder.erase(position->second);
        mPositions.erase(position);
    }
    return status;
}

int SVList::Replace(const ItemPtr& item) {
    if (!item)
        return kNoItem;
    if (Remove(item->GetID()) != kRemoved)
        return kNothingToReplace;
    // Add appends, so the replacement moves to the end of the order.
    return Add(item);
}
