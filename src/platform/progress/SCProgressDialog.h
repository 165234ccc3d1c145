#pragma once

#include "core/services/dialogs/SVProgressDialog.h"

#include <functional>
#include <memory>

class SCProgressDialogController;

// The progress dialog of the platform: a window with a caption, a bar and, with a cancel action,
// a Cancel button. The window is made by a start and shown by the first caption. Without the
// ranges switch only a start with an empty range opens it (work whose length is unknown), and the
// bar is busy unless the dialog shows ranges and the first switch is off. Calls before a start
// that opened the window are ignored. Cancelling hides the window and runs the cancel action; the
// owner decides what follows. Main thread only.
class SCProgressDialog : public SVProgressDialog {
public:
    SCProgressDialog(bool firstSwitch, std::function<void()> onCancel, bool showsRanges);
    // Takes the window down (without running the cancel action).
    ~SCProgressDialog() override;

    void Start(const SVGenericRange<std::uint32_t>& range, bool indeterminate) override;
    void Increment(std::int32_t amount) override;
    // Sets the caption and shows the window.
    void SetDialogCaption(const std::string& caption) override;
    // The bar at the percentage of its range.
    void SetValue(std::uint32_t percent) override;
    // Cancellation is reported through the cancel action only.
    bool IsCancelled() const override { return false; }
    void SetRange(int start, int length) override;
    void Step(std::uint32_t count) override;
    void Close() override;

    // The window; null until a start opened it.
    SCProgressDialogController* GetController() const { return mController.get(); }
    bool IsIndeterminate() const { return mIndeterminate; }
    bool HasCancelAction() const { return static_cast<bool>(mOnCancel); }
    // Called by the window's Cancel button.
    void RunCancelAction();

private:
    std::unique_ptr<SCProgressDialogController> mController;
    bool mIndeterminate;
    bool mShowsRanges;
    std::function<void()> mOnCancel;
};
