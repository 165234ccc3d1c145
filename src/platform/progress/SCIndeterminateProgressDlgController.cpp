/*
 * Builds the busy-bar window and runs it either as a modal loop or as an ordinary shown window.
 * The Cancel button tells the dialog first, then ends the modal run or hides the window.
 */
#include "platform/progress/SCIndeterminateProgressDlgController.h"

#include "platform/loop/SCModalPresenter.h"
#include "platform/progress/SCIndeterminateProgressDlg.h"
#include "platform/windows/SCWindowPlacement.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

SCIndeterminateProgressDlgController::SCIndeterminateProgressDlgController(SCIndeterminateProgressDlg& dialog,
                                                                           bool modal)
    : mDialog(dialog),
      mModal(modal),
      mActionLabel(new QLabel(QString::fromStdString(dialog.GetActionText()))),
      mProgressBar(new QProgressBar),
      mCancelButton(new QPushButton(tr("Cancel"))) {
    setWindowTitle(QString::fromStdString(dialog.GetTitle()));
    mActionLabel->setWordWrap(true);
    // A bar without range is Qt's busy bar.
    mProgressBar->setRange(0, 0);
    mProgressBar->setTextVisible(false);
    mCancelButton->setVisible(dialog.IsCancellable());
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });

    LayOut({mActionLabel, mProgressBar}, {mCancelButton});
    setMinimumWidth(360);
    adjustSize();
    sv::platform::CentreWindow(*this);
}

void SCIndeterminateProgressDlgController::DoIndeterminateProgressDlgController() {
    if (!mModal) {
        sv::platform::CentreWindow(*this);
        show();
        raise();
        activateWindow();
        return;
    }
    // True only while RunModal is inside its loop, so that KillModal can tell a run it must end
    // from one that has not begun or is already over.
    mRunning = true;
    sv::platform::RunModal(*this);
    mRunning = false;
}

void SCIndeterminateProgressDlgController::KillModal() {
    if (!mModal || !mRunning)
        return;
    done(0);
    // A range that is not empty turns Qt's busy bar into an ordinary one, which stands still.
    mProgressBar->setRange(0, 1);
}

void SCIndeterminateProgressDlgController::Cancel() {
    // Noted before the run ends, so that the code that goes on after Show already finds
    // WasCancelled true.
    mDialog.NoteCancelled();
    if (mModal)
        KillModal();
    else
        hide();
}
