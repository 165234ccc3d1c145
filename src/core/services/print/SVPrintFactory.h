#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVPrintAreaImp;
class SVPrintSessionImp;
class SVPrintSpecImp;

// Makes the platform's printing objects. The platform layer installs its subclass with
// SetCreator; without one GetInstance answers an empty holder and there is no printer.
class SVPrintFactory : public SVAbstractSingleton<SVPrintFactory> {
public:
    // The print-area implementation over the shared page setup (null: none).
    virtual std::unique_ptr<SVPrintAreaImp> CreatePrintAreaImp() = 0;
    // A spec over the application's shared page setup.
    virtual std::shared_ptr<SVPrintSpecImp> CreatePrintSpec() = 0;
    // A session open on the spec's page setup while it lives; null when the spec is empty or not
    // one of the platform's own (printing then goes on without a session).
    virtual std::unique_ptr<SVPrintSessionImp> CreatePrintSession(const std::shared_ptr<SVPrintSpecImp>& spec) = 0;
    // The paper size of the current printer in points. Throws SVNoDefaultPrinterException when
    // the system has no default printer.
    virtual SVGenericDimension<double> GetCurrentPrinterPaperSize() = 0;
};
