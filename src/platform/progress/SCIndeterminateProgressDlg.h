#pragma once

#include "core/services/dialogs/SVIndeterminateProgressDlg.h"

#include <memory>

class SCIndeterminateProgressDlgController;

// The indeterminate progress dialog of the platform, modal or modeless, over its window. A
// Close that comes before the modal run has begun (the work ended first) makes Show return at
// once instead of waiting for a Close that will not come.
class SCIndeterminateProgressDlg : public SVIndeterminateProgressDlg {
public:
    SCIndeterminateProgressDlg(const std::string& title, const std::string& actionText, std::int32_t cancellable,
                               bool modal);
    // Closes the window.
    ~SCIndeterminateProgressDlg() override;

    void Show() override;
    void Close() override;
    bool WasCancelled() const override { return mCancelled; }

    SCIndeterminateProgressDlgController& GetController() const { return *mController; }
    // Called by the window's Cancel button.
    void NoteCancelled() { mCancelled = true; }

private:
    std::unique_ptr<SCIndeterminateProgressDlgController> mController;
    bool mClosed = false;
    bool mCancelled = false;
};
