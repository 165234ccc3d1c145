#pragma once

class SVGalleyText;
class SVPrintContext;

namespace sv {

// The drawing of one printed page of a text: a printer from the galley-printer factory (an
// SVGalleyPrinter when the factory was reset) draws
// the page that starts at the offset onto the context's current page and is released after it.
// Answers the printer's result (the next page's start, 0 at the end of the text).
int PrintTextPage(SVGalleyText& text, SVPrintContext& context, int offset);

} // namespace sv
