#include "ui/fields/SCMenuUtilities.h"

#include "platform/commands/SCCommandRoad.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace menus = sv::ui::menus;

// The look-ups over a window's real menu bar: top-level menus only by negative tags, items found
// at any depth, the item of a tag that also opens a sub-menu taken from that sub-menu, and the
// handler an item names, through the active window's bar.
TEST(SCMenuUtilitiesTest, FindsTheMainMenusItemsByTag)
{
    SCCommandRoad road;
    QMainWindow window;
    window.setMenuBar(menus::BuildMenuBar(road, &window));
    QMenuBar* bar = window.menuBar();

    QMenu* edit = SCMenuUtilities::MenuWithTag(menus::kEditMenu, bar);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit, menus::FindMenu(bar, menus::kEditMenu));
    EXPECT_EQ(SCMenuUtilities::MenuWithTag(0, bar), nullptr);
    EXPECT_EQ(SCMenuUtilities::MenuWithTag(menus::kFontSizeMenu, bar), nullptr);

    // Format > Highlight > Highlight Colour > Colour: two sub-menus deep.
    QAction* colour = SCMenuUtilities::MenuItemWithTag(menus::kHighlightByName, bar);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->data().toInt(), menus::kHighlightByName);
    EXPECT_EQ(SCMenuUtilities::MenuItemWithTag(1401, edit), road.GetRegistry().Find(1401));
    EXPECT_EQ(SCMenuUtilities::MenuItemWithTag(1401, static_cast<QMenu*>(nullptr)), nullptr);
    EXPECT_EQ(SCMenuUtilities::MenuItemWithTag(424242, bar), nullptr);

    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(SCMenuUtilities::MainMenu(), bar);
    EXPECT_EQ(SCMenuUtilities::SelectorForTag(1401), "findNext");
    EXPECT_EQ(SCMenuUtilities::SelectorForTag(424242), "");
}
