/*
 * Checks the views that hold a text panel: what they tell the Cuewise manager when they go, which
 * notifications they act on, and how the ruler's refresh follows the clock. The fixture puts a
 * script view under a line field in an active window, so a test can take the focus away from the
 * text and then post a notification by hand. The ruler test needs no window and moves a manual
 * clock instead.
 */
#include "core/services/events/SVTimeHandler.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVTempHome.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/views/SCRTView.h"
#include "ui/windows/views/SCScriptView.h"
#include "ui/windows/views/SCScriptViewController.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

// A script panel's view in an active window beside a line field that can take the focus.
class TextViewTest : public GalleyEngineFixture {
protected:
    TextViewTest() {
        sv::platform::InstallGraphics();
        script = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{
            {"SH", "INT. KITCHEN - NIGHT"}, {"A", "The kettle starts to sing."}, {"A", "Nobody moves."}});
        script->Script().SetScriptLoaded();
        script->Script().GetSharedText()->SetPageView();
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        auto* layout = new QVBoxLayout(window.get());
        // The window is the field's parent and deletes it, so the fixture keeps only a plain
        // pointer.
        field = new QLineEdit(window.get());
        layout->addWidget(field);
        auto controller = std::make_unique<SCScriptViewController>();
        controller->InitWithText(script->Script().GetSharedText());
        // The controller's widget goes into the layout while the local pointer still holds the
        // controller; after the move in the next step that pointer is null.
        layout->addWidget(controller->GetView());
        view = std::make_unique<SCScriptView>(std::move(controller), nullptr);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        QApplication::processEvents();
    }
    // The view and its controller go first, while the window around their widget still stands. The
    // script goes last, because the others use its text.
    ~TextViewTest() override {
        view.reset();
        window.reset();
        script.reset();
    }
    // Needs a living view, so it cannot be called after a test has reset the view.
    SCGalleyTextPP& Pane() const { return *view->GetGalleyTextView()->GetDisplayPane(); }
    SVSPText& Text() const { return *script->Script().GetSharedText(); }

    SVTempHome home;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    std::unique_ptr<SCScriptView> view;
};

// A rich-text view that counts the refreshes of its ruler.
class CountingRTView : public SCRTView {
public:
    using SCRTView::SCRTView;
    // Only counts and does not call the base, so no ruler is needed.
    void RefreshRuler() override { ++refreshes; }
    int refreshes = 0;
};

// A Cuewise manager that counts the cancels and the resets.
class CountingCuewise : public SVCuewiseMgrImp {
public:
    // Neither override calls the base, so the test sees the calls without their effects.
    void Cancel() override { ++cancels; }
    void Reset() override { ++resets; }
    int cancels = 0;
    int resets = 0;
};

} // namespace

TEST_F(TextViewTest, AScriptViewThatGoesEndsTheCuewiseListOfItsText) {
    auto manager = std::make_unique<CountingCuewise>();
    // The reference is taken before the manager is handed over and is good only until the
    // singleton is reset at the end.
    CountingCuewise& cuewise = *manager;
    SVCuewiseMgr::GetInstance(std::move(manager));
    view.reset();
    EXPECT_EQ(cuewise.cancels, 1);
    EXPECT_EQ(cuewise.resets, 0);
    // Without a script text the list is reset instead.
    SCScriptView(std::make_unique<SCScriptViewController>(), nullptr).GetPanelType();
    // The temporary view ends with its own statement. Its controller was never given a text, so
    // the resets rise to 1 while the cancels stay at the 1 from before.
    EXPECT_EQ(cuewise.cancels, 1);
    EXPECT_EQ(cuewise.resets, 1);
    SVAbstractSingleton<SVCuewiseMgr>::Reset();
}

TEST_F(TextViewTest, SwitchDocumentPaneFromItsPaneFocusesTheView) {
    // The line field takes the focus first; if the view already had it, the notification would
    // have nothing to show.
    field->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(view->IsFocused());
    SVNotificationCenter::GetInstance().PostNotification(SCTextView::kSwitchDocumentPane, &Pane());
    EXPECT_TRUE(view->IsFocused());
    EXPECT_EQ(view->GetPanelType(), SVView::kScriptPanel);
    EXPECT_FALSE(view->IsRichTextView());
    EXPECT_EQ(view->GetTextPane(), &Pane());
}

TEST_F(TextViewTest, AnUndoInTheTextReachesTheStoredSelectionOnlyOfAnUnfocusedPanel) {
    field->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(view->IsFocused());
    Text().SetSelection(SVRangeSpec(5, 9), false);
    // Setting the selection must not have changed the stored range yet, or the effect of the
    // notification could not be told from it.
    ASSERT_NE(Pane().GetStoredRange().start, 5);
    SVNotificationCenter::GetInstance().PostNotification(SVGalleyTextNotifications::kUndoOccurred, &Text());
    EXPECT_EQ(Pane().GetStoredRange().start, 5);
    EXPECT_EQ(Pane().GetStoredRange().end, 9);

    // A hidden panel takes no note.
    Text().SetSelection(SVRangeSpec(12, 14), false);
    view->GetViewController()->GetView()->hide();
    SVNotificationCenter::GetInstance().PostNotification(SVGalleyTextNotifications::kUndoOccurred, &Text());
    // The text's selection now starts at 12, so a 5 here shows that the hidden panel kept its old
    // range.
    EXPECT_EQ(Pane().GetStoredRange().start, 5);
}

TEST(RTViewTest, TheRulerRefreshesOnEveryTickOfTheTimeHandlers) {
    SVScopedManualClock clock;
    int refreshes = 0;
    {
        CountingRTView view(std::make_unique<SCGalleyTextViewController>());
        EXPECT_TRUE(view.IsRichTextView());
        // After 2400 milliseconds no refresh is due. The next 100 complete 2500 and bring the
        // first one, and a further 2500 bring the second.
        clock.Advance(std::chrono::milliseconds(2400));
        SVTimeHandler::RunTimeHandlers();
        EXPECT_EQ(view.refreshes, 0);
        clock.Advance(std::chrono::milliseconds(100));
        SVTimeHandler::RunTimeHandlers();
        EXPECT_EQ(view.refreshes, 1);
        clock.Advance(std::chrono::milliseconds(2500));
        SVTimeHandler::RunTimeHandlers();
        // Copied out because the view ends with this block.
        refreshes = view.refreshes;
    }
    EXPECT_EQ(refreshes, 2);
    // Gone, the view is no handler any more.
    clock.Advance(std::chrono::milliseconds(2500));
    // A further 2500 milliseconds have passed, so a handler left behind would be due now and would
    // be called on a view that is gone.
    EXPECT_FALSE(SVTimeHandler::RunTimeHandlers());
}
