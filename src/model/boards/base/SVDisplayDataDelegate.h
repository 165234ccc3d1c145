#pragma once

#include "core/text/colors/SVColor.h"

#include <functional>

class SVDisplayData;

// What a collaboration session tells the items of a board: whether this writer may edit an item
// (false while another writer holds its lock), the colour an item is outlined in while locked,
// and whether it is locked. One per board, installed in every item; an empty test answers as an
// item without delegate does (editable, not locked, its own background colour).
struct SVDisplayDataDelegate {
    std::function<bool(const SVDisplayData&)> mayEdit;
    std::function<SVColor(const SVDisplayData&)> lockColor;
    std::function<bool(const SVDisplayData&)> isLocked;
};
