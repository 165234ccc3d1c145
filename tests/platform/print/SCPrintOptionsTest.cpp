/*
 * Checks which print options reach the preferences and come back. Save writes the lasting fields
 * of one object and a newly built one reads them; the other fields live only in their object. The
 * assistant and colour questions are static calls that need no object.
 */
#include "platform/print/SCPrintOptions.h"

#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

TEST(SCPrintOptions, EmptyPreferencesGiveTheDefaults) {
    // Stands before the options because their constructor reads the preferences.
    SVScopedPreferences preferences;
    const SCPrintOptions options;
    EXPECT_FALSE(options.printBackwards || options.colouredText || options.colouredBackground || options.titlePage ||
                 options.colouredRevisionText || options.colouredRevisionPages || options.preserveColors);
    EXPECT_EQ(options.whichPages, 0);
    EXPECT_EQ(options.revisionSet, 0);
    EXPECT_TRUE(options.characterSides.empty());
    EXPECT_TRUE(SCPrintOptions::GetRunFormatAssistant());
    EXPECT_TRUE(SCPrintOptions::GetRunFormatAssistantAsk());
    EXPECT_FALSE(SCPrintOptions::GetKeepColorsSuppressAsk());
}

TEST(SCPrintOptions, SavedFieldsComeBackAndMemoryOnlyOnesDoNot) {
    SVScopedPreferences preferences;
    SCPrintOptions options;
    options.printBackwards = options.colouredText = options.colouredBackground = options.titlePage = true;
    options.colouredRevisionText = options.colouredRevisionPages = options.preserveColors = true;
    // These values differ from the defaults, so a field that was not saved shows up in the loaded
    // object.
    options.whichPages = 2;
    options.revisionSet = 5;
    options.characterSides = "SARAH";
    options.revisionName = "Blue";
    options.topOfPage = true;
    options.SetSceneRange(true);
    options.Save();
    const SCPrintOptions loaded;
    EXPECT_TRUE(loaded.printBackwards && loaded.colouredText && loaded.colouredBackground && loaded.titlePage &&
                loaded.colouredRevisionText && loaded.colouredRevisionPages && loaded.preserveColors);
    EXPECT_EQ(loaded.whichPages, 2);
    EXPECT_EQ(loaded.revisionSet, 5);
    EXPECT_EQ(loaded.GetCharacterSides(), "SARAH");
    // The revision name, the top of page flag and the scene range were set before Save but are
    // back at their defaults.
    EXPECT_TRUE(loaded.revisionName.empty());
    EXPECT_FALSE(loaded.topOfPage);
    EXPECT_FALSE(loaded.GetSceneRange());

    options.ClearCharacterSides();
    // The clearing reaches the preferences without another Save.
    EXPECT_TRUE(SCPrintOptions().characterSides.empty());
    SCPrintOptions::SetRunFormatAssistant(false);
    SCPrintOptions::SetKeepColorsSuppressAsk(true);
    EXPECT_FALSE(SCPrintOptions::GetRunFormatAssistant());
    EXPECT_TRUE(SCPrintOptions::GetKeepColorsSuppressAsk());
    options.Reset();
    EXPECT_FALSE(options.printBackwards);
    EXPECT_TRUE(options.GetCharacterSides().empty());
}

TEST(SCPrintOptions, WhichPagesFromTheMenuIndex) {
    // Indexes 0 to 2 stand for themselves and others, such as 3 and -1, fall back to 0. The first
    // pair is spelled out because the list takes its element type from it.
    for (const auto& [index, pages] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}})
        EXPECT_EQ(SCPrintOptions::WhichPagesFromMenuIndex(index), pages) << index;
}
