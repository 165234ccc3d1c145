#include "model/collab/scripttext/SVCollabEditRecord.h"

#include "core/geometry/SVGenericRange.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace sv::collab {

namespace {

int Clamp(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// The bounds of a range moved over one insertion or deletion, in place: the hot step of the
// mapping over a log, which keeps the bounds in registers instead of making a range of them for
// every record.
inline void ShiftBounds(int& start, int& end, int offset, int count)
{
    if (count == 0 || (start == kUnresolvedRangeStart && end == 0))
        return;
    const std::int64_t s = start;
    const std::int64_t e = end;
    const std::int64_t p = offset;
    const std::int64_t d = count;
    if (d > 0) {
        if (e > s && s <= p && p <= e && p != s) {
            if (p < e)
                end = Clamp(e + d);
            return;
        }
        if (p <= s) {
            start = Clamp(s + d);
            end = Clamp(e + d);
        }
        return;
    }
    const std::int64_t q = p - d;
    if (p >= s && q <= e) {
        end = Clamp(e + d);
    } else if (p <= s && q >= s) {
        start = Clamp(p);
        end = Clamp(e - (std::min(q, e) - p));
    } else if (p <= e && q >= e) {
        end = Clamp(std::max(s, p));
    } else if (q < s) {
        start = Clamp(s + d);
        end = Clamp(e + d);
    }
}

} // namespace

SVGenericRange<int> ShiftCollabRange(const SVGenericRange<int>& range, int offset, int count)
{
    SVGenericRange<int> shifted = range;
    ShiftBounds(shifted.start, shifted.end, offset, count);
    return shifted;
}

SVGenericRange<int> MapOverEditLog(const SVCollabEditLog& log, std::size_t from, SVGenericRange<int> range,
                                   std::optional<std::uint64_t> sender)
{
    if (from > log.size())
        return range;
    int start = range.start;
    int end = range.end;
    bool flag = range.flag;
    // Walked by iterator: indexing a deque finds the record's chunk anew each time.
    const auto last = log.end();
    for (auto at = log.begin() + static_cast<std::ptrdiff_t>(from); at != last; ++at) {
        const SVCollabEditRecord& record = *at;
        if (record.IsTrackedChange()) {
            if (record.caretOffset >= 0 && sender && record.userId == *sender && start == record.range.start &&
                end == record.range.end) {
                start = end = record.caretOffset;
                flag = false;
            }
        } else {
            if (record.count > 0 && sender && record.userId != 0 && record.userId != *sender && start == end &&
                start == record.range.start)
                continue;
            ShiftBounds(start, end, record.range.start, record.count);
        }
    }
    return {start, end, flag};
}

} // namespace sv::collab
