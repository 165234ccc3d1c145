#pragma once

#include "core/services/print/SVPrintFactory.h"

class QPageSize;

// The print factory over Qt's printing: the print area of the shared print record and the paper
// of the system's default printer.
class SCPrintFactory : public SVPrintFactory {
public:
    std::unique_ptr<SVPrintAreaImp> CreatePrintAreaImp() override;
    // A spec over the shared record. When that record has no paper yet it gets the default
    // printer's paper (US Letter without a printer) first.
    std::shared_ptr<SVPrintSpecImp> CreatePrintSpec() override;
    // A session on the spec's record when the spec is an SCPrintSpec; null for any other.
    std::unique_ptr<SVPrintSessionImp> CreatePrintSession(const std::shared_ptr<SVPrintSpecImp>& spec) override;
    // The default paper of the default printer in points (portrait); throws
    // SVNoDefaultPrinterException when the system has no default printer.
    SVGenericDimension<double> GetCurrentPrinterPaperSize() override;
    // The default printer's default paper, US Letter without a printer or when it names none.
    // Virtual, as everything of this factory that asks the printing system: code that only tests
    // for the factory reaches the printers through the factory installed.
    virtual QPageSize GetDefaultPaper() const;
};

namespace sv::platform {
// Installs SCPrintFactory in the print-factory singleton, SCPDFFactory in the PDF one and the
// script print jobs' options source over SCPrintOptions.
void InstallPrintFactory();
} // namespace sv::platform
