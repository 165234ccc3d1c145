#pragma once

#include "core/services/SVAbstractSingleton.h"

#include <optional>

// The factory of the application's common dialogs. The platform layer installs its factory in
// the singleton at start-up; without one, no common dialog is shown.
class SVCommonDialogFactory : public SVAbstractSingleton<SVCommonDialogFactory> {
public:
    // Runs the font dialog modally for the script text of the active document (for the active
    // pane's own text when that is not script text); the dialog applies the chosen font itself.
    // Answers the dialog's result code.
    virtual int RunScriptFontDialog() = 0;
};

// Runs the script font dialog through the common-dialog factory, when one is installed, and
// answers 0 without one.
int RunScriptFontDialog();

// The font request of the script text: opens the font dialog for the current selection, whose
// font spec is given. The dialog applies the chosen font itself, so the request never answers
// a font of its own: the result is always empty.
template <class FontSpec>
std::optional<FontSpec> ShowFontDialog(const FontSpec& /*selectionFont*/) {
    RunScriptFontDialog();
    return std::nullopt;
}
