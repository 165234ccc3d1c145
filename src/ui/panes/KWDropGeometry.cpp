/*
 * Turns a pointer position into an insertion index, that index into a cell and side to mark, and
 * the side into the rectangle to fill. Nothing is stored between the steps.
 */
#include "ui/panes/KWDropGeometry.h"

namespace sv::panes {

std::int64_t DropCellIndexAtPoint(const KWCollectionGrid& grid, double x, double y)
{
    const std::int64_t count = grid.GetNumberOfCells();
    const std::int64_t index = grid.IndexOfCellAtPoint(x, y);
    if (index == KWCollectionGrid::kNotFound || index >= count)
        return count;
    const KWGridRect rect = grid.RectForCellAtIndex(index);
    // In a cell at x 100 that is 80 wide the middle is 140; x 140 already counts as past it and
    // gives the next index.
    const bool pastMiddle = grid.GetNumberOfColumns() > 1 ? x >= rect.x + rect.width * 0.5 : y >= rect.y + rect.height * 0.5;
    const std::int64_t drop = pastMiddle ? index + 1 : index;
    return drop > count ? count : drop;
}

DropMark DropMarkFor(std::uint64_t columns, std::int64_t cellCount, std::int64_t under, std::int64_t drop)
{
    if (cellCount <= 0 || drop < 0)
        return {};
    const bool oneColumn = columns <= 1;
    // With 3 columns and 7 cells, the right half of cell 2 gives drop 3, the start of the next
    // row; the mark goes right of cell 2 instead of left of cell 3.
    if (drop < cellCount) {
        // Over the right half of the last card of a row: the mark stays on that card.
        if (!oneColumn && under != drop && drop % static_cast<std::int64_t>(columns) == 0 && under >= 0 &&
            under < cellCount)
            return {under, kDropRight};
        return {drop, oneColumn ? kDropTop : kDropLeft};
    }
    // Dropping after the last cell has no cell of its own to mark, so the last one carries it.
    return {cellCount - 1, oneColumn ? kDropBottom : kDropRight};
}

KWGridRect DropMarkRect(int side, const KWGridRect& content, const KWGridRect& bounds)
{
    switch (side) {
    case kDropTop:
        return {content.x, bounds.y, content.width, content.y - bounds.y};
    case kDropBottom:
        return {content.x, content.y + content.height, content.width, bounds.y + bounds.height - (content.y + content.height)};
    case kDropLeft:
        return {bounds.x, content.y, content.x - bounds.x, content.height};
    case kDropRight:
        return {content.x + content.width, content.y, bounds.x + bounds.width - (content.x + content.width), content.height};
    default:
        return {};
    }
}

} // namespace sv::panes
