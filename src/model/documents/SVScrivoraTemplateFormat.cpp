/*
 * Writes a text document as a template by flagging the document and letting the program's own XML
 * format do the work, so no second writer has to be kept in step.
 */
#include "model/documents/SVScrivoraTemplateFormat.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/resources/SVStringResource.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVXMLFormat.h"

std::string SVScrivoraTemplateFormat::GetDescription() const {
    return GetStringResourceText(kDescriptionString);
}

void SVScrivoraTemplateFormat::Write(SVDocument& document, const SVFileSpec& destination, bool writeCopy) {
    auto* galley = dynamic_cast<SVGalleyDocument*>(&document);
    if (!galley)
        throw SVFileException("Only text documents are written in this format.");
    const bool saving = galley->IsSavingAsTemplate();
    galley->SetSavingAsTemplate(true);
    // Restores the earlier value instead of plain false, so a document already being saved as a
    // template keeps its flag. The guard runs on the throw below too.
    const SVScopeGuard restore([galley, saving] { galley->SetSavingAsTemplate(saving); });
    SVXMLFormat format;
    if (!SVSaveAsFormatImp::Save(format, document, destination, writeCopy))
        throw SVFileException("The template format has no description; nothing was written.");
}
