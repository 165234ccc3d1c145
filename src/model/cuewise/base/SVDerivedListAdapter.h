#pragma once

#include "model/cuewise/base/SVBaseListAdapter.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The list adapter over a vector of one entry type (the Characters list holds SVCharacter, the
// other five SVNameObject). It shows the vector without copying it and may be pointed at another
// one at any time. When given a version counter it counts every change it makes, and every
// modifiable entry it hands out, so that caches of the list can tell they are stale.
template <class Base, class Derived>
class SVDerivedListAdapter : public SVBaseListAdapter<Base> {
    static_assert(std::is_base_of_v<Base, Derived>, "the entries must be named objects");

public:
    using Comparator = typename SVBaseListAdapter<Base>::Comparator;

    explicit SVDerivedListAdapter(std::vector<Derived>* list = nullptr, std::uint64_t* version = nullptr)
        : mList(list), mVersion(version) {}

    void SetList(std::vector<Derived>* list, std::uint64_t* version = nullptr) {
        mList = list;
        mVersion = version;
    }
    std::vector<Derived>* GetList() const { return mList; }

    // An entry of the list's own type is copied whole; any other named object becomes a new
    // entry made from it (for the Characters list: a character with only that name).
    void Insert(int index, const Base& entry) override {
        auto position = mList->begin() + index;
        if constexpr (std::is_same_v<Base, Derived>)
            mList->insert(position, entry);
        else if (typeid(entry) == typeid(Derived))
            mList->insert(position, static_cast<const Derived&>(entry));
        else
            mList->insert(position, Derived(entry));
        Touch();
    }

    void Remove(int index) override {
        mList->erase(mList->begin() + index);
        Touch();
    }

    const Base* GetAt(int index) const override { return Find(index); }
    Base* GetAt(int index) override {
        Derived* entry = Find(index);
        if (entry)
            Touch();
        return entry;
    }

    std::int32_t GetCount() const override { return mList ? static_cast<std::int32_t>(mList->size()) : 0; }

    // Whole entries move: a character keeps its voice, traits and other data.
    void Sort(const Comparator& less) override {
        const Comparator order = less;
        std::stable_sort(mList->begin(), mList->end(),
                         [&order](const Derived& a, const Derived& b) { return order(a, b); });
        Touch();
    }

private:
    Derived* Find(int index) const {
        if (index < 0)
            throw std::out_of_range("list adapter index");
        if (!mList || static_cast<std::size_t>(index) >= mList->size())
            return nullptr;
        return &(*mList)[static_cast<std::size_t>(index)];
    }
    void Touch() {
        if (mVersion)
            ++*mVersion;
    }

    std::vector<Derived>* mList;
    std::uint64_t* mVersion;
};
