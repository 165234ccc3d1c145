/*
 * Holds the dialog's texts and hands them to the platform's form through its virtual setters.
 */
#include "core/services/dialogs/SVAskBeforeAutosaveDlgImp.h"

#include <utility>

// The texts are only stored: the setters are pure virtual and can't be reached from here.
SVAskBeforeAutosaveDlgImp::SVAskBeforeAutosaveDlgImp(std::string message, std::string title,
                                                     std::string saveButtonTitle)
    : mTitle(std::move(title)), mMessage(std::move(message)), mSaveButtonTitle(std::move(saveButtonTitle)) {}

void SVAskBeforeAutosaveDlgImp::ApplyTexts() {
    ApplyTitle(mTitle);
    ApplyMessage(mMessage);
    if (!mSaveButtonTitle.empty())
        ApplySaveButtonTitle(mSaveButtonTitle);
}
