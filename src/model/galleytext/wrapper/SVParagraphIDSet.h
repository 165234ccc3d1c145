#pragma once

#include "core/kernel/SVUUID.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A set of paragraph identities, without the nil identity, which it never holds.
//
// A read registers the identity of every paragraph it makes, often twice, and asks about a few
// more: the identities lie in one array of their sixteen bytes, found by linear probing from a
// hash of two of their words, so that an addition allocates nothing and a look reads one or two
// neighbouring slots, wherever the paragraphs' other records lie. The array is at most three
// quarters full and twice as long when it grows; all-zero slots (the nil identity's bytes) are
// free, and a removal moves the later identities of its probe run back, so that no look stops
// early at a slot freed in the middle of a run.
class SVParagraphIDSet {
public:
    // Whether the identity went in (false for one held already, and for the nil identity).
    bool Insert(const SVUUID& id);
    // Whether the identity was held and is gone.
    bool Erase(const SVUUID& id);
    bool Contains(const SVUUID& id) const;
    // Makes room for so many identities in all, so that adding them moves none.
    void Reserve(std::size_t count);
    std::size_t Size() const { return mCount; }

private:
    struct Slot {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        bool IsFree() const { return (low | high) == 0; }
        friend bool operator==(const Slot&, const Slot&) = default;
    };

    static Slot SlotOf(const SVUUID& id);
    std::size_t Home(const Slot& slot) const;
    // The slot holding the identity, or the free slot ending its probe run.
    std::size_t Find(const Slot& slot) const;
    void Rehash(std::size_t slots);

    std::vector<Slot> mSlots; // empty or a power of two long
    std::size_t mCount = 0;
};
