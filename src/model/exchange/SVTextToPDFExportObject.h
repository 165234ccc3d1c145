#pragma once

#include "model/exchange/SVPDFExportObject.h"

// The PDF export of a rich-text document: its text's pages, on paper of the text's page size,
// as the document's print settings choose them.
class SVTextToPDFExportObject : public SVPDFExportObject {
public:
    // The text's print object's answer; false for a document that is not a rich-text document.
    bool DoPrint(SVDocument& document, SVPrintContext& context) const override;
};
