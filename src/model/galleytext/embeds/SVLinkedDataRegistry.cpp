/*
 * Keeps shared items by id with a count of their uses, and for each owner a multiset of the ids it
 * uses, so one owner may use an item several times. Adding and removing uses change both maps
 * under one lock, which keeps an item's count equal to its entries over all owners. An item can
 * sit at count 0 after Add; it leaves the map when a removal brings the count down to 0.
 */
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"

#include "model/galleytext/embeds/SVLinkedData.h"

SVLinkedDataRegistry& SVLinkedDataRegistry::GetInstance()
{
    static SVLinkedDataRegistry registry;
    return registry;
}

SVLinkedDataRegistry::SVLinkedDataRegistry()
{
    mItems.max_load_factor(1.0f);
    mOwners.max_load_factor(1.0f);
}

SVLinkedDataRegistry::~SVLinkedDataRegistry() = default;

std::shared_ptr<SVLinkedDataBase> SVLinkedDataRegistry::Add(const SVUUID& id, std::shared_ptr<SVLinkedDataBase> data)
{
    std::scoped_lock lock(mMutex);
    auto [at, inserted] = mItems.try_emplace(id);
    if (!inserted)
        return nullptr;
    at->second.data = std::move(data);
    return at->second.data;
}

void SVLinkedDataRegistry::AddUse(const SVUUID& owner, const SVUUID& id)
{
    std::scoped_lock lock(mMutex);
    auto item = mItems.find(id);
    if (item == mItems.end())
        return;
    // The owner's entry is made only once the item is known, so an unknown id leaves no empty
    // owner behind.
    auto [entry, created] = mOwners.try_emplace(owner);
    if (created)
        entry->second.max_load_factor(1.0f);
    entry->second.insert(id);
    ++item->second.useCount;
}

void SVLinkedDataRegistry::RemoveUse(const SVUUID& owner, const SVUUID& id)
{
    std::shared_ptr<SVLinkedDataBase> released; // let go of after the lock
    {
        std::scoped_lock lock(mMutex);
        auto entry = mOwners.find(owner);
        if (entry == mOwners.end())
            return;
        auto use = entry->second.find(id);
        if (use == entry->second.end())
            return;
        // Erasing by iterator takes out one use; erasing by id would take out all of this owner's
        // uses of it. A set that becomes empty stays until RemoveOwner.
        entry->second.erase(use);
        released = LowerUseCount(id);
    }
}

void SVLinkedDataRegistry::RemoveOwner(const SVUUID& owner)
{
    // Outlives the locked block, so item destructors run after the unlock. One that called the
    // registry under the lock would block on this non-recursive mutex.
    std::vector<std::shared_ptr<SVLinkedDataBase>> released;
    {
        std::scoped_lock lock(mMutex);
        auto entry = mOwners.find(owner);
        if (entry == mOwners.end())
            return;
        for (const SVUUID& id : entry->second) {
            // An id used three times comes up three times here: a count of 3 goes to 2, 1 and 0,
            // and only the last step answers the data.
            if (auto data = LowerUseCount(id))
                released.push_back(std::move(data));
        }
        mOwners.erase(entry);
    }
}

std::shared_ptr<SVLinkedDataBase> SVLinkedDataRegistry::Find(const SVUUID& id) const
{
    std::scoped_lock lock(mMutex);
    auto item = mItems.find(id);
    return item == mItems.end() ? nullptr : item->second.data;
}

std::int64_t SVLinkedDataRegistry::GetUseCount(const SVUUID& id) const
{
    std::scoped_lock lock(mMutex);
    auto item = mItems.find(id);
    // A count of 0 means the item was added but has no use yet.
    return item == mItems.end() ? -1 : item->second.useCount;
}

std::int64_t SVLinkedDataRegistry::CountUses(const SVUUID& owner, const SVUUID& id) const
{
    std::scoped_lock lock(mMutex);
    auto entry = mOwners.find(owner);
    return entry == mOwners.end() ? 0 : std::int64_t(entry->second.count(id));
}

std::shared_ptr<SVLinkedDataBase> SVLinkedDataRegistry::LowerUseCount(const SVUUID& id)
{
    auto item = mItems.find(id);
    if (item == mItems.end())
        return nullptr;
    if (--item->second.useCount > 0)
        return nullptr;
    // The item's data may be the last hold on it: its destructor runs once the lock is let go.
    std::shared_ptr<SVLinkedDataBase> data = std::move(item->second.data);
    mItems.erase(item);
    return data;
}
