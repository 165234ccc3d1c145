#pragma once

#include <QProgressDialog>

#include <cstdint>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class SCProgressDialog;

// The window of a progress dialog: a caption above a bar, and a Cancel button only when the
// dialog has a cancel action. It never shows itself: the dialog shows it with its caption. The
// bar keeps its own range; percentages are taken of that range.
class SCProgressDialogController : public QProgressDialog {
public:
    explicit SCProgressDialogController(SCProgressDialog& dialog);

    void SetCaption(const std::string& caption);
    // The bar runs from the location to location + length.
    void SetProgressMinAndMax(int location, int length);
    // A busy bar, for work whose length is not known.
    void SetIndeterminate(bool indeterminate);
    bool IsIndeterminate() const { return mIndeterminate; }
    void IncrementProgress(std::int64_t count);
    // The bar at the percentage of its range.
    void SetProgressValue(std::uint32_t percent);
    // The bar's position in its own range (its range may be busy on screen).
    int GetProgressValue() const { return mValue; }
    int GetProgressMinimum() const { return mMinimum; }
    int GetProgressMaximum() const { return mMaximum; }

    QProgressBar* GetProgressIndicator() const { return mBar; }
    QLabel* GetDialogCaption() const { return mCaption; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

    // The Cancel button's action: hides the window (ending its own modal run, if one runs), then
    // runs the dialog's cancel action.
    void Cancel();

private:
    void ShowValue();

    SCProgressDialog& mDialog;
    QProgressBar* mBar;
    QLabel* mCaption;
    QPushButton* mCancelButton;
    int mMinimum = 0;
    int mMaximum = 100;
    int mValue = 0;
    bool mIndeterminate = false;
};
