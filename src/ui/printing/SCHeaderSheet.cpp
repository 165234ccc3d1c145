#include "ui/printing/SCHeaderSheet.h"

#include "core/services/display/SVDisplayMgr.h"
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

namespace {

// The window the sheet stands on: the front document window, else the document's own.
QWidget* SheetWindowFor(const SVDocument& document) {
    auto* display = dynamic_cast<SCDisplayMgr*>(SVDisplayMgr::GetInstance().get());
    if (!display)
        return nullptr;
    SCDocumentWindow* window = display->GetFrontWindow();
    if (!window)
        window = display->FindWindowForDocument(&document);
    return window ? window->GetMainWindow() : nullptr;
}

} // namespace

SCHeaderSheet::SCHeaderSheet(SVDocument* document, SVMultiPageText& ownerText, bool titlePageMode)
    : SVHeaderDialog(&ownerText, document), mTitlePageMode(titlePageMode) {}

SCHeaderSheet::~SCHeaderSheet() = default;

SCHeaderSheetDialogController* SCHeaderSheet::Open(QWidget* ownerWindow, SVDocument* document,
                                                   SVMultiPageText& ownerText, bool titlePageMode) {
    if (!document)
        return nullptr;
    auto sheet = std::make_unique<SCHeaderSheet>(document, ownerText, titlePageMode);
    sheet->SetUpTexts(SVPrintAreaInfo().GetPaperRect());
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
    return SCHeaderSheet::Open(SheetWindowFor(document), &document, *text, false) != nullptr;
}

void InstallHeaderSheet() {
    SCTitlePageWindowController::SetHeaderSheetOpener(
        [](QWidget* window, SVDocument* document, SVMultiPageText& titlePage) {
            SCHeaderSheet::Open(window, document, titlePage, true);
        });
}

} // namespace sv::ui
