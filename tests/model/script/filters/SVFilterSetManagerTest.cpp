#include "model/script/filters/SVFilterSetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using CharacterManager = SVFilterSetManager<SVNavCharacterFilterSetHasher>;

std::size_t StringHash(const std::string& text)
{
    return std::hash<std::string>{}(text);
}

// The characters pane's set: the two traits with their attributes and the minimum count.
SVFilterSet PaneSet(const std::string& trait1, const std::string& trait2, const std::string& attribute1 = "Lead",
                    const std::string& count = "1")
{
    SVFilterSet set;
    set.insert(SVFilter("Trait", 0, trait1, std::make_shared<SVFilter>(attribute1)));
    set.insert(SVFilter("Trait", 1, trait2, std::make_shared<SVFilter>("")));
    set.insert(SVFilter("Count", 0, "MIN", std::make_shared<SVFilter>(count)));
    return set;
}

// A filter hashes its name and index only; the value makes two filters different, the sub-filter
// does not.
TEST(SVFilterTest, EqualityAndHashLeaveTheSubFilterOut)
{
    const SVFilterHasher hash;
    EXPECT_EQ(hash(SVFilter()), StringHash(":0:"));
    EXPECT_EQ(hash(SVFilter("A", -1, "x", nullptr)), StringHash("A:-1:"));
    EXPECT_EQ(hash(SVFilter("Trait", 2147483647, "x", nullptr)), StringHash("Trait:2147483647:"));
    EXPECT_EQ(SVFilter("only"), SVFilter("", 0, "only", nullptr));

    const auto shared = std::make_shared<SVFilter>("Lead");
    const SVFilter withSub("Trait", 0, "Role", shared);
    const SVFilter copy = withSub;
    EXPECT_EQ(copy.GetSubFilter(), shared) << "copies share the sub-filter";

    SVFilterSet set;
    set.insert(withSub);
    set.insert(SVFilter("Trait", 0, "Role", std::make_shared<SVFilter>("Extra")));
    EXPECT_EQ(set.size(), 1u) << "filters differing only in their sub-filter are one";
    set.insert(SVFilter("Trait", 0, "Age", nullptr));
    EXPECT_EQ(set.size(), 2u) << "same name and index, another value: both kept";
    EXPECT_EQ(hash(*set.find(SVFilter("Trait", 0, "Age", nullptr))), hash(withSub));
}

// Equal sets hash alike however they were built: in any insertion order, with "Trait" 0 and
// "Count" 0 sharing an index, and after the set grew and shrank again.
TEST(SVFilterTest, EqualSetsHashAlikeWhateverTheirOrder)
{
    const std::vector<SVFilter> filters = {SVFilter("Trait", 0, "Role", nullptr), SVFilter("Trait", 1, "Age", nullptr),
                                           SVFilter("Count", 0, "MIN", nullptr)};
    const SVNavCharacterFilterSetHasher hash;
    SVFilterSet first(filters.begin(), filters.end());
    const std::size_t expected = hash(first);
    std::vector<int> order = {0, 1, 2};
    do {
        SVFilterSet set(1);
        for (const int i : order)
            set.insert(filters[i]);
        EXPECT_EQ(set, first);
        EXPECT_EQ(hash(set), expected) << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));

    SVFilterSet grown(filters.rbegin(), filters.rend());
    for (int i = 0; i < 200; ++i)
        grown.insert(SVFilter("Extra", i, "", nullptr));
    for (int i = 0; i < 200; ++i)
        grown.erase(SVFilter("Extra", i, "", nullptr));
    ASSERT_EQ(grown, first);
    EXPECT_EQ(hash(grown), expected);
    EXPECT_EQ(hash(SVFilterSet()), StringHash(""));
}

// One stored set per trait pair: a set of the same traits with other attributes replaces it, a
// set with the traits swapped is another one, and the added set is current.
TEST(SVFilterSetManagerTest, AddReplacesTheEqualSetAndMakesTheCopyCurrent)
{
    CharacterManager manager;
    EXPECT_EQ(manager.GetCurrent(), nullptr);
    EXPECT_EQ(manager.Find(PaneSet("Role", "Age")), nullptr);

    const SVFilterSet* roleAge = manager.Add(PaneSet("Role", "Age", "Lead", "3"));
    const SVFilterSet* swapped = manager.Add(PaneSet("Age", "Role"));
    EXPECT_EQ(manager.GetCount(), 2u);
    EXPECT_EQ(manager.GetCurrent(), swapped);
    EXPECT_EQ(manager.Find(PaneSet("Role", "Age", "Other", "9")), roleAge) << "attributes and count do not count";

    // Another order of insertion finds it too.
    SVFilterSet reversed;
    reversed.insert(SVFilter("Count", 0, "MIN", nullptr));
    reversed.insert(SVFilter("Trait", 1, "Age", nullptr));
    reversed.insert(SVFilter("Trait", 0, "Role", nullptr));
    EXPECT_EQ(manager.Find(reversed), roleAge);

    const SVFilterSet* replaced = manager.Add(PaneSet("Role", "Age", "Support", "5"));
    EXPECT_EQ(manager.GetCount(), 2u);
    EXPECT_EQ(manager.GetCurrent(), replaced);
    EXPECT_EQ(manager.Find(PaneSet("Role", "Age")), replaced);
    EXPECT_EQ(replaced->find(SVFilter("Count", 0, "MIN", nullptr))->GetSubFilter()->GetValue(), "5");
    EXPECT_EQ(manager.GetAll().size(), 2u);
}

// Adding the stored current set itself keeps it, current, with its contents.
TEST(SVFilterSetManagerTest, AddingTheCurrentSetItselfKeepsIt)
{
    CharacterManager manager;
    for (int i = 0; i < 100; ++i)
        manager.Add(PaneSet("Trait " + std::to_string(i), "Age", "Value " + std::to_string(i)));
    const SVFilterSet* current = manager.Add(PaneSet("Role", "Age", "Lead", "4"));
    const SVFilterSet* again = manager.Add(*current);
    EXPECT_EQ(manager.GetCount(), 101u);
    ASSERT_EQ(manager.GetCurrent(), again);
    EXPECT_EQ(*again, PaneSet("Role", "Age"));
    EXPECT_EQ(again->find(SVFilter("Trait", 0, "Role", nullptr))->GetSubFilter()->GetValue(), "Lead");
    EXPECT_EQ(again->find(SVFilter("Count", 0, "MIN", nullptr))->GetSubFilter()->GetValue(), "4");
}

// A chain of sub-filters far longer than any stack could unwind goes away link by link; a
// link another filter still holds survives.
TEST(SVFilterTest, ALongChainOfSubFiltersIsDestroyedWithoutRecursion)
{
    std::shared_ptr<SVFilter> kept;
    {
        std::shared_ptr<SVFilter> chain = std::make_shared<SVFilter>("leaf");
        for (int i = 0; i < 1000000; ++i) {
            chain = std::make_shared<SVFilter>("Level", i, "", std::move(chain));
            if (i == 10)
                kept = chain;
        }
        SVFilter top("Top", 0, "", std::move(chain));
    }
    ASSERT_NE(kept, nullptr);
    int depth = 0;
    for (const SVFilter* at = kept.get(); at->GetSubFilter(); at = at->GetSubFilter().get())
        ++depth;
    EXPECT_EQ(depth, 11);
}

} // namespace
