/*
 * Runs the installers of the watermark and the MORE and CONT'D dialog factories.
 */
#include "ui/printing/SCPageDialogs.h"

#include "ui/printing/SCMoreContinuedDialog.h"
#include "ui/printing/SCWatermarkDialog.h"

void sv::ui::InstallPageDialogs()
{
    InstallWatermarkDialogFactory();
    InstallMoreContinuedDialogFactory();
}
