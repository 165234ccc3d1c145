/*
 * Stands between the progress calls and a window that a start makes: each call is passed on only
 * when the window exists. A start sets the range and the busy state at once, while the window is
 * still hidden. Cancelling comes back the other way, from the window through RunCancelAction.
 */
#include "platform/progress/SCProgressDialog.h"

#include "platform/progress/SCProgressDialogController.h"

#include <QLabel>

SCProgressDialog::SCProgressDialog(bool firstSwitch, std::function<void()> onCancel, bool showsRanges)
    : mIndeterminate(firstSwitch || !showsRanges), mShowsRanges(showsRanges), mOnCancel(std::move(onCancel)) {}

// Hidden, not closed: closing the window counts as the writer's Cancel.
SCProgressDialog::~SCProgressDialog() {
    if (mController)
        mController->hide();
}

void SCProgressDialog::Start(const SVGenericRange<std::uint32_t>& range, bool indeterminate) {
    // With ranges not shown, 0 to 50 returns here and makes no window, while 0 to 0 goes on.
    if (!mShowsRanges && range.end != range.start)
        return;
    // A repeated start replaces the window; the new one stays hidden until the next caption.
    mController = std::make_unique<SCProgressDialogController>(*this);
    // The window takes a length, not an end: 10 to 30 becomes start 10, length 20. Each end is
    // cast before the subtraction, so 30 to 10 gives -20 and does not wrap round as unsigned.
    SetRange(static_cast<int>(range.start), static_cast<int>(range.end) - static_cast<int>(range.start));
    mController->SetIndeterminate(mIndeterminate || indeterminate);
}

void SCProgressDialog::Increment(std::int32_t amount) {
    if (mController)
        mController->IncrementProgress(amount);
}

void SCProgressDialog::SetDialogCaption(const std::string& caption) {
    if (!mController)
        return;
    mController->SetCaption(caption);
    mController->show();
    // Drawn at once: the work that follows keeps the event loop busy.
    mController->GetDialogCaption()->repaint();
}

void SCProgressDialog::SetValue(std::uint32_t percent) {
    if (mController)
        mController->SetProgressValue(percent);
}

void SCProgressDialog::SetRange(int start, int length) {
    if (mController)
        mController->SetProgressMinAndMax(start, length);
}

void SCProgressDialog::Step(std::uint32_t count) {
    if (mController)
        mController->IncrementProgress(count);
}

void SCProgressDialog::Close() {
    if (mController)
        mController->hide();
}

void SCProgressDialog::RunCancelAction() {
    if (mOnCancel)
        mOnCancel();
}
