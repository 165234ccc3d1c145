// The line and paragraph queries built on the line records: counts, numbers, ranges, the display
// line of an offset, and the lookups that bring the lines they read up to date first.

#include "galley/layout/gal_layout_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "galley/records/gal_line_extent.h"

#include <algorithm>

namespace {

// Answers line and paragraph queries by scanning the segment records stored with each text block.
// The count, number and range queries return 0 unless gal_attr_line_counts is set; otherwise they
// first lay out all lines, count each block in order and renumber. Counting a block leaves pending
// marks in numbers_from and numbers_through on the document, which the renumbering pass consumes
// and clears. Number and range lookups then walk the line starts in text order, while totals come
// straight from the last block. The remaining functions work on a single block, offset or line and
// rebuild just the lines they need.
int64_t queried_block_length(const text_block* block) { return block->end - block->begin; }

text_block* queried_blocks_of(galley_rec* doc) { return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false)); }

const point_start* lines_of(const text_block& block)
{
    return static_cast<const point_start*>(gal_get_memory_record(block.lines, 0, false));
}

// Whether segment i of the block starts a line the queries count: a visible, non-empty line start
// (the empty line at the end of the text counts).
bool counted_line(const text_block& block, const point_start* segments, int64_t i, int64_t count)
{
    const point_start& s = segments[i];
    if (!(s.flags & (gal_seg_line_start | gal_seg_par_start)) || (s.flags & gal_seg_hidden))
        return false;
    // A segment's length is the distance to the next record, so the last one is measured against
    // the end marker behind it. In a block of length 10, a final line start at offset 10 has zero
    // length but still counts; a zero-length one at offset 4 does not.
    const bool empty = segments[i + 1].offset == s.offset
        && !(i + 1 == count && s.offset == queried_block_length(&block) && (s.flags & gal_seg_line_start));
    return !empty;
}

// Lines must exist before they are counted, and renumbering must come last because it works from
// the marks the counting leaves.
void count_all(galley_rec* doc)
{
    gal_build_all_lines(doc);
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i)
        gal_count_block_lines(doc, &queried_blocks_of(doc)[i]);
    gal_renumber_blocks(doc);
}

// The document's line (or paragraph) count: the last block's first number plus its count.
int64_t document_count(memory_ref doc_ref, bool paragraphs)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (!(doc->attributes & gal_attr_line_counts))
        return 0;
    count_all(doc.get());
    // First numbers are zero-based sums of the counts before them, so two blocks of 3 and 2 lines
    // hold first_line 0 and 3, and the total is 3 + 2 = 5. The document must have at least one
    // text block.
    const text_block& last = queried_blocks_of(doc.get())[gal_get_memory_size(doc->text_blocks) - 1];
    return paragraphs ? last.first_par + last.par_count : last.first_line + last.line_count;
}

// The starts of the counted lines (or paragraphs) of the document, in order, as document offsets;
// stops at the first start past `stop`.
template <class Visit>
void visit_starts(galley_rec* doc, bool paragraphs, Visit&& visit)
{
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    for (int64_t b = 0; b < count; ++b) {
        const text_block& block = queried_blocks_of(doc)[b];
        // Hidden blocks are counted as zero lines, so the walk has to pass over them for numbers
        // and totals to agree.
        if (block.flags & gal_block_hidden)
            continue;
        // The last record is the end marker, not a segment.
        const int64_t segments = gal_get_memory_size(block.lines) - 1;
        const point_start* lines = lines_of(block);
        for (int64_t i = 0; i < segments; ++i) {
            if (!counted_line(block, lines, i, segments) || (paragraphs && !(lines[i].flags & gal_seg_par_start)))
                continue;
            // A false result from the visitor ends the walk over all blocks, not just this one.
            if (!visit(block.begin + lines[i].offset))
                return;
        }
    }
}

int64_t number_at(memory_ref doc_ref, int64_t offset, bool end, bool paragraphs)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (!(doc->attributes & gal_attr_line_counts))
        return 0;
    count_all(doc.get());
    offset = std::clamp<int64_t>(offset, 0, doc->text_size);
    int64_t number = 0;
    visit_starts(doc.get(), paragraphs, [&](int64_t at) {
        if (at > offset || (end && at == offset && number > 0))
            return false;
        ++number;
        return true;
    });
    // Numbers are one-based, so a text with no counted start before the offset still reports 1.
    return std::max<int64_t>(number, 1);
}

// Offsets of line (paragraph) n: its first character, and the next one's start less one when the
// line holds more than one character, or the text's end for the last.
int64_t range_of(memory_ref doc_ref, int64_t n, int64_t* start_out, int64_t* end_out, bool paragraphs)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (!(doc->attributes & gal_attr_line_counts) || n < 1)
        return 0;
    count_all(doc.get());
    int64_t number = 0;
    int64_t start = -1;
    int64_t next = -1;
    visit_starts(doc.get(), paragraphs, [&](int64_t at) {
        ++number;
        if (number == n)
            start = at;
        else if (number == n + 1)
            next = at;
        // The walk goes one start beyond n, because the end of line n is derived from the start of
        // line n + 1.
        return number <= n;
    });
    // There are fewer than n lines; the output arguments are left untouched.
    if (start < 0)
        return 0;
    int64_t end = doc->text_size;
    // Starts 10 and 20 give the end 19; starts 10 and 11 give 11, so that a one-character line
    // does not come out with an empty range.
    if (next >= 0)
        end = next - start > 1 ? next - 1 : next;
    if (start_out)
        *start_out = start;
    if (end_out)
        *end_out = end;
    return 1;
}

} // namespace

// The block must be an element of the document's own text_blocks array, since its index comes from
// pointer subtraction. Its first numbers build on the block before, which is why a full pass goes
// from front to back.
void gal_count_block_lines(galley_rec* doc, text_block* block)
{
    text_block* blocks = queried_blocks_of(doc);
    const int64_t index = block - blocks;
    const int64_t was_line = block->first_line;
    const int64_t was_par = block->first_par;
    const uint16_t was_lines = block->line_count;
    const uint16_t was_pars = block->par_count;
    block->first_line = index > 0 ? blocks[index - 1].first_line + blocks[index - 1].line_count : 0;
    block->first_par = index > 0 ? blocks[index - 1].first_par + blocks[index - 1].par_count : 0;
    int64_t lines = 0;
    int64_t pars = 0;
    if (block->flags & gal_block_hidden) {
        // counts nothing
    } else if (!(block->flags & gal_block_valid) || (block->flags & (gal_block_rebuild | 0x0008)) || !block->lines) {
        // Without usable line records the count falls back to the cr_char characters in the block,
        // taken for lines and paragraphs alike.
        lines = gal_count_char(block, doc->globals->controls.cr_char);
        pars = lines;
    } else {
        const int64_t count = gal_get_memory_size(block->lines) - 1;
        const point_start* segments = lines_of(*block);
        for (int64_t i = 0; i < count; ++i) {
            if (!counted_line(*block, segments, i, count))
                continue;
            ++lines;
            if (segments[i].flags & gal_seg_par_start)
                ++pars;
        }
    }
    // The counts are stored in 16 bits and stop at 65535 instead of wrapping round.
    block->line_count = static_cast<uint16_t>(std::min<int64_t>(lines, 0xFFFF));
    block->par_count = static_cast<uint16_t>(std::min<int64_t>(pars, 0xFFFF));
    // The blocks after one counted to other numbers number on from it once the pass ends: they
    // may have been counted before it, and a block waiting to be laid out is not counted yet.
    if (block->first_line != was_line || block->first_par != was_par || block->line_count != was_lines
        || block->par_count != was_pars) {
        // Both marks hold index + 1, so that 0 can mean nothing is pending. Changes to blocks 2
        // and 5 leave numbers_from at 3 and numbers_through at 6.
        doc->numbers_from = doc->numbers_from > 0 ? std::min(doc->numbers_from, index + 1) : index + 1;
        doc->numbers_through = std::max(doc->numbers_through, index + 1);
    }
}

void gal_renumber_blocks(galley_rec* doc)
{
    if (doc->numbers_from <= 0)
        return;
    // Block 0 has no predecessor to number on from, so the pass starts at block 1 at the earliest.
    // Marks 3 and 6 become from 2 and through 5: blocks 2 to 5 are all rewritten, and the early
    // stop applies from block 6 on.
    const int64_t from = std::max<int64_t>(doc->numbers_from - 1, 1);
    const int64_t through = doc->numbers_through - 1;
    doc->numbers_from = 0;
    doc->numbers_through = 0;
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    text_block* blocks = queried_blocks_of(doc);
    for (int64_t i = from; i < count; ++i) {
        const int64_t line = blocks[i - 1].first_line + blocks[i - 1].line_count;
        const int64_t par = blocks[i - 1].first_par + blocks[i - 1].par_count;
        // Past the blocks counted, the first one that follows on from the block before: the
        // blocks after it were numbered on from it and not counted since.
        if (i > through && blocks[i].first_line == line && blocks[i].first_par == par)
            break;
        blocks[i].first_line = line;
        blocks[i].first_par = par;
    }
}

int64_t gal_line_count(memory_ref doc_ref) { return document_count(doc_ref, false); }
int64_t gal_paragraph_count(memory_ref doc_ref) { return document_count(doc_ref, true); }
int64_t gal_line_number(memory_ref doc_ref, int64_t offset, bool end) { return number_at(doc_ref, offset, end, false); }
int64_t gal_paragraph_number(memory_ref doc_ref, int64_t offset) { return number_at(doc_ref, offset, false, true); }

int64_t gal_line_range(memory_ref doc_ref, int64_t n, int64_t* start_out, int64_t* end_out)
{
    return range_of(doc_ref, n, start_out, end_out, false);
}

int64_t gal_paragraph_range(memory_ref doc_ref, int64_t n, int64_t* start_out, int64_t* end_out)
{
    return range_of(doc_ref, n, start_out, end_out, true);
}

void gal_rebuild_lines_at(galley_rec* doc, int64_t offset, bool force)
{
    text_block* block = gal_find_text_block(doc, std::clamp<int64_t>(offset, 0, doc->text_size), nullptr, false);
    gal_build_lines(doc, block, nullptr, force);
    // Balances the lock on text_blocks that the lookup leaves behind for the returned pointer.
    gal_unlock_memory(doc->text_blocks);
}

// Finds the block and, with `rebuild`, brings its lines up to date before returning it. The
// text_blocks lock is passed on to the caller, who unlocks it when finished with the pointer.
text_block* gal_find_text_block(galley_rec* doc, int64_t offset, int64_t* index_out, bool rebuild, bool load)
{
    text_block* block = gal_find_text_block(doc, offset, index_out, load);
    if (rebuild)
        gal_build_lines(doc, block, nullptr, false);
    return block;
}

void gal_char_info_at(memory_ref doc_ref, int64_t offset, int64_t* start_out, int64_t* end_out)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_port* port = (doc->state & gal_state_port_set) ? &doc->port : &doc->globals->default_port;
    // The procedure is called with 0 before the work and with 1 after it, with the same port, so
    // an early exit between the two calls would leave them unpaired.
    if (doc->hooks.port_proc)
        doc->hooks.port_proc(doc.get(), 0, port, nullptr);
    offset = gal_fix_offset(doc.get(), offset);
    int64_t index = 0;
    const text_block* block = gal_find_text_block(doc.get(), offset, &index, true, true);
    const int64_t count = gal_get_memory_size(block->lines) - 1;
    const point_start* lines = lines_of(*block);
    const int64_t at = offset - block->begin;
    int64_t i = 0;
    // Advances to the last segment starting at or before the offset, except that an offset at the
    // block's very end stays on the segment before. With starts 0, 6 and 10 in a block of length
    // 10, offset 10 yields the segment at 6, not the empty one at 10.
    while (i + 1 < count && lines[i + 1].offset <= at && !(lines[i + 1].offset == at && at == queried_block_length(block)))
        ++i;
    const gal_line_extent line = gal_line_around_segment(lines, count, i);
    int64_t start = block->begin + lines[line.first].offset;
    // For the last line of the block this reads the end marker's offset.
    int64_t end = block->begin + lines[line.last + 1].offset;
    // A row cut by a block end is one line: it starts in the block before, or ends in the next.
    const int64_t blocks = gal_get_memory_size(doc->text_blocks);
    if (line.first == 0 && !(lines[0].flags & gal_seg_line_start) && index > 0) {
        const text_block& before = queried_blocks_of(doc.get())[index - 1];
        if ((before.flags & gal_block_continues) && before.lines && gal_get_memory_size(before.lines) > 1) {
            const point_start* segments = lines_of(before);
            // Size less 2 is the last real segment. The search runs back to the nearest line start
            // and settles for segment 0 if there is none, so it reaches back one block at most.
            int64_t k = gal_get_memory_size(before.lines) - 2;
            while (k > 0 && !(segments[k].flags & gal_seg_line_start))
                --k;
            start = before.begin + segments[k].offset;
        }
    }
    if (line.last + 1 == count && (block->flags & gal_block_continues) && index + 1 < blocks) {
        text_block* next = &queried_blocks_of(doc.get())[index + 1];
        // The next block may not be laid out yet, and its records are read just below.
        gal_build_lines(doc.get(), next, nullptr, false);
        if (next->lines && gal_get_memory_size(next->lines) > 1) {
            const int64_t next_count = gal_get_memory_size(next->lines) - 1;
            const point_start* segments = lines_of(*next);
            // If the next block opens with a line start, the row ended at the block boundary and
            // the end found above stands.
            if (!(segments[0].flags & gal_seg_line_start)) {
                const gal_line_extent rest = gal_line_around_segment(segments, next_count, 0);
                end = next->begin + segments[rest.last + 1].offset;
            }
        }
    }
    // Block pointers are not used past this point, so the lock taken by the lookup can go.
    gal_unlock_memory(doc->text_blocks);
    if (doc->hooks.port_proc)
        doc->hooks.port_proc(doc.get(), 1, port, nullptr);
    if (start_out)
        *start_out = start;
    if (end_out)
        *end_out = end;
}

// Returns 0 for controls, the space, 127 to 159 and the spaces U+2000 to U+200A. The no-break
// space, 160, lies outside these ranges and returns 1.
int64_t gal_is_visible_char(char32_t c)
{
    if (c <= 32 || (c >= 127 && c <= 159) || (c >= 0x2000 && c <= 0x200A))
        return 0;
    return 1;
}

// Without `recompute` the height comes from the bounds as last stored, which may predate recent
// edits.
int64_t gal_total_height(memory_ref doc_ref, bool recompute)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (recompute) {
        gal_build_all_lines(doc.get());
        gal_update_doc_bounds(doc.get());
    }
    return doc->doc_bounds.bot_right.v - doc->doc_bounds.top_left.v;
}

// Takes the largest descent plus leading among the styles at the line's segment starts, and not
// less than 0. The caller's walk is borrowed and put back at its old offset before returning.
int64_t gal_line_max_descent(int64_t line_start, const point_start* first, style_walk* walk)
{
    const int64_t kept = walk->offset;
    int64_t most = 0;
    for (const point_start* segment = first;; ++segment) {
        // Segment offsets are taken relative to the first: with line_start 100 and offsets 40 and
        // 46, the walk visits 100 and 106.
        gal_walk_to(walk, line_start + (segment->offset - first->offset));
        most = std::max<int64_t>(most, walk->style->descent + walk->style->leading);
        // The second test reads one record ahead, so the segments must be closed by an end marker
        // if no line end flag comes first.
        if ((segment->flags & gal_seg_line_end) || segment[1].flags == gal_seg_end_marker)
            break;
    }
    gal_walk_to(walk, kept);
    return most;
}
