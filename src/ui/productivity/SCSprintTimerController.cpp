/*
 * Ties the sprint's state to its popup, its clocks and its completion notice. ShowDialog finds a
 * button to anchor to, creates the popup with a weak link back to this controller, then puts it
 * into the state GetDialogView reports. The controller must already be held by a shared_ptr at
 * that point, so the factory shows the dialog after construction, not during it.
 */
#include "ui/productivity/SCSprintTimerController.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "ui/productivity/SCSprintDialogViewController.h"
#include "ui/productivity/SCSprintTimer.h"
#include "ui/productivity/SCUserNotifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

SCSprintTimerController::SCSprintTimerController() { RegisterSprintNotifications(); }

SCSprintTimerController::~SCSprintTimerController() {
    if (mDialog) {
        // deleteLater leaves the dialog alive until the event loop runs, so it is cut off from the
        // controller first.
        mDialog->SetDelegate(nullptr);
        mDialog->deleteLater();
    }
}

QWidget* SCSprintTimerController::FindSprintButton() {
    QWidget* front = QApplication::activeWindow();
    // A visible active window is final even if it has no sprint button: the result is then null.
    // Other windows are searched only when no visible window is active.
    if (!front || !front->isVisible()) {
        front = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->findChild<QAbstractButton*>(kButtonName)) {
                front = window;
                break;
            }
    }
    return front ? front->findChild<QAbstractButton*>(kButtonName) : nullptr;
}

void SCSprintTimerController::ShowDialog() {
    if (mDialog && mDialog->isVisible())
        return;
    QWidget* button = FindSprintButton();
    // Only the window has to be visible here; the button itself may be hidden, and is shown below
    // before the popup is anchored to it.
    if (!button || !button->window()->isVisible())
        return;
    // The button stays on the status bar from now on.
    SVPreferences().SetBool(sv::prefs::kStatusSprintTimer, true);
    button->show();
    mDialog = SCSprintDialogViewController::ShowPopover(
        std::make_unique<SCSprintDialogViewControllerDelegate>(weak_from_this()), *button);
    const DialogView view = GetDialogView();
    switch (view.state) {
    case DialogState::kInactive:
        mDialog->SetInactiveTimerUI(view.stopwatch);
        break;
    case DialogState::kFinished:
        mDialog->SetTimerCompletedUI();
        break;
    case DialogState::kRunning:
    case DialogState::kPaused:
        mDialog->SetActiveTimerUI(view.stopwatch, view.state == DialogState::kPaused, view.time);
        break;
    }
}

SCSprintDialogViewController* SCSprintTimerController::GetDialog() const { return mDialog.data(); }

void SCSprintTimerController::CloseDialog() {
    if (mDialog)
        mDialog->hide();
}

void SCSprintTimerController::DialogWillClose() {
    // Cleared first, so that GetDialog already answers null while DialogDidDisappear runs.
    mDialog = nullptr;
    DialogDidDisappear();
}

void SCSprintTimerController::NotifyUserOfCompletion() {
    if (const auto& notifier = SCUserNotifier::GetInstance())
        notifier->Notify(SCSprintDialogViewController::kGreatWork, GetSprintCompletedMessage());
}

std::unique_ptr<SVSprintClock> SCSprintTimerController::MakeClock(int seconds) {
    // A length of -1 asks for a stopwatch. Any other value goes on with unit 1, which keeps it in
    // seconds: 1500 stays 1500 instead of becoming 25.
    if (seconds == -1)
        return SCSprintTimer::StartStopwatch();
    return SCSprintTimer::StartTimerWithDuration(seconds, 1);
}

std::shared_ptr<SVSprintController> SCSprintDialogFactory::CreateSprintController() {
    auto controller = std::make_shared<SCSprintTimerController>();
    controller->ShowDialog();
    return controller;
}
