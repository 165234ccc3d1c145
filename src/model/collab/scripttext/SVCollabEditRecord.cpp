#include "model/collab/scripttext/SVCollabEditRecord.h"


#include <algorithm>
#include <cstddef>
#include <limits>

namespace sv::collab {

namespace {

constexpr int kUnresolvedStart = 0x7fffffff;

int Clamp(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

SVGenericRange<int> ShiftCollabRange(const SVGenericRange<int>& range, int offset, int count)
{
    if (count == 0 || (range.start == kUnresolvedStart && range.end == 0))
        return range;
    const std::int64_t s = range.start;
    const std::int64_t e = range.end;
    const std::int64_t p = offset;
    const std::int64_t d = count;
    SVGenericRange<int> shifted = range;
    if (d > 0) {
        if (e > s && s <= p && p <= e && p != s) {
            if (p < e)
                shifted.end = Clamp(e + d);
            return shifted;
        }
        if (p <= s) {
            shifted.start = Clamp(s + d);
            shifted.end = Clamp(e + d);
        }
        return shifted;
    }
    const std::int64_t q = p - d;
    if (p >= s && q <= e) {
        shifted.end = Clamp(e + d);
    } else if (p <= s && q >= s) {
        shifted.start = Clamp(p);
        shifted.end = Clamp(e - (std::min(q, e) - p));
    } else if (p <= e && q >= e) {
        shifted.end = Clamp(std::max(s, p));
    } else if (q < s) {
        shifted.start = Clamp(s + d);
        shifted.end = Clamp(e + d);
    }
    return shifted;
}

SVGenericRange<int> MapOverEditLog(const SVCollabEditLog& log, std::size_t from, SVGenericRange<int> range,
                                   std::optional<std::uint64_t> sender)
{
    if (from > log.size())
        return range;
    // Walked by iterator: indexing a deque finds the record's chunk anew each time.
    const auto end = log.end();
    for (auto at = log.begin() + static_cast<std::ptrdiff_t>(from); at != end; ++at) {
        const SVCollabEditRecord& record = *at;
        if (record.IsTrackedChange()) {
            if (record.caretOffset >= 0 && sender && record.userId == *sender && range.start == record.range.start &&
                range.end == record.range.end)
                range = {record.caretOffset, record.caretOffset, false};
        } else {
            if (record.count > 0 && sender && record.userId != 0 && record.userId != *sender &&
                range.start == range.end && range.start == record.range.start)
                continue;
            range = ShiftCollabRange(range, record.range.start, record.count);
        }
    }
    return range;
}

} // namespace sv::collab
