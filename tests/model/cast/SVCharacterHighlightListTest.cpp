/*
 * Pins down how the highlight list looks up, adds, renames and switches its entries. Lookup
 * ignores case but also requires equal byte length, while renaming needs the exact bytes. Entries
 * keep the order they were added in, and the tests use that order as the index, also when they
 * compare entry addresses.
 */
#include "model/cast/SVCharacterHighlightList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(SVCharacterHighlightListTest, EntriesAreFoundIgnoringCaseAndMadeOffWithoutColour)
{
    SVCharacterHighlightList list;
    const CharacterHighlightInfo made = list.FindOrAdd("John");
    EXPECT_EQ(made.name, "John");
    EXPECT_FALSE(made.visible);
    // Without a colour each channel holds 65536, one past the 65535 used below for a full channel,
    // so the value can't be mistaken for white.
    EXPECT_EQ(made.colour, SVColor(65536, 65536, 65536));
    EXPECT_EQ(list.FindOrAdd("JOHN").name, "John") << "one entry for both spellings";
    list.FindOrAdd("MARY");
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.At(1).name, "MARY");
    EXPECT_THROW(list.At(2), std::out_of_range);
    EXPECT_THROW(list.At(-1), std::out_of_range);
    EXPECT_THROW(list.ToggleVisible(2), std::out_of_range);

    // Renaming takes the byte-equal entry only.
    EXPECT_FALSE(list.Rename("john", "JACK"));
    EXPECT_TRUE(list.Rename("John", "JACK"));
    // The renamed entry keeps its place and the count stays the same.
    EXPECT_EQ(list.At(0).name, "JACK");
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(SVCharacterHighlightListTest, FindTakesTheFirstEntryEqualIgnoringCaseWithTheSameByteLength)
{
    SVCharacterHighlightList list;
    list.Append("José", true, SVColor(1, 1, 1));
    list.Append("JOSÉ", true, SVColor(2, 2, 2));
    list.Append("Straße", true, SVColor(3, 3, 3));
    list.Append("\xEF\xAC\x81NN", true, SVColor(4, 4, 4)); // the "fi" ligature, then NN
    list.Append("ANNA", true, SVColor(5, 5, 5));
    struct Case {
        std::string name;
        int found; // the entry's index, -1 for none
    };
    // The first match wins even over a later exact one: JOSÉ is stored at index 1, yet the lookup
    // answers 0.
    for (const Case& c : std::vector<Case>{{"josé", 0},
                                           {"JOSÉ", 0},
                                           {"STRASSE", 2}, // ß folds to ss, and both are 7 bytes
                                           {"FINN", -1},   // folds alike, but a byte shorter
                                           {"anna", 4},
                                           {"ANN", -1},
                                           {"", -1}}) {
        const CharacterHighlightInfo* entry = list.Find(c.name);
        // Find returns a pointer into the list's own entries, so subtracting their start gives the
        // index; null, for no match, becomes -1.
        EXPECT_EQ(entry ? static_cast<int>(entry - list.GetEntries().data()) : -1, c.found) << c.name;
    }
    // A renamed entry is found by its new name only; the one after it with the same old name
    // answers for that.
    ASSERT_TRUE(list.Rename("José", "PEDRO"));
    EXPECT_EQ(list.Find("JOSÉ"), &list.GetEntries()[1]);
    EXPECT_EQ(list.Find("pedro"), &list.GetEntries()[0]);
    // Pedro matches the renamed entry 0, whose colour came along, so nothing is added and the
    // count stays at 5.
    EXPECT_EQ(list.FindOrAdd("Pedro").colour, SVColor(1, 1, 1));
    EXPECT_EQ(list.GetCount(), 5);
    // A copy finds its own entries.
    const SVCharacterHighlightList copy = list;
    EXPECT_EQ(copy.Find("anna"), &copy.GetEntries()[4]);
}

TEST(SVCharacterHighlightListTest, ColoursSwitchEntriesOnAndAllVisibleFollowsEveryEntry)
{
    SVCharacterHighlightList list;
    EXPECT_FALSE(list.AreAllVisible()) << "an empty list is not all visible";
    list.Append("ANNA", false, SVColor::NoColor());
    list.Append("BOB", true, SVColor(0, 0, 65535));
    EXPECT_FALSE(list.AreAllVisible());
    list.SetColor(0, SVColor(65535, 0, 0));
    EXPECT_TRUE(list.At(0).visible) << "picking a colour switches the row on";
    EXPECT_TRUE(list.AreAllVisible());
    // BOB was on, so the toggle turns that row off, and one hidden row is enough to make the
    // answer false.
    list.ToggleVisible(1);
    EXPECT_FALSE(list.AreAllVisible());
    list.ShowAll();
    EXPECT_TRUE(list.AreAllVisible());
    list.HideAll();
    EXPECT_FALSE(list.At(0).visible);
    EXPECT_FALSE(list.At(1).visible);
    EXPECT_EQ(list.At(0).colour, SVColor(65535, 0, 0)) << "hiding keeps the colours";
}

} // namespace
