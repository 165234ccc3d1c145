/*
 * Follows progress runs from the calls or messages that start them to the window the user would
 * see. The tests go past the abstract interface to the controller, which stands for that window: a
 * null controller means the run opened none, otherwise its caption, bar, visibility and Cancel
 * button are read directly. Dialogs come from the factory, from direct construction or from an
 * updater, which holds one for the length of a run.
 */
#include "platform/progress/SCProgressDialog.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVProgressMessages.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "platform/progress/SCProgressDialogController.h"
#include "platform/progress/SCProgressUpdater.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace SVProgressMessages;

namespace {

// The notification is given the address of the message, so the message must live until the
// dispatch returns; the temporaries passed below do, as they last to the end of the full
// expression.
void Dispatch(const SVMessage& message) {
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
}

// A cast to a reference throws std::bad_cast on the wrong type, so a mismatch never turns into a
// null pointer.
SCProgressDialog& AsPlatform(SVProgressInterface& progress) { return dynamic_cast<SCProgressDialog&>(progress); }

} // namespace

TEST(SCProgressDialogTest, APlainDialogOpensOnlyForAnEmptyRange) {
    SCDialogFactory factory;
    const std::unique_ptr<SVProgressInterface> progress = factory.NewProgressDialog("Caption", true, true);
    progress->StartWithCaption("Counting pages", {0, 100});
    EXPECT_EQ(AsPlatform(*progress).GetController(), nullptr);
    progress->Increment(5); // ignored: no window
    progress->SetValue(50);

    // The same dialog is started again, so the earlier start without a window must not block this
    // one. Qt draws a busy bar when minimum and maximum are both 0.
    progress->StartWithCaption("Counting pages", {0, 0});
    const SCProgressDialogController* window = AsPlatform(*progress).GetController();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->IsIndeterminate());
    EXPECT_EQ(window->GetProgressIndicator()->maximum(), 0) << "a busy bar";
    EXPECT_EQ(window->GetDialogCaption()->text(), "Counting pages");
    EXPECT_EQ(window->GetCancelButton(), nullptr);
}

TEST(SCProgressDialogTest, CancelHidesTheWindowAndRunsTheActionOnce) {
    SCDialogFactory factory;
    int cancels = 0;
    const std::unique_ptr<SVBaseProgressDialog> progress =
        factory.StartProgressDialog("Compare Scripts", "Comparing scene 1", [&cancels] { ++cancels; });
    SCProgressDialogController* window = dynamic_cast<SCProgressDialog&>(*progress).GetController();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Compare Scripts");
    EXPECT_EQ(window->GetDialogCaption()->text(), "Comparing scene 1");
    ASSERT_NE(window->GetCancelButton(), nullptr);
    EXPECT_TRUE(window->isVisible());

    window->GetCancelButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(progress->IsCancelled()) << "cancellation goes through the action only";

    // Closing the window is a Cancel too; deleting the dialog, window shown, is not.
    window->show();
    window->close();
    // The first cancel does not use up the action: the click made the count 1 and this close makes
    // it 2.
    EXPECT_EQ(cancels, 2);
    auto other = factory.StartProgressDialog("Compare", "Comparing", [&cancels] { ++cancels; });
    ASSERT_TRUE(dynamic_cast<SCProgressDialog&>(*other).GetController()->isVisible());
    other.reset();
    EXPECT_EQ(cancels, 2);

    // Without an action there is no Cancel button.
    const std::unique_ptr<SVBaseProgressDialog> plain = factory.StartProgressDialog("Compare", "Comparing", nullptr);
    EXPECT_EQ(dynamic_cast<SCProgressDialog&>(*plain).GetController()->GetCancelButton(), nullptr);
}

TEST(SCProgressDialogTest, CancelEndsOnlyItsOwnDialog) {
    SCScopedPresenter presenter;
    SCDialogFactory factory;
    int cancels = 0;
    const std::unique_ptr<SVBaseProgressDialog> progress =
        factory.StartProgressDialog("Compare", "Comparing", [&cancels] { ++cancels; });
    bool alertStillUp = false;
    // The handler runs while ShowAlert waits for its answer, so it is set up before that call.
    // Visibility is read before OK is clicked, because the click ends the alert.
    presenter.Then([&](QDialog& alert) {
        dynamic_cast<SCProgressDialog&>(*progress).GetController()->GetCancelButton()->click();
        alertStillUp = alert.isVisible();
        sv::test::Click("OK")(alert);
    });
    EXPECT_EQ(factory.ShowAlert("Still comparing.", "", kAlertOK, nullptr, nullptr, "", "", ""), kAlertResultOK);
    EXPECT_TRUE(alertStillUp) << "the alert up at the time keeps running";
    EXPECT_EQ(cancels, 1);
}

TEST(SCProgressDialogTest, PercentagesAreTakenOfTheBarsRange) {
    // A dialog that shows ranges, with a determinate bar.
    SCProgressDialog progress(false, nullptr, true);
    progress.Start({0, 200}, false);
    SCProgressDialogController* window = progress.GetController();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsIndeterminate());
    // The value is a percentage of the range's length, added to its start: 0 + 200 * 50 / 100 =
    // 100 here, and 50 + 200 * 50 / 100 = 150 once the range has changed below.
    progress.SetValue(50);
    EXPECT_EQ(window->GetProgressValue(), 100);
    EXPECT_EQ(window->GetProgressIndicator()->value(), 100);

    progress.SetRange(50, 200); // a bar from 50 to 250
    progress.SetValue(50);
    EXPECT_EQ(window->GetProgressValue(), 150);
    // Stopping fills the bar to its end, 50 + 200 = 250, which leaves no room for the step of 10
    // that follows.
    progress.Stop();
    EXPECT_EQ(window->GetProgressValue(), 250);
    progress.Step(10);
    EXPECT_EQ(window->GetProgressValue(), 250) << "the bar stays in its range";
}

TEST(SCProgressDialogTest, FollowsTheProgressMessages) {
    // The dialog must exist before the first message is dispatched: nothing here calls a start on
    // it directly.
    SCProgressDialog progress(false, nullptr, false);
    Dispatch(SVStartProgressMessage("Reading the script", {0, 0}, true));
    SCProgressDialogController* window = progress.GetController();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetDialogCaption()->text(), "Reading the script");
    Dispatch(SVIncrementProgressMessage("", 3));
    EXPECT_EQ(window->GetDialogCaption()->text(), "Reading the script") << "an empty text keeps the caption";
    Dispatch(SVIncrementProgressMessage("Scene 4", 1));
    EXPECT_EQ(window->GetDialogCaption()->text(), "Scene 4");
    progress.Close();
    EXPECT_FALSE(window->isVisible());
}

TEST(SCProgressUpdaterTest, OnlyARunWithoutTotalOpensAWindow) {
    SCDialogFactory factory;
    const std::unique_ptr<SVProgressUpdaterImp> updater = factory.NewProgressUpdater();
    auto& platform = static_cast<SCProgressUpdater&>(*updater);

    updater->Start("Saving", false, 1000, false);
    ASSERT_NE(platform.GetDialog(), nullptr);
    EXPECT_EQ(platform.GetDialog()->GetController(), nullptr) << "determinate work shows no window";
    updater->Update(500);
    updater->End();
    EXPECT_EQ(platform.GetDialog(), nullptr);

    updater->Start("Opening", false, 0, false);
    ASSERT_NE(platform.GetDialog(), nullptr);
    const SCProgressDialogController* window = platform.GetDialog()->GetController();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->IsIndeterminate());
    EXPECT_EQ(window->GetDialogCaption()->text(), "Opening");
    platform.SetCaption("Opening page 2");
    EXPECT_EQ(window->GetDialogCaption()->text(), "Opening page 2");
    updater->End();
    EXPECT_EQ(platform.GetDialog(), nullptr);
}

// Positions are absolute within a run, so the second run must not measure from the first one's
// last position. If the 45 were kept, the next move would be 30 - 45 = -15 and the bar would not
// end at 45.
TEST(SCProgressUpdaterTest, EachRunStepsFromItsOwnStart) {
    SCProgressUpdater updater;
    for (int run = 0; run < 2; ++run) {
        updater.Begin("Printing", false, 0, false);
        SCProgressDialogController* window = updater.GetDialog()->GetController();
        ASSERT_NE(window, nullptr);
        // A total of 0 is what gets a window opened, but its bar is a busy one. It is made
        // determinate with a range of 0 to 100 so that the positions can be read back as values.
        window->SetIndeterminate(false);
        window->SetProgressMinAndMax(0, 100);
        updater.SetPosition(30);
        updater.SetPosition(45);
        EXPECT_EQ(window->GetProgressValue(), 45) << "run " << run;
        updater.Finish();
    }
}
