#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

class SVScript;

// Asks the writer for one name of the front script's cast (the scenes table's "Show Character"
// column uses it). The dialogs' layer installs the factory; without one nobody is asked.
class SVCharacterPickerDlgFactory : public SVAbstractSingleton<SVCharacterPickerDlgFactory> {
public:
    // The chosen cast name of the display manager's front script, under the window title; empty
    // with no script in front (no window is shown then), with no factory, or when the writer
    // cancels.
    static std::string PickCharacter(const std::string& title);

protected:
    // Runs the picker over the script modally; the chosen name, or empty after Cancel.
    virtual std::string RunPicker(SVScript& script, const std::string& title) = 0;
};
