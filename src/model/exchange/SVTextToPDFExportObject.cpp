/*
 * Prints a rich-text document through SVPrintGalleyObject, on paper of the text's page size in
 * rounded points and with the page range from the document's print spec.
 */
#include "model/exchange/SVTextToPDFExportObject.h"

#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintSpec.h"
#include "core/strings/SVMeasurement.h"
#include "model/documents/SVRTDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/printing/SVPrintGalleyObject.h"

bool SVTextToPDFExportObject::DoPrint(SVDocument& document, SVPrintContext& context) const {
    auto* rich = dynamic_cast<SVRTDocument*>(&document);
    // The cast gives null for another kind of document; the false answer then keeps WritePDF from
    // committing a file.
    if (!rich)
        return false;
    SVRTText& text = rich->GetRichText();
    context.SetPaperSize({0, 0, SVMeasurement::GetRoundedPoints(text.GetPageWidth()),
                          SVMeasurement::GetRoundedPoints(text.GetPageHeight())});
    SVPrintGalleyObject object(context, document.GetName(), text, SVPrintSpec(document.GetPrintSpec()).GetPageRange());
    return object.PrintDocument();
}
