// The documents' members that reach the printing: their print managers and the page picture.

#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintMgr.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVPageViewSwitcher.h"
#include "model/pagination/printing/SVPageBackdrop.h"
#include "model/pagination/printing/SVScriptPrintMgr.h"
#include "model/pagination/printing/SVTextDocumentPrinter.h"

bool SVGalleyDocument::DrawPagePicture(SVPrintContext& context, int pageIndex) {
    // Made before the page count is read and kept until the picture is drawn, so the range check
    // and the drawing run under the same view.
    const SVPageViewSwitcher pageView(GetText());
    if (pageIndex < 0 || pageIndex >= GetPageCount())
        return false;
    return sv::PrintPageWithBackdrop(GetText(), context, pageIndex);
}

void SVGalleyDocument::Print() {
    const SVPageViewSwitcher pageView(GetText());
    // Declared after the switcher, so the manager is destroyed first, while the view is still
    // switched.
    const std::unique_ptr<SVPrintMgr> manager = CreatePrintMgr();
    manager->Print();
}

std::unique_ptr<SVPrintMgr> SVSPDocument::CreatePrintMgr() {
    // The manager gets a plain pointer to this document; Print keeps the manager local, so it ends
    // before the call returns.
    return std::make_unique<SVScriptPrintMgr>(GetPrintSpec(), this);
}

std::unique_ptr<SVPrintMgr> SVRTDocument::CreatePrintMgr() {
    return std::make_unique<SVTextDocumentPrinter>(GetPrintSpec(), this);
}
