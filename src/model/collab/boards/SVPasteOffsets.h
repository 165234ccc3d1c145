#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/objects/SVStreamObject.h"

#include <map>

class SVDisplayBoard;
class SVMemObject;

// The offsets a paste of board items moved them by, per board: what a "PasteItems" command
// carries after its id map, so that every copy puts the items where the writer who pasted saw
// them land (not in the middle of each receiver's own view). Stored as a count, then each
// board's id and the offset's x and y; a count the bytes left cannot hold is corrupt.
class SVPasteOffsets : public SVStreamObject {
public:
    using Map = std::map<SVUUID, SVGenericPoint<int>>;

    SVPasteOffsets() = default;
    explicit SVPasteOffsets(Map offsets) : mOffsets(std::move(offsets)) {}

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    const Map& Get() const { return mOffsets; }

    // The offsets a paste of the clipboard block on the board would move its items by: for every
    // board of the board's script the items have a place on, the bounds of the items there moved
    // to the middle of the visible part of that board's display area. A block that does not read
    // gives none.
    static Map ForPaste(SVDisplayBoard& board, const SVMemObject& block);

private:
    Map mOffsets;
};
