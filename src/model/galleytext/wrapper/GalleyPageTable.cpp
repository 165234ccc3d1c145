/*
 * Keeps a list of the offsets where pages start, taken from the visible lines, and answers page
 * queries from it by binary search. Update has to run first and again after changes, as the
 * queries see only the list; it rebuilds when the document, its layout count, text size or change
 * count differs from the last build.
 */
#include "model/galleytext/wrapper/GalleyPageTable.h"

#include "galley/memory/gal_frame.h"

#include <algorithm>

void GalleyPageTable::Update(memory_ref docRef) {
    const gal_locked<galley_rec> doc(docRef);
    // Lines are built before the counts are compared, so that the comparison sees the current
    // layout.
    gal_build_all_lines(doc.get());
    if (docRef == mDoc && doc->layout_count == mLayoutCount && doc->text_size == mTextSize
        && doc->change_count == mChangeCount)
        return;
    mEntries.clear();
    const gal_locked<text_block> blocks(doc->text_blocks);
    const int64_t blockCount = gal_get_memory_size(doc->text_blocks);
    for (int64_t b = 0; b < blockCount; ++b) {
        const text_block& block = blocks[b];
        if ((block.flags & gal_block_hidden) || !block.lines)
            continue;
        const int64_t segments = gal_get_memory_size(block.lines) - 1;
        const gal_locked<point_start> lines(block.lines);
        for (int64_t i = 0; i < segments; ++i) {
            const point_start& line = lines[i];
            if (!(line.flags & (gal_seg_line_start | gal_seg_par_start)) || (line.flags & gal_seg_hidden))
                continue;
            // Only a change of page adds an entry: lines on pages 0, 0, 1, 1 give two, each with
            // its first line's offset in the whole text.
            if (mEntries.empty() || line.repeat != mEntries.back().page)
                mEntries.push_back({line.repeat, block.begin + line.offset});
        }
    }
    mDoc = docRef;
    mLayoutCount = doc->layout_count;
    mTextSize = doc->text_size;
    mChangeCount = doc->change_count;
}

int64_t GalleyPageTable::PageAt(int64_t offset) const {
    const auto after = std::upper_bound(mEntries.begin(), mEntries.end(), offset,
                                        [](int64_t at, const Entry& entry) { return at < entry.offset; });
    // With pages starting at 0 and 500, offset 499 gives the first and 500 the second; an offset
    // before the first entry gives 0.
    return after == mEntries.begin() ? 0 : std::prev(after)->page;
}

int64_t GalleyPageTable::LastPage() const { return mEntries.empty() ? 0 : mEntries.back().page; }

bool GalleyPageTable::Range(int64_t page, int64_t textSize, int64_t* start, int64_t* end) const {
    // Pages only rise from line to line: the first entry of the page, if any.
    const auto found = std::lower_bound(mEntries.begin(), mEntries.end(), page,
                                        [](const Entry& entry, int64_t wanted) { return entry.page < wanted; });
    // The search stops at the next higher page when the wanted one has no entry; the outputs are
    // then left untouched.
    if (found == mEntries.end() || found->page != page)
        return false;
    *start = found->offset;
    *end = std::next(found) == mEntries.end() ? textSize : std::next(found)->offset;
    return true;
}
