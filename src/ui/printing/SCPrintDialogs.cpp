/*
 * Connects the script print dialog, the print setup and the Format Assistant to the program's
 * factories, and starts printing for documents that support it.
 */
#include "ui/printing/SCPrintDialogs.h"

#include "model/documents/SVSPDocument.h"
#include "model/pagination/dialogs/SVScriptPrintSetup.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "ui/printing/SCPreScanDialog.h"
#include "ui/printing/SCSPPrintDialog.h"

namespace sv::ui {

void InstallPrintDialogs() {
    if (auto* dialogs = dynamic_cast<SCCommonDialogFactory*>(SVCommonDialogFactory::GetInstance().get())) {
        dialogs->SetScriptPrintDialogMaker([](SVDocument* document) -> std::unique_ptr<SVPrintDialog> {
            // A document that isn't a script gets a null dialog from this maker.
            auto* script = dynamic_cast<SVSPDocument*>(document);
            return script ? std::make_unique<SCSPPrintDialog>(*script) : nullptr;
        });
    }
    SVScriptPrintSetup::Install();
    // A factory already in place is kept, together with any panel shower set on it.
    if (!SVFormatAssistantFactory::GetInstance())
        SVFormatAssistantFactory::GetInstance(std::make_unique<SCFormatAssistantFactory>());
}

void PrintDocument(SVDocument& document) {
    if (auto* galley = dynamic_cast<SVGalleyDocument*>(&document))
        galley->Print();
}

} // namespace sv::ui
