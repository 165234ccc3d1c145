#include "platform/print/SCPrintFactory.h"

#include "core/kernel/SVException.h"
#include "platform/print/SCPrintAreaImp.h"
#include "platform/print/SCPrintRecord.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

std::unique_ptr<SVPrintAreaImp> SCPrintFactory::CreatePrintAreaImp() {
    return std::make_unique<SCPrintAreaImp>(SCPrintRecord::GetShared());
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
}

} // namespace sv::platform
