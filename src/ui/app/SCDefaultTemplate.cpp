#include "ui/app/SCDefaultTemplate.h"

#include "model/documents/SVSPDocument.h"
#include "model/scriptxml/characters/SVXMLCharactersNode.h"
#include "ui/app/SCSPDocument.h"

std::string sv::ui::MakeDefaultTemplateText() {
    // Windowless and unowned: nothing of the document reaches the program's other documents.
    SCSPDocument document(nullptr);
    // A script made from the template starts with the built-in character traits, as one opened
    // from a file without characters data does.
    sv::xml::v6::SVXMLCharactersNode::AddDefaultTraits(*document.GetSPDocument()->GetScript());
    return document.WriteDocumentText(true);
}
