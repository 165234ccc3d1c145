#include "model/pagination/printing/SVTextDocumentPrinter.h"

#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVPrintDialog.h"
#include "core/services/print/SVPrintSpec.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/printing/SVPrintGalleyObject.h"

bool SVTextDocumentPrinter::Setup() {
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    if (!factory)
        return false;
    const std::unique_ptr<SVPrintDialog> dialog = factory->CreatePrintDialog(GetDocument());
    if (!dialog)
        return false;
    auto* document = dynamic_cast<SVGalleyDocument*>(GetDocument());
    return dialog->RunDialog(GetPrintSpec(), document ? document->GetPageCount() : 1);
}

void SVTextDocumentPrinter::DoPrint() {
    mPrinted = false;
    auto* document = dynamic_cast<SVGalleyDocument*>(GetDocument());
    if (!document)
        return;
    SVMultiPageText& text = document->GetText();
    SVPrintSpec spec(GetPrintSpec());
    spec.SetPaperSize(text.GetPageWidth(), text.GetPageHeight());
    SVPrintGalleyObject object(spec.CreatePrintContext(), document->GetName(), text, spec.GetPageRange());
    mPrinted = object.PrintDocument();
}
