/*
 * Opens the Change Element menu over a small script and checks its titles, check mark, order,
 * command data and enabling. The fixture names the script as the front one; a test then moves the
 * selection or edits the element list, opens the menu and reads its actions. The list and the
 * check mark are worked out at the opening, so a change to script or selection shows only after
 * Open() or a direct call of BuildElementsMenu. The last test looks at the same menu inside a
 * built menu bar, where the focused widget decides whether the items are enabled.
 */
#include "ui/menus/SCChangeElementMenuDelegate.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCResponder.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A Change Element menu of its own over the front script that the test display manager names,
// opened as Qt opens it.
class ChangeElementMenuTest : public GalleyEngineFixture {
protected:
    // Members are constructed before this body runs, so the script already exists when its address
    // is handed over. The front script is a plain pointer that a test may set to nullptr and back.
    ChangeElementMenuTest() { displays->frontScript = &script.Script(); }

    // Opens the menu (Qt tells the delegate that it is about to show) and closes it again.
    void Open() {
        // popup() returns at once, where exec() would wait for an answer. Hiding leaves the
        // actions in place, so they can be read afterwards.
        menu.popup(QPoint(0, 0));
        menu.hide();
    }
    // Gives the raw item text, with an ampersand still doubled, so it equals ElementNames() only
    // while no name holds one.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const QAction* item : menu.actions())
            titles.push_back(item->text().toStdString());
        return titles;
    }
    // Collects every checked item instead of stopping at the first, so a second check mark by
    // mistake fails the comparison.
    std::vector<std::string> Checked() const {
        std::vector<std::string> checked;
        for (const QAction* item : menu.actions()) {
            if (item->isChecked())
                checked.push_back(item->text().toStdString());
        }
        return checked;
    }
    std::vector<std::string> ElementNames() const {
        std::vector<std::string> names;
        const SVElementList& elements = script.Script().GetElementList();
        for (int index = 0; index < elements.GetCount(); ++index)
            names.push_back(elements.GetElement(index)->GetName());
        return names;
    }

    SVScopedTestDisplayMgr displays;
    // Paragraphs count from 0. With one mark after each, the heading's 16 characters put the
    // action at 17, and its 13 characters put the name at 31.
    ScriptBuilder script{{{"SH", "INT. HOUSE - DAY"}, {"A", "She walks in."}, {"C", "ANN"}, {"D", "Hello."}}};
    QMenu menu;
    // Takes the address of the menu, which therefore has to be declared before it.
    SCChangeElementMenuDelegate delegate{&menu};
};

TEST_F(ChangeElementMenuTest, TheElementOfTheSelectedParagraphIsCheckedAndASelectionIntoTheNextChecksNone) {
    struct Case {
        const char* what;
        int start;
        int end;
        std::vector<std::string> checked;
    };
    const int action = script.ParagraphStart(1);
    const int character = script.ParagraphStart(2);
    // The third and fourth cases fix the boundary: 17 to 30 covers the action's text and checks
    // Action, while 17 to 31 takes in its paragraph mark, reaches the start of the name and checks
    // nothing.
    const std::vector<Case> cases{
        {"caret in the heading", 3, 3, {"Scene Heading"}},
        {"words of the action", action + 2, action + 7, {"Action"}},
        {"up to the action's end", action, character - 1, {"Action"}},
        {"the action with its mark", action, character, {}},
        {"from the middle of the action into the name", action + 4, character + 1, {}},
        {"from the heading to the speech", 0, script.ParagraphStart(3) + 2, {}},
    };
    for (const Case& c : cases) {
        script.Text().SetSelection(SVRangeSpec(c.start, c.end), false);
        Open();
        EXPECT_EQ(Checked(), c.checked) << c.what;
        // The selection may move only the check mark; the list of titles has to stay the same in
        // every case.
        EXPECT_EQ(Titles(), ElementNames()) << c.what;
    }
}

TEST_F(ChangeElementMenuTest, EveryElementIsListedInListOrderWithTheWritersOwnAsAnItemOfTheElementChange) {
    SVElementList& elements = script.Script().GetElementList();
    // Qt reads a single ampersand in an item's text as a mnemonic mark, so this name shows whether
    // the menu doubles it. Appending puts it second to last once Lyrics follows.
    elements.Append(SVElement("R&D"));
    elements.Append(SVElement("Lyrics"));
    script.Text().SetSelection(SVRangeSpec(0, 0), false);
    Open();
    ASSERT_EQ(static_cast<int>(menu.actions().size()), elements.GetCount());
    EXPECT_EQ(menu.actions().at(elements.GetCount() - 2)->text(), QStringLiteral("R&&D")); // shows "R&D"
    EXPECT_EQ(menu.actions().last()->text(), QStringLiteral("Lyrics"));
    for (int index = 0; index < elements.GetCount(); ++index) {
        const QAction* item = menu.actions().at(index);
        // text() returns a copy, so undoing the doubling here leaves the item itself unchanged.
        EXPECT_EQ(item->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString(),
                  elements.GetElement(index)->GetName());
        // The number and the action name are the same for all the elements, so neither tells one
        // item from another.
        EXPECT_EQ(item->data().toInt(), 52000);
        EXPECT_EQ(SCCommandRegistry::ActionName(item), "performChangeElement");
        EXPECT_TRUE(item->shortcut().isEmpty());
    }

    // Opening again rebuilds from scratch: nothing is listed twice.
    elements.RemoveAt(elements.GetCount() - 1);
    Open();
    EXPECT_EQ(static_cast<int>(menu.actions().size()), elements.GetCount());
    EXPECT_EQ(menu.actions().last()->text(), QStringLiteral("R&&D"));
}

TEST_F(ChangeElementMenuTest, WithoutAFrontScriptOrAnElementAtTheSelectionTheMenuIsEmptied) {
    script.SetRows({{"A", "Walks in."}, {"?", "No ele|ment here."}});
    Open();
    EXPECT_TRUE(menu.actions().isEmpty());
    script.Text().SetSelection(SVRangeSpec(0, 0), false);
    Open();
    // A filled menu between the two empty ones shows that the next opening really removes items.
    ASSERT_FALSE(menu.actions().isEmpty());
    displays->frontScript = nullptr;
    Open();
    EXPECT_TRUE(menu.actions().isEmpty());
    // The toolbar's pop-up fills its own menu through the same delegate.
    QMenu popUp;
    popUp.addAction(QStringLiteral("stale"));
    // The stale item has to go even though there is no script to list, so clearing may not depend
    // on finding one.
    delegate.BuildElementsMenu(&popUp);
    EXPECT_TRUE(popUp.actions().isEmpty());
    displays->frontScript = &script.Script();
    delegate.BuildElementsMenu(&popUp);
    EXPECT_EQ(static_cast<std::size_t>(popUp.actions().size()), ElementNames().size());
}

// A focusable responder that runs the element change or not.
class ElementChanger : public QLineEdit, public SCResponder {
public:
    // Without the action this widget has no handler for the element change. The handler itself
    // does nothing, as only its presence is tested.
    explicit ElementChanger(bool changes) {
        if (changes)
            AddAction("performChangeElement", [](SVCommandUIObject&) { return true; });
    }
};

TEST_F(ChangeElementMenuTest, InAWindowsMenuBarTheRebuiltItemsAreValidatedThroughTheChain) {
    SVFakeApp app;
    SCCommandRoad road;
    QMainWindow window;
    window.setMenuBar(sv::ui::menus::BuildMenuBar(road, &window));
    QMenu* elements = sv::ui::menus::FindMenu(window.menuBar(), sv::ui::menus::kChangeElementMenu);
    ASSERT_NE(elements, nullptr);
    window.show();
    // Going from false to true and back catches a state that sticks in either direction across
    // rebuilds of the same menu.
    for (const bool changes : {false, true, false}) {
        auto* focus = new ElementChanger(changes);
        // The window takes ownership and disposes of the previous central widget, so nothing here
        // deletes the responders.
        window.setCentralWidget(focus);
        window.activateWindow();
        // QApplication::focusWidget() answers for the active window, so activation has to be
        // complete before the focus is set and compared.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        focus->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        elements->popup(QPoint(0, 0));
        elements->hide();
        ASSERT_EQ(static_cast<std::size_t>(elements->actions().size()), ElementNames().size());
        for (const QAction* item : elements->actions())
            EXPECT_EQ(item->isEnabled(), changes) << item->text().toStdString();
    }
}

} // namespace
