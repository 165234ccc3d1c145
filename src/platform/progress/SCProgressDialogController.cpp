/*
 * Keeps the position and the limits in its own members and copies them to the Qt dialog in
 * ShowValue, which follows each change of value, range or busy state. The position is therefore
 * still counted while the bar is busy, and appears when the busy state ends.
 */
#include "platform/progress/SCProgressDialogController.h"

#include "platform/progress/SCProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <limits>

SCProgressDialogController::SCProgressDialogController(SCProgressDialog& dialog)
    : mDialog(dialog), mBar(new QProgressBar), mCaption(new QLabel), mCancelButton(nullptr) {
    setObjectName(QStringLiteral("SCProgressWindow"));
    // The dialog shows the window itself: never after a delay (reset stops the timer that would
    // show it), never closed or reset at the end.
    setAutoClose(false);
    setAutoReset(false);
    reset();
    setMinimumDuration(std::numeric_limits<int>::max());
    setBar(mBar);
    setLabel(mCaption);
    mCaption->setWordWrap(true);
    if (dialog.HasCancelAction()) {
        mCancelButton = new QPushButton(tr("Cancel"));
        setCancelButton(mCancelButton);
    } else {
        setCancelButton(nullptr);
    }
    // Qt connects this signal to its own cancel slot, which would also reset the dialog; with that
    // gone, only Cancel below answers the button and the closing of the window.
    disconnect(this, &QProgressDialog::canceled, this, &QProgressDialog::cancel);
    connect(this, &QProgressDialog::canceled, this, [this] { Cancel(); });
    ShowValue();
}

void SCProgressDialogController::SetCaption(const std::string& caption) {
    setLabelText(QString::fromStdString(caption));
}

void SCProgressDialogController::SetProgressMinAndMax(int location, int length) {
    mMinimum = location;
    mMaximum = location + length;
    // A negative length turns the limits round: location 10 with length -4 gives minimum 10 and
    // maximum 6. std::clamp needs the lower bound first, so the two are sorted, and a value of 0
    // becomes 6.
    mValue = std::clamp(mValue, std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum));
    ShowValue();
}

void SCProgressDialogController::SetIndeterminate(bool indeterminate) {
    mIndeterminate = indeterminate;
    ShowValue();
}

void SCProgressDialogController::IncrementProgress(std::int64_t count) {
    // Added in 64 bits, so that a large 32-bit count cannot overflow before the clamp: 90 plus 20
    // in a range of 0 to 100 stops at 100.
    const std::int64_t next = static_cast<std::int64_t>(mValue) + count;
    mValue = static_cast<int>(
        std::clamp<std::int64_t>(next, std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum)));
    ShowValue();
}

void SCProgressDialogController::SetProgressValue(std::uint32_t percent) {
    // More than 100 percent counts as 100. In a range of 20 to 60, 50 percent gives 20 + 40 * 0.5
    // = 40.
    const double share = std::min<double>(percent, 100) / 100.0;
    mValue = mMinimum + static_cast<int>((static_cast<double>(mMaximum) - mMinimum) * share);
    ShowValue();
}

void SCProgressDialogController::Cancel() {
    done(0);
    mDialog.RunCancelAction();
}

void SCProgressDialogController::ShowValue() {
    if (mIndeterminate) {
        setRange(0, 0);
    } else {
        // Qt takes a maximum below the minimum as a range of the minimum alone, so reversed limits
        // are sorted here too.
        setRange(std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum));
        setValue(mValue);
    }
    // Painted at once, since the work that reports its progress may not return to the event loop
    // soon.
    if (isVisible())
        mBar->repaint();
}
