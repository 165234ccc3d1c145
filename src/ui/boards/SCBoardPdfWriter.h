#pragma once

#include "core/geometry/SVGenericRect.h"

#include <cstddef>
#include <functional>
#include <string>

class SVDisplayBoard;

// A board as a one-page PDF: the drawing pass over the bounds of its items grown by one point
// on every side (a page of 612 x 792 points for a board without items), the page's top left at
// the bounds' top left. A board wider or taller than a PDF page may be is scaled down to fit.
// Main thread only.
class SCBoardPdfWriter {
public:
    // The largest page side a PDF viewer is sure to show, in points.
    static constexpr double kMaxPageSide = 14400.0;

    // The board rectangle the page shows.
    static SVGenericRect<int> PageRect(SVDisplayBoard& board);
    // The file's bytes; empty when the PDF could not be made.
    static std::string Render(SVDisplayBoard& board);
    // Writes the PDF at the path through a temporary file in its folder, renamed over the path
    // once complete; false when anything failed, and then the file at the path is as it was.
    static bool Write(SVDisplayBoard& board, const std::string& path);

private:
    using Sink = std::function<bool(const char*, std::size_t)>;
    static bool Draw(SVDisplayBoard& board, const Sink& sink);
};
