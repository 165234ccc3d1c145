#include "model/documents/SVXMLFormat.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/documents/SVPlatformDocument.h"
#include "core/resources/SVStringResource.h"
#include "model/documents/SVGalleyDocument.h"

std::string SVXMLFormat::GetDescription() const {
    return GetStringResourceText(kDescriptionString);
}

void SVXMLFormat::Write(SVDocument& document, const SVFileSpec& destination, bool writeCopy) {
    auto* galley = dynamic_cast<SVGalleyDocument*>(&document);
    if (!galley)
        throw SVFileException("Only text documents are written in this format.");
    // Throws before anything of the document changes when the file cannot be replaced.
    if (writeCopy) {
        // A copy leaves the document's own file unwritten, so its modified mark stays.
        galley->WriteXMLCopyToFile(destination);
        return;
    }
    galley->WriteXMLToFile(destination);
    if (SVPlatformDocument* platform = document.GetPlatformDocument())
        platform->SetFileSpec(destination);
    document.SetName(destination.GetName());
}
