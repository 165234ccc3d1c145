/*
 * Drives the busy progress dialog in its two modes. Modeless, Show returns at once and the window
 * stays until it is cancelled or destroyed; modal, Show blocks until Close or Cancel ends the run.
 * In the modal tests a presenter plays the user: it calls the queued handler with the dialog while
 * Show is still running.
 */
#include "platform/progress/SCIndeterminateProgressDlg.h"

#include "platform/SCAnsweringPresenter.h"
#include "platform/progress/SCIndeterminateProgressDlgController.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The cast is unchecked, so pass only dialogs that are this controller.
SCIndeterminateProgressDlgController& Controller(QDialog& dialog) {
    return static_cast<SCIndeterminateProgressDlgController&>(dialog);
}

} // namespace

TEST(SCIndeterminateProgressDlgTest, ShowsTitleActionAndCancelOnlyWhenCancellable) {
    SCIndeterminateProgressDlg dialog("Importing", "Reading \"Pilot.pdf\"", 0, false);
    SCIndeterminateProgressDlgController& window = dialog.GetController();
    EXPECT_EQ(window.windowTitle(), "Importing");
    EXPECT_EQ(window.GetActionLabel()->text(), "Reading \"Pilot.pdf\"");
    // Qt shows a bar whose minimum and maximum are both 0 as busy, without a percentage.
    EXPECT_EQ(window.GetProgressBar()->maximum(), 0) << "a busy bar";
    dialog.Show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.GetCancelButton()->isVisible());

    SCIndeterminateProgressDlg cancellable("Importing", "Reading", 1, false);
    cancellable.Show();
    EXPECT_TRUE(cancellable.GetController().GetCancelButton()->isVisible());
}

TEST(SCIndeterminateProgressDlgTest, AModelessDialogStaysUntilItIsDestroyed) {
    auto dialog = std::make_unique<SCIndeterminateProgressDlg>("Exporting", "Writing pages", 1, false);
    dialog->Show();
    // A QPointer turns null when its widget is deleted, which is how the last check sees the
    // window go with the dialog.
    const QPointer<QDialog> window = &dialog->GetController();
    dialog->Close();
    // Close does not hide a modeless dialog.
    EXPECT_TRUE(window->isVisible());

    // Its Cancel hides it and is remembered.
    dialog->GetController().GetCancelButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialog->WasCancelled());
    dialog.reset();
    EXPECT_TRUE(window.isNull());
}

TEST(SCIndeterminateProgressDlgTest, AModalDialogRunsUntilClosedFromInsideItsLoop) {
    SVScopedTypingState typing;
    SCScopedPresenter presenter;
    SCIndeterminateProgressDlg dialog("Saving", "Saving a copy", 0, true);
    bool runningWhenClosed = false;
    // Queued before Show, which does not return until the run has ended. The running state is
    // noted inside the handler because it is false again afterwards.
    presenter.Then([&](QDialog& shown) {
        runningWhenClosed = Controller(shown).IsRunning();
        dialog.Close(); // as the finished work would, from a timer inside the loop
        EXPECT_FALSE(shown.isVisible());
    });
    dialog.Show();
    EXPECT_TRUE(runningWhenClosed);
    EXPECT_FALSE(dialog.GetController().IsRunning());
    EXPECT_EQ(presenter->modalWhileShown, (std::vector<bool>{true}));
    EXPECT_EQ(presenter->unanswered, 0);
}

TEST(SCIndeterminateProgressDlgTest, WorkThatEndsBeforeTheRunMakesShowReturnAtOnce) {
    SCScopedPresenter presenter;
    SCIndeterminateProgressDlg dialog("Saving", "Saving a copy", 0, true);
    // The dialog remembers this Close, so the Show that follows never reaches the presenter.
    dialog.Close();
    dialog.Show();
    EXPECT_TRUE(presenter->titles.empty()) << "no modal run waits for a Close that already came";
}

TEST(SCIndeterminateProgressDlgTest, CancelEndsAModalRun) {
    SCScopedPresenter presenter;
    SCIndeterminateProgressDlg dialog("Connecting", "Waiting for the host", 1, true);
    // The click happens inside the modal run, and Show returns because of it.
    presenter.Then([](QDialog& shown) { Controller(shown).GetCancelButton()->click(); });
    dialog.Show();
    EXPECT_TRUE(dialog.WasCancelled());
    EXPECT_EQ(presenter->unanswered, 0);
}
