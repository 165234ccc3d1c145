/*
 * Gets a watermark dialog from the installed factory and runs it, answering false when either is
 * lacking.
 */
#include "model/pagination/dialogs/SVWatermarkDialogFactory.h"

#include "model/pagination/dialogs/SVWatermarkDialog.h"

bool SVWatermarkDialogFactory::RunWatermarkDialog(SVGalleyDocument& document)
{
    const Holder& factory = GetInstance();
    if (!factory)
        return false;
    // This reference ends with the function, so a dialog still on screen then needs another owner.
    const std::shared_ptr<SVWatermarkDialog> dialog = factory->CreateWatermarkDialog(document);
    if (!dialog)
        return false;
    dialog->Run();
    return true;
}
