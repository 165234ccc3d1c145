#pragma once

#include "model/script/filters/SVFilter.h"

#include <vector>

// A navigator table's keeper of filter sets. The script owns one per table name
// (SVScript::AddFilterSetManager). The set added last is the current one: the table applies it,
// and the document marks it as the default set when it stores the sets.
class SVFilterSetManagerBase {
public:
    SVFilterSetManagerBase() = default;
    SVFilterSetManagerBase(const SVFilterSetManagerBase&) = delete;
    SVFilterSetManagerBase& operator=(const SVFilterSetManagerBase&) = delete;
    virtual ~SVFilterSetManagerBase() = default;

    // The stored set equal to the given one, or null.
    virtual const SVFilterSet* Find(const SVFilterSet& set) const = 0;
    // Stores a copy of the set in place of a stored set equal to it and makes the copy current;
    // answers the stored copy. The argument may be the stored set itself.
    virtual const SVFilterSet* Add(const SVFilterSet& set) = 0;
    // A copy of every stored set, in the order the storage yields them.
    virtual std::vector<SVFilterSet> GetAll() const = 0;

    // The set added last, or null before the first. It stays valid until a set equal to it is
    // added or the manager goes.
    const SVFilterSet* GetCurrent() const { return mCurrent; }

protected:
    void SetCurrent(const SVFilterSet* set) { mCurrent = set; }

private:
    const SVFilterSet* mCurrent = nullptr;
};
