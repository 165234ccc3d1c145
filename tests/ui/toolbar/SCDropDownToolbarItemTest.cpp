/*
 * Checks the toolbar's drop-down items and the split segments against a window that logs the
 * actions it runs and a test split view that holds the split mode. The road's validation pass
 * carries the state from the split view, the responders and the blocked commands to the menu
 * entries and buttons. Triggers and clicks go the other way and end in the window's log or in a
 * new split mode. The menu form, the second menu of a drop-down item, is checked against the
 * pop-up it copies.
 */
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/fakes/SVTestSplitView.h"

#include "core/services/commands/SVCommand.h"
#include "model/windows/SVSplitView.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCResponder.h"
#include "ui/toolbar/SCDocumentToolbar.h"
#include "ui/toolbar/SCDropDownToolbarItem.h"
#include "ui/toolbar/SCShowHideToolbarItem.h"
#include "ui/toolbar/SCSplitSegmentToolbarItem.h"
#include "ui/toolbar/SCSplitToolbarItem.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window that runs the actions "first", "second" and "item", logging the action and the id.
class RespondingWindow : public QMainWindow, public SCResponder {
public:
    RespondingWindow() {
        // The lambda copies the pointer, not the loop variable; it points to a string literal, so
        // it stays valid after the loop.
        for (const char* name : {"first", "second", "item"})
            AddAction(name, [this, name](SVCommandUIObject& sender) {
                log.push_back(std::string(name) + " " + std::to_string(sender.GetCommandID()));
                return true;
            });
    }
    std::vector<std::string> log;
};

// The id is kept as the action's data and the handler's name as a property. A name that no
// responder has added, such as "nobody", leaves the entry without a target.
QAction* AddItem(QMenu* menu, const char* title, int id, const char* action) {
    QAction* item = menu->addAction(QString::fromLatin1(title));
    item->setData(id);
    item->setProperty(SCCommandRegistry::kActionProperty, QString::fromLatin1(action));
    return item;
}

// A shown, active window with a toolbar; the display manager's front split view the test's.
class DropDownTest : public ::testing::Test {
protected:
    DropDownTest() {
        toolbar = new SCDocumentToolbar(&window);
        window.addToolBar(toolbar);
        road.AttachToolbar(toolbar);
        // The split commands act on the front split view, so what an entry does can be read from
        // split.
        displays->frontSplitView = &split;
    }
    void ShowWindow() {
        window.resize(700, 300);
        window.show();
        window.activateWindow();
        // ASSERT_TRUE returns from the function it stands in, which therefore has to return void
        // and can't be a constructor. A test calls this itself when it needs the window shown.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    template <typename Item>
    Item* Add(Item* item) {
        toolbar->addAction(item);
        return item;
    }
    // The ids are the keys, so the order of the entries is not compared. An entry without data,
    // such as a separator, would appear under 0.
    static std::map<int, bool> EnabledByID(QMenu* menu) {
        std::map<int, bool> enabled;
        for (const QAction* item : menu->actions())
            enabled[item->data().toInt()] = item->isEnabled();
        return enabled;
    }

    SVFakeApp app;
    SVScopedTestDisplayMgr displays;
    SVTestSplitView split;
    SCCommandRoad road;
    RespondingWindow window;
    SCDocumentToolbar* toolbar = nullptr;
};

// With a handler on the item, each copy calls that handler but keeps its own id: "One" logs "item
// 1" instead of "first 1". The id is then what tells the handler which entry was chosen.
TEST_F(DropDownTest, TheMenuFormCopiesThePopUpWithTheItemsHandlerOnlyWhenTheItemHasOne) {
    ShowWindow();
    for (const bool itemHasHandler : {false, true}) {
        SCDropDownToolbarItem* item = Add(new SCDropDownToolbarItem(road, QStringLiteral("Choices"), toolbar));
        item->setToolTip(QStringLiteral("Pick one"));
        AddItem(item->GetPopUpMenu(), "One", 1, "first");
        item->GetPopUpMenu()->addSeparator();
        AddItem(item->GetPopUpMenu(), "Two", 2, "second");
        if (itemHasHandler)
            item->setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("item"));
        // SetUp comes after the tool tip, the entries and the handler, since it is their values
        // that the button's name and the menu form are checked against.
        item->SetUp();

        EXPECT_EQ(item->GetPopUpButton()->accessibleName(), QStringLiteral("Pick one"));
        QMenu* menuForm = item->GetMenuForm();
        ASSERT_NE(menuForm, nullptr);
        EXPECT_EQ(menuForm->title(), QStringLiteral("Choices"));
        const QList<QAction*> copies = menuForm->actions();
        ASSERT_EQ(copies.size(), 3);
        EXPECT_EQ(copies[0]->text(), QStringLiteral("One"));
        EXPECT_TRUE(copies[1]->isSeparator());
        window.log.clear();
        copies[0]->trigger();
        // Index 2 is "Two", because the separator is copied as well and takes index 1.
        copies[2]->trigger();
        const std::vector<std::string> expected =
            itemHasHandler ? std::vector<std::string>{"item 1", "item 2"} : std::vector<std::string>{"first 1", "second 2"};
        EXPECT_EQ(window.log, expected) << itemHasHandler;

        // The pop-up's own items keep their own handlers.
        window.log.clear();
        item->GetPopUpMenu()->actions().back()->trigger();
        EXPECT_EQ(window.log, std::vector<std::string>{"second 2"});
    }
}

// Three of the entries start in the state opposite to the one expected at the end: "Always" is off
// and "Vetoed" and "Unanswered" are on. This shows both that the pass over a hidden window leaves
// them alone and that the later one really sets them.
TEST_F(DropDownTest, AShowHideEntryIsEnabledForIdZeroOrWhenItsResponderValidatesIt) {
    auto* item = Add(new SCShowHideToolbarItem(road, QStringLiteral("Show"), toolbar));
    QAction* always = AddItem(item->GetPopUpMenu(), "Always", 0, "nobody");
    QAction* answered = AddItem(item->GetPopUpMenu(), "Answered", 5, "first");
    QAction* vetoed = AddItem(item->GetPopUpMenu(), "Vetoed", 6, "first");
    QAction* unanswered = AddItem(item->GetPopUpMenu(), "Unanswered", 7, "nobody");
    for (QAction* entry : item->GetPopUpMenu()->actions())
        entry->setEnabled(entry != always);
    // A hidden window changes nothing.
    road.RunValidationPass();
    EXPECT_FALSE(always->isEnabled());
    EXPECT_TRUE(unanswered->isEnabled());

    ShowWindow();
    // Ids 5 and 6 name the same handler, so the veto alone makes the difference between them.
    app.blocked = {6};
    road.RunValidationPass();
    EXPECT_TRUE(always->isEnabled());
    EXPECT_TRUE(answered->isEnabled());
    EXPECT_FALSE(vetoed->isEnabled());
    EXPECT_FALSE(unanswered->isEnabled());
}

// Swap and unsplit depend on the split mode, while the two splits depend only on the veto. Not
// split and with both splits vetoed, all four entries are therefore off.
TEST_F(DropDownTest, TheSplitPopUpEnablesSwapAndUnsplitWhenSplitAndTheSplitsUnlessVetoed) {
    auto* item = Add(new SCSplitToolbarItem(road, toolbar));
    ShowWindow();
    struct Case {
        const char* name;
        short mode;
        std::set<int> vetoed;
        std::map<int, bool> enabled;
    };
    const std::vector<Case> cases{
        {"not split", SVSplitView::kNotSplit, {}, {{50307, false}, {50306, false}, {50305, true}, {50304, true}}},
        {"stacked", SVSplitView::kStacked, {}, {{50307, true}, {50306, true}, {50305, true}, {50304, true}}},
        {"in a session", SVSplitView::kNotSplit, {50305, 50304},
         {{50307, false}, {50306, false}, {50305, false}, {50304, false}}},
    };
    for (const Case& c : cases) {
        split.SetSplitMode(c.mode);
        app.blocked = c.vetoed;
        road.RunValidationPass();
        EXPECT_EQ(EnabledByID(item->GetPopUpMenu()), c.enabled) << c.name;
    }

    // Choosing an entry runs its command on the split view; the menu form shows and does the same.
    app.blocked.clear();
    // The last case left the entries vetoed, so the mode is set and another pass is run before an
    // entry is triggered; a disabled one would do nothing.
    split.SetSplitMode(SVSplitView::kNotSplit);
    road.RunValidationPass();
    item->GetPopUpMenu()->actions().at(2)->trigger();  // side by side
    EXPECT_EQ(split.GetSplitMode(), SVSplitView::kSideBySide);
    split.SetSplitMode(SVSplitView::kNotSplit);
    // The menu form brings its entries up to date when it opens, here without another validation
    // pass.
    Q_EMIT item->GetMenuForm()->aboutToShow();
    EXPECT_EQ(EnabledByID(item->GetMenuForm()), EnabledByID(item->GetPopUpMenu()));
    item->GetMenuForm()->actions().at(0)->trigger();  // swap, disabled: nothing
    // The mode was put back to not split before, so stacked at the end can come only from this
    // entry.
    item->GetMenuForm()->actions().at(3)->trigger();  // stacked
    EXPECT_EQ(split.GetSplitMode(), SVSplitView::kStacked);
}

// The segments take their checked state from the split view during a validation pass, so each
// change of mode or veto is followed by one before it is read.
TEST_F(DropDownTest, TheSplitSegmentsShowTheSplitModeAndAVetoOfSideBySideDisablesThemAll) {
    auto* item = Add(new SCSplitSegmentToolbarItem(road, toolbar));
    ShowWindow();
    const auto checkedID = [item] { return item->GetGroup()->checkedId(); };
    road.RunValidationPass();
    EXPECT_EQ(checkedID(), SCSplitSegmentToolbarItem::kNotSplit);
    EXPECT_TRUE(item->GetControl()->isEnabled());

    split.SetSplitMode(SVSplitView::kStacked);
    road.RunValidationPass();
    EXPECT_EQ(checkedID(), SCSplitSegmentToolbarItem::kStacked);

    app.blocked = {50305};
    road.RunValidationPass();
    // QButtonGroup gives -1 when no button is checked, so a veto clears the shown mode too,
    // although the split view is still stacked.
    EXPECT_EQ(checkedID(), -1);
    for (QAbstractButton* segment : item->GetGroup()->buttons())
        EXPECT_FALSE(segment->isEnabled());

    // A click on side by side splits the panels side by side.
    app.blocked.clear();
    // The segments have to be enabled again by a pass first, because a disabled button ignores the
    // click. The mode is still stacked here, so the click changes one split into the other.
    road.RunValidationPass();
    QTest::mouseClick(item->GetGroup()->button(SCSplitSegmentToolbarItem::kSideBySide), Qt::LeftButton);
    EXPECT_EQ(split.GetSplitMode(), SVSplitView::kSideBySide);
}

} // namespace
