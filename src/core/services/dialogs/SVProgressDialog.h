#pragma once

#include "core/services/dialogs/SVProgressInterface.h"

#include <cstdint>
#include <memory>
#include <string>

// The base of the platform's progress dialog: a window with a caption and a bar. Captions set
// through the progress interface go to the dialog's own caption.
class SVBaseProgressDialog : public SVProgressInterface {
public:
    void SetCaption(const std::string& caption) final { SetDialogCaption(caption); }

    // Shows the caption in the dialog (and the dialog with it).
    virtual void SetDialogCaption(const std::string& caption) = 0;
    // Whether the writer cancelled the work.
    bool IsCancelled() const override = 0;
    // The bar runs from start to start + length.
    virtual void SetRange(int start, int length) = 0;
    // Advances the bar by the count.
    virtual void Step(std::uint32_t count) = 0;
    // Takes the dialog's window down; the owner still deletes the dialog.
    virtual void Close() = 0;
};

// The progress dialog the platform implements.
class SVProgressDialog : public virtual SVBaseProgressDialog {};

// The progress display of the script comparison: a dialog made by the dialog factory, already
// started with the caption, without cancel action; null when no factory is installed or it makes
// no dialog. The caller owns it.
std::unique_ptr<SVBaseProgressDialog> MakeComparisonProgress(const std::string& title, const std::string& caption);
void SetComparisonProgressCaption(SVBaseProgressDialog* progress, const std::string& caption);
bool IsComparisonCancelled(const SVBaseProgressDialog* progress);
