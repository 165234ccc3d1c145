/*
 * Checks how SCRecentOpenedMgr follows the document controller's persisted list of recent scripts
 * and how the Open Recent menu shows and drives that list. The tests write script files, note them
 * with the controller and compare what the manager answers: it reads the list when built, and
 * Synchronize picks up what was noted or deleted since. The menu tests pop the menu up in a window
 * and click in it, then look for the effect in the open documents, the alerts and the manager.
 */
#include "ui/app/recent/SCRecentOpenedMgr.h"

#include "../UIDocumentsTestSupport.h"
#include "platform/commands/SCCommandRoad.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "ui/app/recent/SVRecentScript.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/menus/SCRecentOpenedMenuDelegate.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QTest>

#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Script files in a private home, noted in the document controller's persisted list as opens
// and saves note them.
class SCRecentOpenedMgrTest : public UIDocumentsTest {
protected:
    // Files "0.svx" to "<count - 1>.svx", noted in that order (the last is the most recent).
    std::vector<std::string> NoteScripts(int count, int first = 0) {
        std::vector<std::string> paths;
        for (int index = first; index < first + count; ++index) {
            paths.push_back(Write(std::to_string(index) + ".svx", ScriptXML("Entry " + std::to_string(index))));
            // The file is written before it is noted, because the list drops entries whose file is
            // missing. The parameter first keeps names apart between calls: NoteScripts(1, 3)
            // after NoteScripts(3) adds just 3.svx.
            controller->NoteNewRecentDocument(paths.back());
        }
        return paths;
    }
    static std::vector<std::string> Reversed(std::vector<std::string> paths, std::size_t from, std::size_t to) {
        // Picks paths[from] to paths[to - 1], newest first, by walking backwards from the end.
        // With 20 paths, from 5 and to 20 it runs from rbegin() + 0 to rbegin() + 15, which gives
        // 19.svx down to 5.svx. It needs from <= to <= size.
        return std::vector<std::string>(paths.rbegin() + static_cast<long>(paths.size() - to),
                                        paths.rbegin() + static_cast<long>(paths.size() - from));
    }
};

TEST_F(SCRecentOpenedMgrTest, TheListTakesTheMostRecentUpToItsMaximumAndALoweredMaximumIsStored) {
    const std::vector<std::string> paths = NoteScripts(20);
    ASSERT_EQ(controller->GetRecentDocumentPaths().size(), 20u);
    {
        // The inner scope ends this manager before the next one is built, so the second has to get
        // the maximum of 5 from storage.
        SCRecentOpenedMgr recent(*controller);
        EXPECT_EQ(recent.GetMaxCount(), 15);
        EXPECT_EQ(recent.GetList(), Reversed(paths, 5, 20));
        EXPECT_EQ(recent.GetMostRecentURL(), paths.back());
        recent.SetMaxCount(5);
        EXPECT_EQ(recent.GetList(), Reversed(paths, 15, 20));
        recent.Synchronize();
        EXPECT_EQ(recent.GetCount(), 5);
    }
    // The next launch reads the stored maximum.
    SCRecentOpenedMgr next(*controller);
    EXPECT_EQ(next.GetMaxCount(), 5);
    EXPECT_EQ(next.GetList(), Reversed(paths, 15, 20));
}

TEST_F(SCRecentOpenedMgrTest, EntriesKeepTheirPlaceWhenReopenedNewOnesGoFirstAndMissingFilesDropOut) {
    const std::vector<std::string> abc = NoteScripts(3); // most recent first: 2, 1, 0
    // Built before the reopening below, so that it already holds 2, 1, 0 and Synchronize has to
    // merge the new note into that order rather than read a fresh list.
    SCRecentOpenedMgr recent(*controller);
    controller->NoteNewRecentDocument(abc[0]);
    recent.Synchronize();
    EXPECT_EQ(recent.GetList(), (std::vector<std::string>{abc[2], abc[1], abc[0]}));
    const std::string d = NoteScripts(1, 3).front();
    // Deletes 1.svx from disk without telling the controller. The next Synchronize then has two
    // things to do: put 3.svx in front and drop 1.svx, giving 3, 2, 0.
    ASSERT_EQ(std::remove(abc[1].c_str()), 0);
    recent.Synchronize();
    EXPECT_EQ(recent.GetList(), (std::vector<std::string>{d, abc[2], abc[0]}));
    recent.RemoveURL(abc[2]);
    EXPECT_EQ(recent.GetList(), (std::vector<std::string>{d, abc[0]}));
}

TEST_F(SCRecentOpenedMgrTest, EmptyAndClearedListsAnswerNothingForAnyIndex) {
    SCRecentOpenedMgr empty(*controller);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetMostRecentURL(), std::nullopt);

    NoteScripts(3);
    empty.Synchronize();
    ASSERT_EQ(empty.GetCount(), 3);
    // With three entries the valid indices are 0 to 2, so 3 is the first one past the end; the two
    // extremes catch index arithmetic that would overflow.
    for (int index : {-1, INT_MIN, 3, 4, INT_MAX}) {
        EXPECT_EQ(empty.GetURL(index), std::nullopt) << index;
        EXPECT_EQ(empty.GetDisplayName(index), "") << index;
        EXPECT_EQ(empty.MakeRecentScript(index), nullptr) << index;
    }
    empty.Clear();
    EXPECT_EQ(empty.GetCount(), 0);
    // Clear has to empty the controller's persisted list too, or the Synchronize that follows
    // would bring the three entries back.
    EXPECT_TRUE(controller->GetRecentDocumentPaths().empty());
    empty.Synchronize();
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(SCRecentOpenedMgrTest, ADamagedRecordKeepsTheDefaultMaximum) {
    // Stored before the manager is built, since the maximum is read at construction. Sixteen
    // scripts are one more than the default of 15, so a count of 15 shows the cap at work and not
    // just a short list.
    preferences.GetDataStore().SetBytes("RcnT", "\x01");
    NoteScripts(16);
    SCRecentOpenedMgr recent(*controller);
    EXPECT_EQ(recent.GetMaxCount(), 15);
    EXPECT_EQ(recent.GetCount(), 15);
}

TEST_F(SCRecentOpenedMgrTest, AnEntryTellsItsNamePathAndShortModificationDate) {
    const std::string path = NoteScripts(1).front();
    SCRecentOpenedMgr recent(*controller);
    const auto script = recent.MakeRecentScript(0);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetName(), "0.svx");
    EXPECT_EQ(script->GetPath(), path);
    const QDate modified = QFileInfo(QString::fromStdString(path)).lastModified().date();
    EXPECT_EQ(script->GetDate(), QLocale().toString(modified, QLocale::ShortFormat).toStdString());
    EXPECT_FALSE(script->GetDate().empty());
    EXPECT_EQ(SVRecentScript(home.Path("Gone.svx")).GetDate(), "");
}

// The Open Recent menu of a window's menu bar, opened and clicked as the writer does.
class SCRecentOpenedMenuTest : public SCRecentOpenedMgrTest {
protected:
    QMenu* OpenRecentMenu() {
        if (!window.menuBar()->actions().size())
            window.setMenuBar(sv::ui::menus::BuildMenuBar(road, &window));
        QMenu* menu = sv::ui::menus::FindMenu(window.menuBar(), sv::ui::menus::kOpenRecentMenu);
        menu->popup(QPoint(0, 0));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }
    static QAction* ItemTitled(QMenu* menu, const QString& title) {
        for (QAction* item : menu->actions()) {
            if (item->text() == title)
                return item;
        }
        return nullptr;
    }
    static void Click(QMenu* menu, QAction* item) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    }

    SVScopedProgramStrings strings;
    SCCommandRoad road;
    // Declared after road, so the window and the menu bar built on road are destroyed before it.
    QMainWindow window;
};

TEST_F(SCRecentOpenedMenuTest, ClickingAnEntryOpensItsScriptAndClearEmptiesTheMenu) {
    NoteScripts(2);
    const std::string rnd = Write("R&D.svx", ScriptXML("Research"));
    controller->NoteNewRecentDocument(rnd);
    // The menu works on the same list as this manager: after the click on Clear Menu its count is
    // 0 without the test calling Synchronize.
    SCRecentOpenedMgr recent(*controller);

    QMenu* menu = OpenRecentMenu();
    std::vector<std::string> titles;
    for (const QAction* item : menu->actions())
        titles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    // A single & in an action's text marks a mnemonic, so the name is escaped for display;
    // iconText() below strips that again and gives the real file name.
    EXPECT_EQ(titles, (std::vector<std::string>{"R&&D.svx", "1.svx", "0.svx", "-", "Clear Menu"}));
    EXPECT_EQ(menu->actions().front()->iconText(), "R&D.svx");
    EXPECT_EQ(menu->actions().front()->data().toInt(), SCRecentOpenedMenuDelegate::kRecentItemTag);
    EXPECT_EQ(menu->actions().back()->data().toInt(), SCRecentOpenedMenuDelegate::kClearItemTag);
    for (const QAction* item : menu->actions())
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();

    Click(menu, ItemTitled(menu, "1.svx"));
    ASSERT_EQ(controller->GetOpenDocuments().size(), 1u);
    EXPECT_EQ(ScriptTextOf(controller->GetOpenDocuments().front()), "Entry 1");
    EXPECT_TRUE(dialogs->alerts.empty());
    // Opened again, the entry keeps its place in the menu.
    menu = OpenRecentMenu();
    EXPECT_EQ(menu->actions().at(1)->text(), "1.svx");

    Click(menu, ItemTitled(menu, "Clear Menu"));
    EXPECT_EQ(recent.GetCount(), 0);
    menu = OpenRecentMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "None");
    EXPECT_FALSE(menu->actions().front()->isEnabled());
    menu->hide();
}

TEST_F(SCRecentOpenedMenuTest, AFailedOpenIsToldByTheOpenRoadAndOpensNothing) {
    const std::string broken = Write("Broken.svx", "<Scrivora");
    controller->NoteNewRecentDocument(broken);
    SCRecentOpenedMgr recent(*controller);
    EXPECT_FALSE(recent.OpenRecent(broken));
    ASSERT_EQ(dialogs->alerts.size(), 1u);

    QMenu* menu = OpenRecentMenu();
    // The second attempt goes through the menu and must raise an alert of its own, making two; the
    // failed entry is kept, so the count stays 1.
    Click(menu, ItemTitled(menu, "Broken.svx"));
    EXPECT_TRUE(controller->GetOpenDocuments().empty());
    EXPECT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(recent.GetCount(), 1);
}

TEST_F(SCRecentOpenedMenuTest, TheFileMenuNeverValidatesTheOpenRecentItem) {
    // 1001 is also a theme command, which nothing here would enable.
    window.setMenuBar(sv::ui::menus::BuildMenuBar(road, &window));
    QMenu* file = sv::ui::menus::FindMenu(window.menuBar(), sv::ui::menus::kFileMenu);
    // popup emits aboutToShow, so whatever the File menu does to its items on opening has run by
    // the time it is hidden.
    file->popup(QPoint(0, 0));
    file->hide();
    EXPECT_TRUE(sv::ui::menus::FindMenu(window.menuBar(), sv::ui::menus::kOpenRecentMenu)->menuAction()->isEnabled());
}

} // namespace
