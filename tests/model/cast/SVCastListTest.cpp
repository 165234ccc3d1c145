#include "model/cast/SVCastList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

Names NamesOf(const SVCastList& list)
{
    Names names;
    for (const SVCastMember& member : list)
        names.push_back(member.GetName());
    return names;
}

// A list built member by member, in the given order and with the given flags.
SVCastList MakeList(const std::vector<std::pair<std::string, bool>>& members)
{
    SVCastList list;
    for (const auto& [name, speaking] : members)
        list.AddName(name, SVAttributedString(name), speaking, SVCastList::kCustomOrder);
    return list;
}

TEST(SVCastListTest, SortOrdersByOption)
{
    struct Case {
        const char* what;
        int option;
        Names expected;
    };
    const Case cases[] = {
        {"alphabetical", SVCastList::kAlphabetical, {"AMY", "ANN", "BOB", "ZED"}},
        {"speaking first", SVCastList::kSpeakingFirst, {"ZED", "BOB", "AMY", "ANN"}},
        {"custom order leaves it", SVCastList::kCustomOrder, {"ZED", "ANN", "BOB", "AMY"}},
        {"unknown option leaves it", 7, {"ZED", "ANN", "BOB", "AMY"}},
    };
    for (const Case& c : cases) {
        SVCastList list = MakeList({{"ZED", true}, {"ANN", false}, {"BOB", true}, {"AMY", false}});
        list.Sort(c.option);
        EXPECT_EQ(NamesOf(list), c.expected) << c.what;
    }
    // Alphabetical is byte order: a prefix first, upper case before lower case.
    SVCastList bytes(Names{"bea", "ANNA", "ANN", "Zed"}, false);
    bytes.Sort(SVCastList::kAlphabetical);
    EXPECT_EQ(NamesOf(bytes), (Names{"ANN", "ANNA", "Zed", "bea"}));
}

TEST(SVCastListTest, AddsAreUpperCasedAndUniqueIgnoringCase)
{
    SVCastList list;
    list.AddName("bob", SVAttributedString("bob"), false, SVCastList::kAlphabetical);
    EXPECT_EQ(NamesOf(list), (Names{"BOB"}));
    // A second add of the name in other case changes nothing, not even the flag or display text.
    list.AddName("Bob", SVAttributedString("Bob!"), true, SVCastList::kAlphabetical);
    ASSERT_EQ(list.Size(), 1);
    EXPECT_FALSE(list.At(0).IsSpeaking());
    EXPECT_TRUE(list.At(0).GetDisplayText().TextEquals("bob"));
    EXPECT_TRUE(list.Contains("bOb"));
    EXPECT_FALSE(list.Contains("BO"));
    // Adds sort by the option they are given.
    list.AddName("al", SVAttributedString(), true, SVCastList::kAlphabetical);
    EXPECT_EQ(NamesOf(list), (Names{"AL", "BOB"}));
    list.AddName("zoe", SVAttributedString(), true, SVCastList::kSpeakingFirst);
    EXPECT_EQ(NamesOf(list), (Names{"AL", "ZOE", "BOB"}));
    list.AddName("cy", SVAttributedString(), true, SVCastList::kCustomOrder);
    EXPECT_EQ(NamesOf(list), (Names{"AL", "ZOE", "BOB", "CY"}));
}

TEST(SVCastListTest, MoveAndSortByOrder)
{
    struct MoveCase {
        int from;
        int to;
        Names expected;
    };
    const MoveCase moves[] = {
        {0, 3, {"B", "C", "A", "D"}}, {3, 0, {"D", "A", "B", "C"}}, {1, 4, {"A", "C", "D", "B"}},
        {1, 9, {"A", "C", "D", "B"}}, {2, 2, {"A", "B", "C", "D"}}, {-1, 2, {"A", "B", "C", "D"}},
        {1, -1, {"A", "B", "C", "D"}}, {4, 0, {"A", "B", "C", "D"}},
    };
    for (const MoveCase& m : moves) {
        SVCastList list(Names{"A", "B", "C", "D"}, true);
        list.Move(m.from, m.to);
        EXPECT_EQ(NamesOf(list), m.expected) << m.from << " to " << m.to;
    }

    struct OrderCase {
        Names order;
        Names expected;
    };
    const OrderCase orders[] = {
        {{"C", "A"}, {"C", "A", "B"}},
        {{}, {"A", "B", "C"}},
        {{"b", "C"}, {"C", "A", "B"}}, // exact comparison: "b" names no member
        {{"C", "B", "A", "X"}, {"C", "B", "A"}},
    };
    for (const OrderCase& o : orders) {
        SVCastList list(Names{"A", "B", "C"}, false);
        list.SortByOrder(o.order);
        EXPECT_EQ(NamesOf(list), o.expected);
    }
}

TEST(SVCastListTest, RenameMemberAndRemoveNonSpeaking)
{
    // Renaming a member through a reference into the same list: the member is read after its
    // entry is gone unless it was copied first.
    SVCastList list = MakeList({{"ANN", true}, {"BOB", false}});
    list.RenameMember(list.At(0), "carl", SVCastList::kAlphabetical);
    EXPECT_EQ(NamesOf(list), (Names{"BOB", "CARL"}));
    EXPECT_TRUE(list.At(1).IsSpeaking());
    EXPECT_TRUE(list.At(1).GetDisplayText().TextEquals("ANN"));

    // Onto a name that is there: its non-speaking member takes over the flag, nothing is added.
    list.RenameMember(list.At(1), "bob", SVCastList::kAlphabetical);
    ASSERT_EQ(NamesOf(list), (Names{"BOB"}));
    EXPECT_TRUE(list.At(0).IsSpeaking());

    // RemoveNonSpeaking never takes a speaking member.
    list.RemoveNonSpeaking("bob");
    EXPECT_EQ(list.Size(), 1);
    list.AddName("dee", SVAttributedString(), false, SVCastList::kAlphabetical);
    list.RemoveNonSpeaking("DEE");
    EXPECT_EQ(NamesOf(list), (Names{"BOB"}));

    // SetDisplayText changes exact names only, and adds a missing one as non-speaking.
    list.SetDisplayText("BOB", SVAttributedString("Bob (V.O.)"), SVCastList::kAlphabetical);
    EXPECT_TRUE(list.At(0).GetDisplayText().TextEquals("Bob (V.O.)"));
    list.SetDisplayText("bob", SVAttributedString("x"), SVCastList::kAlphabetical);
    EXPECT_EQ(list.Size(), 1) << "bob matches BOB ignoring case, so the add adds nothing";
    EXPECT_TRUE(list.At(0).GetDisplayText().TextEquals("Bob (V.O.)"));
    list.SetDisplayText("EVE", SVAttributedString("Eve"), SVCastList::kAlphabetical);
    EXPECT_EQ(NamesOf(list), (Names{"BOB", "EVE"}));
    EXPECT_FALSE(list.At(1).IsSpeaking());

    // Copies are deep.
    SVCastList copy = list;
    list.Clear();
    EXPECT_EQ(copy.Size(), 2);
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
