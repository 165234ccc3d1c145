/*
 * Reaches the script through the document, asking it afresh on each call.
 */
#include "model/documents/SVHighlightCharactersDlg.h"

#include "model/documents/SVSPDocument.h"

SVScript& SVHighlightCharactersDlg::GetScript() const
{
    return *mDocument.GetScript();
}
