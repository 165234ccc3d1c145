#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVTempHome.h"
#include "ui/textview/TextViewFixture.h"

#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/ruler/SVRulerTab.h"
#include "model/script/SVScript.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRuler.h"
#include "ui/textview/SCRulerView.h"

#include "platform/graphics/SCGraphicsFactory.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A short script in a controller with its ruler shown, the action paragraph holding a left tab
// at two inches.
class SCRulerViewTest : public GalleyEngineFixture {
protected:
    void SetUp() override
    {
        sv::platform::InstallGraphics();
        script = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}, {"A", "He| waits."}}, &undo);
        script->Text().SetOwnerUndoMgr(&undo.manager);
        script->Script().SetScriptLoaded();
        script->Script().GetSharedText()->SetPageView();
        controller = std::make_unique<SCGalleyTextViewController>(new TestScriptView(nullptr));
        controller->SetRulerView(new SCRulerView);
        controller->GetView()->resize(900, 700);
        controller->GetView()->show();
        controller->GetView()->activateWindow();
        (void)QTest::qWaitForWindowActive(controller->GetView());
        controller->InitWithText(script->Script().GetSharedText());
        if (!controller->IsRulerShown())
            controller->ToggleRuler();
        Pane().SetTabStop(SVTabStop(144, 1, true), sv::textinterface::range::SELECTION);
        undo.manager.ClearUndoStacks();
        Ruler().SetNeedsFullRefresh();
        Ruler().Refresh();
        Settle();
    }
    void TearDown() override
    {
        controller.reset();
        script.reset();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    SCGalleyTextPP& Pane() const { return *controller->GetTextView()->GetDisplayPane(); }
    SCRuler& Ruler() const { return *controller->GetRuler(); }
    SCRulerView& View() const { return *controller->GetRulerView(); }
    std::vector<int> Stops() const
    {
        std::vector<int> positions;
        for (const SVTabStop& stop : Pane().GetTabStops(sv::textinterface::range::SELECTION))
            positions.push_back(stop.GetPosition());
        return positions;
    }
    // The middle of the first tab, in the ruler view.
    QPoint TabPoint() const
    {
        const SVGenericRect<int> rect = Ruler().GetTabs().front()->GetRect();
        return {Ruler().ToViewX(rect.x + rect.width / 2), rect.y + rect.height / 2};
    }
    QPoint AtInches(double inches, int y) const { return {Ruler().ToViewX(Ruler().ToRulerX(inches)), y}; }

    SVTempHome home;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    TestUndoOwner undo;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<SCGalleyTextViewController> controller;
};

} // namespace

// The shown ruler draws its scale and the tab: the view is not one colour, and the tab's place
// differs from the place beside it.
TEST_F(SCRulerViewTest, TheShownRulerDrawsItsScaleAndTabs)
{
    ASSERT_EQ(Stops(), std::vector<int>{144});
    ASSERT_EQ(Ruler().GetTabs().size(), 1U);
    EXPECT_GT(View().height(), 0);
    const QImage image = View().grab().toImage();
    const QPoint tab = TabPoint();
    bool varied = false;
    for (int x = 0; x < image.width() && !varied; ++x)
        varied = image.pixel(x, tab.y()) != image.pixel(0, tab.y());
    EXPECT_TRUE(varied);
    // The same strip without the tab: the tab's pixels are gone.
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, tab);
    QTest::mouseMove(&View(), QPoint(tab.x(), -30));
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, QPoint(tab.x(), -30));
    Settle();
    ASSERT_TRUE(Stops().empty());
    ASSERT_TRUE(Ruler().GetTabs().empty());
    const QImage without = View().grab().toImage();
    bool differs = false;
    for (int x = 0; x < image.width() && !differs; ++x)
        for (int y = 0; y < image.height() && !differs; ++y)
            differs = image.pixel(x, y) != without.pixel(x, y);
    EXPECT_TRUE(differs);
}

// Drags with the mouse: a tab moved along the ruler lands where it was let go in one undo step,
// one pulled below the view comes off in one step, and one pulled above comes off with no move
// after leaving; undoing brings the tab back.
TEST_F(SCRulerViewTest, TabsDragAlongAndOffTheRulerInOneStepEach)
{
    struct Case {
        const char* name;
        int y; // where the drag ends, against the view's height
        std::vector<int> stops;
    };
    const int height = View().height();
    for (const Case& c : {Case{"along", height / 2, {216}}, Case{"below", height + 30, {}}, Case{"above", -30, {}}}) {
        SCOPED_TRACE(c.name);
        const QPoint from = TabPoint();
        const QPoint to = c.y == height / 2 ? AtInches(3.0, from.y()) : QPoint(from.x() + 40, c.y);
        QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&View(), QPoint(from.x() + 5, from.y()));
        QTest::mouseMove(&View(), to);
        QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, to);
        Settle();
        EXPECT_EQ(Stops(), c.stops);
        EXPECT_EQ(undo.manager.GetUndoCount(), 1U);
        EXPECT_FALSE(Ruler().IsTracking());
        undo.manager.Undo();
        EXPECT_EQ(Stops(), std::vector<int>{144});
        undo.manager.ClearUndoStacks();
        Ruler().SetNeedsFullRefresh();
        Ruler().Refresh();
    }
}

// A read-only text shows its ruler, but nothing on it can be dragged; a release with no press
// before it does nothing.
TEST_F(SCRulerViewTest, ReadOnlyTextsAndStrayReleasesDragNothing)
{
    const QPoint from = TabPoint();
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(Stops(), std::vector<int>{144});
    controller->GetGalleyText()->SetReadOnly(true);
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_FALSE(Ruler().IsTracking());
    QTest::mouseMove(&View(), QPoint(from.x() + 40, -30));
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, QPoint(from.x() + 40, -30));
    EXPECT_EQ(Stops(), std::vector<int>{144});
    EXPECT_EQ(undo.manager.GetUndoCount(), 0U);
}
