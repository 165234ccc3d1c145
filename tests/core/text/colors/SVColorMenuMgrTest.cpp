/*
 * Checks the static lookups that lead between menu ids, names, colours and palette positions, and
 * what each gives when nothing fits. The default colour is shared by the whole process, so the
 * last test sets it back.
 */
#include "core/text/colors/SVColorMenuMgr.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SVColorMenuMgrTest, LookUpsBetweenIdsNamesColorsAndPositions) {
    struct Case {
        int id;
        const char* name;
        SVColor color;
        int position;
    };
    // Positions do not follow the ids: Brown has the lower id, 1432, but stands at 11, after Blue
    // with 1433 at 8.
    for (const Case& c : {Case{1424, "None", SVColor::NoColor(), 0}, Case{1426, "Red", SVColor::Red(), 2},
                          Case{1428, "Yellow", SVColor::Yellow(), 4}, Case{1433, "Blue", SVColor::Blue(), 8},
                          Case{1432, "Brown", SVColor::Brown(), 11}, Case{1436, "Gray", SVColor::Gray(), 12}}) {
        EXPECT_EQ(SVColorMenuMgr::GetColorForID(c.id), c.color) << c.id;
        EXPECT_EQ(SVColorMenuMgr::GetColorNameForID(c.id), c.name);
        EXPECT_EQ(SVColorMenuMgr::GetColorForName(c.name), c.color);
        EXPECT_EQ(SVColorMenuMgr::GetPaletteColorID(c.color), c.id);
        EXPECT_EQ(SVColorMenuMgr::FindPaletteIndex(c.color), c.position);
        EXPECT_EQ(SVColorMenuMgr::GetPaletteIDAt(c.position), c.id);
    }
    EXPECT_EQ(SVColorMenuMgr::GetColorForID(1437), SVColor::InvalidColor());
    EXPECT_EQ(SVColorMenuMgr::GetColorForID(1442), SVColor::InvalidColor());
    EXPECT_EQ(SVColorMenuMgr::GetColorNameForID(1442), "");
    // An unknown name falls back to Yellow, whereas an unknown id gives InvalidColor.
    EXPECT_EQ(SVColorMenuMgr::GetColorForName("Teal"), SVColor::Yellow());
    EXPECT_EQ(SVColorMenuMgr::GetPaletteColorID(SVColor::Black()), -1);
    EXPECT_EQ(SVColorMenuMgr::GetPaletteColor(13), SVColor::InvalidColor());

    // A list of one's own.
    const std::vector<SVColor> two{SVColor::Red(), SVColor::Red()};
    // With the same colour twice the search gives the first position, 0. Two entries end at
    // position 1, so 2 is already outside.
    EXPECT_EQ(SVColorMenuMgr::GetPaletteCount(&two), 2);
    EXPECT_EQ(SVColorMenuMgr::FindPaletteIndex(SVColor::Red(), &two), 0);
    EXPECT_EQ(SVColorMenuMgr::GetPaletteColor(2, &two), SVColor::InvalidColor());
    const std::vector<SVColor> none;
    EXPECT_EQ(SVColorMenuMgr::FindPaletteIndex(SVColor::Red(), &none), -1);
}

TEST(SVColorMenuMgrTest, TheHighlighterColorIsYellowUntilAHighlightSetsIt) {
    EXPECT_EQ(SVColorMenuMgr::GetDefaultColor(), SVColor::Yellow());
    SVColorMenuMgr::SetDefaultColor(SVColor::Mint());
    EXPECT_EQ(SVColorMenuMgr::GetDefaultColor(), SVColor::Mint());
    // Without this the first check would fail when the test is repeated in one process.
    SVColorMenuMgr::SetDefaultColor(SVColor::Yellow());
}
