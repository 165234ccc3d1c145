#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <vector>

namespace gal_layout_internal {

// The laid-out blocks after the last block of an outermost layout pass, as the pass found them.
// When the pass ends, a block the pass only flagged as moved, whose block before ends where and
// as it ended before the pass (the same last segment, a paragraph ended there that keeps with no
// next one, no row going on), would be laid out to the very lines it holds: its lines, bounds and
// flags are taken back, and so on down the text, up to the first block that does not stand where
// it stood. Everything after a settled block is then as a layout of all the blocks would leave it.
class settled_blocks {
public:
    settled_blocks(galley_rec* doc, int64_t last);
    settled_blocks(const settled_blocks&) = delete;
    settled_blocks& operator=(const settled_blocks&) = delete;

    // Takes back the blocks that stand where they stood; answers how many.
    int64_t settle();

private:
    struct kept {
        uint16_t flags;
        int64_t user_value;
        rectangle bounds;
        point_start last;
        memory_ref lines;
        int64_t segments;
        uint64_t sum;
    };

    galley_rec* mDoc;
    int64_t mLast;
    int64_t mCount = 0;
    uint16_t mLastFlags = 0;
    point_start mLastSegment{};
    int64_t mLastLength = -1; // the last block's length when its lines were stored
    std::vector<kept> mKept; // the blocks from mLast + 1 on
};

} // namespace gal_layout_internal
