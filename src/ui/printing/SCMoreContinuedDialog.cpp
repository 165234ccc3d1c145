/*
 * Shows the MORE and CONT'D sheet for a script: the factory makes the dialog and runs it, and Run
 * hands it to a sheet object on the document's window.
 */
#include "ui/printing/SCMoreContinuedDialog.h"

#include "model/documents/SVSPDocument.h"
#include "ui/printing/SCDocumentSheet.h"
#include "ui/printing/SCMoreContinuedOptions.h"

void SCMoreContinuedDialog::Run()
{
    SVSPDocument* document = FindDocument();
    QWidget* window = document ? SCDocumentSheet::FindWindowFor(document) : nullptr;
    if (!window)
        return;
    // shared_from_this works only on an object already held by a shared_ptr, so dialogs have to be
    // made through CreateDialog or make_shared. The options object belongs to its own QDialog and
    // is not deleted here.
    auto* options = new SCMoreContinuedOptions(shared_from_this(), window);
    options->Begin();
}

std::shared_ptr<SCMoreContinuedDialog> SCMoreContinuedDialogFactory::CreateDialog(SVScript& script)
{
    return std::make_shared<SCMoreContinuedDialog>(script);
}

void SCMoreContinuedDialogFactory::RunDialog(SVScript& script)
{
    CreateDialog(script)->Run();
}

void sv::ui::InstallMoreContinuedDialogFactory()
{
    SVMoreContinuedDialogFactory::SetCreator([] { return std::make_unique<SCMoreContinuedDialogFactory>(); });
    SVMoreContinuedDialogFactory::GetInstance(std::make_unique<SCMoreContinuedDialogFactory>());
}
