#include "platform/print/SCPrintFactory.h"

#include "core/kernel/SVException.h"
#include "platform/print/SCPDFFactory.h"
#include "platform/print/SCPrintAreaImp.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSessionImp.h"
#include "platform/print/SCPrintSpec.h"
#include "platform/print/SCScriptPrintOptionsSource.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

std::unique_ptr<SVPrintAreaImp> SCPrintFactory::CreatePrintAreaImp() {
    return std::make_unique<SCPrintAreaImp>(SCPrintRecord::GetShared());
}

std::shared_ptr<SVPrintSpecImp> SCPrintFactory::CreatePrintSpec() {
    SCPrintRecord& shared = SCPrintRecord::GetShared();
    if (!shared.GetPaper()) {
        // The application's paper is the default printer's, as the system's page setup gives it.
        // No document paper of the program's own is made: the printing system here has no custom
        // paper records with identifiers and names, so neither the paper's id and name nor its
        // 0.4-inch top and bottom margins apply; the page format keeps the usual margins.
        shared.SetPaper(GetDefaultPaper());
    }
    return std::make_shared<SCPrintSpec>(shared);
}

std::unique_ptr<SVPrintSessionImp> SCPrintFactory::CreatePrintSession(const std::shared_ptr<SVPrintSpecImp>& spec) {
    auto* own = dynamic_cast<SCPrintSpec*>(spec.get());
    if (!own)
        return nullptr;
    return std::make_unique<SCPrintSessionImp>(own->GetSharedRecord());
}

QPageSize SCPrintFactory::GetDefaultPaper() const {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return printer.isNull() || !printer.defaultPageSize().isValid() ? QPageSize(QPageSize::Letter)
                                                                    : printer.defaultPageSize();
}

SVGenericDimension<double> SCPrintFactory::GetCurrentPrinterPaperSize() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        throw SVNoDefaultPrinterException();
    QSizeF size = printer.defaultPageSize().size(QPageSize::Point);
    if (size.isEmpty()) {
        // A printer that names no default paper prints on the paper Qt gives a job on it.
        const QPrinter job(printer);
        size = job.pageLayout().pageSize().size(QPageSize::Point);
    }
    return {size.width(), size.height()};
}

namespace sv::platform {

void InstallPrintFactory() {
    SVPrintFactory::SetCreator([] { return std::make_unique<SCPrintFactory>(); });
    SVScriptPrintOptionsSource::SetCreator([] { return std::make_unique<SCScriptPrintOptionsSource>(); });
    InstallPDFFactory();
}

} // namespace sv::platform
