#pragma once

#include <cstdint>
#include <functional>

// One Cuewise list seen as a list of named objects, whatever its entries really are, so that the
// sessions, the manager, the settings dialog and the lists' document node treat all six alike.
template <class Base>
class SVBaseListAdapter {
public:
    // True when the first entry goes before the second.
    using Comparator = std::function<bool(const Base&, const Base&)>;

    SVBaseListAdapter() = default;
    SVBaseListAdapter(const SVBaseListAdapter&) = default;
    SVBaseListAdapter& operator=(const SVBaseListAdapter&) = default;
    virtual ~SVBaseListAdapter() = default;

    // Inserts a copy of the entry before the index (0 to the count).
    virtual void Insert(int index, const Base& entry) = 0;
    // Erases the entry at the index (below the count); later entries move up by one.
    virtual void Remove(int index) = 0;
    // The entry at the index; null at or past the count. A negative index raises std::out_of_range.
    virtual const Base* GetAt(int index) const = 0;
    virtual Base* GetAt(int index) = 0;
    virtual std::int32_t GetCount() const = 0;
    // Sorts the list in place by the comparator. Entries that compare equal keep their order.
    virtual void Sort(const Comparator& less) = 0;
};
