#pragma once

#include "core/services/print/SVPDFFactory.h"

// Makes the print-to-PDF contexts (SCPrintToPDFContext) over the project's PDF writer.
class SCPDFFactory : public SVPDFFactory {
public:
    // A context on the document's own record (the record behind its print spec when that is
    // the platform's), else on a record of the context's own with the shared setup's paper;
    // null when the destination names no local file.
    std::unique_ptr<SVPrintContextImp> CreatePDFContext(SVDocument* document, const SVFileSpec& destination) override;
};

namespace sv::platform {
// Installs SCPDFFactory in the PDF-factory singleton.
void InstallPDFFactory();
} // namespace sv::platform
