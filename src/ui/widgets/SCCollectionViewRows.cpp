/*
 * Computes the frames of a wrapped, aligned flow with plain numbers, apart from any widget.
 * FlowFrames turns sizes into positions line by line; AlignRows regroups those frames by their
 * tops and has each CollectionViewRow recompute its x values. ContentHeight measures the result of
 * either step, since both give the same tops and heights.
 */
#include "ui/widgets/SCCollectionViewRows.h"

#include <algorithm>

namespace sv::flow {

double CollectionViewRow::RowWidth() const {
    double width = 0;
    for (const SCItemFrame& frame : mAttributes)
        width += frame.width;
    // The guard keeps the unsigned size() - 1 from wrapping around on an empty row.
    if (!mAttributes.empty())
        width += mSpacing * static_cast<double>(mAttributes.size() - 1);
    return width;
}

void CollectionViewRow::Layout(SCRowAlignment alignment, double availableWidth, const SCSectionInsets& insets) {
    double x = insets.left;
    // For example, widths 20 and 30 with spacing 4 make a row of 54. In a width of 100 with a
    // right inset of 5 it starts at 41, the second item at 65, ending at 95.
    if (alignment == SCRowAlignment::Right)
        x = availableWidth - RowWidth() - insets.right;
    else if (alignment == SCRowAlignment::Centre)
        x = insets.left + (availableWidth - insets.left - insets.right - RowWidth()) / 2;
    for (SCItemFrame& frame : mAttributes) {
        frame.x = x;
        x += frame.width + mSpacing;
    }
}

std::vector<SCItemFrame> AlignRows(const std::vector<SCItemFrame>& frames, SCRowAlignment alignment, double availableWidth,
                                   double spacing, const SCSectionInsets& insets) {
    std::vector<CollectionViewRow> rows;
    double rowTop = -1.0;
    for (const SCItemFrame& frame : frames) {
        // An unordered comparison (a NaN top) counts as a different top.
        if (!(frame.y == rowTop)) {
            rows.emplace_back(spacing);
            rowTop = frame.y;
        }
        rows.back().AddAttribute(frame);
    }
    std::vector<SCItemFrame> aligned;
    aligned.reserve(frames.size());
    for (CollectionViewRow& row : rows) {
        row.Layout(alignment, availableWidth, insets);
        aligned.insert(aligned.end(), row.GetAttributes().begin(), row.GetAttributes().end());
    }
    return aligned;
}

std::vector<SCItemFrame> FlowFrames(const std::vector<SCItemFrame>& sizes, double availableWidth, double interItemSpacing,
                                    double lineSpacing, const SCSectionInsets& insets) {
    std::vector<SCItemFrame> frames;
    frames.reserve(sizes.size());
    const double right = availableWidth - insets.right;
    double x = insets.left;
    double top = insets.top;
    double lineHeight = 0;
    bool lineEmpty = true;
    for (const SCItemFrame& size : sizes) {
        // The gap after an item is not counted against the width. At width 100 without insets and
        // with spacing 10, widths 40 and 50 fill the line exactly and stay together; 40 and 51
        // wrap.
        if (!lineEmpty && x + size.width > right) {
            top += lineHeight + lineSpacing;
            x = insets.left;
            lineHeight = 0;
        }
        frames.push_back({x, top, size.width, size.height});
        x += size.width + interItemSpacing;
        lineHeight = std::max(lineHeight, size.height);
        // Never reset, because a wrapped item is placed on its new line at once, even if it is too
        // wide for it.
        lineEmpty = false;
    }
    return frames;
}

double ContentHeight(const std::vector<SCItemFrame>& frames, const SCSectionInsets& insets) {
    if (frames.empty())
        return 0;
    double bottom = 0;
    // Checks every frame, as the tallest item of a line need not be its last. The top inset is
    // already part of each y.
    for (const SCItemFrame& frame : frames)
        bottom = std::max(bottom, frame.y + frame.height);
    return bottom + insets.bottom;
}

} // namespace sv::flow
