#pragma once

#include "model/script/filters/SVFilterSetManagerBase.h"

#include <unordered_set>
#include <utility>
#include <vector>

// The filter sets of one table in a hash set keyed by the hasher (maximum load factor 1.0); the
// characters table's manager is SVFilterSetManager<SVNavCharacterFilterSetHasher>. Stored sets
// keep their addresses until they are replaced, so the current set stays valid as others come.
template <typename Hasher>
class SVFilterSetManager : public SVFilterSetManagerBase {
public:
    SVFilterSetManager() { mSets.max_load_factor(1.0F); }

    const SVFilterSet* Find(const SVFilterSet& set) const override
    {
        const auto found = mSets.find(set);
        return found == mSets.end() ? nullptr : &*found;
    }

    const SVFilterSet* Add(const SVFilterSet& set) override
    {
        // The argument may be the stored set that the erase below destroys.
        SVFilterSet copy = set;
        mSets.erase(copy);
        const SVFilterSet* stored = &*mSets.insert(std::move(copy)).first;
        SetCurrent(stored);
        return stored;
    }

    std::vector<SVFilterSet> GetAll() const override { return {mSets.begin(), mSets.end()}; }

    std::size_t GetCount() const { return mSets.size(); }

private:
    std::unordered_set<SVFilterSet, Hasher> mSets;
};
