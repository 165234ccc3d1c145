#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"

#include <cstdint>
#include <functional>
#include <vector>

// The list window's size and place, as the panel lays itself out after its entries change and
// when it shows. Screen points grow downwards; the measurements come from the panel.
struct SVCuewiseWindowLayoutInput {
    // Where the manager puts the window's top left (below the caret line when positioned there).
    SVGenericPoint<int> position;
    // Width and height of the manager's stored list window rectangle.
    int storedWidth = 0;
    int storedHeight = 0;
    bool fitToEntries = true;
    std::int32_t iconKind = 10;
    // The table's row height plus its vertical spacing.
    int rowHeight = 0;
    int rowCount = 0;
    // The single-line width of row i.
    std::function<int(int row)> rowWidth;
    // The height of row i wrapped at the width.
    std::function<int(int row, int width)> wrappedRowHeight;
    int currentFrameWidth = 0;
    int desktopWidth = 0;
    // The bottom of the usable screen; a window that would pass it opens above the caret line.
    int screenBottom = 0;
    int minimumWidth = 0;
};

struct SVCuewiseWindowLayoutResult {
    // The panel's content frame.
    SVGenericRect<int> frame;
    // The entry column's minimum width.
    int columnMinWidth = 0;
};

class SVCuewiseWindowLayout {
public:
    static constexpr int kFitStartWidth = 119;
    static constexpr int kColumnMargin = 28;
    static constexpr int kMinimumRows = 3;
    static constexpr int kMaximumRows = 18;
    // Room kept below the window, and the gap above the caret line when it opens there.
    static constexpr int kBottomRoom = 16;
    static constexpr int kAboveGap = 40;

    static SVCuewiseWindowLayoutResult Compute(const SVCuewiseWindowLayoutInput& input);
};
