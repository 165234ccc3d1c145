#pragma once

#include "core/services/print/SVPrintFactory.h"

// The print factory over Qt's printing: the print area of the shared print record and the paper
// of the system's default printer.
class SCPrintFactory : public SVPrintFactory {
public:
    std::unique_ptr<SVPrintAreaImp> CreatePrintAreaImp() override;
    // The default paper of the default printer in points (portrait); throws
    // SVNoDefaultPrinterException when the system has no default printer.
    SVGenericDimension<double> GetCurrentPrinterPaperSize() override;
};

namespace sv::platform {
// Installs SCPrintFactory in the print-factory singleton.
void InstallPrintFactory();
} // namespace sv::platform
