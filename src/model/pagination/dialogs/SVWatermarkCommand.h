#pragma once

#include "model/pagination/dialogs/SVDocumentCommand.h"

// Watermark (command id 1313) of a paged document, script or rich text: records the usage event
// "Watermark" and opens a new watermark dialog of the document on each run.
class SVWatermarkCommand : public SVDocumentCommand {
public:
    static constexpr int kCommandID = 1313;
    static constexpr char kUsageEvent[] = "Watermark";

    using SVDocumentCommand::SVDocumentCommand;

    // The event, then the dialog (none without a paged document or a dialog factory); true.
    bool Execute() override;
};
