#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVDocument;
class SVFileSpec;
class SVPrintContextImp;

// Makes the print-to-PDF contexts of the platform, installed with SetCreator.
class SVPDFFactory : public SVAbstractSingleton<SVPDFFactory> {
public:
    // A context that writes a PDF file at the destination with the document's page setup (the
    // shared one without a document); null when the destination is not a local file.
    virtual std::unique_ptr<SVPrintContextImp> CreatePDFContext(SVDocument* document, const SVFileSpec& destination) = 0;
};
