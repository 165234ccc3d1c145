#include "ui/exchange/SCSaveTextAsPDFDialog.h"

#include "core/services/documents/SVSaveAsFormat.h"
#include "model/documents/SVRTDocument.h"
#include "model/exchange/SVTextToPDFExportObject.h"
#include "ui/exchange/SCPDFPanelFormats.h"

#include <stdexcept>

SCSaveTextAsPDFDialog::SCSaveTextAsPDFDialog(SVRTDocument& document, const std::string& title,
                                             const std::string& defaultName)
    : SCSaveAsDialogBase(&document, sv::ui::PDFPanelDescriptions(), sv::ui::PDFPanelExtensions(), title,
                         defaultName),
      mDocument(document) {}

void SCSaveTextAsPDFDialog::Save(const SVFileSpec& destination) {
    SVTextToPDFExportObject exporter;
    // A format without its name in the string tables writes nothing: the panel must not answer
    // that it saved.
    if (!SVSaveAsFormatImp::Save(exporter, mDocument, destination, false))
        throw std::runtime_error("The PDF format has no description; nothing was written.");
}
