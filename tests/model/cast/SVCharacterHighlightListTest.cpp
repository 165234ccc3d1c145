#include "model/cast/SVCharacterHighlightList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(SVCharacterHighlightListTest, EntriesAreFoundIgnoringCaseAndMadeOffWithoutColour)
{
    SVCharacterHighlightList list;
    const CharacterHighlightInfo made = list.FindOrAdd("John");
    EXPECT_EQ(made.name, "John");
    EXPECT_FALSE(made.visible);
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
    EXPECT_EQ(list.At(0).name, "JACK");
    EXPECT_EQ(list.GetCount(), 2);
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
