/*
 * Checks that the installed font manager hands Qt's family list to the core with the same names
 * and order, and that the platform's font table items match that list in number and naming.
 */
#include "platform/fonts/SCFontManager.h"

#include "core/text/fonts/SVFontTable.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(SCFontManagerTest, ListsTheInstalledFamiliesInTheDatabasesOrder) {
    sv::platform::InstallFontManager();
    const std::vector<std::string> families = SVFontManagerImp::GetInstance()->GetAvailableFontFamilies();
    const QStringList expected = QFontDatabase::families();
    // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(families.size(), static_cast<std::size_t>(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(families[static_cast<std::size_t>(i)], expected[i].toStdString());
    // The packages the bootstrap installs.
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Liberation Mono"})
        EXPECT_NE(std::find(families.begin(), families.end(), family), families.end()) << family;

    // The font table's items: the family and its name without spaces.
    std::vector<SVFontTableItem> items;
    GetPlatformFontFamilies(items);
    ASSERT_EQ(items.size(), families.size());
    const auto liberation = std::find_if(items.begin(), items.end(), [](const SVFontTableItem& item) {
        return item.familyName == "Liberation Sans";
    });
    // Must stop here when the family is missing, as the next lines dereference the iterator.
    ASSERT_NE(liberation, items.end());
    // Only the space goes; the capitals stay.
    EXPECT_EQ(liberation->compactName, "LiberationSans");
    EXPECT_EQ(liberation->number, 0);
}
