#pragma once

#include "model/pagination/dialogs/SVMoreContinuedDialog.h"
#include "model/textcommands/SVMoreContinuedDialogFactory.h"

// The MORE and CONT'D dialog of this platform: Run opens its sheet (SCMoreContinuedOptions) on
// the window of the script's document and returns at once; the sheet keeps the dialog until it
// ends. Nothing happens when the script has no document or the document no window.
class SCMoreContinuedDialog : public SVMoreContinuedDialog {
public:
    using SVMoreContinuedDialog::SVMoreContinuedDialog;
    void Run() override;
};

// Makes SCMoreContinuedDialog for a script and runs it.
class SCMoreContinuedDialogFactory : public SVMoreContinuedDialogFactory {
public:
    static std::shared_ptr<SCMoreContinuedDialog> CreateDialog(SVScript& script);
    void RunDialog(SVScript& script) override;
};

namespace sv::ui {
// Installs SCMoreContinuedDialogFactory as the MORE and CONT'D dialog's factory, now and after a
// reset.
void InstallMoreContinuedDialogFactory();
} // namespace sv::ui
