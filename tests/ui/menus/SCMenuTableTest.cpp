/*
 * Checks the menu and toolbar tables first as plain data, then through the menu bar built from
 * them. The data tests walk Menus(), MenuRows() and ToolbarRows() and compare them with ids and
 * titles written out by hand, so they need no window. The builder tests make a menu bar over an
 * SCCommandRoad, show a window with the focus in a TextView, and emit aboutToShow themselves to
 * start validation. A command then meets the fake application's blocked list, next the text view,
 * then the Application responder, and the results are read from the shared actions and from what
 * the text view recorded.
 */
#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "support/fakes/SVFakeApp.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/toolbar/SCDocumentToolbarBuilder.h"
#include "ui/toolbar/SCDocumentToolbar.h"
#include "support/SVShortcutClick.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace sv::ui::menus;

namespace {

// An untitled row whose action is the kOpensSubMenu marker; its id is then the id of a menu, not
// of a command. The null test has to come before the string_view, which may not be built from a
// null pointer, and the string_view makes the comparison one of characters, not of addresses.
bool IsSubMenuPlace(const MenuRow& row) { return !row.title && row.action && std::string_view(row.action) == kOpensSubMenu; }
// A sub-menu place has no title either, so it is the id of 0 that tells a separator from it.
bool IsSeparator(const MenuRow& row) { return !row.title && row.id == 0; }

// Whether the key is one the text view keeps for itself.
bool IsReservedKey(const QKeyCombination& key) {
    const Qt::Key k = key.key();
    const Qt::KeyboardModifiers mods = key.keyboardModifiers();
    // These count as reserved with whatever modifiers they carry, so Ctrl+Shift+Left is refused
    // just as Left is.
    static const std::set<Qt::Key> navigation{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down,
                                              Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
    if (navigation.count(k))
        return true;
    // Tests the one flag and ignores the others: in the two checks below Ctrl+Shift+5 is as
    // reserved as Ctrl+5, while a bare 5 is not.
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    if (ctrl && k >= Qt::Key_0 && k <= Qt::Key_9)
        return true;
    if (ctrl && (k == Qt::Key_Plus || k == Qt::Key_Minus || k == Qt::Key_Equal))
        return true;
    // Here the modifiers must match exactly. Ctrl+Shift+Alt+H is reserved, but Ctrl+H and
    // Ctrl+Shift+H stay free for the table.
    return k == Qt::Key_H && mods == (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
}

} // namespace

// An id may stand in several rows, as a font size command does with one row for each size,
// provided that all of them name the same action. A key gets no such allowance: a second row with
// the same shortcut fails, even when both rows run one command.
TEST(SCMenuTableTest, EveryIdIsOneCommandAndEveryKeyIsUsedOnceAndFree) {
    std::map<int, std::string> actionOfID;
    std::map<QString, std::string> itemOfKey;
    for (const MenuRow& row : MenuRows()) {
        if (IsSeparator(row) || IsSubMenuPlace(row))
            continue;
        // Stops the test here, because the next line makes a std::string of the action and that
        // needs a pointer that is not null.
        ASSERT_NE(row.action, nullptr) << row.title;
        // When the id is already there, emplace changes nothing and hands back the earlier entry,
        // so known->second is the action of the first row with this id. The message can then name
        // both actions.
        const auto [known, added] = actionOfID.emplace(row.id, row.action);
        EXPECT_TRUE(added || known->second == row.action) << row.id << " runs " << known->second << " and " << row.action;
        if (std::string_view(row.shortcut).empty())
            continue;
        const QKeySequence key(QString::fromLatin1(row.shortcut), QKeySequence::PortableText);
        // An empty sequence has no key[0] to examine, and a chord of two keys would have only its
        // first one checked, so anything but a single key ends the test.
        ASSERT_EQ(key.count(), 1) << row.shortcut;
        EXPECT_FALSE(IsReservedKey(key[0])) << row.title << " " << row.shortcut;
        // The map is keyed by the sequence written back out, not by the text in the row.
        // "Ctrl+Shift+S" and "Shift+Ctrl+S" therefore meet as one key and count as a clash.
        const auto [used, fresh] = itemOfKey.emplace(key.toString(QKeySequence::PortableText), row.title);
        EXPECT_TRUE(fresh) << row.shortcut << " for " << used->second << " and " << row.title;
    }
    // The shortcuts read as written: none was misspelt into an empty sequence above.
    EXPECT_GT(itemOfKey.size(), 30u);
}

// Ties the two tables together: menu ids are unique, each row names a menu that exists, separators
// and sub-menu places included, and each menu with a parent is opened from exactly one row.
TEST(SCMenuTableTest, EveryRowIsInAMenuAndEverySubMenuHasOnePlace) {
    std::set<int> menus;
    for (const MenuDef& def : Menus())
        EXPECT_TRUE(menus.insert(def.id).second) << def.id;
    std::map<int, int> places;
    for (const MenuRow& row : MenuRows()) {
        EXPECT_TRUE(menus.count(row.menu)) << row.menu;
        if (IsSubMenuPlace(row)) {
            ++places[row.id];
        } else if (row.title) {
            // Qt draws "&&" as a literal ampersand and takes a single "&" as the mark of the
            // access key. Titles in the table must not carry the doubled form.
            EXPECT_EQ(std::string_view(row.title).find("&&"), std::string_view::npos) << row.title;
        }
    }
    for (const MenuDef& def : Menus()) {
        // A parent of 0 marks a menu that needs no row to open it. For the others operator[]
        // yields 0 when no row was counted, so a sub-menu without a place fails here just as one
        // with two places does.
        if (def.parent != 0) {
            EXPECT_EQ(places[def.id], 1) << def.id;
        }
    }
    // Sub-menu 1001 (Open Recent) and command 1001 (Night Mode) are two things.
    EXPECT_TRUE(menus.count(kOpenRecentMenu));
}

namespace {

// The ids the menus and toolbar must carry, by where the program's commands are described: a
// missing one is a command the writer cannot reach from the menu bar. (The bare ids 1412, 1501,
// 2450 and 2451 of the script document's tables name no command, so no item need carry them.)
struct NamedIDs {
    // Used in the failure message alone, to say which group a missing id belongs to.
    const char* where;
    std::vector<int> ids;
};

// Built on the first call and kept, so the returned reference stays good for the whole run. Groups
// may overlap: 50510 stands under the application delegate, the script window controller and the
// text views, and is simply looked up three times.
const std::vector<NamedIDs>& IDsOfTheCommands() {
    static const std::vector<NamedIDs> named{
        {"application delegate", {kViewMenu, kAppearanceMenu, 50510, kFormatMenu, kFontMenu, 50001, kToolsMenu}},
        {"session veto",
         {7,    1103, 1201, 1203, 1204, 1205, 1206, 1301, 1313, 1421, 1423, 1449, 1464, 1471, 1703, 1705, 1707,
          1708, 1709, 2202, 2204, 2300, 2302, 2303, 2500, 2501, 2502, 2503, 2504, 2505, 2506, 2507,
          7103, 32931, 50304, 50305, 50306, 50307, 50308, 50309, -99, kHighlightByName, kHighlightCustom, 1211,
          1308, 1701, 2405, 1400}},
        {"web links", {1650, 1651, 1652, 1653, 1656, 1658, 1659, 1660, 1661, 1662, 1663, 1670, 1671, 1672, -99}},
        {"document file commands", {416, 1004, 1007, 9}},
        {"script window controller", {13130, 13131, 13132, 13133, 13134, 13135, 2900, 90007, 50510, 52001}},
        {"split script view", {50306, 50305, 50304, 50309, 7102, 50308, 7101, 7103, 1703, 1705, 50307, 1401, 17041, 50001}},
        {"text views", {52000, 50510, 2205, 2206}},
        {"application commands",
         {1000, 1776, 1650, 1659, 1671, 1652, 1401, 1410, 1439, 1441, 1443, 1784, 1785, 1786, -99, 1656, 1658, 1672,
          1661, 1655, 1801, 1802, 1803, 1804, 1805}},
        {"menu delegates", {kFormatMenu, 52000, 5010, 5006, 5015, 5014, 32931}},
        {"document toolbar", {402, 403, 404, 1906, 1903, 412, 413, 414, 415, 50309, 7102, 50308, 32931, 1441, 1464}},
        {"zoom levels", {13121, 13122, 13123, 13124, 13125, 13126, 13127, 13128, 13129}},
        {"text command handler",
         {402,  403,  404,  1900, 1901, 1902, 1903, 1904, 1905, 1906, 1907, 1908, 412,  413,   414,   415,  2000,
          2003, 2001, 2615, 2616, 2617, 2618, 50051, 2101, 1413, 1405, 5012, 1451, 5013, 1800, 50012, 50001, 5007,
          5006, 50061, 5010, 50101}},
        {"script, board and pane handlers", {13130, 13135, 2900, 52001, 2300, 2302, 2303, 32931, 1101, 1206}},
        {"themes", {1000, 1001, 1002}},
        {"command factories", {1000, 1001, 1002, 7101, 7102, 7103, 1703, 1705, 50304, 50305, 50306, 50307, 50308,
                               50309, 2205, 2206, 14, 1400, 1406, 5009, 5008, 1211, 12, 13, 15}},
        {"script context menu", {1505, 1506, 1507, 1508, 1509, 11, 28, 12, 13, 14, 15, 16, 2400, 1211, 5013, 52000, 1272}},
        {"recent documents", {kFileMenu, kOpenRecentMenu}},
        {"document menu actions", {2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608, 1109}},
        {"document validation",
         {7,    9,    11,   28,   18,   1655, 1661, 416,  1005, 1006, 1007, 1103, 1104, 1105, 1106, 1107, 1108, 1109,
          1110, 1111, 1201, 1203, 1204, 1205, 1301, 1302, 1304, 1306, 1308, 1313, 1414, 1415, 1421, 1423,
          2200, 2201, 2202, 2204, 2207, 2208, 2400, 2402, 2405, 2500, 2501, 2502, 2503, 2504, 2505, 2506,
          2507, 2600, 2605, 2607, 2608, 2700, 2701, 2702, 7500, 7501}},
        {"text display pane", {1400, 1406, 1000, 1001, 1002}},
        {"text view validation",
         {1405, 402,  5012, 1451, 5013, 1413, 1470, 1102, 1401, 1271, 1464, 412,  413,   414,   415,  2000,  2003,
          2001, 2615, 2616, 2617, 2618, 50051, 2101, 401, 403, 404, 1900, 1908, 50012, 1800, 50001, 50061, 5006,
          50101, 5010, 50062, 50103, kHighlightByName, 5009, 5008, 5007, 1471}},
        {"text view controller", {1300, 2702, 13119, 13120, 13121, 13129, 13136, 13137, 13138, 13139, 50308, 52003}},
        {"script text view", {1101, 1206, 1449, 1450, 2300, 2302, 2303, 50101, 50103, 50061, 50062, 50012, 1800, 2402,
                              1441, 1300, 2702}},
        {"non-speaking character", {1211}},
        {"revision commands", {2200, 2201, 2202}},
        {"board commands", {12, 13, 14, 15, 16, 2800, 50100, 50110, 50111, 50112, 50113, 5013, 13121, 13129, 2855,
                            2856, 2857, 2858, 2859, 2860, 2862, 1702, 1400}},
        {"board zoom", {13121, 13122, 13123, 13124, 13125, 13126, 13127, 13128, 13129, 16}},
        {"scene panes", {12, 13, 14, 15, 16, 50001, 1701, 1211, 1101, 1102, 1103, 1300, 1410, 1449, 1450,
                         2403, 5012, 1707, 1708, 1709, 1005, 7500, 7501, 1800}},
        {"navigator commands", {1439, 1443, -99}},
        {"tracked changes", {1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111}},
        {"find and replace", {1400, 1406}},
    };
    return named;
}

// Pools the ids of menus, of menu rows and of toolbar rows in one set. A hit says that the number
// is in use somewhere, not in which role: 1001 is there both as the Open Recent menu and as Night
// Mode. Separators add a 0, which none of the lists asks for.
std::set<int> IDsInTheTable() {
    std::set<int> ids;
    for (const MenuDef& def : Menus())
        ids.insert(def.id);
    for (const MenuRow& row : MenuRows())
        ids.insert(row.id);
    // A toolbar row can stand for several commands at once, so its whole range of ids goes in.
    for (const ToolbarRow& row : ToolbarRows())
        ids.insert(row.ids.begin(), row.ids.end());
    return ids;
}

} // namespace

// The comparison runs one way: an id that is in the table but in none of the groups passes. EXPECT
// is used rather than ASSERT so that one run reports all the missing ids.
TEST(SCMenuTableTest, EveryCommandOfTheProgramHasAMenuItemOrAToolbarItem) {
    const std::set<int> table = IDsInTheTable();
    for (const NamedIDs& named : IDsOfTheCommands()) {
        for (const int id : named.ids)
            EXPECT_TRUE(table.count(id)) << id << " of the " << named.where;
    }
}

// Stricter than the test above, which accepts an id wherever it stands. Here the menu and the id
// must match in the same row, so moving 50510 out of the appearance menu fails although the id is
// still in the table.
TEST(SCMenuTableTest, ItemsThatAreLookedUpByTheirMenuAreInThatMenu) {
    // Menu, then the ids of its own items or sub-menus that the program finds there.
    const std::vector<std::pair<int, std::vector<int>>> places{
        {kFileMenu, {kOpenRecentMenu}},
        {kEditMenu, {11, 28, 12, 13, 14, 15, 16}},
        {kViewMenu, {kAppearanceMenu}},
        {kFormatMenu, {kFontMenu, kChangeElementMenu, kBackgroundColorMenu, kTextColorMenu, kHighlightMenu}},
        {kHighlightMenu, {kHighlightColorMenu}},
        {kScriptMenu, {2400, 1211}},
        {kToolsMenu, {1443, 1421}},
        {kAppearanceMenu, {50510}},
        {kFontMenu, {50001}},
    };
    for (const auto& [menu, ids] : places) {
        for (const int id : ids) {
            const bool found = std::any_of(MenuRows().begin(), MenuRows().end(),
                                           [&](const MenuRow& row) { return row.menu == menu && row.id == id; });
            EXPECT_TRUE(found) << id << " in menu " << menu;
        }
    }
    // The Tools menu's item renamed for speech control is found by this title.
    EXPECT_TRUE(std::any_of(MenuRows().begin(), MenuRows().end(), [](const MenuRow& row) {
        // Separators and sub-menu places have no title, hence the null test before the comparison.
        // The title must match in full, with the ellipsis as the single character U+2026; three
        // dots would not be found.
        return row.menu == kToolsMenu && row.title && std::string_view(row.title) == "Table Read\u2026";
    }));
}

// The opposite check: these numbers may not turn up in the tables in any role, be it menu, menu
// row or toolbar item. Giving one of them a row makes this test fail.
TEST(SCMenuTableTest, EntriesOfContextMenusAndDialogsHaveNoRow) {
    const std::set<int> table = IDsInTheTable();
    // Spelling suggestions and fixes, synonyms, the elements of the context menu past the first,
    // paragraph and scene colours, connector colours, the board's context-menu alignments, the
    // on-launch dialog's video, the collaboration key of tag editing and a tutorial tag with no tutorial.
    const std::vector<int> absent{1250,  1259,  10000, 10001, 10002, 10003, 10004, 1273, 1274, 1283, 52004,
                                  1424,  1428,  1436,  1442,  50141, 50142, 2861,  2863, 1657, 1440, 1806};
    for (const int id : absent)
        EXPECT_FALSE(table.count(id)) << id;
}

namespace {

// The window's text view: validates and runs the edit commands of the command factory.
class TextView : public QPlainTextEdit, public SCResponder, public SCCommandValidator {
public:
    TextView() {
        // One handler serves all commands sent under kPerformCommand, so the sender's id is what
        // tells them apart. The title is kept as well because several items can share an id.
        AddAction(kPerformCommand, [this](SVCommandUIObject& sender) {
            ran.insert(sender.GetCommandID());
            titles.push_back(sender.GetTitle());
            return true;
        });
    }
    // The id is recorded before anything is decided, which lets a test tell a command that was
    // asked about and left off, such as cut (12), from one that never got here, such as a vetoed
    // 1406. Nothing is disabled here; an id outside the list keeps the state it arrived with.
    void UpdateCommand(SVCommandUIObject& item) override {
        validated.insert(item.GetCommandID());
        const int id = item.GetCommandID();
        if (id == 13 || id == 16 || id == 1400 || id == 1406 || id == 50012)
            item.SetEnabled(true);
    }
    std::set<int> validated;
    // A set, so count() gives 1 however often the command ran. To prove that it ran once, look at
    // titles, which keeps repeats and their order.
    std::set<int> ran;
    std::vector<std::string> titles;
};

// The application: runs undo and redo, enabling undo only.
class Application : public SCResponder, public SCCommandValidator {
public:
    Application() {
        // Goes with the SetCommandHandled call in UpdateCommand, by which this responder says for
        // each item whether the answer is its own.
        UseHandledFlag();
        AddAction("undo", [](SVCommandUIObject&) { return true; });
        AddAction("redo", [](SVCommandUIObject&) { return true; });
    }
    void UpdateCommand(SVCommandUIObject& item) override {
        // Undo (11) and redo (28) are both claimed, but only undo is enabled below. Redo thus ends
        // as handled and disabled, which is a different outcome from a command that nobody claims.
        SetCommandHandled(item.GetCommandID() == 11 || item.GetCommandID() == 28);
        if (item.GetCommandID() == 11) {
            item.SetEnabled(true);
            item.SetTitle("&Undo Typing");
        }
    }
};

// Shows the window with the text view as its content and the focus in it; false when the window
// never became active.
bool ShowWithFocusIn(QMainWindow& window, TextView* text) {
    // The window takes ownership of the text view here, which is why the tests create it with new
    // and never delete it.
    window.setCentralWidget(text);
    window.show();
    window.activateWindow();
    // Waits for the window system, since activation arrives later than the request. The focus is
    // set after it, so that the text view is the focus widget of an active window when validation
    // and shortcuts look for one.
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    text->setFocus();
    return true;
}

} // namespace

// Follows one Edit menu through validation, a veto that falls after validation, a second window on
// the same road, and the number 1001 shared by a menu and a command.
TEST(SCMenuBarBuilderTest, AWindowsEditMenuIsValidatedThroughTheChainWithAVetoedItemDisabled) {
    SVFakeApp app;
    app.blocked = {1406};  // go to, vetoed
    SCCommandRoad road;
    Application application;
    road.SetApplicationResponder(&application);
    // Declared after the road and the application, so it is destroyed before them, and its menu
    // bar, toolbar and text view go while both still exist.
    QMainWindow window;
    window.setMenuBar(BuildMenuBar(road, &window));
    window.addToolBar(sv::ui::toolbar::BuildDocumentToolbar(road, &window));
    auto* text = new TextView;
    ASSERT_TRUE(ShowWithFocusIn(window, text));

    QMenu* edit = FindMenu(window.menuBar(), kEditMenu);
    ASSERT_NE(edit, nullptr);
    // Starts the validation that opening the menu would start, without a popup that would wait for
    // input.
    Q_EMIT edit->aboutToShow();
    auto action = [&road](int id) { return road.GetRegistry().Find(id); };
    EXPECT_TRUE(action(13)->isEnabled());    // copy: the text view
    EXPECT_FALSE(action(12)->isEnabled());   // cut: the text view leaves it off
    EXPECT_TRUE(action(1400)->isEnabled());  // find
    EXPECT_FALSE(action(1406)->isEnabled()); // vetoed before the text view is asked
    // The disabled state alone could also mean that the text view left the item off. The empty
    // record shows that the veto came before the text view was asked.
    EXPECT_EQ(text->validated.count(1406), 0u);
    EXPECT_TRUE(action(11)->isEnabled());    // undo: the application, titled without the mark
    EXPECT_EQ(action(11)->text(), QStringLiteral("Undo Typing"));
    EXPECT_FALSE(action(28)->isEnabled());   // redo: handled and left off
    EXPECT_EQ(action(13)->shortcut(), QKeySequence(QKeySequence::Copy));

    // The shortcut of a command vetoed since its last validation (which enabled it) runs nothing.
    ASSERT_TRUE(action(1400)->isEnabled());
    // The action is still enabled from the last validation, so Qt lets the shortcut through and
    // the veto has to be met when the command is about to run. The refused attempt also leaves the
    // action disabled.
    app.blocked.insert(1400);
    ClickShortcut(text, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(text->ran.count(1400), 0u);
    EXPECT_FALSE(action(1400)->isEnabled());
    app.blocked.erase(1400);
    // Lifting the veto does not enable the action again by itself, and Qt ignores the shortcut of
    // a disabled action. Without this pass the second Ctrl+F would do nothing.
    road.RunValidationPass();
    ClickShortcut(text, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(text->ran.count(1400), 1u);

    // Menus of a second window show the same actions; the Open Recent parent is never validated.
    QMainWindow second;
    second.setMenuBar(BuildMenuBar(road, &second));
    QMenu* secondEdit = FindMenu(second.menuBar(), kEditMenu);
    ASSERT_NE(secondEdit, nullptr);
    // Compares pointers: the first item of the second Edit menu is the very action the registry
    // holds for undo, not a copy with the same title.
    EXPECT_EQ(secondEdit->actions().front(), action(11));
    QMenu* recent = FindMenu(window.menuBar(), kOpenRecentMenu);
    ASSERT_NE(recent, nullptr);
    Q_EMIT FindMenu(window.menuBar(), kFileMenu)->aboutToShow();
    EXPECT_TRUE(recent->menuAction()->isEnabled());
    EXPECT_EQ(text->validated.count(kOpenRecentMenu), 0u);
    Q_EMIT FindMenu(window.menuBar(), kViewMenu)->aboutToShow();
    // Night Mode, the command of the same id, is the split view's, which this window has not.
    EXPECT_EQ(text->validated.count(1001), 0u);
    EXPECT_FALSE(action(1001)->isEnabled());
    // Disabling command 1001 must not spill over to the Open Recent parent, whose menu id is also
    // 1001.
    EXPECT_TRUE(recent->menuAction()->isEnabled());
}

// The rows that share an id must become separate items, and the item chosen must pass its own
// title on with the command, because the id alone does not say which value was meant.
TEST(SCMenuBarBuilderTest, EveryTitleOfACommandOfSeveralTitlesIsAnItemThatRunsItWithItsTitle) {
    SVFakeApp app;
    SCCommandRoad road;
    QMainWindow window;
    window.setMenuBar(BuildMenuBar(road, &window));
    auto* text = new TextView;
    ASSERT_TRUE(ShowWithFocusIn(window, text));

    // The titles each menu shows for one id, in menu order.
    auto titlesOf = [&window](int menuID, int commandID) {
        std::vector<std::string> titles;
        QMenu* menu = FindMenu(window.menuBar(), menuID);
        // An unknown menu gives an empty list, so the comparison below fails with a readable
        // message and no null pointer is followed.
        if (!menu)
            return titles;
        for (QAction* action : menu->actions()) {
            // Items that open a sub-menu are skipped, as a menu id may equal a command id. The
            // other items carry their command id in data(); one without data reads as 0.
            if (!action->menu() && action->data().toInt() == commandID)
                titles.push_back(action->text().toStdString());
        }
        return titles;
    };
    EXPECT_EQ(titlesOf(kSpaceBeforeMenu, 50051), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(titlesOf(kFontSizeMenu, 50012), (std::vector<std::string>{"9", "10", "11", "12", "14", "18", "24", "36"}));
    EXPECT_EQ(titlesOf(kCardsAcrossMenu, 17041).size(), 6u);

    QMenu* sizes = FindMenu(window.menuBar(), kFontSizeMenu);
    ASSERT_NE(sizes, nullptr);
    // Found by its text, because the eight size items all carry 50012 and a search by id could not
    // tell 14 from 18.
    QAction* size14 = nullptr;
    for (QAction* action : sizes->actions()) {
        if (action->text() == QStringLiteral("14"))
            size14 = action;
    }
    ASSERT_NE(size14, nullptr);
    // QAction::trigger does nothing on a disabled action, so the items are validated before one is
    // triggered. The text view enables 50012, and that answer has to reach the item titled 14.
    Q_EMIT sizes->aboutToShow();
    EXPECT_TRUE(text->validated.count(50012));
    EXPECT_TRUE(size14->isEnabled());
    size14->trigger();
    EXPECT_EQ(text->ran.count(50012), 1u);
    // The list holds exactly one title, which shows both that the command ran once and that "14"
    // travelled with it.
    EXPECT_EQ(text->titles, (std::vector<std::string>{"14"}));
}
