#pragma once

#include <cstdint>
#include <string>

// A small window for work whose length cannot be foreseen: a title, a line saying what is being
// done and a busy bar, with a Cancel button when it is cancellable. The common-dialog factory
// makes a modal form (Show runs a modal loop until Close ends it) and a modeless one (Show puts
// it on screen; it stays there until it is destroyed). Cancel ends the dialog as Close does and
// is remembered (WasCancelled); the caller decides what cancelling means. Main thread only.
class SVIndeterminateProgressDlg {
public:
    SVIndeterminateProgressDlg(std::string title, std::string actionText, std::int32_t cancellable)
        : mTitle(std::move(title)), mActionText(std::move(actionText)), mCancellable(cancellable) {}
    SVIndeterminateProgressDlg(const SVIndeterminateProgressDlg&) = delete;
    SVIndeterminateProgressDlg& operator=(const SVIndeterminateProgressDlg&) = delete;
    virtual ~SVIndeterminateProgressDlg() = default;

    virtual void Show() = 0;
    // Ends the modal run of a modal dialog, also one that has not begun yet (Show then returns at
    // once); nothing for a modeless one.
    virtual void Close() = 0;
    // Whether the writer pressed Cancel.
    virtual bool WasCancelled() const = 0;

    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetActionText() const { return mActionText; }
    bool IsCancellable() const { return mCancellable != 0; }

private:
    std::string mTitle;
    std::string mActionText;
    std::int32_t mCancellable;
};
