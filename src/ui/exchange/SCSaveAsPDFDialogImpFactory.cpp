/*
 * Makes the save-as-PDF dialogs for scripts and for rich text, and registers itself with the base
 * factory so that they are the ones used.
 */
#include "ui/exchange/SCSaveAsPDFDialogImpFactory.h"

#include "ui/exchange/SCSaveScriptAsPDFDialog.h"
#include "ui/exchange/SCSaveTextAsPDFDialog.h"

// The dialog keeps a reference to the document, not a copy, so the document must outlive every
// shared pointer to the dialog. The same holds for the text dialog.
std::shared_ptr<SVSaveAsDialogImp> SCSaveAsPDFDialogImpFactory::NewSaveScriptAsPDFDialog(SVSPDocument& document,
                                                                                        const std::string& title,
                                                                                        const std::string& defaultName) {
    return std::make_shared<SCSaveScriptAsPDFDialog>(document, title, defaultName);
}

std::shared_ptr<SVSaveAsDialogImp> SCSaveAsPDFDialogImpFactory::NewSaveTextAsPDFDialog(SVRTDocument& document,
                                                                                      const std::string& title,
                                                                                      const std::string& defaultName) {
    return std::make_shared<SCSaveTextAsPDFDialog>(document, title, defaultName);
}

void sv::ui::RegisterSaveAsPDFDialogs() {
    // The base class receives both a creator for later factories and a factory made now.
    SVSaveAsPDFDialogImpFactory::SetCreator([] { return std::make_unique<SCSaveAsPDFDialogImpFactory>(); });
    SVSaveAsPDFDialogImpFactory::GetInstance(std::make_unique<SCSaveAsPDFDialogImpFactory>());
}
