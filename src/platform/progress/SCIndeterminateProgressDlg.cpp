/*
 * Forwards the dialog's calls to a controller window it owns. The closed and cancelled flags are
 * never cleared, so once either is set a modal Show returns at once.
 */
#include "platform/progress/SCIndeterminateProgressDlg.h"

#include "platform/progress/SCIndeterminateProgressDlgController.h"

SCIndeterminateProgressDlg::SCIndeterminateProgressDlg(const std::string& title, const std::string& actionText,
                                                       std::int32_t cancellable, bool modal)
    : SVIndeterminateProgressDlg(title, actionText, cancellable),
      mController(std::make_unique<SCIndeterminateProgressDlgController>(*this, modal)) {}

SCIndeterminateProgressDlg::~SCIndeterminateProgressDlg() { mController->close(); }

void SCIndeterminateProgressDlg::Show() {
    if (mController->IsModal() && (mClosed || mCancelled))
        return;
    mController->DoIndeterminateProgressDlgController();
}

void SCIndeterminateProgressDlg::Close() {
    if (!mController->IsModal())
        return;
    // Set before the kill, because KillModal does nothing while no run has begun; the flag is then
    // all that a later Show can go by.
    mClosed = true;
    mController->KillModal();
}
