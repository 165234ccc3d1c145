#pragma once

#include "platform/windows/SCWindowController.h"

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SCReplaceCharacterDlg;

// The Replace Character window: the cast of the script in a pop-up (the name to replace) and a
// field for the new name. OK renames (SVReplaceCharacterRun) and ends with code 1, unless the
// writer cancels the name-exists alert, which leaves the window as it was; Cancel ends with code
// 0 and changes nothing. With an empty cast OK is off.
class SCReplaceCharacterDlgController : public SCWindowController {
public:
    static constexpr char kTitle[] = "Replace Character";

    SCReplaceCharacterDlgController(SCReplaceCharacterDlg& dialog, QWidget* parent);

    // The field's text; empty when there is none.
    std::string GetNewNameFromTextField() const;
    // The selected pop-up item's title; empty when none is.
    std::string GetNameToReplace() const;
    void Ok();
    void Cancel();

    QComboBox* GetCastListPopUpButton() const { return mCastListPopUpButton; }
    QLineEdit* GetNewNameTextField() const { return mNewNameTextField; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QLabel* GetWarningLabel() const { return mWarningLabel; }

private:
    // Fills the pop-up from the script's cast, the first name selected; OK off without one.
    void WindowDidLoad();

    SCReplaceCharacterDlg& mReplaceCharacterDlg;
    QComboBox* mCastListPopUpButton = nullptr;
    QLineEdit* mNewNameTextField = nullptr;
    QLabel* mCastListLabel = nullptr;
    QLabel* mNewNameTextFieldLabel = nullptr;
    QLabel* mWarningLabel = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
};
