/*
 * Supplies the defaults of the common-dialog factory, which show nothing and answer null, 0 or
 * false, so a platform overrides just the dialogs it has. A caller therefore has two cases to
 * handle: no installed factory, and a factory that returns no dialog.
 */
#include "core/services/dialogs/SVCommonDialogFactory.h"

#include "core/services/dialogs/SVChooseDialog.h"
#include "core/services/dialogs/SVGenericSaveAsDialog.h"
#include "core/services/dialogs/SVIndeterminateProgressDlg.h"
#include "core/services/dialogs/SVPrintDialog.h"

#include <stdexcept>

int RunScriptFontDialog() {
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    // The call reaches the factory's member of the same name, not this function again. A 0 can
    // also mean that no factory is installed.
    return factory ? factory->RunScriptFontDialog() : 0;
}

std::unique_ptr<SVSaveAsDialogImp> SVCommonDialogFactory::NewSaveAsDialog(SVDocument&, const std::vector<std::string>&,
                                                                          const std::vector<std::string>&,
                                                                          const std::string&, const std::string&) {
    return nullptr;
}

int SVCommonDialogFactory::RunFontDialog(int, const SVFontDesc*) { return 0; }

// The font is left as it was, as after a cancelled dialog.
bool SVCommonDialogFactory::ChooseFont(int, SVFontDesc&) { return false; }

std::unique_ptr<SVPrintDialog> SVCommonDialogFactory::CreatePrintDialog(SVDocument*) { return nullptr; }

std::unique_ptr<SVIndeterminateProgressDlg>
SVCommonDialogFactory::NewModalIndeterminateProgressDialog(const std::string&, const std::string&, int) {
    return nullptr;
}

std::unique_ptr<SVIndeterminateProgressDlg>
SVCommonDialogFactory::NewIndeterminateProgressDialog(const std::string&, const std::string&, int) {
    return nullptr;
}

std::unique_ptr<SVChooseDialog> SVCommonDialogFactory::NewChooseDialog(const std::string& title,
                                                                       const std::string& prompt) {
    // This form is not virtual. It passes an empty extension list to the virtual form, so a
    // platform overrides only that one to serve both.
    return NewChooseDialog(title, prompt, {});
}

std::unique_ptr<SVChooseDialog> SVCommonDialogFactory::NewChooseDialog(const std::string&, const std::string&,
                                                                       const std::vector<std::string>&) {
    return nullptr;
}

std::unique_ptr<SVGenericSaveAsDialog> SVCommonDialogFactory::NewGenericSaveAsDialog(const std::string&) {
    return nullptr;
}

// Neither save panel form forwards to the other, so a platform that offers both must override
// both.
std::unique_ptr<SVGenericSaveAsDialog> SVCommonDialogFactory::NewGenericSaveAsDialog(const std::string&,
                                                                                     const std::string&) {
    return nullptr;
}

// Throws from the base itself, so a caller gets the exception unless a derived factory overrides
// this.
void SVCommonDialogFactory::DeprecatedOperation() { throw std::domain_error("DEPRECATED"); }
