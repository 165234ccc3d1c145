#pragma once

#include "core/text/colors/SVColor.h"

#include <vector>

// The colours the program's colour menus offer, in menu order: "None", then the twelve palette
// colours from "Pink" to "Gray". Scene, paragraph and note colours are matched against them, and
// older streams store a position in this list.
class SVColorMenuMgr {
public:
    // Built once.
    static const std::vector<SVColor>& GetPaletteColors();
    // The colour at a menu position; the invalid colour outside the list.
    static SVColor GetPaletteColor(int position);
    // The position of the colour in the list; -1 when absent.
    static int FindPaletteIndex(const SVColor& color);
    static int GetPaletteCount() { return static_cast<int>(GetPaletteColors().size()); }
};
