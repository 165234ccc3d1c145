/*
 * Checks how segmented toolbar items follow the text view: a validation pass of the road asks the
 * view about command ids, and the answers become checked and enabled segments. The recording view
 * keeps the ids it was asked about, which tells a skipped control from one that was asked. Clicks
 * go the other way, from a segment to a command on the selection. The last test maps sender
 * objects straight to view mode commands, without a window.
 */
#include "ToolbarTestSupport.h"

#include "support/recording/SVRecordingCommandUIObject.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "ui/toolbar/SCAlignmentToolbarItem.h"
#include "ui/toolbar/SCDocumentToolbar.h"
#include "ui/toolbar/SCSegmentedControlScriptViewItem.h"
#include "ui/toolbar/SCSegmentedControlStyleItem.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QToolButton>

#include <utility>

#include <memory>
#include <string>
#include <vector>

namespace {

// The heading has 16 characters, so counting one for the paragraph break the action starts at
// offset 17, and the range 17 to 19 used below covers "He".
const std::vector<ScriptRow> kStyledScene{{"SH", "INT. HOUSE - DAY"}, {"A", "He waits."}};

// The three text controls in the script window's toolbar.
class TextSegmentsTest : public ToolbarTest {
protected:
    // Show comes first because it creates the window that becomes the toolbar's parent.
    TextSegmentsTest() {
        Show(kStyledScene);
        AddToolbar();
        style = AddItem(new SCSegmentedControlStyleItem(road, toolbar));
        alignment = AddItem(new SCAlignmentToolbarItem(road, toolbar));
        scriptView = AddItem(new SCSegmentedControlScriptViewItem(road, toolbar));
    }

    static ShownSegments Show(const SCSegmentedControlToolbarItem* item) { return ShowSegments(item); }
    using ToolbarTest::Show;

    // The text view's own answer for a style command at the selection.
    int StyleState(int id) const {
        std::shared_ptr<SVRecordingCommandUIObject> recorded;
        SVCommandUIObject item = SVRecordingCommandUIObject::Make(id, recorded);
        view->UpdateCommand(item);
        // A state that was never set reads as 0, the same as off. Asking through the recording
        // view also adds the id to asked and order.
        return recorded->state.value_or(0);
    }

    SCSegmentedControlStyleItem* style = nullptr;
    SCAlignmentToolbarItem* alignment = nullptr;
    SCSegmentedControlScriptViewItem* scriptView = nullptr;
};

TEST_F(TextSegmentsTest, TheTextViewSetsTheSegmentsAndAVetoedStyleControlIsDisabledWithoutAskingAnySegment) {
    Activate();
    script->Text().SetSelection(SVRangeSpec(17, 19), false);
    view->SetStyle(402);
    road.RunValidationPass();
    EXPECT_EQ(Show(style).on, std::vector<int>{0});  // bold
    EXPECT_TRUE(Show(style).enabled);
    EXPECT_EQ(Show(scriptView).on, std::vector<int>{1});  // page view
    for (const int id : {402, 403, 404, 1906, 1903})
        EXPECT_EQ(view->asked.count(id), 1u) << id;

    app.blocked = {402};
    // The set keeps the ids of the first pass until it is cleared, and they would make the zero
    // counts below fail.
    view->asked.clear();
    road.RunValidationPass();
    EXPECT_TRUE(Show(style).on.empty());
    EXPECT_FALSE(Show(style).enabled);
    // Only 402 is vetoed, yet 403 and the rest go unasked too: the veto of bold takes out the
    // whole control.
    for (const int id : {402, 403, 404, 1906, 1903})
        EXPECT_EQ(view->asked.count(id), 0u) << id;
    // The other controls are not held back by the style's veto.
    EXPECT_TRUE(Show(alignment).enabled);
    EXPECT_EQ(view->asked.count(412), 1u);
}

TEST_F(TextSegmentsTest, AFirstResponderThatIsNoTextViewDisablesStyleAndAlignmentAndLeavesTheViewModeEnabled) {
    Activate();
    script->Text().SetSelection(SVRangeSpec(17, 19), false);
    view->SetStyle(403);
    road.RunValidationPass();
    // Both controls must have a lit segment here, or the empty lists after the focus moves would
    // prove nothing.
    ASSERT_FALSE(Show(style).on.empty());
    ASSERT_FALSE(Show(scriptView).on.empty());

    FocusOn(other);
    road.RunValidationPass();
    struct Case {
        const char* name;
        const SCSegmentedControlToolbarItem* item;
        bool enabled;
    };
    for (const Case& c : {Case{"style", style, false}, Case{"alignment", alignment, false},
                          Case{"script view", scriptView, true}}) {
        EXPECT_TRUE(Show(c.item).on.empty()) << c.name;
        EXPECT_EQ(Show(c.item).enabled, c.enabled) << c.name;
    }
}

TEST_F(TextSegmentsTest, AClickRunsTheSegmentsCommandOnTheSelectionUnlessItWasVetoedSince) {
    Activate();
    script->Text().SetSelection(SVRangeSpec(17, 19), false);
    road.RunValidationPass();
    ASSERT_EQ(StyleState(402), 0);
    QTest::mouseClick(style->GetGroup()->buttons().at(0), Qt::LeftButton);
    Settle();
    EXPECT_EQ(StyleState(402), 1);
    road.RunValidationPass();
    EXPECT_EQ(Show(style).on, std::vector<int>{0});

    // Italic vetoed after the pass that enabled it: the click runs nothing.
    app.blocked = {403};
    // No pass has run since the veto, so the button has not been disabled by one and the refusal
    // has to come at the click.
    QTest::mouseClick(style->GetGroup()->buttons().at(1), Qt::LeftButton);
    Settle();
    EXPECT_EQ(StyleState(403), 0);
}

TEST(ViewModeCommandOfSenderTest, ASegmentGivesItsViewModeAMenuItemItsIdAndAnythingElseNothing) {
    QButtonGroup group;
    std::vector<std::unique_ptr<QAbstractButton>> segments;
    for (int i = 0; i < 4; ++i) {
        segments.push_back(std::make_unique<QToolButton>());
        segments.back()->setCheckable(true);
        group.addButton(segments.back().get());
    }
    EXPECT_EQ(sv::ui::toolbar::ViewModeCommandOfSender(&group), 0);  // nothing selected
    // The group is exclusive by default, so checking a segment unchecks the one before. Segment 3
    // gives 0 while checked, so 0 does not always mean an empty selection.
    for (const auto& [segment, id] : std::vector<std::pair<int, int>>{{0, 50309}, {1, 7102}, {2, 50308}, {3, 0}}) {
        segments[static_cast<std::size_t>(segment)]->setChecked(true);
        EXPECT_EQ(sv::ui::toolbar::ViewModeCommandOfSender(&group), id) << segment;
    }
    QAction item;
    item.setData(7102);
    EXPECT_EQ(sv::ui::toolbar::ViewModeCommandOfSender(&item), 7102);
    QObject other;
    EXPECT_EQ(sv::ui::toolbar::ViewModeCommandOfSender(&other), 0);
    EXPECT_EQ(sv::ui::toolbar::ViewModeCommandOfSender(nullptr), 0);
}

} // namespace
