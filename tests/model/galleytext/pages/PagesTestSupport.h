#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/kernel/SVException.h"
#include "model/pagination/headers/SVPrintAreaInfo.h"
#include "model/pagination/headers/SVPrintFactory.h"

#include <memory>
#include <optional>

namespace pagestest {

// A print factory whose current printer has the paper given, or no default printer at all
// (nullopt). Installed for the lifetime of the object; afterwards there is no print factory.
class ScopedPrinter {
public:
    explicit ScopedPrinter(std::optional<SVGenericDimension<double>> paper)
    {
        SVPrintFactory::GetInstance(std::make_unique<Factory>(paper));
    }
    ~ScopedPrinter() { SVPrintFactory::Reset(); }
    ScopedPrinter(const ScopedPrinter&) = delete;
    ScopedPrinter& operator=(const ScopedPrinter&) = delete;

private:
    class Factory : public SVPrintFactory {
    public:
        explicit Factory(std::optional<SVGenericDimension<double>> paper) : mPaper(paper) {}
        std::unique_ptr<SVPrintAreaImp> CreatePrintAreaImp() override { return nullptr; }
        SVGenericDimension<double> GetCurrentPrinterPaperSize() override
        {
            if (!mPaper)
                throw SVNoDefaultPrinterException();
            return *mPaper;
        }

    private:
        std::optional<SVGenericDimension<double>> mPaper;
    };
};

} // namespace pagestest
