#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class QDialog;

// Shows the program's modal dialogs: every alert, input dialog, folder dialog and modal progress
// dialog of the platform layer runs through the presenter singleton. This one runs the dialog's
// own modal loop (QDialog::exec); tests install a presenter that answers the dialog instead, so
// that no test waits on a real modal loop.
class SCModalPresenter : public SVAbstractSingleton<SCModalPresenter> {
public:
    // Shows the dialog and returns once it has finished, its result set.
    virtual void Present(QDialog& dialog);
};

namespace sv::platform {
// Runs the dialog modally through the presenter (its own loop when the presenter has been reset)
// with the typing state's modal depth raised, so that periodic actions wait; answers the
// dialog's result code.
int RunModal(QDialog& dialog);
} // namespace sv::platform
