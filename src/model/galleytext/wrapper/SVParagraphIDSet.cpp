#include "model/galleytext/wrapper/SVParagraphIDSet.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kFewestSlots = 16;

// Whether so many identities fit in so many slots, at most three quarters of them used.
bool Fits(std::size_t count, std::size_t slots) { return count * 4 <= slots * 3; }

} // namespace

SVParagraphIDSet::Slot SVParagraphIDSet::SlotOf(const SVUUID& id)
{
    static_assert(sizeof(Slot) == sizeof(id.data));
    Slot slot;
    std::memcpy(&slot.low, id.data, sizeof(slot.low));
    std::memcpy(&slot.high, id.data + sizeof(slot.low), sizeof(slot.high));
    return slot;
}

std::size_t SVParagraphIDSet::Home(const Slot& slot) const
{
    // Identities are mostly random values: two words mixed spread them well enough.
    const std::uint64_t mixed = (slot.low ^ (slot.high * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
    return static_cast<std::size_t>(mixed ^ (mixed >> 32)) & (mSlots.size() - 1);
}

std::size_t SVParagraphIDSet::Find(const Slot& slot) const
{
    const std::size_t mask = mSlots.size() - 1;
    std::size_t at = Home(slot);
    while (!mSlots[at].IsFree() && !(mSlots[at] == slot))
        at = (at + 1) & mask;
    return at;
}

bool SVParagraphIDSet::Contains(const SVUUID& id) const
{
    const Slot slot = SlotOf(id);
    return !slot.IsFree() && mCount > 0 && !mSlots[Find(slot)].IsFree();
}

bool SVParagraphIDSet::Insert(const SVUUID& id)
{
    const Slot slot = SlotOf(id);
    if (slot.IsFree())
        return false;
    if (!Fits(mCount + 1, mSlots.size()))
        Rehash(std::max(kFewestSlots, mSlots.size() * 2));
    const std::size_t at = Find(slot);
    if (!mSlots[at].IsFree())
        return false;
    mSlots[at] = slot;
    ++mCount;
    return true;
}

bool SVParagraphIDSet::Erase(const SVUUID& id)
{
    const Slot slot = SlotOf(id);
    if (slot.IsFree() || mCount == 0)
        return false;
    const std::size_t mask = mSlots.size() - 1;
    std::size_t hole = Find(slot);
    if (mSlots[hole].IsFree())
        return false;
    // The identities after the hole in its run move back into it unless their home lies
    // cyclically after the hole, up to where they stand: a look for them starts past the hole.
    for (std::size_t next = (hole + 1) & mask; !mSlots[next].IsFree(); next = (next + 1) & mask) {
        const std::size_t home = Home(mSlots[next]);
        const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (stays)
            continue;
        mSlots[hole] = mSlots[next];
        hole = next;
    }
    mSlots[hole] = Slot{};
    --mCount;
    return true;
}

void SVParagraphIDSet::Reserve(std::size_t count)
{
    std::size_t slots = std::max(kFewestSlots, mSlots.size());
    while (!Fits(count, slots))
        slots *= 2;
    if (slots != mSlots.size())
        Rehash(slots);
}

void SVParagraphIDSet::Rehash(std::size_t slots)
{
    std::vector<Slot> old = std::exchange(mSlots, std::vector<Slot>(slots));
    for (const Slot& slot : old) {
        if (!slot.IsFree())
            mSlots[Find(slot)] = slot;
    }
}
