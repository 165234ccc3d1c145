#pragma once

#include "model/exchange/SVPDFExportObject.h"

// The PDF export of a script document: its pages as they print, through the script's print
// object, without a dialog. Notes and omitted scenes are hidden, the script is shown in page
// view, a dual dialogue open for editing is closed for the export and reopened afterwards with
// the same selection, and the colours follow the export's choices. Every mark, flag, theme and
// setting it changes is put back before it returns, also when it throws.
class SVSPToPDFExportObject : public SVPDFExportObject {
public:
    SVSPToPDFExportObject(bool includeTitlePage, bool keepColors, bool preserveColors)
        : mIncludeTitlePage(includeTitlePage), mKeepColors(keepColors), mPreserveColors(preserveColors) {}

    // The script's answer (SVPrintScript::PrintAll); false for a document without a script.
    bool DoPrint(SVDocument& document, SVPrintContext& context) const override;

    bool GetIncludeTitlePage() const { return mIncludeTitlePage; }
    bool GetKeepColors() const { return mKeepColors; }
    bool GetPreserveColors() const { return mPreserveColors; }

private:
    bool mIncludeTitlePage;
    bool mKeepColors;
    bool mPreserveColors;
};
