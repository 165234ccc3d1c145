/*
 * Builds the window of the autosave question and connects its controls. The two buttons end the
 * window with a code, while the check boxes write their state into the dialog at each click. The
 * choices therefore reach the dialog before the window ends and stand whichever button ends it.
 */
#include "platform/dialogs/SCAskBeforeAutosaveDialogController.h"

#include "platform/dialogs/SCAskBeforeAutosaveDialog.h"
#include "platform/windows/SCControlText.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The dialog is kept by reference and owns this controller, so it outlives it. It is still being
// constructed here, so nothing may be called on it yet.
SCAskBeforeAutosaveDialogController::SCAskBeforeAutosaveDialogController(SCAskBeforeAutosaveDialog& dialog)
    : mDialog(dialog),
      mMessageField(new QLabel),
      mDoNotAskCheckBox(new QCheckBox(QString::fromUtf8("Don\u2019t ask me again"))),
      mTurnAutosaveOffCheckBox(new QCheckBox(tr("Turn autosave off"))),
      mDontSaveButton(new QPushButton(QString::fromUtf8("Don\u2019t Save"))),
      mSaveButton(new QPushButton(tr("Save"))) {
    mMessageField->setWordWrap(true);
    mSaveButton->setDefault(true);
    connect(mSaveButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mDontSaveButton, &QPushButton::clicked, this, [this] { Cancel(); });
    // QCheckBox sends clicked for a click but not for setChecked, so setting a box from code
    // changes nothing in the dialog.
    connect(mTurnAutosaveOffCheckBox, &QCheckBox::clicked, this, [this] { CheckTurnOffAutosave(); });
    connect(mDoNotAskCheckBox, &QCheckBox::clicked, this, [this] { CheckDontAskMeAgain(); });

    LayOut({mMessageField, mDoNotAskCheckBox, mTurnAutosaveOffCheckBox}, {mDontSaveButton, mSaveButton});
    setMinimumWidth(360);
}

void SCAskBeforeAutosaveDialogController::Ok() { done(1); }

void SCAskBeforeAutosaveDialogController::Cancel() { done(0); }

void SCAskBeforeAutosaveDialogController::CheckTurnOffAutosave() {
    const bool turnOff = sv::platform::CheckBoxState(*mTurnAutosaveOffCheckBox);
    mDialog.SetTurnOffAutosave(turnOff);
    // Only the enabled state changes: a tick in the don't-ask box stays, as does the value already
    // passed to the dialog.
    mDoNotAskCheckBox->setEnabled(!turnOff);
}

void SCAskBeforeAutosaveDialogController::CheckDontAskMeAgain() {
    mDialog.SetDontAskAgain(sv::platform::CheckBoxState(*mDoNotAskCheckBox));
}
