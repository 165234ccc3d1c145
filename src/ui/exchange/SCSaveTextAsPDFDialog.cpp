#include "ui/exchange/SCSaveTextAsPDFDialog.h"

#include "core/services/documents/SVSaveAsFormat.h"
#include "model/documents/SVRTDocument.h"
#include "model/exchange/SVTextToPDFExportObject.h"
#include "ui/exchange/SCPDFPanelFormats.h"

SCSaveTextAsPDFDialog::SCSaveTextAsPDFDialog(SVRTDocument& document, const std::string& title,
                                             const std::string& defaultName)
    : SCSaveAsDialogBase(&document, sv::ui::PDFPanelDescriptions(), sv::ui::PDFPanelExtensions(), title,
                         defaultName),
      mDocument(document) {}

void SCSaveTextAsPDFDialog::Save(const SVFileSpec& destination) {
    SVTextToPDFExportObject exporter;
    SVSaveAsFormatImp::Save(exporter, mDocument, destination, false);
}
