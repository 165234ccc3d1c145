#pragma once

#include "platform/dialogs/SCSaveAsDialogBase.h"

#include <string>

class SVRTDocument;

// The rich text's save-as-PDF panel: the PDF format, no accessory.
class SCSaveTextAsPDFDialog : public SCSaveAsDialogBase {
public:
    SCSaveTextAsPDFDialog(SVRTDocument& document, const std::string& title, const std::string& defaultName);

protected:
    // Writes the text as PDF.
    void Save(const SVFileSpec& destination) override;

private:
    SVRTDocument& mDocument;
};
