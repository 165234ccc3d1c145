// A whole script in the script view's controller, used as a writer would: scrolled with the bars,
// zoomed through every level, a ruler tab dragged, formats applied from the menu's actions.
#include "model/LongScreenplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVTempHome.h"
#include "ui/textview/TextViewFixture.h"

#include "core/strings/SVNumberFormat.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/ruler/SVRulerTab.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/windows/SVZoomLevels.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRuler.h"
#include "ui/textview/SCRulerView.h"
#include "ui/textview/SCScriptGalleyTextView.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

// The fixture puts a whole long screenplay into a controller with its own scroll bars and ruler,
// and adds a command road so that menu ids can be validated and run against the focused view. The
// view is reached through a plain pointer, which is usable only while the controller lives.
class SCScriptGalleyTextViewScriptTest : public GalleyEngineFixture {
protected:
    void SetUp() override
    {
        sv::platform::InstallGraphics();
        // The text has its undo manager, loaded state and page view before InitWithText hands it
        // to the controller, so the view starts with a script that is ready to lay out.
        play = std::make_unique<LongScreenplay>();
        Text().SetOwnerUndoMgr(&undo.manager);
        SVScript& script = play->Builder().Script();
        script.SetScriptLoaded();
        script.GetSharedText()->SetPageView();
        view = new SCScriptGalleyTextView(nullptr);
        controller = std::make_unique<SCGalleyTextViewController>(view);
        controller->SetRulerView(new SCRulerView);
        controller->GetView()->resize(1200, 900);
        controller->GetView()->show();
        controller->GetView()->activateWindow();
        (void)QTest::qWaitForWindowActive(controller->GetView());
        controller->InitWithText(script.GetSharedText());
        if (!controller->IsRulerShown())
            controller->ToggleRuler();
        // Commands and keys go to the view with the focus, so it is taken only after the window is
        // active and the ruler is up.
        view->setFocus();
        Settle();
    }
    void TearDown() override
    {
        // The controller and its view show the text that play owns, so they have to go before it.
        controller.reset();
        play.reset();
    }
    static void Settle()
    {
        // Handling one event can post others, such as a repaint after a layout change, so a few
        // rounds are run instead of one.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    SVSPText& Text() const { return play->Text(); }
    SCGalleyTextPP& Pane() const { return *view->GetDisplayPane(); }
    SVGenericPoint<int> Scroll() const { return Pane().GetScrollPosition(); }
    // The action of the id, validated and run through the road as a click would.
    bool Click(int id, const char* title)
    {
        // The action is registered under its id, which is how the tests find it again later. A
        // command that validates as off makes this return false without being triggered.
        QAction* action = road.GetRegistry().AddAction(id, QString::fromUtf8(title), "performCommand", {}, true);
        return road.ValidateAction(action) && road.Trigger(action);
    }

    // Members are destroyed from the last to the first, so undo outlives the text that was given a
    // pointer to its manager.
    SVTempHome home;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    SVFakeApp app;
    TestUndoOwner undo;
    SCCommandRoad road;
    std::unique_ptr<LongScreenplay> play;
    SCScriptGalleyTextView* view = nullptr;
    std::unique_ptr<SCGalleyTextViewController> controller;
};

TEST_F(SCScriptGalleyTextViewScriptTest, AWriterScrollsZoomsSetsATabAndFormatsAWholeScript)
{
    ASSERT_GE(sv::ParseInt(Text().GetPageLabelAt(SVPositionSpec(Text().GetRange(range::DOCUMENT).end), 0)), 115) << "a script of about 120 pages";

    // The bars: to the middle by the knob, a page down, and back to the top.
    QScrollBar& bar = *controller->GetVerticalScrollBar();
    ASSERT_TRUE(bar.isVisibleTo(controller->GetView()));
    // Moving the knob and raising SliderMove sends actionTriggered, as a user's drag does;
    // setValue would only report a changed value.
    bar.setSliderPosition(bar.maximum() / 2);
    bar.triggerAction(QAbstractSlider::SliderMove);
    // The engine lands on a line near the knob, and the bar follows the engine.
    EXPECT_NEAR(Scroll().y, bar.maximum() / 2, 30);
    EXPECT_EQ(bar.value(), Scroll().y);
    // The page step is measured from where the engine really landed, not from the place the knob
    // asked for.
    const int middle = Scroll().y;
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(Scroll().y, middle);
    bar.setSliderPosition(0);
    bar.triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(Scroll().y, 0);

    // Every zoom level from its menu item; only the level shown is checked.
    for (int level = 0; level < sv::zoom::kStepCount; ++level) {
        const int id = sv::zoom::kFirstZoomCommand + level;
        ASSERT_TRUE(Click(id, "zoom")) << id;
        EXPECT_EQ(Pane().GetZoom(), sv::zoom::ZoomValueOfCommand(id));
        QAction* shown = road.GetRegistry().Find(id);
        road.ValidateAction(shown);
        EXPECT_TRUE(shown->isChecked()) << id;
        // The next level may have no action yet, because Click registers each one on its first
        // use. The last level wraps round to level 0, which the first pass registered, so at least
        // that pass checks an item that must have lost its mark.
        QAction* other = road.GetRegistry().Find(sv::zoom::kFirstZoomCommand + (level + 1) % sv::zoom::kStepCount);
        if (other) {
            road.ValidateAction(other);
            EXPECT_FALSE(other->isChecked()) << id;
        }
    }
    // The ruler steps below start from a known zoom, where the value 1000 stands for 100%.
    ASSERT_TRUE(Click(sv::zoom::kFirstZoomCommand + 2, "100%"));
    ASSERT_EQ(Pane().GetZoom(), 1000);

    // A tab in the first action paragraph dragged from two inches to three, then undone.
    const int action = play->ParagraphStarts()[1];
    Text().SetSelection(SVRangeSpec(action + 2, action + 2), true);
    Pane().SyncSelection();
    Pane().SetTabStop(SVTabStop(144, 1, true), range::SELECTION);
    // Setting the tab is itself an edit; clearing here leaves the drag as the one step counted
    // below.
    undo.manager.ClearUndoStacks();
    SCRuler& ruler = *controller->GetRuler();
    // The tab was set through the pane, so the ruler is made to rebuild its tabs before their
    // rectangles are read.
    ruler.SetNeedsFullRefresh();
    ruler.Refresh();
    Settle();
    ASSERT_EQ(ruler.GetTabs().size(), 1u);
    const SVGenericRect<int> tab = ruler.GetTabs().front()->GetRect();
    const QPoint from(ruler.ToViewX(tab.x + tab.width / 2), tab.y + tab.height / 2);
    // Inches become ruler units and then view pixels, so the target follows the ruler's own scale
    // and origin. At 72 points to the inch, two inches is the stop at 144 and three is the one at
    // 216.
    const QPoint to(ruler.ToViewX(ruler.ToRulerX(3.0)), from.y());
    SCRulerView& rulerView = *controller->GetRulerView();
    QTest::mousePress(&rulerView, Qt::LeftButton, Qt::NoModifier, from);
    // Two moves are sent, a short one and then the long one, and the count below shows that they
    // still make one undo step.
    QTest::mouseMove(&rulerView, QPoint(from.x() + 5, from.y()));
    QTest::mouseMove(&rulerView, to);
    QTest::mouseRelease(&rulerView, Qt::LeftButton, Qt::NoModifier, to);
    Settle();
    const auto stops = [this] {
        std::vector<int> positions;
        for (const SVTabStop& stop : Pane().GetTabStops(range::SELECTION))
            positions.push_back(stop.GetPosition());
        return positions;
    };
    EXPECT_EQ(stops(), std::vector<int>{216});
    ASSERT_EQ(undo.manager.GetUndoCount(), 1u);
    undo.manager.Undo();
    EXPECT_EQ(stops(), std::vector<int>{144});

    // Bold and centre from their validated menu actions, one undo step each.
    view->setFocus();
    Text().SetSelection(SVRangeSpec(action, action + 4), true);
    Pane().SyncSelection();
    // Only the two format commands may be counted below, so whatever the tab drag left is dropped
    // first.
    undo.manager.ClearUndoStacks();
    ASSERT_TRUE(Click(402, "&Bold"));
    // The lowest style bit is bold, so the mask ignores other styles the text may have.
    EXPECT_NE(Text().GetFontDesc(SVRangeSpec(action, action + 4)).GetStyle() & 1, 0u);
    ASSERT_TRUE(Click(413, "Align C&enter"));
    EXPECT_EQ(Text().GetParagraphDesc(SVRangeSpec(action)).GetAlignment(), 1);
    EXPECT_EQ(undo.manager.GetUndoCount(), 2u);
    QAction* bold = road.GetRegistry().Find(402);
    // The check mark is set by validating, not by the click, so the action is validated again
    // before it is read.
    road.ValidateAction(bold);
    EXPECT_TRUE(bold->isChecked());
    // The first undo takes back the centring and the second the bold, so both are checked only
    // after the pair.
    undo.manager.Undo();
    undo.manager.Undo();
    EXPECT_EQ(Text().GetFontDesc(SVRangeSpec(action, action + 4)).GetStyle() & 1, 0u);
    EXPECT_EQ(Text().GetParagraphDesc(SVRangeSpec(action)).GetAlignment(), 0);
}

} // namespace
