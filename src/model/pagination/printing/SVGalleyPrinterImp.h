#pragma once

class SVGalleyText;
class SVPrintContext;

// Draws the text of one page of a text object onto a print context. The process-wide printing
// flag is up while a printer exists.
class SVGalleyPrinterImp {
public:
    virtual ~SVGalleyPrinterImp() = default;

    // Prints the page that starts at the offset onto the context's current page; answers the
    // text engine's result: the offset the next page starts at, 0 when the text ends on this one.
    virtual int PrintPage(SVGalleyText& text, SVPrintContext& context, int offset) = 0;
};
