#pragma once

#include "ui/panes/KWCollectionGrid.h"

#include <cstdint>

// Where dragged cells would land, and where the mark that shows it goes: pure functions over a
// grid's geometry.
namespace sv::panes {

// The side of a cell that draws the drop mark.
enum DropSide : int {
    kNoDropSide = 0,
    kDropTop = 1,    // before the cell, one column
    kDropBottom = 2, // after the last cell, one column
    kDropLeft = 3,   // before the cell, several columns
    kDropRight = 4,  // after the cell, several columns
};

struct DropMark {
    std::int64_t cell = KWCollectionGrid::kNotFound;
    int side = kNoDropSide;

    bool operator==(const DropMark& other) const = default;
};

// The index before which cells dropped at the point (grid coordinates) go: past the middle of
// the cell under it (across with several columns, down with one) the next index; the cell count
// at most, so a point outside the grid inserts after the last cell.
std::int64_t DropCellIndexAtPoint(const KWCollectionGrid& grid, double x, double y);

// The cell that marks drop index `drop` with the pointer over index `under`, in a grid of the
// columns and cells; no mark without cells.
DropMark DropMarkFor(std::uint64_t columns, std::int64_t cellCount, std::int64_t under, std::int64_t drop);

// The rectangle the mark fills: the margin between the content and the cell's edge on the side
// (cell coordinates, y growing downwards); empty for no side.
KWGridRect DropMarkRect(int side, const KWGridRect& content, const KWGridRect& bounds);

} // namespace sv::panes
