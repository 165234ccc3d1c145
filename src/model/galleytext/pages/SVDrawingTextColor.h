#pragma once

#include "core/text/colors/SVColor.h"

class SVGalleyText;

// The colour a text's decorations (scene numbers, revision marks, header and footer copies) are
// drawn in: the current theme's text colour on screen; while a page is printed, what the print
// options ask for: the "Day Mode" text colour with "Print Colored Revisions", or with "Print
// Colored Text" but not "Print Colored Background"; else the theme's text colour with "Print
// Colored Background"; else black.
SVColor GetDrawingTextColor(const SVGalleyText& text);
