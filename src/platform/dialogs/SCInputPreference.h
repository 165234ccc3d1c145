#pragma once

#include "platform/windows/SCWindowController.h"

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The modal dialog that asks for a text with a don't-ask-again check box: a text field, the check
// box, Cancel and a button of the caller's title. It takes the look of the window that is active
// when it is made.
class SCInputPreference : public SCWindowController {
public:
    explicit SCInputPreference(QWidget* parent = nullptr);

    void SetTextLabel(const std::string& text);
    // An empty title keeps "OK".
    void SetButtonTitle(const std::string& title);
    std::string StringValue() const;

    // Runs the dialog modally; true when it ended through the custom button. Afterwards the
    // don't-ask-again state is whether the check box is not off.
    bool Run();
    void CustomButton();
    void Cancel();

    bool GetDontAskAgain() const { return mDontAskAgain; }
    void SetDontAskAgain(bool dontAsk) { mDontAskAgain = dontAsk; }

    QLineEdit* GetTextField() const { return mTextField; }
    QCheckBox* GetCheckMark() const { return mCheckMark; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QPushButton* GetCustomButton() const { return mCustomButton; }

private:
    QLineEdit* mTextField;
    QCheckBox* mCheckMark;
    QPushButton* mCancelButton;
    QPushButton* mCustomButton;
    bool mDontAskAgain = false;
};
