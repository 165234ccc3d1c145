#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "model/pagination/headers/PrintFactoryTestScope.h"

#include <memory>
#include <optional>

namespace pagestest {

// A print factory whose current printer has the paper given, or no default printer at all
// (nullopt), with no print setup of its own. Installed for the lifetime of the object; afterwards
// there is no print factory.
class ScopedPrinter {
public:
    explicit ScopedPrinter(std::optional<SVGenericDimension<double>> paper) : mScope(MakeFactory(paper)) {}

private:
    static std::unique_ptr<SVPrintFactory> MakeFactory(std::optional<SVGenericDimension<double>> paper)
    {
        auto factory = std::make_unique<FakePrintFactory>();
        factory->hasPrinter = paper.has_value();
        if (paper)
            factory->printerPaper = *paper;
        return factory;
    }

    PrintFactoryTestScope mScope;
};

} // namespace pagestest
