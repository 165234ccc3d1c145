#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVPrintAreaImp;

// Makes the platform's printing objects. The platform layer installs its subclass with
// SetCreator; without one GetInstance answers an empty holder and there is no printer.
class SVPrintFactory : public SVAbstractSingleton<SVPrintFactory> {
public:
    // The print-area implementation over the shared page setup (null: none).
    virtual std::unique_ptr<SVPrintAreaImp> CreatePrintAreaImp() = 0;
    // The paper size of the current printer in points. Throws SVNoDefaultPrinterException when
    // the system has no default printer.
    virtual SVGenericDimension<double> GetCurrentPrinterPaperSize() = 0;
};
