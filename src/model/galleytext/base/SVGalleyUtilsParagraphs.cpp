// The walk over a document's paragraph-run list.

#include "model/galleytext/base/SVGalleyUtils.h"

#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <stdexcept>

namespace {

// One entry of the list: [start, end), or [start, text end] with the flag for the entry that
// reaches the end of the text.
struct Entry {
    int64_t start = 0;
    int64_t end = 0;
    bool last = false;
    par_info format{};
};

int64_t RealEntries(const galley_rec* doc) { return gal_get_memory_size(doc->par_runs) - 1; }

// The entry holding an offset (the last one whose start is not past it).
int64_t EntryIndexAt(galley_rec* doc, int64_t offset)
{
    const gal_locked<style_run> runs(doc->par_runs);
    int64_t index = 0;
    gal_find_run(doc->par_runs, offset, &index);
    return index;
}

bool ReadEntry(galley_rec* doc, int64_t index, Entry& entry)
{
    if (index < 0 || index >= RealEntries(doc))
        return false;
    const int64_t size = doc->text_size;
    uint16_t format = 0;
    {
        const gal_locked<style_run> runs(doc->par_runs);
        const style_run* run = runs.get() + index;
        entry.start = std::min(run[0].offset, size);
        entry.last = index + 1 == RealEntries(doc) || run[1].offset > size;
        entry.end = entry.last ? size : run[1].offset;
        format = run[0].index;
    }
    if (format >= gal_get_memory_size(doc->pars))
        format = 0;
    const gal_locked<par_info> pars(doc->pars);
    entry.format = pars[format];
    return true;
}

// The end an entry has for meeting a range: the last entry also holds the text's end.
int64_t MeetingEnd(const Entry& entry) { return entry.last ? entry.end + 1 : entry.end; }

SVGenericRange<int> RangeOf(const Entry& entry)
{
    return SVGenericRange<int>(static_cast<int>(entry.start), static_cast<int>(entry.end), entry.last);
}

} // namespace

void SVGalleyUtils::VisitParagraphs(int direction, const SVGenericRange<int>& range, memory_ref record,
    const ParagraphVisitor& visitor)
{
    if (direction != kForward && direction != kBackward)
        throw std::runtime_error("Which direction?");
    const gal_locked<galley_rec> locked(record);
    galley_rec* doc = locked.get();
    if (RealEntries(doc) < 1)
        return;
    const int64_t size = doc->text_size;
    const int64_t first = std::clamp<int64_t>(std::min(range.start, range.end), 0, size);
    const int64_t end = std::clamp<int64_t>(std::max(range.start, range.end), 0, size);
    const int64_t lastOffset = end > first ? end - 1 : first;
    Entry entry;
    if (direction == kForward) {
        for (int64_t i = EntryIndexAt(doc, first); ReadEntry(doc, i, entry) && entry.start <= lastOffset; ++i) {
            if (visitor(RangeOf(entry), entry.format) == kVisitorStop)
                return;
        }
    } else {
        for (int64_t i = EntryIndexAt(doc, lastOffset); ReadEntry(doc, i, entry) && MeetingEnd(entry) > first; --i) {
            if (visitor(RangeOf(entry), entry.format) == kVisitorStop)
                return;
        }
    }
}
