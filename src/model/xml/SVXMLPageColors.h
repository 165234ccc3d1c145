#pragma once

#include "core/text/colors/SVColor.h"

// The process-wide pair of page colours: the foreground and background of the text whose page
// layout was written last (the page layout node records them). The "FontSpec" writer leaves out
// a font colour equal to them. Both are black at start, and a save resets them before it writes
// anything, so that one save never compares with the pages of another.
class SVXMLPageColors {
public:
    static SVColor GetForeground();
    static SVColor GetBackground();
    static void Set(const SVColor& foreground, const SVColor& background);
    // Both black again.
    static void Reset();
};
