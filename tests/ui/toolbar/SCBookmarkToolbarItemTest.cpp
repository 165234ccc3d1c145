/*
 * Checks the bookmarks pop-up of the script window: its entries, when they and the button are
 * enabled, and what choosing one selects. Bookmarks are written straight into the paragraph data,
 * and the menu is then rebuilt by emitting aboutToShow, as a real opening would do. The button
 * follows another path: its state is read after a validation pass on the command road. Entries
 * carry their paragraph's offset as data, which ties the menu back to the text.
 */
#include "ToolbarTestSupport.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "model/runs/SVParDataInfo.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/textpanes/SVView.h"
#include "ui/toolbar/SCBookmarkToolbarItem.h"
#include "ui/toolbar/SCBookmarksToolbarItemMenuDelegate.h"
#include "ui/toolbar/SCDocumentToolbar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

// "INT. HOUSE - DAY\rHe waits.\rJOHN\rHello.": paragraphs at 0, 17, 27 and 32.
const std::vector<ScriptRow> kBookmarkedScene{{"SH", "INT. HOUSE - DAY"}, {"A", "He waits."}, {"C", "JOHN"}, {"D", "Hello."}};

// The bookmarks pop-up in the script window's toolbar.
class BookmarksTest : public ToolbarTest {
protected:
    BookmarksTest() {
        Show(kBookmarkedScene);
        AddToolbar();
        item = AddItem(new SCBookmarkToolbarItem(road, toolbar));
    }
    void Bookmark(int offset, const std::string& name) const {
        // The bookmark is stored as data of the paragraph at offset, so the tests pass paragraph
        // starts such as 17 or 27.
        SVParDataInfo::SetParagraphData(*script->Text().GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark, name,
                                        offset);
    }
    QMenu* PopUp() const { return item->GetPopUpMenu(); }
    // Emitting the signal refreshes the entries without putting a menu on the screen, where it
    // would wait for input.
    void Open() const { Q_EMIT PopUp()->aboutToShow(); }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const QAction* entry : PopUp()->actions())
            titles.push_back(entry->isSeparator() ? "--" : entry->text().toStdString());
        return titles;
    }
    // Whether the entries after the title are enabled (the separator left out).
    std::vector<bool> Enabled() const {
        std::vector<bool> enabled;
        // mid(1) skips the title, so with two bookmarks the result has three values: one for each
        // bookmark and one for the edit item.
        for (const QAction* entry : PopUp()->actions().mid(1)) {
            if (!entry->isSeparator())
                enabled.push_back(entry->isEnabled());
        }
        return enabled;
    }

    SCBookmarkToolbarItem* item = nullptr;
};

// The bookmarks are set in reverse, 27 before 17, so the expected order can't come from the order
// of insertion. The ampersand in "R&D" is doubled because a single one in an action's text marks a
// shortcut letter and would not be shown.
TEST_F(BookmarksTest, OpeningListsTheBookmarksInTextOrderBetweenTheFixedItemsAndOpeningAgainAddsNone) {
    Bookmark(27, "R&D");
    Bookmark(17, "Midpoint");
    const std::vector<std::string> expected{"Bookmarks", "Midpoint", "R&&D", "--", "Edit Bookmarks..."};
    Open();
    EXPECT_EQ(Titles(), expected);
    Open();
    EXPECT_EQ(Titles(), expected);
    EXPECT_EQ(PopUp()->actions().at(1)->data().toInt(), 17);
    EXPECT_EQ(PopUp()->actions().at(2)->data().toInt(), 27);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));

    // Without bookmarks the pop-up says so; the next bookmark takes its place.
    Bookmark(17, "");
    // Storing an empty name removes the bookmark from the list.
    Bookmark(27, "");
    Open();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Bookmarks", "No Bookmarks", "--", "Edit Bookmarks..."}));
    EXPECT_FALSE(PopUp()->actions().at(1)->isEnabled());
    Bookmark(32, "Greeting");
    Open();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Bookmarks", "Greeting", "--", "Edit Bookmarks..."}));
}

// Each expected pair stands for the one bookmark and the edit item, which go on and off together.
TEST_F(BookmarksTest, TheBookmarksAndTheLastItemAreDisabledInTheOutlineOrCardsProtectedOrVetoed) {
    Bookmark(17, "Midpoint");
    struct Case {
        const char* name;
        std::function<void()> set;
        bool enabled;
    };
    const std::vector<Case> cases{
        {"script panel", [] {}, true},
        {"index cards", [this] { split.SetPanelType(1, SVView::kCardsPanel, 0); }, false},
        {"outline", [this] { split.SetPanelType(1, SVView::kOutlinePanel, 0); }, false},
        {"protected", [this] { script->Text().SetReadOnly(true); }, false},
        {"vetoed", [this] { app.blocked = {SCBookmarksToolbarItemMenuDelegate::kBookmarksCommand}; }, false},
    };
    for (const Case& c : cases) {
        // Panel, protection and veto are put back before each case, so a case sees only its own
        // change and the order of the cases doesn't matter.
        split.SetPanelType(1, SVView::kScriptPanel, 0);
        script->Text().SetReadOnly(false);
        app.blocked.clear();
        c.set();
        Open();
        EXPECT_EQ(Enabled(), (std::vector<bool>{c.enabled, c.enabled})) << c.name;
    }
}

TEST_F(BookmarksTest, ChoosingABookmarkSelectsItsParagraphWithoutTheMark) {
    Activate();
    displays->frontTextDisplay = view->GetDisplayPane();
    Bookmark(17, "Midpoint");
    Open();
    PopUp()->actions().at(1)->trigger();
    const SVGenericRange<int> selection = script->Text().GetRange(range::SELECTION);
    // "He waits." has nine characters, so the selection runs from 17 to 26 and leaves out the
    // paragraph mark at 26.
    EXPECT_EQ(selection.start, 17);
    EXPECT_EQ(selection.end, 26);
}

TEST_F(BookmarksTest, TheButtonIsEnabledOnlyWhileTheActivePanelShowsTheScriptAndTheCommandIsNotVetoed) {
    Activate();
    struct Case {
        const char* name;
        int panel;
        bool vetoed;
        bool enabled;
    };
    for (const Case& c : {Case{"script", SVView::kScriptPanel, false, true},
                          Case{"index cards", SVView::kCardsPanel, false, false},
                          Case{"outline", SVView::kOutlinePanel, false, false},
                          Case{"vetoed", SVView::kScriptPanel, true, false}}) {
        split.SetPanelType(1, static_cast<short>(c.panel), 0);
        app.blocked.clear();
        if (c.vetoed)
            app.blocked = {SCBookmarksToolbarItemMenuDelegate::kBookmarksCommand};
        // The button is not refreshed by opening the menu; the pass applies the new panel and veto
        // to it.
        road.RunValidationPass();
        EXPECT_EQ(item->GetPopUpButton()->isEnabled(), c.enabled) << c.name;
    }
}

} // namespace
