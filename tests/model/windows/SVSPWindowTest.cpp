/*
 * Drives a script window model through posted notifications and checks how it reacts. Tests build
 * a window over the fixture's document, arrange its test panels, post through the shared
 * notification center, then read refresh counts, the document's modified flag or the panes'
 * selections. The sender decides the outcome: the document's script or its text, the window's own
 * split view, or a pane in one of its panels.
 */
#include "model/windows/SVSPWindow.h"

#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVChangeDisplayModeCommand.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/fakes/SVTestSplitView.h"
#include "core/services/notify/SVNotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The model half of a script window over a split view of test panels.
class TestSPWindow : public SVSPWindow {
public:
    explicit TestSPWindow(SVSPDocument& document, SVTestSplitView::PanelMaker maker = SVTestSplitView::DefaultMaker())
        : split(std::move(maker)), mDocument(document) {
        // Called in this constructor's body, where split is already built and virtual calls reach
        // the overrides below.
        RegisterNotifications();
    }
    SVSPDocument* GetSPDocument() const override { return &mDocument; }
    SVSplitView* GetSplitView() const override { return &split; }
    void SetSplitViewState(const SVSplitViewState&) override {}

    // An index other than 1 means the second panel, which exists only in a split view, so split
    // before asking for it. The cast relies on the maker building SVTestPanelView objects.
    SVTestPanelView& Panel(int index) const {
        return static_cast<SVTestPanelView&>(index == 1 ? *split.GetFirstPanel() : *split.GetSecondPanel());
    }

    // Mutable because the const getter hands out a non-const pointer to it.
    mutable SVTestSplitView split;

private:
    SVSPDocument& mDocument;
};

class SPWindowModelTest : public GalleyEngineFixture {
protected:
    SVFakePlatformDocument platform{std::make_unique<SVSPDocument>()};
    // Bound from platform, which therefore has to stay declared above it.
    SVSPDocument& document = static_cast<SVSPDocument&>(*platform.GetDocument());
    SVSPDocument otherDocument;
};

} // namespace

TEST_F(SPWindowModelTest, AScriptChangeRefreshesThePanelWithoutTheFocusUnlessBothShowTheScriptText) {
    struct Case {
        const char* what;
        short split;
        int firstType;
        int secondType;
        int active;
        int refreshedFirst;
        int refreshedSecond;
    };
    // As the labels show, type 1 is the script, 2 the outline and 3 the index cards. In the fourth
    // row the outline in panel 2 is active, so the script in panel 1 gets the one refresh.
    const Case cases[] = {
        {"one script panel", SVSplitView::kNotSplit, 1, 0, 1, 0, 0},
        {"script text in both", SVSplitView::kStacked, 1, 1, 1, 0, 0},
        {"index cards beside the script", SVSplitView::kSideBySide, 1, 3, 1, 0, 1},
        {"script beside the active outline", SVSplitView::kStacked, 1, 2, 2, 1, 0},
        {"script below the active index cards", SVSplitView::kStacked, 3, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Counts are compared as totals, so each row needs a new window with new panels.
        TestSPWindow window(document);
        window.split.SetPanelType(1, static_cast<short>(c.firstType), 0);
        if (c.split != SVSplitView::kNotSplit) {
            window.split.SetSplitMode(c.split);
            window.split.SetPanelType(2, static_cast<short>(c.secondType), 0);
        }
        window.split.SetActivePanel(c.active == 1 ? window.split.GetFirstPanel() : window.split.GetSecondPanel());
        SVNotificationCenter::GetInstance().PostNotification(SVSPDocument::kScriptChanged, document.GetScript());
        EXPECT_EQ(window.Panel(1).refreshes, c.refreshedFirst) << c.what;
        if (c.split != SVSplitView::kNotSplit) {
            EXPECT_EQ(window.Panel(2).refreshes, c.refreshedSecond) << c.what;
        }
    }
}

// Panel 2 is the one to watch, as it shows cards and is not made active. Two notices from the
// other document leave its count at 0, and one from the own script's text brings it to 1.
TEST_F(SPWindowModelTest, OnlyTheWindowsOwnScriptOrItsTextRefreshesIt) {
    TestSPWindow window(document);
    window.split.SetSplitMode(SVSplitView::kSideBySide);
    window.split.SetPanelType(2, 3, 0);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(SVSPDocument::kScriptChanged, otherDocument.GetScript());
    centre.PostNotification(SVSPDocument::kScriptChanged, otherDocument.GetScript()->GetText());
    EXPECT_EQ(window.Panel(2).refreshes, 0);
    centre.PostNotification(SVSPDocument::kScriptChanged, document.GetScript()->GetText());
    EXPECT_EQ(window.Panel(2).refreshes, 1);
}

TEST_F(SPWindowModelTest, ItsOwnLayoutOrPanelModeChangeMarksTheDocumentModified) {
    TestSPWindow window(document);
    // The split comes before the table, which already asks for the second panel's pane.
    window.split.SetSplitMode(SVSplitView::kStacked);
    SVTestSplitView otherSplit;
    SVTestDisplayPane otherPane;
    struct Case {
        const char* what;
        const char* name;
        SVSubject* sender;
        bool modified;
    };
    const Case cases[] = {
        {"own split view", SVSplitView::kSplitViewChanged, &window.split, true},
        {"another split view", SVSplitView::kSplitViewChanged, &otherSplit, false},
        {"first panel's pane", SVChangeDisplayModeCommand::kChangeDisplayMode, window.Panel(1).GetPane(), true},
        {"second panel's pane", SVChangeDisplayModeCommand::kChangeDisplayMode, window.Panel(2).GetPane(), true},
        {"another pane", SVChangeDisplayModeCommand::kChangeDisplayMode, &otherPane, false},
    };
    for (const Case& c : cases) {
        // Without this reset the flag set by the first row would still be true in the second,
        // which expects false.
        document.SetModified(false);
        SVNotificationCenter::GetInstance().PostNotification(c.name, c.sender);
        EXPECT_EQ(document.IsModified(), c.modified) << c.what;
    }
}

namespace {

// A pane whose selection is the ranges it was last given.
class SelectionPane : public SVDisplayPane {
public:
    RangeList GetSelectedRanges() const override { return ranges; }
    void SelectRanges(const RangeList& selected) override
    {
        ranges = selected;
        ++selections;
    }
    RangeList ranges;
    // Counts calls, not changes, so being given equal ranges again would still show.
    int selections = 0;
};

} // namespace

// Scenes dropped in the outline or the cards of one panel become the selection of the scene pane
// in the other panel, in either arrangement; any other sender changes nothing.
TEST_F(SPWindowModelTest, DroppedScenesBecomeTheOtherScenePanesSelection) {
    struct Case {
        const char* what;
        int firstType;
        int secondType;
        int sender; // the panel whose pane posts
        int active;
        int selectionsFirst;
        int selectionsSecond;
    };
    // The first two rows keep panel 1 active and swap the sender: the selection goes to the panel
    // opposite the sender, wherever the focus is.
    const Case cases[] = {
        {"from the active outline to the cards", 2, 3, 1, 1, 0, 1},
        {"from the inactive cards to the outline", 2, 3, 2, 1, 1, 0},
        {"from a script panel", 1, 2, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Gives each panel a SelectionPane, which the casts below depend on.
        TestSPWindow window(document, [](short type, int) {
            return std::make_unique<SVTestPanelView>(type, std::make_unique<SelectionPane>());
        });
        window.split.SetPanelType(1, static_cast<short>(c.firstType), 0);
        window.split.SetSplitMode(SVSplitView::kSideBySide);
        window.split.SetPanelType(2, static_cast<short>(c.secondType), 0);
        window.split.SetActivePanel(c.active == 1 ? window.split.GetFirstPanel() : window.split.GetSecondPanel());
        auto& first = static_cast<SelectionPane&>(*window.Panel(1).GetPane());
        auto& second = static_cast<SelectionPane&>(*window.Panel(2).GetPane());
        SelectionPane& sender = c.sender == 1 ? first : second;
        // Set directly, not through SelectRanges, so the sender's count does not move.
        sender.ranges = {SVGenericRange<int>(40, 40, false), SVGenericRange<int>(80, 80, false)};
        const int before = sender.selections;
        SVNotificationCenter::GetInstance().PostNotification(SVSPWindow::kDragAndDropScene, &sender);
        // A null sender matches neither pane. If it caused a selection too, an expected count of 1
        // would become 2.
        SVNotificationCenter::GetInstance().PostNotification(SVSPWindow::kDragAndDropScene, nullptr);
        // The sender's count is taken as growth since before, the other pane's as a total from 0.
        EXPECT_EQ(first.selections - (c.sender == 1 ? before : 0), c.selectionsFirst) << c.what;
        EXPECT_EQ(second.selections - (c.sender == 2 ? before : 0), c.selectionsSecond) << c.what;
        SelectionPane& other = c.sender == 1 ? second : first;
        // In the script panel row the other pane was given nothing, so its ranges stay empty and
        // would not equal the sender's.
        if (c.selectionsFirst + c.selectionsSecond > 0) {
            EXPECT_EQ(other.ranges, sender.ranges) << c.what;
        }
    }
}
