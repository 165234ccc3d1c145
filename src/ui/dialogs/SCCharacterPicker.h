#pragma once

#include "model/dialogs/SVCharacterPickerDlgFactory.h"
#include "platform/windows/SCWindowController.h"

#include <string>

class QComboBox;
class QPushButton;
class SVScript;

// The window that picks one name of a script's cast: a pop-up of the cast sorted by name, OK and
// Cancel. With an empty cast OK is off, so Cancel is the only way out.
class SCCharacterPicker : public SCWindowController {
public:
    explicit SCCharacterPicker(SVScript& script, QWidget* parent = nullptr);

    // Fills the pop-up with the script's cast sorted by name, the first selected; OK is off when
    // there is none (this window's and Replace Character's).
    static void FillCastPopUp(QComboBox& popUp, QPushButton& ok, SVScript& script);

    void SetTitle(const std::string& title);
    // Runs the window modally; true when it ended with OK.
    bool Run();
    // Keeps the selected name and ends with code 1.
    void Ok();
    void Cancel();
    // The name chosen with OK; empty before.
    std::string StringValue() const { return mCharacterSelected; }

    QComboBox* GetCastListPopUpButton() const { return mCastListPopUpButton; }
    QPushButton* GetOkButton() const { return mOkButton; }

private:
    SVScript& mCurrentScript;
    std::string mCharacterSelected;
    QComboBox* mCastListPopUpButton = nullptr;
    QPushButton* mOkButton = nullptr;
};

// The platform's picker factory: the picker over the script, on the active window.
class SCCharacterPickerDlgFactory : public SVCharacterPickerDlgFactory {
protected:
    std::string RunPicker(SVScript& script, const std::string& title) override;
};

namespace sv::ui {
// Installs SCCharacterPickerDlgFactory as the picker's factory, now and after a reset.
void InstallCharacterPickerDlgFactory();
} // namespace sv::ui
