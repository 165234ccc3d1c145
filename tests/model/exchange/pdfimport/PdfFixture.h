#pragma once

#include <string>
#include <vector>

namespace pdftest {

// A run of text on a page in 12-point Courier: x from the left edge, the baseline's distance
// from the top edge, in points; slanted runs climb at 45 degrees.
struct Run {
    double x = 0;
    double y = 0;
    std::string text;
    bool slanted = false;
};

using Page = std::vector<Run>;

// A PDF file of US-letter pages (612 by 792 points) with the base-14 Courier font.
std::string WritePdf(const std::vector<Page>& pages);

// Courier's advance at 12 points, and the baseline of the line at a row (12 points apart, the
// first at 72 points from the top).
constexpr double kAdvance = 7.2;
inline double Line(int row) { return 72 + 12.0 * row; }
inline double Column(int column) { return 108 + kAdvance * column; }

} // namespace pdftest
