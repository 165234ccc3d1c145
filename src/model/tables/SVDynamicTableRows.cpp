/*
 * Keeps a table's rows in display order together with an index from each row's identifier to its
 * stored position. Adding at the end and removing from it update the index in place; changes that
 * move rows or alter a key only mark it stale, and the next FindKey rebuilds it. Each entry also
 * carries an ordinal, given out in build order, which settles ties when the rows are sorted.
 */
#include "model/tables/SVDynamicTableRows.h"

#include <algorithm>

bool SVDynamicTableRows::Add(SVTableTypes::Row row)
{
    if (row.empty() || FindKey(row.GetIdentifier()) >= 0)
        return false;
    return Add(std::make_shared<const SVTableTypes::Row>(std::move(row)));
}

bool SVDynamicTableRows::Add(RowPtr row)
{
    if (!row || row->empty() || FindKey(row->GetIdentifier()) >= 0)
        return false;
    // FindKey has just brought the index up to date, and Size() is still the count before the
    // push, which is the new row's position.
    mIndex.emplace(row->GetIdentifier(), Size());
    mEntries.push_back({std::move(row), mNextOrdinal++});
    return true;
}

int SVDynamicTableRows::Insert(SVTableTypes::Row row, const Less& less)
{
    if (row.empty() || FindKey(row.GetIdentifier()) >= 0)
        return -1;
    // The entries must already be in the order of less. The upper bound puts a new row after its
    // equals: adding 20 to 10, 20, 30 gives position 2.
    const auto place = std::upper_bound(mEntries.begin(), mEntries.end(), row,
                                        [&](const SVTableTypes::Row& value, const SVDynamicTableRowEntry& entry) {
        return less(value, *entry.row);
    });
    const auto inserted =
        mEntries.insert(place, {std::make_shared<const SVTableTypes::Row>(std::move(row)), mNextOrdinal++});
    mIndexStale = true;
    return static_cast<int>(inserted - mEntries.begin());
}

void SVDynamicTableRows::Sort(const Less& less)
{
    SortByIndex([&](int a, int b) { return less(At(a), At(b)); });
}

void SVDynamicTableRows::SortByIndex(const IndexLess& less)
{
    // The rows are ordered through their stored indices, which stay valid until the end.
    std::vector<int> order(mEntries.size());
    for (std::size_t stored = 0; stored < order.size(); ++stored)
        order[stored] = static_cast<int>(stored);
    const auto ordinal = [this](int stored) { return mEntries[static_cast<std::size_t>(stored)].ordinal; };
    // Equal rows count as ordered only if their ordinals rise, so ties left in another order by an
    // earlier sort still cause a new sort.
    const auto ordered = [&](int a, int b) { return less(a, b) || (!less(b, a) && ordinal(a) < ordinal(b)); };
    mIndexStale = true;
    // Rows built in the order of the sort (the usual case) need no sorting.
    if (std::is_sorted(order.begin(), order.end(), ordered))
        return;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return ordinal(a) < ordinal(b); });
    // With the indices in ordinal order first, the stable sort leaves ties in build order. The
    // entries themselves must not move until it ends, because less looks rows up by stored index.
    std::stable_sort(order.begin(), order.end(), less);
    Entries sorted;
    sorted.reserve(mEntries.size());
    for (const int stored : order)
        sorted.push_back(std::move(mEntries[static_cast<std::size_t>(stored)]));
    mEntries = std::move(sorted);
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
    if (entry.row->GetIdentifier() != row.GetIdentifier())
        mIndexStale = true;
    // The entry keeps its position and ordinal, even if the new values would sort elsewhere. A new
    // row object is made, so holders of the old pointer still see the old row.
    entry.row = std::make_shared<const SVTableTypes::Row>(std::move(row));
}

void SVDynamicTableRows::PopBack()
{
    if (mEntries.empty())
        return;
    // Removing the last row shifts no other position, so erasing its key is enough.
    mIndex.erase(mEntries.back().row->GetIdentifier());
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
        mIndex.emplace(mEntries[static_cast<std::size_t>(stored)].row->GetIdentifier(), stored);
    mIndexStale = false;
}
