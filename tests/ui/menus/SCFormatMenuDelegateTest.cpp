/*
 * Checks two things in a built menu bar: that the Change Element entry of the Format menu is
 * enabled according to the chain of responders, and that the colour sub-menus hold the palette
 * with the right commands. The first test swaps the focused widget, then the application
 * responder, and opens the Format menu after each change before reading the entry. The second
 * reads the colour menus without opening them, so they have to be filled when the bar is built.
 */
#include "ui/menus/SCFormatMenuDelegate.h"

#include "core/text/colors/SVColorMenuMgr.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCResponder.h"
#include "support/fakes/SVFakeApp.h"
#include "ui/menus/SCMainMenuDelegate.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPoint>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sv::ui::menus;

namespace {

// A focusable responder that runs the actions it is given.
class ActionResponder : public QPlainTextEdit, public SCResponder {
public:
    // The handlers do nothing; what matters is which action names are registered.
    explicit ActionResponder(const std::vector<std::string>& actions) {
        for (const std::string& action : actions)
            AddAction(action, [](SVCommandUIObject&) { return true; });
    }
};

// An application responder of the same kind.
class ChainEnd : public SCResponder {
public:
    // This one is no widget and cannot take the focus, so it joins the chain only when it is
    // handed to the road.
    explicit ChainEnd(const std::string& action) {
        AddAction(action, [](SVCommandUIObject&) { return true; });
    }
};

// A window with its built menu bar, the focus in a responder.
class FormatMenuTest : public ::testing::Test {
protected:
    FormatMenuTest() { window.setMenuBar(BuildMenuBar(road, &window)); }

    // Answers with a bool because a gtest ASSERT cannot be used in a function that returns a
    // value; callers wrap the call in ASSERT_TRUE. The window owns the new responder and disposes
    // of the one before.
    bool FocusResponderOf(const std::vector<std::string>& actions) {
        auto* responder = new ActionResponder(actions);
        window.setCentralWidget(responder);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        responder->setFocus();
        QApplication::processEvents();
        return QApplication::focusWidget() == responder;
    }
    // Opens the Format menu as Qt does and answers whether its Change Element item is enabled.
    bool ChangeElementEnabledOnOpening() {
        QMenu* format = FindMenu(window.menuBar(), kFormatMenu);
        format->popup(QPoint(0, 0));
        format->hide();
        // menuAction() is the item that stands for the sub-menu within its parent, so opening the
        // parent is enough and the sub-menu stays closed.
        return FindMenu(window.menuBar(), kChangeElementMenu)->menuAction()->isEnabled();
    }

    SVFakeApp app;
    // Declared before the window, so the window and the menu bar built over this road are
    // destroyed first.
    SCCommandRoad road;
    QMainWindow window;
};

TEST_F(FormatMenuTest, ChangeElementIsEnabledExactlyWhenAResponderOfTheChainChangesElements) {
    ASSERT_NE(window.menuBar()->findChild<SCMainMenuDelegate*>(), nullptr);
    ASSERT_TRUE(FocusResponderOf({"performCommand"}));
    EXPECT_FALSE(ChangeElementEnabledOnOpening());
    ASSERT_TRUE(FocusResponderOf({"performCommand", "performChangeElement"}));
    EXPECT_TRUE(ChangeElementEnabledOnOpening());
    // A longer name with the same beginning must not count: the action has to match in full.
    ASSERT_TRUE(FocusResponderOf({"performChangeElementX"}));
    EXPECT_FALSE(ChangeElementEnabledOnOpening());
    // Further along the chain counts as well.
    ChainEnd application("performChangeElement");
    // The focused widget still offers only the longer name, so the application responder alone can
    // enable the entry now.
    road.SetApplicationResponder(&application);
    EXPECT_TRUE(ChangeElementEnabledOnOpening());
    // The responder is a local that ends before the road does, so it is taken out again; the entry
    // has to follow it back to disabled.
    road.SetApplicationResponder(nullptr);
    EXPECT_FALSE(ChangeElementEnabledOnOpening());
}

TEST_F(FormatMenuTest, TheColourSubMenusHoldThePaletteWithTheCommandsOfTheirFirstAndLastItems) {
    struct Case {
        int menu;
        int colourCommand;
        const char* colourAction;
        int customCommand;
        const char* customAction;
    };
    const int palette = SVColorMenuMgr::GetPaletteCount();
    ASSERT_GT(palette, 1);
    // Text and background share one action and differ by command number, while the highlight menu
    // has an action of its own for the palette and another for the custom colour.
    for (const Case& c : {Case{kTextColorMenu, 50061, "performCommand", 50062, "performCommand"},
                          Case{kBackgroundColorMenu, 50101, "performCommand", 50103, "performCommand"},
                          Case{kHighlightColorMenu, kHighlightByName, "highlightText", kHighlightCustom,
                               "highlightCustomColor"}}) {
        const QMenu* colours = FindMenu(window.menuBar(), c.menu);
        ASSERT_NE(colours, nullptr) << c.menu;
        const QList<QAction*> items = colours->actions();
        // One item more than the palette: with 8 colours there would be 9 items, the colours at 0
        // to 7 and the custom one at 8. A wrong size stops here, before the loop indexes the list.
        ASSERT_EQ(items.size(), palette + 1) << c.menu;
        for (int i = 0; i < palette; ++i) {
            EXPECT_EQ(items[i]->text().toStdString(), SVColorMenuMgr::GetPaletteColors()[static_cast<std::size_t>(i)].GetName());
            EXPECT_EQ(items[i]->data().toInt(), c.colourCommand);
            EXPECT_EQ(SCCommandRegistry::ActionName(items[i]), c.colourAction);
        }
        EXPECT_EQ(items.last()->text(), QStringLiteral("Custom..."));
        EXPECT_EQ(items.last()->data().toInt(), c.customCommand);
        EXPECT_EQ(SCCommandRegistry::ActionName(items.last()), c.customAction);
    }
    // Each menu bar fills its own.
    QMainWindow second;
    second.setMenuBar(BuildMenuBar(road, &second));
    // Both bars are built over the same road, yet the second has to hold one full set, neither an
    // empty menu nor a doubled one.
    EXPECT_EQ(FindMenu(second.menuBar(), kTextColorMenu)->actions().size(), palette + 1);
}

} // namespace
