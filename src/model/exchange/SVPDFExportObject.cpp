/*
 * Carries the steps the PDF exports share. Write turns a false answer from WritePDF into an
 * exception; WritePDF asks the installed factory for a PDF context, hands it to the virtual
 * DoPrint and commits the file with Finish.
 */
#include "model/exchange/SVPDFExportObject.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/print/SVPDFFactory.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintContextImp.h"
#include "core/strings/SVStringLookup.h"

#include <memory>

namespace {

constexpr int kPdfDescriptionString = 227;

} // namespace

std::string SVPDFExportObject::GetDescription() const { return GetStringResourceText(kPdfDescriptionString); }

void SVPDFExportObject::Write(SVDocument& document, const SVFileSpec& destination, bool) {
    if (!WritePDF(document, destination))
        throw SVException(kWriteFailed, 0);
}

bool SVPDFExportObject::WritePDF(SVDocument& document, const SVFileSpec& destination) {
    const bool modified = document.IsModified();
    // Made before the first early return, so the flag is put back when there is no factory and
    // when DoPrint throws as well.
    const SVScopeGuard keepModified([&document, modified] { document.SetModified(modified); });
    const SVPDFFactory::Holder& factory = SVPDFFactory::GetInstance();
    if (!factory)
        return false;
    SVPrintContext context(std::shared_ptr<SVPrintContextImp>(factory->CreatePDFContext(&document, destination)));
    // The wrapper is built even around a null context, so the test comes after it.
    if (!context.GetImp())
        return false;
    // The file is put in place only after a print that answered success.
    return DoPrint(document, context) && context.Finish();
}

// A format that does not override this gets false from WritePDF, and Finish is not called.
bool SVPDFExportObject::DoPrint(SVDocument&, SVPrintContext&) const { return false; }
