/*
 * Opens the watermark sheet on a document's window and installs the factory that makes such
 * dialogs.
 */
#include "ui/printing/SCWatermarkDialog.h"

#include "model/documents/SVGalleyDocument.h"
#include "ui/printing/SCDocumentSheet.h"
#include "ui/printing/SCWatermarkDialogController.h"

void SCWatermarkDialog::Run()
{
    SVGalleyDocument* document = GetDocument();
    QWidget* window = document ? SCDocumentSheet::FindWindowFor(document) : nullptr;
    if (!window)
        return;
    // The controller becomes a child of its QDialog, so the plain pointer need not be kept, and
    // the shared pointer holds this object after Run returns.
    auto* controller = new SCWatermarkDialogController(shared_from_this(), window);
    controller->Begin();
}

std::shared_ptr<SVWatermarkDialog> SCWatermarkDialogFactory::CreateWatermarkDialog(SVGalleyDocument& document)
{
    return std::make_shared<SCWatermarkDialog>(document);
}

void sv::ui::InstallWatermarkDialogFactory()
{
    SVWatermarkDialogFactory::SetCreator([] { return std::make_unique<SCWatermarkDialogFactory>(); });
    SVWatermarkDialogFactory::GetInstance(std::make_unique<SCWatermarkDialogFactory>());
}
