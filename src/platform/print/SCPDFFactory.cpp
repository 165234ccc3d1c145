/*
 * Builds the context that prints to a PDF at a given path, choosing the print record behind it:
 * the document's own, or a fresh one seeded from the shared record. The installer hands the
 * singleton a creator that makes this factory.
 */
#include "platform/print/SCPDFFactory.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocument.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSpec.h"
#include "platform/print/SCPrintToPDFContext.h"

std::unique_ptr<SVPrintContextImp> SCPDFFactory::CreatePDFContext(SVDocument* document,
                                                                  const SVFileSpec& destination) {
    const std::string path = destination.GetPath();
    if (path.empty())
        return nullptr;
    std::shared_ptr<SCPrintRecord> record;
    // The document's print settings are held while their record is taken: a platform document
    // makes them anew for each call.
    const std::shared_ptr<SVPrintSpecImp> settings = document ? document->GetPrintSpec() : nullptr;
    // The cast gives null both for no settings and for a spec of another class, so both cases
    // reach the fallback below.
    if (auto* spec = dynamic_cast<SCPrintSpec*>(settings.get()))
        record = spec->GetSharedRecord();
    if (!record) {
        record = std::make_shared<SCPrintRecord>();
        // Only the paper setup is copied, and the page format goes first because it also holds
        // orientation and margins.
        const SCPrintRecord& shared = SCPrintRecord::GetShared();
        if (shared.GetPageFormat())
            record->SetPageFormat(*shared.GetPageFormat());
        else if (shared.GetPaper())
            record->SetPaper(*shared.GetPaper());
    }
    return std::make_unique<SCPrintToPDFContext>(std::move(record), path);
}

namespace sv::platform {

void InstallPDFFactory() {
    SVPDFFactory::SetCreator([] { return std::make_unique<SCPDFFactory>(); });
}

} // namespace sv::platform
