#include "model/tables/SVDynamicTableRows.h"

#include <algorithm>

bool SVDynamicTableRows::Add(SVTableTypes::Row row)
{
    if (row.empty() || FindKey(row.GetIdentifier()) >= 0)
        return false;
    mIndex.emplace(row.GetIdentifier(), Size());
    mEntries.push_back({std::move(row), mNextOrdinal++});
    return true;
}

int SVDynamicTableRows::Insert(SVTableTypes::Row row, const Less& less)
{
    if (row.empty() || FindKey(row.GetIdentifier()) >= 0)
        return -1;
    const auto place = std::upper_bound(mEntries.begin(), mEntries.end(), row,
                                        [&](const SVTableTypes::Row& value, const SVDynamicTableRowEntry& entry) {
        return less(value, entry.row);
    });
    const auto inserted = mEntries.insert(place, {std::move(row), mNextOrdinal++});
    mIndexStale = true;
    return static_cast<int>(inserted - mEntries.begin());
}

void SVDynamicTableRows::Sort(const Less& less)
{
    const auto ordered = [&](const SVDynamicTableRowEntry& a, const SVDynamicTableRowEntry& b) {
        return less(a.row, b.row) || (!less(b.row, a.row) && a.ordinal < b.ordinal);
    };
    mIndexStale = true;
    // Rows built in the order of the sort (the usual case) need no sorting.
    if (std::is_sorted(mEntries.begin(), mEntries.end(), ordered))
        return;
    std::sort(mEntries.begin(), mEntries.end(),
              [](const SVDynamicTableRowEntry& a, const SVDynamicTableRowEntry& b) { return a.ordinal < b.ordinal; });
    std::stable_sort(mEntries.begin(), mEntries.end(),
                     [&](const SVDynamicTableRowEntry& a, const SVDynamicTableRowEntry& b) { return less(a.row, b.row); });
}

int SVDynamicTableRows::FindKey(const std::string& key) const
{
    if (mIndexStale)
        Reindex();
    const auto found = mIndex.find(key);
    return found == mIndex.end() ? -1 : found->second;
}

void SVDynamicTableRows::Replace(int stored, SVTableTypes::Row row)
{
    if (stored < 0 || stored >= Size())
        return;
    SVDynamicTableRowEntry& entry = mEntries[static_cast<std::size_t>(stored)];
    if (entry.row.GetIdentifier() != row.GetIdentifier())
        mIndexStale = true;
    entry.row = std::move(row);
}

void SVDynamicTableRows::PopBack()
{
    if (mEntries.empty())
        return;
    mIndex.erase(mEntries.back().row.GetIdentifier());
    mEntries.pop_back();
}

void SVDynamicTableRows::Remove(int stored)
{
    if (stored < 0 || stored >= Size())
        return;
    mEntries.erase(mEntries.begin() + stored);
    mIndexStale = true;
}

void SVDynamicTableRows::Clear()
{
    mEntries.clear();
    mIndex.clear();
    mIndexStale = false;
    mNextOrdinal = 0;
}

void SVDynamicTableRows::Reindex() const
{
    mIndex.clear();
    for (int stored = 0; stored < Size(); ++stored)
        mIndex.emplace(mEntries[static_cast<std::size_t>(stored)].row.GetIdentifier(), stored);
    mIndexStale = false;
}
