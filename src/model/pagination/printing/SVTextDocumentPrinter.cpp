/*
 * Prints a multi-page text, either one given at construction or the text of the galley document.
 * Setup runs the print dialog with the page count, and DoPrint sets the paper to the text's page
 * size and hands the job to an SVPrintGalleyObject. The given text takes precedence in both.
 */
#include "model/pagination/printing/SVTextDocumentPrinter.h"

#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVPrintDialog.h"
#include "core/services/print/SVPrintSpec.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/printing/SVPrintGalleyObject.h"

SVTextDocumentPrinter::SVTextDocumentPrinter(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document,
                                             std::shared_ptr<SVMultiPageText> text, std::string jobName)
    : SVPrintMgr(std::move(spec), document), mText(std::move(text)), mJobName(std::move(jobName)) {}

SVTextDocumentPrinter::~SVTextDocumentPrinter() = default;

// Null when no text was given and the document is not a galley document; DoPrint then prints
// nothing.
SVMultiPageText* SVTextDocumentPrinter::GetPrintedText() const {
    if (mText)
        return mText.get();
    auto* document = dynamic_cast<SVGalleyDocument*>(GetDocument());
    return document ? &document->GetText() : nullptr;
}

bool SVTextDocumentPrinter::Setup() {
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    if (!factory)
        return false;
    const std::unique_ptr<SVPrintDialog> dialog = factory->CreatePrintDialog(GetDocument());
    if (!dialog)
        return false;
    auto* document = dynamic_cast<SVGalleyDocument*>(GetDocument());
    if (mText)
        return dialog->RunDialog(GetPrintSpec(), mText->CountPages(1));
    // Without a galley document to count, the dialog is told there is one page.
    return dialog->RunDialog(GetPrintSpec(), document ? document->GetPageCount() : 1);
}

void SVTextDocumentPrinter::DoPrint() {
    mPrinted = false;
    auto* document = dynamic_cast<SVGalleyDocument*>(GetDocument());
    SVMultiPageText* printed = GetPrintedText();
    if (!printed)
        return;
    SVMultiPageText& text = *printed;
    SVPrintSpec spec(GetPrintSpec());
    spec.SetPaperSize(text.GetPageWidth(), text.GetPageHeight());
    // The document's name is used only when its own text is printed; a given text goes out under
    // mJobName, even when a document is present.
    SVPrintGalleyObject object(spec.CreatePrintContext(), document && !mText ? document->GetName() : mJobName, text,
                               spec.GetPageRange());
    mPrinted = object.PrintDocument();
}
