/*
 * Checks how the platform's font families become a sorted table and how names are found in it. A
 * scoped test font manager stands in for the platform while the families are collected; the
 * finished table keeps its own items. Lookups return a position in the sorted order, so expected
 * indexes follow that order and not the order in which families were given.
 */
#include "core/text/fonts/SVFontManagerImp.h"
#include "core/text/fonts/SVFontTable.h"

#include "support/SVTestFontManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The test font manager is gone when this returns, so later lookups work on the table's own items
// alone.
SVFontTable TableOf(const std::vector<std::string>& families) {
    SVScopedTestFontManager fonts(families);
    std::vector<SVFontTableItem> items;
    GetPlatformFontFamilies(items);
    return SVFontTable(std::move(items));
}

std::vector<std::string> Names(const SVFontTable& table) {
    std::vector<std::string> names;
    for (const SVFontTableItem& item : table.GetItems())
        names.push_back(item.familyName);
    return names;
}

} // namespace

TEST(SVFontTable, PlatformFamiliesGiveNameCompactNameAndZero) {
    SVScopedTestFontManager fonts({"Courier New", "", " A B "});
    // Begins with one item to show that families are appended: 1 + 3 gives 4, and the family with
    // an empty name is counted too.
    std::vector<SVFontTableItem> items(1);
    items[0].familyName = "kept";
    GetPlatformFontFamilies(items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].familyName, "kept");
    EXPECT_EQ(items[1].familyName, "Courier New");
    EXPECT_EQ(items[1].compactName, "CourierNew");
    EXPECT_EQ(items[1].number, 0);
    EXPECT_EQ(items[2].familyName, "");
    EXPECT_EQ(items[3].compactName, "AB");

    // A failing platform, or none, adds nothing.
    fonts.Get().fails = true;
    GetPlatformFontFamilies(items);
    EXPECT_EQ(items.size(), 4u);
    // Removes the font manager altogether, which must be handled like one that fails.
    SVFontManagerImp::Reset();
    GetPlatformFontFamilies(items);
    EXPECT_EQ(items.size(), 4u);
}

TEST(SVFontTable, SortsByUpperCasedNames) {
    const SVFontTable table = TableOf({"courier", "Arial", "Ärger", "ARIAL Black", "Zapf", "Cour"});
    // Upper-cased byte order: a prefix first, and non-ASCII letters after ASCII ones.
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Arial", "ARIAL Black", "Cour", "courier", "Zapf", "Ärger"}));
}

TEST(SVFontTable, FindMatchesFamilyOrCompactNameExactly) {
    const SVFontTable table = TableOf({"Courier New", "Arial", "CourierNew"});
    // Table order: Arial, Courier New, CourierNew; the first match wins.
    EXPECT_EQ(table.Find("Arial"), 0);
    // \"Courier New\" at index 1 matches through its compact name before the family really called
    // \"CourierNew\" at index 2 is reached.
    EXPECT_EQ(table.Find("CourierNew"), 1);
    EXPECT_EQ(table.Find("Courier New"), 1);
    EXPECT_EQ(table.Find("arial"), -1);
    EXPECT_EQ(table.Find(""), -1);
    EXPECT_TRUE(table.Contains("Arial"));
    EXPECT_FALSE(table.Contains("Helvetica"));

    EXPECT_EQ(table.GetItem(0)->familyName, "Arial");
    EXPECT_EQ(table.GetItem(-1), nullptr);
    // The table has three items, so 3 is the first index past the end.
    EXPECT_EQ(table.GetItem(3), nullptr);

    const SVFontTable empty{std::vector<SVFontTableItem>{}};
    EXPECT_EQ(empty.Find("Arial"), -1);
    EXPECT_EQ(empty.GetItem(0), nullptr);
}

TEST(SVFontTable, ProcessTableIsBuiltOnceFromThePlatform) {
    SVScopedTestFontManager fonts({"Liberation Mono", "Courier Scrivora"});
    const SVFontTable& table = SVFontTable::GetInstance();
    EXPECT_EQ(&table, &SVFontTable::GetInstance());
    // Another test in the same process may have built the table already. Its content can only be
    // checked when this font manager was the one asked.
    if (fonts.Get().calls == 1) { // this test built it
        EXPECT_EQ(Names(table), (std::vector<std::string>{"Courier Scrivora", "Liberation Mono"}));
        fonts.Get().families.push_back("Added Later");
        EXPECT_FALSE(SVFontTable::GetInstance().Contains("Added Later"));
    }
    EXPECT_LE(fonts.Get().calls, 1);
}

TEST(SVFontTable, FontConfigurationAliasesAnswerAsTheFamiliesTheyMapTo) {
    const SVFontTable table = TableOf({"Courier Prime", "Liberation Sans", "Nimbus Mono PS", "DejaVu Serif"});
    // Table order: Courier Prime, DejaVu Serif, Liberation Sans, Nimbus Mono PS.
    struct Case {
        const char* name;
        int index;
    };
    // An alias gives the index of an installed family: \"Arial\" and \"Helvetica\" give 2,
    // Liberation Sans. Aliases are matched exactly like family names, so \"arial\" finds nothing,
    // and a name whose alias has no installed family gives -1.
    const Case cases[] = {
        {"Courier Scrivora", 0}, {"Arial", 2},  {"Courier", 0},    {"Helvetica", 2},
        {"arial", -1},           {"Times", -1}, {"Courier New", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.Find(c.name), c.index) << c.name;

    // An alias counts only while a family it maps to is installed.
    const SVFontTable bare = TableOf({"DejaVu Serif"});
    EXPECT_FALSE(bare.Contains("Arial"));
    EXPECT_FALSE(bare.Contains("Courier Scrivora"));
    // A family of the alias's own name is found as itself.
    EXPECT_EQ(TableOf({"Arial", "Liberation Sans"}).Find("Arial"), 0);
}
