#pragma once

class SVArcwayDisplayBoard;
class SVListItem;
class SVItem;
class SVScript;
class SVXML;

#include <memory>

// The Arcway's part of a "DisplayBoard": its outline lanes ("Lanes") and, per beat, the lane it
// sits in ("Item" with "Id" and "LaneId").
namespace sv::xml::arcway {

// Lanes read from a file: at most this many, at outline levels 2 to 11, labels of at most this
// many bytes (cut on a character boundary).
inline constexpr int kMaxLanes = 64;
inline constexpr int kMinLevel = 2;
inline constexpr int kMaxLevel = 11;
inline constexpr int kMaxLabelBytes = 256;

// Writes "Lanes" and the beats' "Item" children under the current "DisplayBoard".
void WriteBoardContent(SVXML& xml, const SVScript& script, const SVArcwayDisplayBoard& board);
// Reads the "Lanes" child of the current "DisplayBoard" into the board: a lane whose "Type"
// names no element of the script gets a new outline element (a name no element has) at its
// level. Nothing without lanes.
void ReadLanes(SVXML& xml, SVScript& script, SVArcwayDisplayBoard& board);
// The current "Item" on the Arcway: the list item's "StyleID" repaired when it names no element
// (the lane's style of its "LaneId", else the level-2 outline element's), the item put on the
// board and given its lane.
void ReadItem(SVXML& xml, SVScript& script, SVArcwayDisplayBoard& board, const std::shared_ptr<SVListItem>& item);

} // namespace sv::xml::arcway
