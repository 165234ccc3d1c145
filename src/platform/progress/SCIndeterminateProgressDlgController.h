#pragma once

#include "platform/windows/SCWindowController.h"

class QLabel;
class QProgressBar;
class QPushButton;
class SCIndeterminateProgressDlg;

// The window of an indeterminate progress dialog: its title, the action text above a busy bar,
// and a Cancel button shown only when the dialog is cancellable.
class SCIndeterminateProgressDlgController : public SCWindowController {
public:
    SCIndeterminateProgressDlgController(SCIndeterminateProgressDlg& dialog, bool modal);

    // Modal: runs the window's modal loop until KillModal ends it. Modeless: centres the window
    // and shows it as the active window.
    void DoIndeterminateProgressDlgController();
    // Ends the modal run when one runs and stops the bar; otherwise nothing.
    void KillModal();
    bool IsRunning() const { return mRunning; }
    bool IsModal() const { return mModal; }

    QLabel* GetActionLabel() const { return mActionLabel; }
    QProgressBar* GetProgressBar() const { return mProgressBar; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    void Cancel();

    SCIndeterminateProgressDlg& mDialog;
    bool mModal;
    bool mRunning = false;
    QLabel* mActionLabel;
    QProgressBar* mProgressBar;
    QPushButton* mCancelButton;
};
