/*
 * Checks that the installed font list gives the same families, in the same order, as Qt's font
 * database.
 */
#include "platform/services/QtPlatformFontList.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(QtPlatformFontListTest, ListsTheInstalledFamiliesInTheDatabasesOrder) {
    sv::platform::InstallPlatformFontList();
    const std::vector<std::string> families = SVPlatformFontList::GetInstance()->GetFamilies();
    const QStringList expected = QFontDatabase::families();
    // Fatal on purpose: the loop indexes both lists by the length of the second, so unequal sizes
    // could read past the end.
    ASSERT_EQ(families.size(), static_cast<std::size_t>(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(families[static_cast<std::size_t>(i)], expected[i].toStdString());
    // The packages the bootstrap installs.
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Liberation Mono"})
        EXPECT_NE(std::find(families.begin(), families.end(), family), families.end()) << family;
}
