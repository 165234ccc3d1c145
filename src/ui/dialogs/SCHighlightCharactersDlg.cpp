/*
 * Builds the highlighting sheet and opens it without blocking. Make creates the dialog object and
 * its controller together and gives the controller ownership, so the returned reference is good
 * only until the sheet has ended and been deleted. Show relies on the controller that Make has
 * set.
 */
#include "ui/dialogs/SCHighlightCharactersDlg.h"

#include "model/documents/SVSPDocument.h"
#include "ui/dialogs/SCHighlightCharactersDlgController.h"
#include "ui/windows/SCDisplayMgr.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

namespace {

// The window the sheet stands on: the front document window, else the document's own.
QWidget* SheetWindowFor(const SVSPDocument& document)
{
    SCDocumentWindow* window = SCDisplayMgr::SheetWindowFor(document);
    return window ? window->GetMainWindow() : nullptr;
}

} // namespace

SCHighlightCharactersDlg& SCHighlightCharactersDlg::Make(SVSPDocument& document)
{
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<SCHighlightCharactersDlg> dialog(new SCHighlightCharactersDlg(document));
    // The reference is taken before the pointer is moved into the controller, as the local pointer
    // is empty afterwards.
    SCHighlightCharactersDlg& made = *dialog;
    made.mController = new SCHighlightCharactersDlgController(std::move(dialog), SheetWindowFor(document));
    return made;
}

void SCHighlightCharactersDlg::Show()
{
    mController->Begin();
}

void SCHighlightCharactersDlgFactory::RunDialog(SVSPDocument& document)
{
    SCHighlightCharactersDlg::Make(document).Show();
}

void sv::ui::InstallHighlightCharactersDlgFactory()
{
    SVHighlightCharactersDlgFactory::SetCreator([] { return std::make_unique<SCHighlightCharactersDlgFactory>(); });
    SVHighlightCharactersDlgFactory::GetInstance(std::make_unique<SCHighlightCharactersDlgFactory>());
}
