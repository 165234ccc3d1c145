#pragma once

#include "model/exchange/SVPDFExportObject.h"

// The PDF export of a script's Plotwall: the board's own export (its views write the picture of
// every item). A document that is no script document, or a script without a Plotwall, writes
// nothing; the export then fails, as it does when no view of the board wrote the file. The
// document's modified state is the same afterwards.
class SVPWToPDFExportObject : public SVPDFExportObject {
public:
    // ExportPlotwall; nothing written throws SVException with kWriteFailed.
    void Write(SVDocument& document, const SVFileSpec& destination, bool writeCopy) override;
    // True when the board's export put a file at the destination.
    bool ExportPlotwall(SVDocument& document, const SVFileSpec& destination);
};
