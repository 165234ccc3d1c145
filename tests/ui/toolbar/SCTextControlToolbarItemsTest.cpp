/*
 * Checks the style and bookmark items of a toolbar made by the real builder, found by object name.
 * The tests move the focus between the text view and other widgets, or veto single commands in the
 * fake application, then validate and compare the segments with the list of ids the view was asked
 * about. Both items need the focus in the text and their first command allowed before they ask the
 * view anything.
 */
#include "ToolbarTestSupport.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "ui/toolbar/SCBookmarkCtrlToolbarItem.h"
#include "ui/toolbar/SCDocumentToolbar.h"
#include "ui/toolbar/SCDocumentToolbarBuilder.h"
#include "ui/toolbar/SCRevisionsCtrlToolbarItem.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTableWidget>

#include <vector>

namespace {

const std::vector<ScriptRow> kTextControlScene{{"SH", "INT. HOUSE - DAY"}, {"A", "He waits."}};

// The style and bookmark segments of the script window's toolbar as the builder makes it, with a
// table beside the text view and the line edit to take the focus.
class TextControlToolbarItemsTest : public ToolbarTest {
protected:
    // Show has to run first: it creates the window and the central layout that the table and the
    // builder use.
    TextControlToolbarItemsTest() {
        Show(kTextControlScene);
        table = new QTableWidget(2, 2, window->centralWidget());
        window->centralWidget()->layout()->addWidget(table);
        toolbar = sv::ui::toolbar::BuildDocumentToolbar(road, window.get());
        style = Item("Style");
        bookmark = Item("Bookmark");
    }
    // Gives null both when no action has the name and when the action is of another class. The
    // constructor stores the result unchecked, so each test asserts it before use.
    SCSegmentedControlToolbarItem* Item(const char* name) const {
        for (QAction* item : toolbar->actions()) {
            if (item->objectName() == QLatin1String(name))
                return dynamic_cast<SCSegmentedControlToolbarItem*>(item);
        }
        return nullptr;
    }
    static ShownSegments Show(const SCSegmentedControlToolbarItem* item) { return ShowSegments(item); }
    using ToolbarTest::Show;
    // The commands the text view was asked about by one validation of the item.
    std::vector<int> Asked(SCSegmentedControlToolbarItem* item) const {
        // Validating the one item directly, instead of running a pass of the road, keeps the
        // questions of other items out of the list.
        view->order.clear();
        item->Validate();
        return view->order;
    }

    QTableWidget* table = nullptr;
    SCSegmentedControlToolbarItem* style = nullptr;
    SCSegmentedControlToolbarItem* bookmark = nullptr;
};

TEST_F(TextControlToolbarItemsTest, TheToolbarMakesTheStyleAndBookmarkItemsOfTheirOwnKinds) {
    ASSERT_NE(style, nullptr);
    ASSERT_NE(bookmark, nullptr);
    // The item named "Style" is an SCRevisionsCtrlToolbarItem, so the object name does not give
    // away the class.
    EXPECT_NE(dynamic_cast<SCRevisionsCtrlToolbarItem*>(style), nullptr);
    EXPECT_NE(dynamic_cast<SCBookmarkCtrlToolbarItem*>(bookmark), nullptr);
}

TEST_F(TextControlToolbarItemsTest, FocusOutsideTheTextDisablesBothAndDeselectsTheBookmarksUntilItReturns) {
    ASSERT_NE(style, nullptr);
    ASSERT_NE(bookmark, nullptr);
    Activate();
    script->Text().SetSelection(SVRangeSpec(17, 19), false);
    view->SetStyle(402);
    road.RunValidationPass();
    ASSERT_TRUE(Show(style).enabled);
    ASSERT_EQ(Show(style).on, std::vector<int>{0});
    ASSERT_TRUE(Show(bookmark).enabled);

    struct Case {
        const char* name;
        QWidget* focus;
    };
    for (const Case& c : {Case{"line edit", other}, Case{"table", table}}) {
        // Lights a bookmark segment by hand, so that the empty list below shows that the pass
        // cleared it.
        bookmark->GetGroup()->buttons().at(1)->setChecked(true);
        FocusOn(c.focus);
        road.RunValidationPass();
        EXPECT_FALSE(Show(style).enabled) << c.name;
        // Unlike the bookmarks, the style control is disabled with bold still lit from the last
        // pass in the text.
        EXPECT_EQ(Show(style).on, std::vector<int>{0}) << c.name << ": the style segments keep their state";
        EXPECT_FALSE(Show(bookmark).enabled) << c.name;
        EXPECT_TRUE(Show(bookmark).on.empty()) << c.name;
        EXPECT_TRUE(Asked(style).empty()) << c.name;
        EXPECT_TRUE(Asked(bookmark).empty()) << c.name;

        // Returning the focus also sets up the next round, which has to start from enabled
        // controls.
        FocusOn(view);
        road.RunValidationPass();
        EXPECT_TRUE(Show(style).enabled) << c.name;
        EXPECT_EQ(Show(style).on, std::vector<int>{0}) << c.name;
        EXPECT_TRUE(Show(bookmark).enabled) << c.name;
    }
}

TEST_F(TextControlToolbarItemsTest, EachCommandIsValidatedInOrderUnlessTheFirstIsVetoed) {
    ASSERT_NE(style, nullptr);
    ASSERT_NE(bookmark, nullptr);
    Activate();
    struct Case {
        const char* name;
        SCSegmentedControlToolbarItem* item;
        std::vector<int> order;
    };
    // The style order comes from the class itself, so this checks that the item follows its own
    // list. The bookmark ids are also pinned to literal values below.
    const std::vector<int> styleOrder(SCRevisionsCtrlToolbarItem::kCommands.begin(),
                                      SCRevisionsCtrlToolbarItem::kCommands.end());
    const std::vector<int> bookmarkOrder(SCBookmarkCtrlToolbarItem::kCommands.begin(),
                                         SCBookmarkCtrlToolbarItem::kCommands.end());
    ASSERT_EQ(bookmarkOrder, (std::vector<int>{2303, 2300, 2302}));
    for (const Case& c : {Case{"style", style, styleOrder}, Case{"bookmark", bookmark, bookmarkOrder}}) {
        app.blocked.clear();
        EXPECT_EQ(Asked(c.item), c.order) << c.name;
        EXPECT_TRUE(Show(c.item).enabled) << c.name;

        // A veto of a later command leaves the others asked.
        app.blocked = {c.order.back()};
        // With 2302 vetoed the bookmark item still asks about 2303, 2300 and 2302, the vetoed one
        // included.
        EXPECT_EQ(Asked(c.item), c.order) << c.name;

        // The first command decides for the whole control: with 2303 vetoed, 2300 and 2302 are not
        // asked either.
        app.blocked = {c.order.front()};
        EXPECT_TRUE(Asked(c.item).empty()) << c.name;
        EXPECT_FALSE(Show(c.item).enabled) << c.name;
        EXPECT_TRUE(Show(c.item).on.empty()) << c.name;
    }
    app.blocked.clear();
}

} // namespace
