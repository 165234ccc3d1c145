/*
 * Works out the list window's frame from measurements the caller passes in: height from the rows,
 * width from the widest entry or the stored size, then the side of the caret line.
 */
#include "model/cuewise/manager/SVCuewiseWindowLayout.h"

#include <algorithm>

SVCuewiseWindowLayoutResult SVCuewiseWindowLayout::Compute(const SVCuewiseWindowLayoutInput& input)
{
    int width = input.fitToEntries ? kFitStartWidth
                                   : input.storedWidth - (input.iconKind != 0 ? kColumnMargin : 0);
    int height = 0;
    if (input.fitToEntries) {
        // With rows 20 high, one entry gives 60 and thirty give 360.
        height = input.rowHeight * std::clamp(input.rowCount, kMinimumRows, kMaximumRows);
    } else {
        // One row height is added on top of the entries' own heights.
        height = input.rowHeight;
        for (int row = 0; row < input.rowCount; ++row)
            height += input.wrappedRowHeight ? input.wrappedRowHeight(row, width) : input.rowHeight;
    }
    int frameWidth = input.storedWidth;
    if (input.fitToEntries) {
        for (int row = 0; row < input.rowCount && input.rowWidth; ++row)
            width = std::max(width, input.rowWidth(row));
        if (input.currentFrameWidth > width + kColumnMargin || width + kColumnMargin < input.desktopWidth)
            frameWidth = width + kColumnMargin;
    }
    frameWidth = std::max(frameWidth, input.minimumWidth);

    // Below the caret line when the window fits above the screen's bottom, else above the line.
    SVGenericRect<int> frame{input.position.x, input.position.y, frameWidth, height};
    // With top 700, height 360 and screen bottom 1070, the sum of 1076 is too low, so the frame
    // moves up to 300.
    if (input.position.y + height + kBottomRoom >= input.screenBottom)
        frame.y = input.position.y - height - kAboveGap;
    return {frame, frameWidth - kColumnMargin};
}
