#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/revisions/SCTrackChangesImages.h"
#include "ui/revisions/SCTrackChangesPopoverController.h"
#include "ui/revisions/SCTrackChangesPopoverViewController.h"
#include "ui/revisions/SCTrackChangesPopovers.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/windows/views/SCScriptViewController.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kShortDelay = 20;

// A script panel whose text carries a tracked insertion by Ann, shown in an active window, with
// the popovers installed as the launch installs them.
class SCTrackChangesPopoverControllerTest : public GalleyEngineFixture {
protected:
    void SetUp() override
    {
        sv::platform::InstallGraphics();
        SCTrackChangesPopovers::Install();
        script = std::make_unique<ScriptBuilder>(
            std::vector<ScriptRow>{{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain hammers the window."}, {"A", "Thunder."}});
        SVScript& shown = script->Script();
        shown.SetScriptLoaded();
        shown.GetSharedText()->SetPageView();
        changes.Attach(Text());
        Text().SetOwnerUndoMgr(&undo);
        change = {script->ParagraphStart(1), script->ParagraphStart(1) + 4};
        TrackedChangeBuilder::Insert(Text(), change.start, change.end, TrackedChangeBuilder::kAnn);
        controller = std::make_unique<SCScriptViewController>();
        controller->GetView()->resize(900, 700);
        controller->GetView()->show();
        controller->GetView()->activateWindow();
        (void)QTest::qWaitForWindowActive(controller->GetView());
        controller->InitWithText(shown.GetSharedText());
        controller->GetTextView()->setFocus();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        popover = SCTrackChangesPopoverController::ForView(*controller->GetTextView());
        ASSERT_NE(popover, nullptr);
        popover->SetHoverDelay(kShortDelay);
        popover->SetClickBlockInterval(kShortDelay);
    }
    void TearDown() override
    {
        SCScriptGalleyTextView::SetCreationHook({});
        controller.reset();
    }
    SVSPText& Text() const { return script->Text(); }
    SCGalleyTextView& View() const { return *controller->GetTextView(); }
    QPoint Centre(const SVGenericRange<int>& range) const
    {
        const SVGenericRect<int> rect = Text().GetTextRect(SVRangeSpec(range.start, range.end), true, true);
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    void MoveTo(const QPoint& point)
    {
        QMouseEvent move(QEvent::MouseMove, point, View().mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&View(), &move);
    }
    // Waits past the hover delay: for what must not come within it.
    static void WaitPastDelay() { QTest::qWait(kShortDelay * 4); }
    // Waits for the popover, however late the hover delay's timer runs on a loaded machine.
    bool AwaitShown() const { return QTest::qWaitFor([this] { return popover->IsShown(); }, 10000); }

    TrackedChangeBuilder changes;
    SVUndoMgr undo;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<SCScriptViewController> controller;
    SCTrackChangesPopoverController* popover = nullptr;
    SVGenericRange<int> change;
};

// Resting on the change shows the popover after the delay, not before; the popover never takes
// the focus; moving off the change hides it; moving off before the delay shows nothing.
TEST_F(SCTrackChangesPopoverControllerTest, RestingOnAChangeShowsThePopoverAfterTheDelayAndMovingOffHidesIt)
{
    MoveTo(Centre(change));
    EXPECT_FALSE(popover->IsShown());
    EXPECT_TRUE(popover->GetViewController().IsPending());
    ASSERT_TRUE(AwaitShown());
    EXPECT_EQ(QApplication::focusWidget(), &View());
    EXPECT_TRUE(popover->GetViewController().GetPopover()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(popover->GetViewController().GetWriterText(), "Ann");
    EXPECT_EQ(popover->GetViewController().GetChangeText(), "Added: Rain");

    const QPoint away = Centre({change.end + 10, change.end + 14});
    MoveTo(away);
    EXPECT_FALSE(popover->IsShown());

    MoveTo(Centre(change));
    MoveTo(away);
    WaitPastDelay();
    EXPECT_FALSE(popover->IsShown());
}

// A deletion shows as "Deleted:" with its text and the time of the deletion.
TEST_F(SCTrackChangesPopoverControllerTest, ADeletionShowsAsDeletedWithItsTime)
{
    TrackedChangeBuilder::Clear(Text());
    TrackedChangeBuilder::Delete(Text(), change.start, change.end, TrackedChangeBuilder::kMe);
    const SVGenericRange<int> shown = change;
    ASSERT_TRUE(popover->ShowPopover(&Text(), nullptr, &shown, nullptr, false));
    EXPECT_TRUE(popover->IsShown());
    EXPECT_EQ(popover->GetViewController().GetChangeText(), "Deleted: Rain");
    const QDateTime when = QDateTime::fromSecsSinceEpoch(TrackedChangeBuilder::kTime);
    EXPECT_TRUE(popover->GetViewController().GetTimeText().startsWith(QLocale().toString(when.date(), QLocale::ShortFormat)));
    // Shown at once, the popover is kept while the pointer moves, until it is hidden.
    MoveTo(Centre({change.end + 10, change.end + 14}));
    EXPECT_TRUE(popover->IsShown());
    popover->Hide();
    EXPECT_FALSE(popover->IsShown());
}

// Typing hides a shown popover; a selection inside the change keeps it and one outside hides it.
TEST_F(SCTrackChangesPopoverControllerTest, TypingOrSelectingOutsideTheChangeHidesThePopover)
{
    const SVGenericRange<int> shown = change;
    ASSERT_TRUE(popover->ShowPopover(&Text(), nullptr, &shown, nullptr, false));
    Text().SetSelection(SVRangeSpec(change.start + 1, change.start + 2), false);
    SVNotificationCenter::GetInstance().PostNotification("Selection Changed", &Text());
    EXPECT_TRUE(popover->IsShown());
    Text().SetSelection(SVRangeSpec(change.end + 3, change.end + 3), false);
    SVNotificationCenter::GetInstance().PostNotification("Selection Changed", &Text());
    EXPECT_FALSE(popover->IsShown());

    ASSERT_TRUE(popover->ShowPopover(&Text(), nullptr, &shown, nullptr, false));
    QTest::keyClick(&View(), Qt::Key_X);
    EXPECT_FALSE(popover->IsShown());
}

// A click in the text keeps hover popovers away until its block runs out.
TEST_F(SCTrackChangesPopoverControllerTest, AClickBlocksHoverPopoversForAWhile)
{
    popover->SetClickBlockInterval(kShortDelay * 10);
    popover->PointerPressed();
    MoveTo(Centre(change));
    WaitPastDelay();
    EXPECT_FALSE(popover->IsShown());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !popover->IsClickBlocking(); }, 10000));
    MoveTo(Centre(change));
    EXPECT_TRUE(AwaitShown());
}

// Accept from the popover accepts the change in one undo step and hides the popover; undo puts
// the change back.
TEST_F(SCTrackChangesPopoverControllerTest, AcceptFromThePopoverAcceptsTheChangeAndUndoRestoresIt)
{
    const std::string before = TrackedChangeBuilder::Dump(Text());
    MoveTo(Centre(change));
    ASSERT_TRUE(AwaitShown());
    popover->GetViewController().GetAcceptButton()->click();
    EXPECT_FALSE(popover->IsShown());
    EXPECT_EQ(TrackedChangeBuilder::Dump(Text()).find("{+"), std::string::npos) << TrackedChangeBuilder::Dump(Text());
    undo.Undo();
    EXPECT_EQ(TrackedChangeBuilder::Dump(Text()), before);
}

// Scrolling by less than the tolerance keeps a shown popover; 50 or more hides it. Opening a
// menu closes it.
TEST_F(SCTrackChangesPopoverControllerTest, ScrollingFarOrOpeningAMenuHidesThePopover)
{
    struct Case {
        const char* name;
        int dx, dy;
        bool kept;
    };
    const std::vector<Case> cases = {{"within", 49, -49, true}, {"down 50", 0, 50, false}, {"left 50", -50, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SVGenericRange<int> shown = change;
        ASSERT_TRUE(popover->ShowPopover(&Text(), nullptr, &shown, nullptr, false));
        ASSERT_TRUE(popover->IsShown());
        const SVGenericPoint<int> origin = popover->GetScrollOrigin();
        popover->OnScrollPositionChanged({origin.x + c.dx, origin.y + c.dy});
        EXPECT_EQ(popover->IsShown(), c.kept);
        popover->Hide();
    }
    const SVGenericRange<int> shown = change;
    ASSERT_TRUE(popover->ShowPopover(&Text(), nullptr, &shown, nullptr, false));
    QMenu menu;
    menu.addAction("Item");
    menu.popup(QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_FALSE(popover->IsShown());
    menu.close();
}

// A display manager whose active pane the test names.
class ActivePaneDisplayMgr : public SVTestDisplayMgr {
public:
    SVDisplayPane* GetActivePane() override { return activePane; }
    SVDisplayPane* activePane = nullptr;
};

// The active controller is the one of the text view whose pane is active; none without one.
TEST_F(SCTrackChangesPopoverControllerTest, TheActiveControllerIsTheActivePanesViews)
{
    auto owned = std::make_unique<ActivePaneDisplayMgr>();
    ActivePaneDisplayMgr* displays = owned.get();
    SVDisplayMgr::GetInstance(std::move(owned));
    EXPECT_EQ(SCTrackChangesPopoverController::GetActive(), nullptr);
    displays->activePane = dynamic_cast<SVDisplayPane*>(View().GetDisplayPane());
    ASSERT_NE(displays->activePane, nullptr);
    EXPECT_EQ(SCTrackChangesPopoverController::GetActive(), popover);
    SVDisplayMgr::Reset();
}

// Tinting fills the drawn pixels with the colour and keeps the transparent ones.
TEST(SCTrackChangesImagesTest, TintingKeepsTheShapeAndTakesTheColour)
{
    for (const char* name : {"icns_Popover_Accept", "icns_Popover_Reject_Highlight", "icns_TrackChanges_Off"}) {
        SCOPED_TRACE(name);
        const QPixmap image = SCTrackChangesImages::Named(name);
        ASSERT_FALSE(image.isNull());
        const QImage before = image.toImage();
        const QImage after = SCTrackChangesImages::WithTint(QColor(200, 30, 40), image).toImage();
        int drawn = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                EXPECT_EQ(qAlpha(after.pixel(x, y)), qAlpha(before.pixel(x, y)));
                if (qAlpha(before.pixel(x, y)) == 255) {
                    ++drawn;
                    EXPECT_EQ(QColor(after.pixel(x, y)), QColor(200, 30, 40));
                }
            }
        }
        EXPECT_GT(drawn, 0);
    }
    EXPECT_TRUE(SCTrackChangesImages::Named("icns_Unknown").isNull());
}

} // namespace
