/*
 * Records the use of the watermark command, then opens the dialog for its document.
 */
#include "model/pagination/dialogs/SVWatermarkCommand.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/pagination/dialogs/SVWatermarkDialogFactory.h"

bool SVWatermarkCommand::Execute() {
    // The event comes before the document test, so runs that open no dialog are recorded too.
    TrackUsageEvent(kUsageEvent, std::string(), std::string());
    if (auto* document = dynamic_cast<SVGalleyDocument*>(GetDocument()))
        SVWatermarkDialogFactory::RunWatermarkDialog(*document);
    return true;
}
