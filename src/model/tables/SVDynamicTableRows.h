#pragma once

#include "core/services/tables/SVTableTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One stored row of a dynamic table and its place in build order. The row is never changed in
// place: a row cache and the tables built from it share it, and a changed row replaces it.
struct SVDynamicTableRowEntry {
    std::shared_ptr<const SVTableTypes::Row> row;
    int ordinal = 0;
};

// The rows a dynamic table holds, in stored order (the order of the table's sort, ascending).
// Rows are identified by their key: a second row with a key already present is dropped, every
// other row is kept, whatever the sort says of it. Rows that sort equal stay in the order they
// were built in. Main thread only.
class SVDynamicTableRows {
public:
    // Whether the first row comes before the second.
    using Less = std::function<bool(const SVTableTypes::Row&, const SVTableTypes::Row&)>;
    // Whether the row at the first stored index comes before the one at the second.
    using IndexLess = std::function<bool(int, int)>;
    using RowPtr = std::shared_ptr<const SVTableTypes::Row>;
    using Entries = std::vector<SVDynamicTableRowEntry>;

    int Size() const { return static_cast<int>(mEntries.size()); }
    bool IsEmpty() const { return mEntries.empty(); }
    // The row at the stored index, which must be below Size.
    const SVTableTypes::Row& At(int stored) const { return *mEntries.at(static_cast<std::size_t>(stored)).row; }
    const Entries& GetEntries() const { return mEntries; }

    // Appends the row in build order, unsorted; false when it has no cells or its key is taken.
    bool Add(SVTableTypes::Row row);
    // The same for a shared row (null counts as a row without cells).
    bool Add(RowPtr row);
    // Puts the row in its place under the order (after the rows it ties with); the stored index,
    // or -1 when it has no cells or its key is taken.
    int Insert(SVTableTypes::Row row, const Less& less);
    // Orders the rows under the order, ties in build order.
    void Sort(const Less& less);
    // The same under an order of stored indices, for orders that read each row once beforehand.
    void SortByIndex(const IndexLess& less);
    // The stored index of the row with the key; -1 when none.
    int FindKey(const std::string& key) const;
    // Puts the row in place of the stored one (the place is kept); nothing out of range.
    void Replace(int stored, SVTableTypes::Row row);
    void PopBack();
    // Takes the row at the stored index out; nothing out of range.
    void Remove(int stored);
    void Clear();

private:
    void Reindex() const;

    Entries mEntries;
    int mNextOrdinal = 0;
    mutable std::unordered_map<std::string, int> mIndex;
    mutable bool mIndexStale = false;
};
