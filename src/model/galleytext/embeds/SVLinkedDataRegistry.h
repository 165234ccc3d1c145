#pragma once

#include "core/kernel/SVUUID.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SVLinkedDataBase;

// The process-wide registry of shared data items, with the owners (texts, and one process-wide
// owner) that use them. Every operation holds the registry's mutex for its whole run; an item
// returned by Find lives through its shared pointers.
class SVLinkedDataRegistry {
public:
    static SVLinkedDataRegistry& GetInstance();

    SVLinkedDataRegistry();
    SVLinkedDataRegistry(const SVLinkedDataRegistry&) = delete;
    SVLinkedDataRegistry& operator=(const SVLinkedDataRegistry&) = delete;
    ~SVLinkedDataRegistry();

    // Inserts the item with use count 0 and answers it; an id already present keeps its item and
    // the answer is null.
    std::shared_ptr<SVLinkedDataBase> Add(const SVUUID& id, std::shared_ptr<SVLinkedDataBase> data);
    // One use of a known item by the owner; an unknown id changes nothing.
    void AddUse(const SVUUID& owner, const SVUUID& id);
    // Removes one use of the id by the owner; an item whose count drops to 0 is removed.
    void RemoveUse(const SVUUID& owner, const SVUUID& id);
    // Removes every use by the owner.
    void RemoveOwner(const SVUUID& owner);
    std::shared_ptr<SVLinkedDataBase> Find(const SVUUID& id) const;
    // The item's use count; -1 for an unknown id.
    std::int64_t GetUseCount(const SVUUID& id) const;
    // The number of uses of the id by the owner.
    std::int64_t CountUses(const SVUUID& owner, const SVUUID& id) const;

private:
    struct Item {
        std::shared_ptr<SVLinkedDataBase> data;
        std::int64_t useCount = 0;
    };
    using IdSet = std::unordered_multiset<SVUUID, SVUUIDHash>;

    // Lowers the item's count; removes it when the count drops to 0 and answers its data, which
    // the caller lets go of after the lock. Lock held.
    std::shared_ptr<SVLinkedDataBase> LowerUseCount(const SVUUID& id);

    mutable std::mutex mMutex;
    std::unordered_map<SVUUID, Item, SVUUIDHash> mItems;
    std::unordered_map<SVUUID, IdSet, SVUUIDHash> mOwners;
};
