#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVGalleyPrinterImp;

// Makes the printers that draw a text object's pages (SVGalleyPrinter, over the core graphics,
// unless another factory is installed).
class SVGalleyPrinterFactory : public SVAbstractSingleton<SVGalleyPrinterFactory> {
public:
    virtual std::unique_ptr<SVGalleyPrinterImp> CreatePrinter();
};
