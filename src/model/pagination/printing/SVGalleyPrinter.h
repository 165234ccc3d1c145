#pragma once

#include "model/pagination/printing/SVGalleyPrinterImp.h"
#include "model/pagination/printing/SVPrintingScope.h"

// The printer of a text object's pages through the text engine: the engine draws the page's
// lines, with the text's page decorations (header, footer), into the context's graphics in points
// from the page bounds' corner. The core graphics run top down as the engine lays pages out, so
// the drawing context is not flipped. It keeps the printing flag up for its lifetime.
class SVGalleyPrinter : public SVGalleyPrinterImp {
public:
    // The context's graphics, origin at the context's origin, state saved and restored; the
    // text's engine record in a drawing scope with notifications held and its updates batched;
    // the text's scale set to the graphics' for the page and put back after. An exception of the
    // drawing reaches the caller with everything put back.
    int PrintPage(SVGalleyText& text, SVPrintContext& context, int offset) override;

private:
    SVPrintingScope mPrinting;
};
