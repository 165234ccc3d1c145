/*
 * Draws one page with a printer that lives only for the call, taken from the installed factory or,
 * without one, a plain SVGalleyPrinter. A factory that answers a null printer draws nothing and
 * yields 0.
 */
#include "model/pagination/printing/SVPrintTextPage.h"

#include "model/pagination/printing/SVGalleyPrinter.h"
#include "model/pagination/printing/SVGalleyPrinterFactory.h"
#include "model/pagination/printing/SVGalleyPrinterImp.h"

#include <memory>

namespace sv {

int PrintTextPage(SVGalleyText& text, SVPrintContext& context, int offset) {
    const SVGalleyPrinterFactory::Holder& factory = SVGalleyPrinterFactory::GetInstance();
    const std::unique_ptr<SVGalleyPrinterImp> printer =
        factory ? factory->CreatePrinter() : std::make_unique<SVGalleyPrinter>();
    return printer ? printer->PrintPage(text, context, offset) : 0;
}

} // namespace sv
