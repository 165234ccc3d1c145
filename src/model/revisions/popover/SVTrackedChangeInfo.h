#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/services/documents/SVWriter.h"
#include "galley/records/gal_engine.h"

#include <string>

// What the tracked-change popover shows of one change: the character format of its run (the
// tracked-change marks and times included), the writer who made it, its text and where it is
// drawn in the text view.
struct SVTrackedChangeInfo {
    style_info style{};
    SVWriter writer;
    std::string text;
    SVGenericRect<int> rect;
};
