/*
 * Checks the sub-menus that are filled from data, namely the themes and the font families, and one
 * entry of the Tools menu. A test prepares its themes or fonts, calls Build(), then opens a
 * sub-menu by its id and compares titles, command numbers and action names. Build() has to come
 * before Open() and Items(), which look the menu up in the window's bar. The theme table and the
 * font manager are reached through shared instances, so what a test puts there must not outlast
 * it.
 */
#include "ui/menus/SCDataMenus.h"

#include "core/services/commands/SVCommand.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/fonts/SVFontManagerImp.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/fonts/SCFontManager.h"
#include "support/SVTestFontManager.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace sv::ui::menus;

namespace {

// A window's menu bar, built over a theme table of the test's own.
class DataMenusTest : public ::testing::Test {
protected:
    // A fresh table before and after each test keeps added themes, such as "R&D Dark", from
    // showing up in another test's expected list.
    DataMenusTest() { SVThemes::GetInstance(std::make_unique<SVThemes>()); }
    ~DataMenusTest() override { SVThemes::GetInstance(std::make_unique<SVThemes>()); }

    QMenuBar* Build() {
        window.setMenuBar(BuildMenuBar(road, &window));
        return window.menuBar();
    }
    // The sub-menu's items as Qt shows them on opening: titles ("-" a separator).
    std::vector<std::string> Open(int id) {
        // The id has to belong to a menu of the built bar, since the result is used directly.
        QMenu* menu = FindMenu(window.menuBar(), id);
        menu->popup(QPoint(0, 0));
        menu->hide();
        std::vector<std::string> shown;
        // iconText() drops Qt's mnemonic marks, so "Ampersand && Co" comes back as "Ampersand &
        // Co" and can be compared with the plain family name.
        for (const QAction* item : menu->actions())
            shown.push_back(item->isSeparator() ? "-" : item->iconText().toStdString());
        return shown;
    }
    // Reads the items as they stand, without opening the menu, so it shows the result of the
    // latest filling.
    const QList<QAction*> Items(int id) { return FindMenu(window.menuBar(), id)->actions(); }
    // The title the road hands to the handler of the item.
    static std::string TitleOfItem(QAction* item) {
        return SVCommandUIObject(std::make_shared<SCMenuCommandUIObject>(item)).GetTitle();
    }

    SCCommandRoad road;
    QMainWindow window;
};

TEST_F(DataMenusTest, TheAppearancesAreSystemASeparatorAndTheVisibleThemesAllRunningTheAppearanceCommand) {
    SVThemes& themes = *SVThemes::GetInstance();
    themes.FindOrAddTheme("R&D Dark");
    Build();
    std::vector<std::string> expected{"System", "-"};
    for (const std::string& name : themes.GetThemeNames())
        expected.push_back(name);
    ASSERT_EQ(expected.back(), "R&D Dark");
    EXPECT_EQ(Open(kAppearanceMenu), expected);
    // Separators carry no command and are passed over.
    for (QAction* item : Items(kAppearanceMenu)) {
        if (item->isSeparator())
            continue;
        EXPECT_EQ(item->data().toInt(), 50510);
        EXPECT_EQ(SCCommandRegistry::ActionName(item), "changeAppearance");
        EXPECT_TRUE(item->isCheckable());
        EXPECT_TRUE(item->shortcut().isEmpty());
    }
    // The handler has to receive the theme's own name with its single ampersand, however the
    // item's text is written for display.
    EXPECT_EQ(TitleOfItem(Items(kAppearanceMenu).last()), "R&D Dark");

    // A theme added later is there at the next opening, with the same command.
    themes.FindOrAddTheme("Dusk");
    expected.push_back("Dusk");
    // Comparing the whole list also shows that the second opening did not repeat the earlier
    // themes.
    EXPECT_EQ(Open(kAppearanceMenu), expected);
    EXPECT_EQ(Items(kAppearanceMenu).last()->data().toInt(), 50510);
    EXPECT_EQ(SCCommandRegistry::ActionName(Items(kAppearanceMenu).last()), "changeAppearance");
}

TEST_F(DataMenusTest, TheFontMenuListsTheFamiliesInTheManagersOrderAndIsFilledAgainOnlyWhenTheyChange) {
    // The names are deliberately out of alphabetical order, so a menu that sorted them would fail.
    SVScopedTestFontManager fonts({"Zeta Serif", "Ampersand & Co", "Alpha Mono"});
    Build();
    EXPECT_EQ(Open(kFontMenu), (std::vector<std::string>{"Zeta Serif", "Ampersand & Co", "Alpha Mono"}));
    for (QAction* item : Items(kFontMenu)) {
        EXPECT_EQ(item->data().toInt(), 50001);
        EXPECT_EQ(SCCommandRegistry::ActionName(item), "performCommand");
        EXPECT_TRUE(item->isCheckable());
    }
    EXPECT_EQ(Items(kFontMenu)[1]->text(), QStringLiteral("Ampersand && Co"));
    EXPECT_EQ(TitleOfItem(Items(kFontMenu)[1]), "Ampersand & Co");

    // An opening with the same families keeps the items; a changed list fills the menu again.
    const QAction* first = Items(kFontMenu).front();
    Open(kFontMenu);
    // The same pointer, not just an equal title, shows that the item was kept.
    EXPECT_EQ(Items(kFontMenu).front(), first);
    // Two families replace three while the menu is already filled, so an item left over from the
    // old list would show in the comparison.
    fonts.Get().families = {"Alpha Mono", "Beta Sans"};
    EXPECT_EQ(Open(kFontMenu), (std::vector<std::string>{"Alpha Mono", "Beta Sans"}));
    EXPECT_EQ(Items(kFontMenu).back()->data().toInt(), 50001);
    EXPECT_EQ(SCCommandRegistry::ActionName(Items(kFontMenu).back()), "performCommand");
}

TEST_F(DataMenusTest, TheFontMenuOfTheRealFontsHoldsEveryFamilyOfTheFontDatabase) {
    // The destructor resets the manager even when a failed ASSERT leaves the test early.
    struct PlatformFonts {
        PlatformFonts() { SVFontManagerImp::GetInstance(std::make_unique<SCFontManager>()); }
        ~PlatformFonts() { SVFontManagerImp::Reset(); }
    } fonts;
    Build();
    const QStringList families = QFontDatabase::families();
    // Without this, an empty database and an empty menu would compare as equal and prove nothing.
    ASSERT_FALSE(families.isEmpty());
    std::vector<std::string> expected;
    for (const QString& family : families)
        expected.push_back(family.toStdString());
    EXPECT_EQ(Open(kFontMenu), expected);
}

TEST_F(DataMenusTest, TheToolsMenuOffersSpeechControlInsteadOfTableRead) {
    Build();
    std::vector<std::string> titles;
    // The menu is not opened first: these titles have to be there from the building of the bar.
    for (const QAction* item : Items(kToolsMenu))
        titles.push_back(item->text().toStdString());
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Speech Control…"), 1);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Table Read…"), 0);
    // Ties the title to its command: the item registered under 1421 has to be the one that carries
    // it.
    EXPECT_EQ(road.GetRegistry().Find(1421)->text(), QStringLiteral("Speech Control…"));
}

} // namespace
