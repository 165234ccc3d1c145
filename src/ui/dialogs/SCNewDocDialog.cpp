/*
 * Passes calls on to the window controller it owns, and runs a whole dialog for each of the two
 * static commands as a local object that is destroyed when the command returns.
 */
#include "ui/dialogs/SCNewDocDialog.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/dialogs/SCNewDocDialogController.h"

#include <QPushButton>

SCNewDocDialog::SCNewDocDialog() : SCNewDocDialog(SVTemplateCatalogue::StandardFolders()) {}

SCNewDocDialog::SCNewDocDialog(SVTemplateCatalogue::Folders folders)
    : mController(std::make_unique<SCNewDocDialogController>(*this, std::move(folders))) {}

// The controller refers back to this dialog, so its window is closed while the dialog still
// exists.
SCNewDocDialog::~SCNewDocDialog() {
    mController->close();
}

void SCNewDocDialog::RunModal() { sv::platform::RunModal(*mController); }

void SCNewDocDialog::SetApplyToCurrentDoc() { mController->SetApplyToCurrentDoc(true); }

SVFileSpec SCNewDocDialog::GetTemplateFileSpec() { return mController->GetTemplateFileSpec(); }

void SCNewDocDialog::SetApplyButtonTitle() {
    mController->SetAcceptTitle(QString::fromUtf8(SCNewDocDialogController::kApplyTitle));
}

void SCNewDocDialog::SelectTemplateFromFormat(int code) { mController->SelectTemplateFromFormat(code); }

bool SCNewDocDialog::OpenSelectedTemplate() { return mController->OpenSelectedTemplate(); }

void SCNewDocDialog::ShowNewDocDialog() {
    SVNotificationCenter::GetInstance().PostNotification(kBeingShown);
    SCNewDocDialog dialog;
    dialog.RunModal();
}

SVFileSpec SCNewDocDialog::ChooseTemplateToApply() {
    SVNotificationCenter::GetInstance().PostNotification(kBeingShown);
    SCNewDocDialog dialog;
    // Set before the window runs, because the controller looks at the mode when a template is
    // accepted and would otherwise open it.
    dialog.SetApplyToCurrentDoc();
    dialog.SetApplyButtonTitle();
    dialog.RunModal();
    // Read from the controller after the modal loop has ended but before the local dialog goes
    // away.
    return dialog.GetTemplateFileSpec();
}
