/*
 * Compares the family list read from fontconfig with the one from Qt's database, first as names
 * and then through the font tables built from them. The second test installs each source in turn
 * and reads the list back through the shared SVFontManagerImp instance, so the order of its
 * install calls matters.
 */
#include "platform/fonts/SCFontconfigFamilies.h"

#include "core/text/fonts/SVFontTable.h"
#include "platform/fonts/SCFontManager.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Makes table items from bare names, the same way for both sources, so a difference between the
// tables can only come from the lists. "DejaVu Sans Mono" gets the compact name "DejaVuSansMono".
std::vector<SVFontTableItem> ItemsOf(const std::vector<std::string>& families) {
    std::vector<SVFontTableItem> items;
    for (const std::string& family : families) {
        SVFontTableItem item;
        item.familyName = family;
        item.compactName = family;
        item.compactName.erase(std::remove(item.compactName.begin(), item.compactName.end(), ' '),
                               item.compactName.end());
        items.push_back(item);
    }
    return items;
}

// Fontconfig read straight lists the families Qt's font database lists, each once, in family
// order; the font table made from either list is the same table, item for item and name for name.
TEST(SCFontconfigFamiliesTest, ListsTheDatabasesFamiliesAndMakesTheSameFontTable) {
    const std::vector<std::string> read = SCFontconfigFamilies().GetAvailableFontFamilies();
    const std::vector<std::string> database = SCFontManager().GetAvailableFontFamilies();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(database.empty());
    // Sorted copies compare the names regardless of order; the originals are kept for the order
    // check and the tables below.
    std::vector<std::string> sortedRead = read;
    std::vector<std::string> sortedDatabase = database;
    std::sort(sortedRead.begin(), sortedRead.end());
    std::sort(sortedDatabase.begin(), sortedDatabase.end());
    EXPECT_EQ(sortedRead, sortedDatabase);
    // In a sorted list duplicates are neighbours, so finding no equal pair means each name occurs
    // once.
    EXPECT_EQ(std::adjacent_find(sortedRead.begin(), sortedRead.end()), sortedRead.end());
    // In family order ("Family [foundry]" by its family).
    const auto familyOrder = [](const std::string& a, const std::string& b) {
        // "Foo [bar]" is compared as "Foo". Without a bracket find returns npos and substr keeps
        // the whole name.
        const auto family = [](const std::string& name) {
            return QString::fromStdString(name.substr(0, name.find(" [")));
        };
        return family(a).compare(family(b), Qt::CaseInsensitive) < 0;
    };
    // Equal neighbours pass, so one family from two foundries may come in either order.
    EXPECT_TRUE(std::is_sorted(read.begin(), read.end(), familyOrder));

    const SVFontTable fromRead(ItemsOf(read));
    const SVFontTable fromDatabase(ItemsOf(database));
    ASSERT_EQ(fromRead.GetItems().size(), fromDatabase.GetItems().size());
    for (std::size_t i = 0; i < fromRead.GetItems().size(); ++i)
        EXPECT_EQ(fromRead.GetItems()[i].familyName, fromDatabase.GetItems()[i].familyName) << i;
    // Mixes exact, compact, lower-case, generic and unknown names. Only agreement between the
    // tables is required, not a particular answer.
    std::vector<std::string> asked = {"Courier Scrivora", "Courier Prime", "CourierPrime", "Arial", "Courier",
                                      "Helvetica", "Sans Serif", "Monospace", "Serif", "courier prime",
                                      "No Such Family"};
    for (const std::string& family : database)
        asked.push_back(family);
    for (const std::string& name : asked)
        EXPECT_EQ(fromRead.Find(name), fromDatabase.Find(name)) << name;
}

// Installed, it is the font manager the core lists families through.
TEST(SCFontconfigFamiliesTest, InstalledItIsTheCoresFontList) {
    sv::platform::InstallFontconfigFamilies();
    EXPECT_EQ(SVFontManagerImp::GetInstance()->GetAvailableFontFamilies(),
              SCFontconfigFamilies().GetAvailableFontFamilies());
    // Replaces the fontconfig list in the shared instance, which also leaves Qt's manager
    // installed when the test ends.
    sv::platform::InstallFontManager();
    const QStringList expected = QFontDatabase::families();
    EXPECT_EQ(SVFontManagerImp::GetInstance()->GetAvailableFontFamilies().size(),
              static_cast<std::size_t>(expected.size()));
}

} // namespace
