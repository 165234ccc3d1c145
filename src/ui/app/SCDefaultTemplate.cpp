#include "ui/app/SCDefaultTemplate.h"

#include "ui/app/SCSPDocument.h"

std::string sv::ui::MakeDefaultTemplateText() {
    // Windowless and unowned: nothing of the document reaches the program's other documents.
    SCSPDocument document(nullptr);
    return document.WriteDocumentText(true);
}
