/*
 * Puts the autosave question on screen through a controller window that this object owns. The
 * Apply overrides write the base's texts into the controller's widgets, and Run shows the window
 * modally and turns its end code into the answer.
 */
#include "platform/dialogs/SCAskBeforeAutosaveDialog.h"

#include "platform/dialogs/SCAskBeforeAutosaveDialogController.h"
#include "platform/loop/SCModalPresenter.h"
#include "platform/windows/SCWindowPlacement.h"

#include <QLabel>
#include <QPushButton>

SCAskBeforeAutosaveDialog::SCAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                                     const std::string& saveButtonTitle)
    : SVAskBeforeAutosaveDlgImp(message, title, saveButtonTitle),
      mController(std::make_unique<SCAskBeforeAutosaveDialogController>(*this)) {
    // The texts can go in only now: the Apply overrides need mController, and virtual calls made
    // during the base's constructor would not reach this class.
    ApplyTexts();
}

SCAskBeforeAutosaveDialog::~SCAskBeforeAutosaveDialog() { mController->close(); }

int SCAskBeforeAutosaveDialog::Run() {
    // The size is fitted to the current texts first, because centring depends on it.
    mController->adjustSize();
    sv::platform::CentreWindow(*mController);
    // Code 1 comes from the controller's Ok; every other code counts as not saving.
    return sv::platform::RunModal(*mController) == 1 ? kSave : kDontSave;
}

void SCAskBeforeAutosaveDialog::ApplyTitle(const std::string& title) {
    mController->setWindowTitle(QString::fromStdString(title));
}

void SCAskBeforeAutosaveDialog::ApplyMessage(const std::string& message) {
    mController->GetMessageField()->setText(QString::fromStdString(message));
}

void SCAskBeforeAutosaveDialog::ApplySaveButtonTitle(const std::string& title) {
    mController->GetSaveButton()->setText(QString::fromStdString(title));
}
