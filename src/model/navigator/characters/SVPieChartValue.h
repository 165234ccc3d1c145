#pragma once

#include "core/text/colors/SVColor.h"

#include <string>
#include <vector>

// One slice of a ring of the characters pane's pie charts: its size (a count), its fill colour
// and its label (empty for the slice of what has no value).
class SVPieChartValue {
public:
    SVPieChartValue(const SVColor& color, const std::string& label, double value)
        : value(value), color(color), label(label)
    {
    }

    double value = 0.0;
    SVColor color;
    std::string label;
};

using SVPieChartRing = std::vector<SVPieChartValue>;
