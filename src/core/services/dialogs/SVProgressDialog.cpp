/*
 * Lets the script comparison show, caption and poll a progress dialog through free functions. A
 * null result of MakeComparisonProgress may be handed to the other two unchecked: captions are
 * then ignored and nothing counts as cancelled.
 */
#include "core/services/dialogs/SVProgressDialog.h"

#include "core/services/dialogs/SVDialogFactory.h"

std::unique_ptr<SVBaseProgressDialog> MakeComparisonProgress(const std::string& title, const std::string& caption) {
    const SVDialogFactory::Holder& factory = SVDialogFactory::GetInstance();
    if (!factory)
        return nullptr;
    return factory->StartProgressDialog(title, caption, nullptr);
}

void SetComparisonProgressCaption(SVBaseProgressDialog* progress, const std::string& caption) {
    if (progress)
        progress->SetCaption(caption);
}

bool IsComparisonCancelled(const SVBaseProgressDialog* progress) { return progress && progress->IsCancelled(); }
