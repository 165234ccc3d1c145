#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

// One filter of a navigator table: what it is about (its name, such as "Trait" or "Count"),
// which one of several filters of that name (its index), its value, and optionally the value
// chosen for it, as a sub-filter made from a value alone. Copies share the sub-filter. Two
// filters are equal when name, index and value are equal; the sub-filter is not compared.
class SVFilter {
public:
    SVFilter() = default;
    explicit SVFilter(std::string value) : mValue(std::move(value)) {}
    SVFilter(std::string name, std::int32_t index, std::string value, std::shared_ptr<SVFilter> subFilter)
        : mName(std::move(name)), mIndex(index), mValue(std::move(value)), mSubFilter(std::move(subFilter)) {}
    SVFilter(const SVFilter&) = default;
    SVFilter(SVFilter&&) noexcept = default;
    SVFilter& operator=(const SVFilter&) = default;
    SVFilter& operator=(SVFilter&&) noexcept = default;
    // A chain of sub-filters held by this filter alone is let go link by link, so that no chain
    // is too long to destroy.
    ~SVFilter();

    const std::string& GetName() const { return mName; }
    std::int32_t GetIndex() const { return mIndex; }
    const std::string& GetValue() const { return mValue; }
    const std::shared_ptr<SVFilter>& GetSubFilter() const { return mSubFilter; }

    bool operator==(const SVFilter& other) const
    {
        return mName == other.mName && mIndex == other.mIndex && mValue == other.mValue;
    }

private:
    std::string mName;
    std::int32_t mIndex = 0;
    std::string mValue;
    std::shared_ptr<SVFilter> mSubFilter;
};

// The hash of a filter: the standard string hash of its name, ":", its index in decimal and
// ":". The value and the sub-filter do not take part, so equal filters always hash alike.
struct SVFilterHasher {
    std::size_t operator()(const SVFilter& filter) const;
};

// A set of filters, each kept once (maximum load factor 1.0, the standard one). Two sets are
// equal when they hold equal filters.
using SVFilterSet = std::unordered_set<SVFilter, SVFilterHasher>;

// The hash of a whole filter set of the characters table: a digest of each filter's name, index
// and value (what set equality compares), in ascending order, each in decimal followed by ":",
// hashed as one text. Equal sets hash alike whatever order they were built in, so a set built from
// the current trait names finds its stored copy, and sets of other trait names hash apart.
struct SVNavCharacterFilterSetHasher {
    std::size_t operator()(const SVFilterSet& set) const;
};
