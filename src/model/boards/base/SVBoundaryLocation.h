#pragma once

#include <cstdint>

namespace sv::display {

// Which part of a board item lies under the pointer, as bits: the view sets them on the board,
// and an item's resize handles are named by them.
enum SVBoundaryLocation : std::int32_t {
    kBoundaryNone = 0,
    kBoundaryText = 0x1,
    kBoundaryDragging = 0x2,
    kBoundaryMovable = 0x4,
    kBoundaryLeftEdge = 0x8,
    kBoundaryTopEdge = 0x10,
    kBoundaryRightEdge = 0x20,
    kBoundaryBottomEdge = 0x40,
};

// The edges an item's own edge hit test answers (SVItem::HitTestEdges): an encoding of their own,
// apart from the boundary bits.
enum SVItemEdge : std::int32_t {
    kEdgeLeft = 4,
    kEdgeRight = 8,
    kEdgeTop = 16,
    kEdgeBottom = 32,
};

} // namespace sv::display
