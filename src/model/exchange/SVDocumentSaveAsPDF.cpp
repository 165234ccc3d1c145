// The documents' Save as PDF, defined with the dialogs it runs.
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/SVSaveAsPDFDialog.h"

bool SVSPDocument::SaveAsPDF() {
    SVSaveScriptAsPDFDialog dialog(*this, GetName());
    return dialog.Run();
}

bool SVRTDocument::SaveAsPDF() {
    SVSaveTextAsPDFDialog dialog(*this, GetName(1));
    return dialog.Run();
}
