/*
 * Walks the paragraph-format list of a locked document and reports its entries as ranges paired
 * with style elements. The visit clamps the wanted range to the text, finds the run to start from,
 * then steps the index up or down, reading one entry at a time until the read fails, the range is
 * passed or the visitor stops it. The single-paragraph test takes an entry's range and answers
 * from the text alone, so a caller can use it on what the walk reported.
 */
#include "model/script/scenes/SVSceneWalk.h"

#include "core/text/formats/SVStyleSheetID.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {

struct SceneWalkEntry {
    int64_t start = 0;
    int64_t end = 0;
    bool last = false;
    int64_t style = 0;
};

// The last record in the run memory is not counted as an entry, so a list of three records gives
// two entries.
int64_t SceneWalkEntries(const galley_rec* doc) { return gal_get_memory_size(doc->par_runs) - 1; }

bool SceneWalkRead(galley_rec* doc, int64_t index, SceneWalkEntry& entry)
{
    const int64_t entries = SceneWalkEntries(doc);
    if (index < 0 || index >= entries)
        return false;
    const int64_t size = doc->text_size;
    uint16_t format = 0;
    {
        const gal_locked<style_run> runs(doc->par_runs);
        const style_run* run = runs.get() + index;
        entry.start = std::min(run[0].offset, size);
        // A next run at exactly the text's end does not make this entry the last. With 10
        // characters and runs at 0 and 10, entry 0 is 0 to 10 without the flag and entry 1 is the
        // empty 10 to 10 with it.
        entry.last = index + 1 == entries || run[1].offset > size;
        entry.end = entry.last ? size : run[1].offset;
        format = run[0].index;
    }
    if (format >= gal_get_memory_size(doc->pars))
        format = 0;
    const gal_locked<par_info> pars(doc->pars);
    entry.style = pars[format].par_sheet_id;
    return true;
}

} // namespace

void sv::scenes::VisitFormatEntries(const SVSPText& text, int direction, const SVGenericRange<int>& range,
                                    const EntryVisitor& visitor)
{
    const std::scoped_lock textLock(text.GetMutex());
    const gal_locked<galley_rec> locked(text.GetGalleyRef());
    galley_rec* doc = locked.get();
    if (SceneWalkEntries(doc) < 1)
        return;
    const SVElementList& elements = text.GetElementList();
    const int64_t size = doc->text_size;
    const int64_t first = std::clamp<int64_t>(std::min(range.start, range.end), 0, size);
    const int64_t end = std::clamp<int64_t>(std::max(range.start, range.end), 0, size);
    const int64_t lastOffset = end > first ? end - 1 : first;
    int64_t index = 0;
    {
        const gal_locked<style_run> runs(doc->par_runs);
        gal_find_run(doc->par_runs, direction == 0 ? first : lastOffset, &index);
    }
    SceneWalkEntry entry;
    const auto visit = [&]() {
        const SVElement* element =
            elements.FindElement(SVStyleSheetID(static_cast<std::int32_t>(std::llabs(entry.style))));
        return visitor({static_cast<int>(entry.start), static_cast<int>(entry.end), entry.last}, element);
    };
    if (direction == 0) {
        // A range to the end of the text reaches the empty paragraph that ends it too.
        for (; SceneWalkRead(doc, index, entry) && (entry.start <= lastOffset || (entry.start == end && end == size));
             ++index) {
            if (visit() == kVisitorStop)
                return;
        }
        return;
    }
    // The last entry counts as one longer, so an empty range at the text's end still meets it:
    // with first at 10 and an end of 10, 11 > 10 holds. Stepping below index 0 makes the read
    // fail, which ends the loop.
    for (; SceneWalkRead(doc, index, entry) && (entry.last ? entry.end + 1 : entry.end) > first; --index) {
        if (visit() == kVisitorStop)
            return;
    }
}

bool sv::scenes::HoldsOneParagraph(const SVSPText& text, const SVGenericRange<int>& entry)
{
    if (entry.end <= entry.start)
        return false;
    const std::scoped_lock textLock(text.GetMutex());
    const gal_locked<galley_rec> locked(text.GetGalleyRef());
    galley_rec* doc = locked.get();
    // With a bounds rule of the document's own, the character scan proves nothing, so the answer
    // is false. False therefore means "not known to be one paragraph", and the caller has to look
    // the bounds up.
    if (doc->hooks.par_bounds && doc->hooks.par_bounds != gal_default_par_bounds)
        return false;
    const int64_t end = std::min<int64_t>(entry.end, doc->text_size);
    if (entry.start < 0 || end < entry.end)
        return false;
    return !gal_holds_par_char_before(doc, entry.start, end);
}
