#include "model/galleytext/wrapper/SVParagraphIDSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Identities of a few shapes: random ones, and ones alike but for a count in one word or a byte
// here and there, as files written elsewhere hold them.
std::vector<SVUUID> Identities(std::size_t count, std::mt19937& random)
{
    std::vector<SVUUID> ids;
    for (std::size_t i = 0; i < count; ++i) {
        boost::uuids::uuid bytes{};
        switch (i % 3) {
        case 0: {
            for (auto& byte : bytes.data)
                byte = static_cast<std::uint8_t>(random());
            break;
        }
        case 1:
            bytes.data[15] = static_cast<std::uint8_t>(i);
            bytes.data[14] = static_cast<std::uint8_t>(i >> 8);
            break;
        default: bytes.data[i % 16] = static_cast<std::uint8_t>(1 + i / 16); break;
        }
        ids.emplace_back(bytes);
    }
    return ids;
}

// Random additions, removals and reserves over a set of identities, each answered by the set and
// by the library's set of them: every answer, the size, and what each identity's look finds
// agree after every step (for a large set, the looks for all of them now and then).
void ExpectSameAsLibrarySet(std::size_t universe, int steps, std::uint32_t seed)
{
    std::mt19937 random(seed);
    const std::vector<SVUUID> ids = Identities(universe, random);
    SVParagraphIDSet set;
    std::unordered_set<SVUUID, SVUUIDHash> library;
    std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
    for (int step = 0; step < steps; ++step) {
        const SVUUID& id = ids[pick(random)];
        switch (random() % 8) {
        case 0:
        case 1:
        case 2: EXPECT_EQ(set.Erase(id), library.erase(id) == 1) << "step " << step; break;
        case 3:
            set.Reserve(library.size() + random() % universe);
            break;
        default: EXPECT_EQ(set.Insert(id), library.insert(id).second) << "step " << step; break;
        }
        ASSERT_EQ(set.Size(), library.size()) << "step " << step;
        ASSERT_EQ(set.Contains(id), library.contains(id)) << "step " << step;
        if (universe <= 64 || step % 2000 == 0 || step + 1 == steps) {
            for (const SVUUID& each : ids)
                ASSERT_EQ(set.Contains(each), library.contains(each)) << "step " << step << " " << each.ToString();
        }
    }
}

} // namespace

// Small universes fill the few slots of a small table, so that runs wrap past its end and
// removals move identities back across it; the large one grows the table many times.
TEST(SVParagraphIDSetTest, AnswersAsTheLibrarySetOverRandomAdditionsRemovalsAndReserves)
{
    const struct {
        std::size_t universe;
        int steps;
        std::uint32_t seed;
    } cases[] = {{3, 200, 1}, {12, 2000, 2}, {40, 4000, 3}, {64, 4000, 4}, {3000, 20000, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.universe);
        ExpectSameAsLibrarySet(c.universe, c.steps, c.seed);
    }
}

// The nil identity, all zero bytes, marks a free slot: it is never held, whatever else is.
TEST(SVParagraphIDSetTest, NeverHoldsTheNilIdentity)
{
    SVParagraphIDSet set;
    EXPECT_FALSE(set.Contains(SVUUID::Nil()));
    EXPECT_FALSE(set.Erase(SVUUID::Nil()));
    EXPECT_FALSE(set.Insert(SVUUID::Nil()));
    std::mt19937 random(6);
    for (const SVUUID& id : Identities(100, random))
        EXPECT_TRUE(set.Insert(id));
    EXPECT_FALSE(set.Insert(SVUUID::Nil()));
    EXPECT_FALSE(set.Contains(SVUUID::Nil()));
    EXPECT_FALSE(set.Erase(SVUUID::Nil()));
    EXPECT_EQ(set.Size(), 100u);
}
