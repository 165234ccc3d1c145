#pragma once

#include "core/geometry/SVGenericRange.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

// One record of the sequencer's edit log: an insertion or deletion (start = end = its offset,
// count characters inserted or deleted, caret -1, the user id of the writer whose edit it is) or
// a tracked change a writer marked (the marked range, count 0, the caret after it, that writer's
// user id).
struct SVCollabEditRecord {
    SVGenericRange<int> range{0, 0, false};
    std::int32_t count = 0;
    std::int32_t caretOffset = -1;
    std::uint64_t userId = 0;

    bool IsTrackedChange() const { return range.end > range.start; }
};

using SVCollabEditLog = std::deque<SVCollabEditRecord>;

namespace sv::collab {

// A range moved over one insertion (count > 0) or deletion (count < 0) at the offset. An
// unresolved range (start 0x7fffffff, end 0) stays unresolved; the arithmetic is done in 64
// bits and the result kept within 0 to 0x7fffffff.
SVGenericRange<int> ShiftCollabRange(const SVGenericRange<int>& range, int offset, int count);

// The range of a request made against the first `from` records, moved over the records after
// them. A tracked-change record whose writer is the request's sender and whose range the
// request names turns it into a caret at the change's caret offset. A caret stays before what
// another writer inserted right at it, so that two writers typing at one place keep their
// letters together and in order.
SVGenericRange<int> MapOverEditLog(const SVCollabEditLog& log, std::size_t from, SVGenericRange<int> range,
                                   std::optional<std::uint64_t> sender);

} // namespace sv::collab
