/*
 * Checks how a list of menu entries becomes context menu items. Commands and sub-menus keep the
 * number they are given, column toggles are numbered downwards from the largest 32-bit value, and
 * separators use up no number. A sub-menu's entries come from the delegate's GetColumnsOfGroup,
 * and check marks follow the columns the table shows.
 */
#include "model/tables/SVTableContextMenu.h"

#include "model/tables/TestDynamicTable.h"
#include "model/tables/TestTableDelegate.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A delegate whose sub-menu 7 lists a separator and the columns "Title" and "Note".
class SubMenuDelegate : public TestTableDelegate {
public:
    SubMenuDelegate() : TestTableDelegate({}) {}
    std::vector<SVTableTypes::Column> GetColumnsOfGroup(int index, SVDynamicTable&) override
    {
        // Any other group has no columns, which is what leaves the "Empty" entry, group 8,
        // disabled.
        if (index != 7)
            return {};
        return {MakeColumn("Title", 0), MakeColumn(kSeparatorName, 0), MakeColumn("Note", 0)};
    }
};

// Counting down from the top keeps generated toggle numbers far away from small ones such as 10
// and 7.
constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

TEST(SVTableContextMenuTest, BuildsCommandsSeparatorsAndCheckedColumnToggles)
{
    TestDynamicTable table("Char", new SubMenuDelegate());
    // "Title" is showing and "Note" is not, which gives one checked and one unchecked toggle
    // below.
    table.Show({"Order", "Title"});
    SVTableContextMenu menu(&table);
    const SVContextMenuItem::List items = menu.BuildItems(
        {{"Run", SVTableMenuEntry::kCommand, 10}, {"-", SVTableMenuEntry::kSeparator, 0},
         {"Title", SVTableMenuEntry::kColumn, 0}, {"Note", SVTableMenuEntry::kColumn, 0},
         {"More", SVTableMenuEntry::kSubMenu, 7}, {"Empty", SVTableMenuEntry::kSubMenu, 8}});
    ASSERT_EQ(items.size(), 6U);
    EXPECT_EQ(items[0]->GetCommandID(), 10);
    EXPECT_TRUE(items[0]->IsEnabled());
    EXPECT_EQ(items[0]->GetName(), "command");
    EXPECT_EQ(items[1]->GetTitle().GetText(), "-");
    EXPECT_FALSE(items[1]->IsEnabled());
    // The name is compared letter by letter, so this spelling has to match the one the menu uses.
    EXPECT_EQ(items[1]->GetName(), "seperator");
    EXPECT_EQ(items[2]->GetCommandID(), kTop);
    EXPECT_TRUE(items[2]->IsChecked());
    EXPECT_EQ(items[3]->GetCommandID(), kTop - 1);
    EXPECT_FALSE(items[3]->IsChecked());
    // The sub-menu's toggles go on counting down; a sub-menu without entries is disabled.
    EXPECT_EQ(items[4]->GetCommandID(), 7);
    EXPECT_TRUE(items[4]->IsEnabled());
    ASSERT_EQ(items[4]->GetChildren().size(), 3U);
    EXPECT_EQ(items[4]->GetChildren()[0]->GetCommandID(), kTop - 2);
    EXPECT_EQ(items[4]->GetChildren()[1]->GetName(), "seperator");
    // The separator between the two toggles is skipped in the count: "Title" took kTop - 2 and
    // "Note" gets the very next value.
    EXPECT_EQ(items[4]->GetChildren()[2]->GetCommandID(), kTop - 3);
    EXPECT_FALSE(items[5]->IsEnabled());
    EXPECT_TRUE(items[5]->GetChildren().empty());
    // A new menu counts from the top again; a menu without a table builds nothing.
    EXPECT_EQ(SVTableContextMenu(&table).BuildItems({{"Note", 0, 0}})[0]->GetCommandID(), kTop);
    EXPECT_TRUE(SVTableContextMenu().BuildItems({{"Run", SVTableMenuEntry::kCommand, 10}}).empty());
}

} // namespace
