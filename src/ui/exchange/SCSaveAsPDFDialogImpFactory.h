#pragma once

#include "model/exchange/SVSaveAsPDFDialogImpFactory.h"

// The save-as-PDF panels over Qt's file dialog: the script's with its accessory, the text's
// without.
class SCSaveAsPDFDialogImpFactory : public SVSaveAsPDFDialogImpFactory {
public:
    std::shared_ptr<SVSaveAsDialogImp> NewSaveScriptAsPDFDialog(SVSPDocument& document, const std::string& title,
                                                                const std::string& defaultName) override;
    std::shared_ptr<SVSaveAsDialogImp> NewSaveTextAsPDFDialog(SVRTDocument& document, const std::string& title,
                                                              const std::string& defaultName) override;
};

namespace sv::ui {
// Installs the panels' factory: Save as PDF then asks the writer where to write. The interactive
// launch calls it; the command-line conversion does not.
void RegisterSaveAsPDFDialogs();
} // namespace sv::ui
