/*
 * Brings up the header and footer sheet for a document. Open makes the dialog part, lays its texts
 * out for the paper rectangle and hands it to a new controller, which owns it from then on and
 * shows it. OpenHeaderSheetForDocument finds the text and window by the document's type, while the
 * opener set by InstallHeaderSheet takes both from the title page's window and turns title-page
 * mode on.
 */
#include "ui/printing/SCHeaderSheet.h"

#include "core/services/print/SVPrintAreaInfo.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/scripttext/SVSPText.h"
#include "ui/printing/SCHeaderSheetDialogController.h"
#include "ui/windows/SCDisplayMgr.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "ui/windows/titlepage/SCTitlePageWindowController.h"

SCHeaderSheet::SCHeaderSheet(SVDocument* document, SVMultiPageText& ownerText, bool titlePageMode)
    : SVHeaderDialog(&ownerText, document), mTitlePageMode(titlePageMode) {}

SCHeaderSheet::~SCHeaderSheet() = default;

SCHeaderSheetDialogController* SCHeaderSheet::Open(QWidget* ownerWindow, SVDocument* document,
                                                   SVMultiPageText& ownerText, bool titlePageMode) {
    if (!document)
        return nullptr;
    auto sheet = std::make_unique<SCHeaderSheet>(document, ownerText, titlePageMode);
    // The texts must be ready before the controller is made, because its constructor already
    // builds an editor on each of them.
    sheet->SetUpTexts(SVPrintAreaInfo().GetPaperRect());
    // The controller deletes itself on closing, so the pointer returned here is good only while
    // the sheet is up.
    auto* controller = new SCHeaderSheetDialogController(std::move(sheet), ownerWindow);
    controller->open();
    return controller;
}

std::string SCHeaderSheet::GetSelectedTabIdentifier() const {
    return mController ? mController->SelectedTabIdentifier() : std::string(kOptionsTab);
}

namespace sv::ui {

bool OpenHeaderSheetForDocument(SVDocument& document) {
    SVMultiPageText* text = nullptr;
    if (auto* script = dynamic_cast<SVSPDocument*>(&document))
        text = script->GetScriptText().get();
    else if (auto* galley = dynamic_cast<SVGalleyDocument*>(&document))
        text = galley->GetMultiPageText();
    if (!text)
        return false;
    SCDocumentWindow* window = SCDisplayMgr::SheetWindowFor(document);
    // Open returns while the sheet is still up, so true means that it was shown, not that it was
    // confirmed.
    return SCHeaderSheet::Open(window ? window->GetMainWindow() : nullptr, &document, *text, false) != nullptr;
}

void InstallHeaderSheet() {
    SCTitlePageWindowController::SetHeaderSheetOpener(
        [](QWidget* window, SVDocument* document, SVMultiPageText& titlePage) {
            SCHeaderSheet::Open(window, document, titlePage, true);
        });
}

} // namespace sv::ui
