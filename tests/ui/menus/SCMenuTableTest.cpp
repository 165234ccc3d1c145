#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "support/fakes/SVFakeApp.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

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

#include <map>
#include <set>
#include <string>
#include <string_view>

using namespace sv::ui::menus;

namespace {

bool IsSubMenuPlace(const MenuRow& row) { return !row.title && row.action && std::string_view(row.action) == kOpensSubMenu; }
bool IsSeparator(const MenuRow& row) { return !row.title && row.id == 0; }

// Whether the key is one the text view keeps for itself.
bool IsReservedKey(const QKeyCombination& key) {
    const Qt::Key k = key.key();
    const Qt::KeyboardModifiers mods = key.keyboardModifiers();
    static const std::set<Qt::Key> navigation{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down,
                                              Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
    if (navigation.count(k))
        return true;
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    if (ctrl && k >= Qt::Key_0 && k <= Qt::Key_9)
        return true;
    if (ctrl && (k == Qt::Key_Plus || k == Qt::Key_Minus || k == Qt::Key_Equal))
        return true;
    return k == Qt::Key_H && mods == (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
}

} // namespace

TEST(SCMenuTableTest, EveryIdIsOneCommandAndEveryKeyIsUsedOnceAndFree) {
    std::map<int, std::string> actionOfID;
    std::map<QString, std::string> itemOfKey;
    for (const MenuRow& row : MenuRows()) {
        if (IsSeparator(row) || IsSubMenuPlace(row))
            continue;
        ASSERT_NE(row.action, nullptr) << row.title;
        const auto [known, added] = actionOfID.emplace(row.id, row.action);
        EXPECT_TRUE(added || known->second == row.action) << row.id << " runs " << known->second << " and " << row.action;
        if (std::string_view(row.shortcut).empty())
            continue;
        const QKeySequence key(QString::fromLatin1(row.shortcut), QKeySequence::PortableText);
        ASSERT_EQ(key.count(), 1) << row.shortcut;
        EXPECT_FALSE(IsReservedKey(key[0])) << row.title << " " << row.shortcut;
        const auto [used, fresh] = itemOfKey.emplace(key.toString(QKeySequence::PortableText), row.title);
        EXPECT_TRUE(fresh) << row.shortcut << " for " << used->second << " and " << row.title;
    }
    // The shortcuts read as written: none was misspelt into an empty sequence above.
    EXPECT_GT(itemOfKey.size(), 30u);
}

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
            EXPECT_EQ(std::string_view(row.title).find("&&"), std::string_view::npos) << row.title;
        }
    }
    for (const MenuDef& def : Menus()) {
        if (def.parent != 0) {
            EXPECT_EQ(places[def.id], 1) << def.id;
        }
    }
    // Sub-menu 1001 (Open Recent) and command 1001 (Night Mode) are two things.
    EXPECT_TRUE(menus.count(kOpenRecentMenu));
}

namespace {

// The window's text view: validates and runs the edit commands of the command factory.
class TextView : public QPlainTextEdit, public SCResponder, public SCCommandValidator {
public:
    TextView() {
        AddAction(kPerformCommand, [this](SVCommandUIObject& sender) {
            ran.insert(sender.GetCommandID());
            return true;
        });
    }
    void UpdateCommand(SVCommandUIObject& item) override {
        validated.insert(item.GetCommandID());
        const int id = item.GetCommandID();
        if (id == 13 || id == 16 || id == 1400 || id == 1406)
            item.SetEnabled(true);
    }
    std::set<int> validated;
    std::set<int> ran;
};

// The application: runs undo and redo, enabling undo only.
class Application : public SCResponder, public SCCommandValidator {
public:
    Application() {
        UseHandledFlag();
        AddAction("undo", [](SVCommandUIObject&) { return true; });
        AddAction("redo", [](SVCommandUIObject&) { return true; });
    }
    void UpdateCommand(SVCommandUIObject& item) override {
        SetCommandHandled(item.GetCommandID() == 11 || item.GetCommandID() == 28);
        if (item.GetCommandID() == 11) {
            item.SetEnabled(true);
            item.SetTitle("&Undo Typing");
        }
    }
};

} // namespace

TEST(SCMenuBarBuilderTest, AWindowsEditMenuIsValidatedThroughTheChainWithAVetoedItemDisabled) {
    SVFakeApp app;
    app.blocked = {1406};  // go to, vetoed
    SCCommandRoad road;
    Application application;
    road.SetApplicationResponder(&application);
    QMainWindow window;
    window.setMenuBar(BuildMenuBar(road, &window));
    window.addToolBar(BuildToolbar(road, &window));
    auto* text = new TextView;
    window.setCentralWidget(text);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    text->setFocus();

    QMenu* edit = FindMenu(window.menuBar(), kEditMenu);
    ASSERT_NE(edit, nullptr);
    Q_EMIT edit->aboutToShow();
    auto action = [&road](int id) { return road.GetRegistry().Find(id); };
    EXPECT_TRUE(action(13)->isEnabled());    // copy: the text view
    EXPECT_FALSE(action(12)->isEnabled());   // cut: the text view leaves it off
    EXPECT_TRUE(action(1400)->isEnabled());  // find
    EXPECT_FALSE(action(1406)->isEnabled()); // vetoed before the text view is asked
    EXPECT_EQ(text->validated.count(1406), 0u);
    EXPECT_TRUE(action(11)->isEnabled());    // undo: the application, titled without the mark
    EXPECT_EQ(action(11)->text(), QStringLiteral("Undo Typing"));
    EXPECT_FALSE(action(28)->isEnabled());   // redo: handled and left off
    EXPECT_EQ(action(13)->shortcut(), QKeySequence(QKeySequence::Copy));

    // The shortcut of a command vetoed since its last validation (which enabled it) runs nothing.
    ASSERT_TRUE(action(1400)->isEnabled());
    app.blocked.insert(1400);
    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(text->ran.count(1400), 0u);
    EXPECT_FALSE(action(1400)->isEnabled());
    app.blocked.erase(1400);
    road.RunValidationPass();
    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(text->ran.count(1400), 1u);

    // Menus of a second window show the same actions; the Open Recent parent is never validated.
    QMainWindow second;
    second.setMenuBar(BuildMenuBar(road, &second));
    QMenu* secondEdit = FindMenu(second.menuBar(), kEditMenu);
    ASSERT_NE(secondEdit, nullptr);
    EXPECT_EQ(secondEdit->actions().front(), action(11));
    QMenu* recent = FindMenu(window.menuBar(), kOpenRecentMenu);
    ASSERT_NE(recent, nullptr);
    Q_EMIT FindMenu(window.menuBar(), kFileMenu)->aboutToShow();
    EXPECT_TRUE(recent->menuAction()->isEnabled());
    EXPECT_EQ(text->validated.count(kOpenRecentMenu), 0u);
    Q_EMIT FindMenu(window.menuBar(), kViewMenu)->aboutToShow();
    EXPECT_EQ(text->validated.count(1001), 1u);  // Night Mode, the command of the same id
    EXPECT_FALSE(action(1001)->isEnabled());
    EXPECT_TRUE(recent->menuAction()->isEnabled());
}
