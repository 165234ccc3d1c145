#pragma once

#include "platform/windows/SCWindowController.h"

class QCheckBox;
class QLabel;
class QPushButton;
class SCAskBeforeAutosaveDialog;

// The window of the ask-before-autosave question: the message, the check boxes "Don't ask me
// again" and "Turn autosave off", and the buttons Don't Save and Save. While the turn-off box is
// ticked the don't-ask box is greyed out.
class SCAskBeforeAutosaveDialogController : public SCWindowController {
public:
    explicit SCAskBeforeAutosaveDialogController(SCAskBeforeAutosaveDialog& dialog);

    // Save: hides the window and ends with code 1.
    void Ok();
    // Don't Save: hides the window and ends with code 0.
    void Cancel();
    void CheckTurnOffAutosave();
    void CheckDontAskMeAgain();

    QLabel* GetMessageField() const { return mMessageField; }
    QCheckBox* GetDoNotAskCheckBox() const { return mDoNotAskCheckBox; }
    QCheckBox* GetTurnAutosaveOffCheckBox() const { return mTurnAutosaveOffCheckBox; }
    QPushButton* GetDontSaveButton() const { return mDontSaveButton; }
    QPushButton* GetSaveButton() const { return mSaveButton; }

private:
    SCAskBeforeAutosaveDialog& mDialog;
    QLabel* mMessageField;
    QCheckBox* mDoNotAskCheckBox;
    QCheckBox* mTurnAutosaveOffCheckBox;
    QPushButton* mDontSaveButton;
    QPushButton* mSaveButton;
};
