/*
 * Checks the Cuewise lists through their adapters, then the conversions between the three ways of
 * numbering a list, then the case helpers that matching rests on. An adapter holds no entries of
 * its own: what is inserted, removed or sorted through it shows up in the lists object, and the
 * tests read the result there. The upper-cased and UTF-16 names are read before and after a
 * change, so that a stale copy would show. The case tests pin comparison by code point and an
 * upper-casing that leaves offsets usable.
 */
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/cuewise/base/SVCuewiseLists.h"

#include "core/strings/SVCase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The actor gives a record something beyond its name, so a test can tell a record that was copied
// or moved whole from one rebuilt from the name alone.
SVCharacter Voiced(const std::string& name, const std::string& actor) {
    SVCharacter character(name);
    character.SetActor(actor);
    return character;
}

} // namespace

TEST(SVCuewiseListsTest, AnAdapterShowsItsVectorAsNamedObjects) {
    SVCuewiseLists lists;
    SVCuewiseLists::CharacterAdapter characters = lists.CharactersAdapter();
    EXPECT_EQ(characters.GetCount(), 0);
    EXPECT_EQ(characters.GetAt(0), nullptr);
    EXPECT_THROW(characters.GetAt(-1), std::out_of_range);

    // A plain named object becomes a character with only its name; a character is copied whole.
    characters.Insert(0, SVNameObject("MARY"));
    characters.Insert(0, Voiced("JOSÉ", "Jorge"));
    // Inserting at 1 pushes MARY from 1 to 2, giving JOSÉ, ÆON, MARY. The item's 'A' leaves no
    // trace: the entry equals a character made from the name only.
    characters.Insert(1, SVCuewiseListItem("ÆON", 'A'));
    ASSERT_EQ(lists.GetCharacters().size(), 3u);
    EXPECT_EQ(lists.GetCharacters()[0].GetActor(), "Jorge");
    EXPECT_EQ(lists.GetCharacters()[1], SVCharacter("ÆON"));
    EXPECT_EQ(lists.GetCharacters()[2], SVCharacter("MARY"));

    characters.Remove(1);
    EXPECT_EQ(characters.GetCount(), 2);
    EXPECT_EQ(characters.GetAt(1)->GetName(), "MARY");
    // An index equal to the count gives null, as index 0 did on the empty list, while a negative
    // index throws.
    EXPECT_EQ(characters.GetAt(2), nullptr);
}

TEST(SVCuewiseListsTest, SortingMovesWholeRecordsByTheComparator) {
    SVCuewiseLists lists;
    lists.Characters() = {Voiced("Bob", "b"), Voiced("alice", "a"), Voiced("BOB", "B"), Voiced("Carl", "c")};
    SVCuewiseLists::CharacterAdapter characters = lists.CharactersAdapter();
    characters.Sort(SVNameObject::IsLessIgnoringCase);
    std::vector<std::string> order;
    for (const SVCharacter& character : lists.GetCharacters())
        order.push_back(character.GetName() + "/" + character.GetActor());
    // "Bob" and "BOB" are equal to this comparator, so their order shows that the sort is stable:
    // Bob/b came first and stays first. The actors show that each record travelled with its name.
    EXPECT_EQ(order, (std::vector<std::string>{"alice/a", "Bob/b", "BOB/B", "Carl/c"}));

    SVCuewiseLists::NameAdapter locations = lists.NamesAdapter(SVCuewiseListIndex::kLocations);
    locations.Insert(0, SVNameObject("Barn"));
    locations.Insert(1, SVNameObject("attic"));
    locations.Sort(SVNameObject::IsLessIgnoringCase);
    EXPECT_EQ(lists.GetName(SVCuewiseListIndex::kLocations, 0), "attic");
    // Characters are full records, not plain names, so asking for them as names throws.
    // MakeAdapter answers an index without a list with null instead, and an empty list still gets
    // an adapter.
    EXPECT_THROW(lists.NamesAdapter(SVCuewiseListIndex::kCharacters), std::out_of_range);
    EXPECT_EQ(lists.MakeAdapter(SVCuewiseListIndex::kNoList), nullptr);
    EXPECT_EQ(lists.MakeAdapter(SVCuewiseListIndex::kTransitions)->GetCount(), 0);
}

TEST(SVCuewiseListsTest, TheCachedNamesFollowEveryChange) {
    SVCuewiseLists lists;
    lists.Names(SVCuewiseListIndex::kLocations) = {SVNameObject("straße"), SVNameObject("Café")};
    // This read comes before the changes on purpose: names kept from it would turn up in the later
    // checks if a change failed to replace them.
    EXPECT_EQ(lists.GetUpperNames16(SVCuewiseListIndex::kLocations), (std::vector<std::u16string>{u"STRAßE", u"CAFÉ"}));
    const std::uint64_t version = lists.GetVersion(SVCuewiseListIndex::kLocations);

    // An entry changed through the adapter, and a whole other set of lists assigned.
    lists.NamesAdapter(SVCuewiseListIndex::kLocations).GetAt(1)->SetName("Barn");
    // The rename is made on the entry that GetAt returned, not by a call on the lists, and the
    // version must still rise.
    EXPECT_GT(lists.GetVersion(SVCuewiseListIndex::kLocations), version);
    EXPECT_EQ(lists.GetNames16(SVCuewiseListIndex::kLocations), (std::vector<std::u16string>{u"straße", u"Barn"}));

    SVCuewiseLists other;
    other.Names(SVCuewiseListIndex::kLocations) = {SVNameObject("Kitchen")};
    lists = other;
    // Assignment must replace the names read earlier as well as the entries, so neither STRAßE nor
    // the renamed Barn may remain.
    EXPECT_EQ(lists.GetUpperNames16(SVCuewiseListIndex::kLocations), (std::vector<std::u16string>{u"KITCHEN"}));
    EXPECT_TRUE(lists.GetUpperNames16(SVCuewiseListIndex::kNone).empty());
}

TEST(SVCuewiseListsTest, TheThreeNumberingsConvert) {
    using sv::cuewise::IsList;
    using sv::cuewise::ToIndex;
    using sv::cuewise::ToNumber;
    using sv::cuewise::ToPopUpItem;
    EXPECT_EQ(ToIndex(SVCuewiseListNumber::kCharacters), SVCuewiseListIndex::kCharacters);
    EXPECT_EQ(ToIndex(SVCuewiseListNumber::kTransitions), SVCuewiseListIndex::kTransitions);
    // "All" is a choice of lists rather than one list, so it has no index and becomes kNone.
    EXPECT_EQ(ToIndex(SVCuewiseListNumber::kAll), SVCuewiseListIndex::kNone);
    EXPECT_EQ(ToNumber(SVCuewiseListIndex::kTimesOfDay), SVCuewiseListNumber::kTimesOfDay);
    EXPECT_EQ(ToNumber(SVCuewisePopUpItem::kSceneIntros), SVCuewiseListNumber::kSceneIntros);
    // The pop-up value 9 falls back to the characters instead of giving a number that names no
    // list.
    EXPECT_EQ(ToNumber(static_cast<SVCuewisePopUpItem>(9)), SVCuewiseListNumber::kCharacters);
    EXPECT_EQ(ToPopUpItem(SVCuewiseListNumber::kLocations), SVCuewisePopUpItem::kLocations);
    EXPECT_FALSE(IsList(SVCuewiseListIndex::kNone));
    EXPECT_FALSE(IsList(SVCuewiseListIndex::kNoList));
    EXPECT_FALSE(IsList(SVCuewiseListNumber::kAll));
    // The two values that stand for no list are pinned as numbers, -1 and 6, and IsList must
    // reject both.
    EXPECT_EQ(static_cast<int>(SVCuewiseListIndex::kNone), -1);
    EXPECT_EQ(static_cast<int>(SVCuewiseListIndex::kNoList), 6);
}

TEST(SVCuewiseCaseTest, NamesCompareByCodePointWithCurlyQuotesStraight) {
    struct Case {
        const char* prefix;
        const char* entry;
        bool isPrefix;
    };
    // Accents count, so "jose" does not match JOSÉ, and neither an empty prefix nor one longer
    // than the entry matches. The last case is the first of the two bytes of É: a comparison by
    // bytes would accept it, one by code points does not.
    const Case cases[] = {
        {"jo", "JOSÉ", true},          {"josé", "JOSÉ", true},   {"æ", "ÆON", true},
        {"stra", "STRAßE", true},      {"o’b", "O'BRIEN", true}, {"“big", "\"BIG\" TONY", true},
        {"jose", "JOSÉ", false},       {"josés", "JOSÉ", false}, {"", "JOSÉ", false},
        {"m", "MARY", true},           {"mb", "MARY", false},    {"\xC3", "\xC3\x89", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " / " + c.entry);
        EXPECT_EQ(sv::cuewise::IsMatchPrefix(c.prefix, c.entry), c.isPrefix);
    }
    EXPECT_TRUE(sv::cuewise::ContainsIgnoringCase("Mary-José", "JOSÉ"));
    EXPECT_TRUE(sv::cuewise::ContainsIgnoringCase("O’Brien", "o'b"));
    EXPECT_FALSE(sv::cuewise::ContainsIgnoringCase("Mary-Jose", "josé"));
    // An empty search text is contained in a name, unlike the empty prefix above, which matches
    // nothing.
    EXPECT_TRUE(sv::cuewise::ContainsIgnoringCase("Mary", ""));
}

TEST(SVCuewiseCaseTest, UpperCasingKeepsEveryOffset) {
    const std::u16string text = u"straße ǆ ﬁ i ÿ";
    const std::u16string upper = sv::cuewise::UpperKeepingLength(text);
    // A character changes only when its capital takes one unit. ÿ and ǆ have such capitals; ß and
    // ﬁ do not and stay as they are.
    EXPECT_EQ(upper, u"STRAßE Ǆ ﬁ I Ÿ");
    EXPECT_EQ(upper.size(), text.size());
    // The full mapping would lengthen the text.
    std::u16string full = text;
    sv::ToUpper(full);
    // Here ß becomes SS and ﬁ becomes FI, each one unit longer, so 14 units grow to 16 and offsets
    // after the ß would no longer fit.
    EXPECT_GT(full.size(), text.size());
}
