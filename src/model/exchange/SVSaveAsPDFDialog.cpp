/*
 * Runs the platform's save panel for one document and turns its outcome into a bool. The derived
 * constructors choose the factory method, NewPanel calls it, and the base keeps the resulting
 * panel until Run.
 */
#include "model/exchange/SVSaveAsPDFDialog.h"

#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/print/SVDefaultPrintOptionsScope.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/SVSaveAsPDFDialogImpFactory.h"

#include <utility>

namespace {

// The panels carry no title of their own.
const std::string kNoTitle;

// The panel the installed factory makes; none without a factory.
template <class Document, class Make>
std::shared_ptr<SVSaveAsDialogImp> NewPanel(Document& document, const std::string& defaultName, Make make) {
    const SVSaveAsPDFDialogImpFactory::Holder& factory = SVSaveAsPDFDialogImpFactory::GetInstance();
    // The call goes through a member pointer to a virtual method, so the installed factory's
    // override runs.
    return factory ? ((*factory).*make)(document, kNoTitle, defaultName) : nullptr;
}

} // namespace

// The document is held by reference and has to outlive the dialog.
SVSaveAsPDFDialog::SVSaveAsPDFDialog(std::shared_ptr<SVSaveAsDialogImp> dialog, SVDocument& document)
    : mDialog(std::move(dialog)), mDocument(document) {}

bool SVSaveAsPDFDialog::Run() {
    if (!mDialog)
        return false;
    // Made after the panel test, so without a panel the print settings are not touched. It stands
    // outside the try and is undone only after a failure has been reported.
    const SVDefaultPrintOptionsScope plainPrinting(mDocument.GetPrintSpec());
    try {
        return mDialog->Run(0) != 0;
    } catch (...) {
        // The exception ends here: the caller gets the same false as for a cancelled panel.
        ReportCurrentException("Saving as PDF failed");
        return false;
    }
}

SVSaveScriptAsPDFDialog::SVSaveScriptAsPDFDialog(SVSPDocument& document, const std::string& defaultName)
    : SVSaveAsPDFDialog(NewPanel(document, defaultName, &SVSaveAsPDFDialogImpFactory::NewSaveScriptAsPDFDialog),
                        document) {}

SVSaveTextAsPDFDialog::SVSaveTextAsPDFDialog(SVRTDocument& document, const std::string& defaultName)
    : SVSaveAsPDFDialog(NewPanel(document, defaultName, &SVSaveAsPDFDialogImpFactory::NewSaveTextAsPDFDialog),
                        document) {}
