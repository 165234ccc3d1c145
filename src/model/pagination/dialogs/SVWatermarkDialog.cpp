/*
 * Reads and writes a document's watermark text through a pointer that serves for one apply.
 */
#include "model/pagination/dialogs/SVWatermarkDialog.h"

#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"

#include <utility>

std::string SVWatermarkDialog::GetWatermarkText() const
{
    return mDocument ? mDocument->GetText().GetWatermarkText() : std::string();
}

void SVWatermarkDialog::Apply(const std::string& text)
{
    // The pointer is cleared before the text is set, so a call arriving here during the
    // notification finds no document.
    SVGalleyDocument* document = std::exchange(mDocument, nullptr);
    if (!document)
        return;
    document->GetText().SetWatermarkText(text, true);
    document->SetModified(true);
}
