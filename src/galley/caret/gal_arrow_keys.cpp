// Keyboard navigation of the selection: document start and end, line start and end, next and
// previous word (each as a caret move or an extension), and the vertical move to the line above
// or below at the caret's horizontal position.

#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

using namespace gal_select_internal;
using gal_text_internal::block_at;
using gal_text_internal::block_count;
using gal_text_internal::block_index_at;

namespace {

constexpr int64_t attr_caret_pending = 0x8000000;
constexpr int64_t wide_unit_rule = 0x40;
constexpr int64_t word_rule = 4;
constexpr int64_t word_rule_blanks = 5;
constexpr int16_t mod_extend = 0x0001;
// The bit of the direction argument that means up; a direction without it is taken as down.
constexpr int64_t arrow_up = 0x8000;

// The table holds one record more than the block has segments: the closing record supplies the end
// offset of the last segment. Offsets in it are relative to the block's begin.
const point_start* segments_of(const text_block* block)
{
    return static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
}

int64_t width_of(const point_start& segment) { return segment.bounds.bot_right.h - segment.bounds.top_left.h; }

// The end of the selection that an extension moves: the range's last point when the selection
// starts at or after the anchor, else its first point.
int64_t moving_end(galley_rec* doc)
{
    // For a selection from 10 to 20, an anchor at 10 makes 20 the moving end, and an anchor at 20
    // makes it 10. With no range, the caret is the only candidate.
    const t_select* list = points(doc);
    if (doc->select_count == 0)
        return list[0].offset;
    return list[0].offset >= doc->anchor ? list[point_count(doc) - 1].offset : list[0].offset;
}

int64_t next_word(galley_rec* doc, int64_t c)
{
    // The limit keeps the probe inside the text when c is already at its end.
    const int64_t after = std::min(c + 1, doc->text_size);
    int64_t unit_start = 0;
    gal_word_bounds(doc, after, wide_unit_rule, &unit_start, nullptr, false);
    // A unit that starts right after c is a stop of its own, so the move is a single step and the
    // word rules below are not consulted.
    if (unit_start == after)
        return after;
    // The first call finds where the run around the probe ends, and the second looks up the word
    // at that end. If that word reaches further, its start is the target; otherwise nothing
    // follows and its end is returned.
    int64_t first_end = 0;
    gal_word_bounds(doc, after, word_rule_blanks, nullptr, &first_end, false);
    int64_t second_start = 0;
    int64_t second_end = 0;
    gal_word_bounds(doc, first_end, word_rule, &second_start, &second_end, false);
    return first_end < second_end ? second_start : second_end;
}

int64_t previous_word(galley_rec* doc, int64_t c)
{
    int64_t unit_start = 0;
    gal_word_bounds(doc, c, wide_unit_rule, &unit_start, nullptr, true);
    // When c is one past the start of its unit, the move steps back over just that one position.
    // Otherwise the word is looked up from c - 1, held at 0, so that a caret at the start of a
    // word goes to the word before it.
    if (c == unit_start + 1)
        return unit_start;
    int64_t word_start = 0;
    gal_word_bounds(doc, std::max<int64_t>(c - 1, 0), word_rule, &word_start, nullptr, true);
    return word_start;
}

// The line start of a located point, or with `above` the start of the line before it.
void to_line_start(galley_rec* doc, t_select* point, bool above)
{
    int64_t block_index = block_index_at(doc, point->offset);
    line_place line = line_at(doc, block_index, point->line_index);
    if (above) {
        // A line can span several segments, from first to last. The segment just before first
        // therefore belongs to the previous line, and line_at finds the whole line from it. On the
        // first line of the first block the line stays as it is.
        if (line.first > 0) {
            line = line_at(doc, block_index, line.first - 1);
        } else if (block_index > 0) {
            --block_index;
            // The neighbour's lines must be built before its table is measured. Its last segment
            // is at size - 2 because of the closing record: a table of 4 has segments 0 to 2.
            gal_build_lines(doc, block_at(doc, block_index), nullptr, false);
            line = line_at(doc, block_index, gal_get_memory_size(block_at(doc, block_index)->lines) - 2);
        }
    }
    // The point is rewritten completely, with zero horizontal distance as it sits at the segment's
    // left. Clearing the line-end flag ties the offset to the line it starts, not to the end of
    // the line above.
    point->offset = line.block->begin + segments_of(line.block)[line.first].offset;
    point->line_index = static_cast<uint16_t>(line.first);
    point->segment_start = point->offset;
    point->primary_h = 0;
    point->secondary_h = 0;
    point->flags &= ~gal_select_line_end;
}

// The line end of a located point, or with `below` the end of the line after it.
void to_line_end(galley_rec* doc, t_select* point, bool below)
{
    int64_t block_index = block_index_at(doc, point->offset);
    line_place line = line_at(doc, block_index, point->line_index);
    if (below) {
        const int64_t segments = gal_get_memory_size(line.block->lines) - 1;
        // A next line in the same block starts at the segment after last; failing that, the next
        // block's first line is used, once built. At the end of the last block the line does not
        // change.
        if (line.last + 1 < segments) {
            line = line_at(doc, block_index, line.last + 1);
        } else if (block_index + 1 < block_count(doc)) {
            ++block_index;
            gal_build_lines(doc, block_at(doc, block_index), nullptr, false);
            line = line_at(doc, block_index, 0);
        }
    }
    const point_start* segments = segments_of(line.block);
    const point_start& last = segments[line.last];
    int64_t end = line.block->begin + segments[line.last + 1].offset;
    const bool broken = (last.flags & gal_seg_breaks) != 0;
    // A line closed by a break ends before the break. With the block at 100 and the next segment
    // at 31, the end is 131, or 130 when broken. The comparison keeps an empty last segment from
    // stepping back past its own start.
    if (broken && end > line.block->begin + last.offset)
        --end;
    point->offset = end;
    point->line_index = static_cast<uint16_t>(line.last);
    point->primary_h = width_of(last);
    point->secondary_h = point->primary_h;
    // Without a break, this end and the start of the next line are the same offset. The flag
    // records that the point belongs to the upper line.
    if (broken)
        point->flags &= ~gal_select_line_end;
    else
        point->flags |= gal_select_line_end;
    gal_locate_select(doc, point);
}

// The pair becomes an insertion point at its first point.
void collapse_to_first(galley_rec* doc, int16_t draw_mode)
{
    // Even a caret is stored as two equal points, so the list shrinks to 2 and not 1. The pointer
    // is fetched after the resize, so nothing depends on the records having stayed in place.
    gal_set_memory_size(doc->selection, 2);
    t_select* list = points(doc);
    list[1] = list[0];
    doc->select_count = 0;
    doc->caret_offset = list[0].offset;
    doc->caret_point = co_ordinate{};
    gal_refresh_typing_style(doc);
    if (draw_mode != 0)
        send_cursor(doc, gal_cursor_show);
}

void line_move(galley_rec* doc, bool to_end, bool extend, int16_t draw_mode)
{
    // Only an extension to the line end works from the second point of the pair. Plain moves start
    // from the first, even when a range is selected.
    const int64_t index = extend && to_end ? 1 : 0;
    t_select* list = points(doc);
    // The line helpers rely on the point's line_index, so a stale point has to be located first.
    if (list[index].flags & gal_select_stale)
        gal_locate_select(doc, &list[index]);
    if (!extend) {
        if (to_end)
            to_line_end(doc, &points(doc)[0], false);
        else
            to_line_start(doc, &points(doc)[0], false);
        collapse_to_first(doc, draw_mode);
        return;
    }
    // An extension works on a copy because only the distance is wanted; extend_selection makes the
    // actual change.
    t_select copy = points(doc)[index];
    const int64_t before = copy.offset;
    if (to_end) {
        to_line_end(doc, &copy, false);
        // A point already at its line end would give a distance of 0, so the next line's end is
        // tried: from 130 to 145 extends by 15. The line start does the same upwards. A plain move
        // does not go on to another line.
        if (copy.offset == before && before < doc->text_size)
            to_line_end(doc, &copy, true);
    } else {
        to_line_start(doc, &copy, false);
        if (copy.offset == before && before > 0)
            to_line_start(doc, &copy, true);
    }
    extend_selection(doc, copy.offset - before, gal_mod_keep_caret_unit, draw_mode);
}

void document_move(galley_rec* doc, bool to_end, bool extend, int16_t draw_mode, int64_t c)
{
    if (extend) {
        // With c at 12 in a text of 50 the distance is 38 to the end or -12 to the start. If c is
        // already at the end, nothing is left to extend and the code below sets a plain caret
        // there.
        const int64_t delta = to_end ? doc->text_size - c : -c;
        if (!to_end || delta > 0) {
            extend_selection(doc, delta, gal_mod_keep_caret_unit, draw_mode);
            return;
        }
    }
    set_selection(doc, to_end ? doc->text_size : 0, to_end ? doc->text_size : 0, 0, 0);
    if (draw_mode != 0)
        send_cursor(doc, gal_cursor_show);
}

} // namespace

void gal_do_arrow_key(memory_ref doc_ref, int64_t verb, int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    begin_port(doc.get());
    // Declared after the lock, so it is destroyed first: the port scope closes while the document
    // is still locked, on every way out.
    struct release {
        galley_rec* doc;
        ~release() { end_port(doc); }
    } released{doc.get()};

    const bool extend = (verb & gal_arrow_extend) != 0;
    // Only the low twelve bits choose the move, so a verb of 0x1003 selects move 3.
    const int64_t move = verb & 0xFFF;
    const int64_t c = points(doc.get())[0].offset;
    // A plain move drops the range, so its highlight is removed while the old selection is still
    // known. A caret is hidden before it moves. When a range is extended, neither branch runs.
    if (draw_mode != 0 && !extend && doc->select_count > 0)
        gal_hide_if_shown(doc.get(), true);
    else if (doc->select_count == 0 && (doc->attributes & (gal_attr_caret_shown | attr_caret_pending)))
        send_cursor(doc.get(), gal_cursor_hide);

    switch (move) {
    case gal_arrow_doc_start:
    case gal_arrow_doc_end:
        document_move(doc.get(), move == gal_arrow_doc_end, extend, draw_mode, c);
        break;
    case gal_arrow_line_start:
    case gal_arrow_line_end:
        line_move(doc.get(), move == gal_arrow_line_end, extend, draw_mode);
        break;
    case gal_arrow_next_word:
    case gal_arrow_prev_word: {
        // A word extension starts from the end away from the anchor, so it can shrink the range as
        // well as grow it. The signed distance is negative for the previous word.
        const int64_t from = extend ? moving_end(doc.get()) : c;
        const int64_t target = move == gal_arrow_next_word ? next_word(doc.get(), from) : previous_word(doc.get(), from);
        if (extend)
            extend_selection(doc.get(), target - from, gal_mod_keep_anchor, draw_mode);
        else
            set_selection(doc.get(), target, target, 0, draw_mode);
        break;
    }
    default:
        break;
    }
}

void gal_arrow_line(memory_ref doc_ref, int16_t modifiers, int64_t direction)
{
    gal_locked<galley_rec> doc(doc_ref);
    const bool up = (direction & arrow_up) != 0;
    const bool extending = (modifiers & mod_extend) != 0;
    t_select* list = points(doc.get());
    const int64_t last_index = point_count(doc.get()) - 1;
    int64_t moving = 0;
    // Extending down moves the last point. Extending up does so only with the keep-anchor bit and
    // a last point beyond the anchor: 10 to 20 anchored at 10 moves the 20, but anchored at 20
    // moves the 10.
    if (extending && (((modifiers & gal_mod_keep_anchor) && list[last_index].offset > doc->anchor) || !up))
        moving = last_index;
    if (!extending && doc->select_count > 0) {
        // A plain arrow on a range first collapses it to the edge in the direction of travel, then
        // moves a line from there. The point is copied out because the resize comes before it is
        // written back.
        const t_select kept = list[up ? 0 : last_index];
        gal_set_memory_size(doc->selection, 2);
        list = points(doc.get());
        list[0] = kept;
        list[1] = kept;
        doc->select_count = 0;
        moving = 0;
    }
    t_select point = points(doc.get())[moving];
    const line_place here = line_of(doc.get(), &point);
    const int64_t x = segments_of(here.block)[point.line_index].bounds.top_left.h + point.primary_h;

    // The row before or after the caret's, crossing into the neighbouring block.
    line_place target = here;
    const int64_t segments = gal_get_memory_size(here.block->lines) - 1;
    if (up) {
        if (here.first > 0) {
            target = line_at(doc.get(), here.block_index, here.first - 1);
        } else if (here.block_index > 0) {
            gal_build_lines(doc.get(), block_at(doc.get(), here.block_index - 1), nullptr, false);
            target = line_at(doc.get(), here.block_index - 1, gal_get_memory_size(block_at(doc.get(), here.block_index - 1)->lines) - 2);
        }
    } else if (here.last + 1 < segments) {
        target = line_at(doc.get(), here.block_index, here.last + 1);
    } else if (here.block_index + 1 < block_count(doc.get())) {
        gal_build_lines(doc.get(), block_at(doc.get(), here.block_index + 1), nullptr, false);
        target = line_at(doc.get(), here.block_index + 1, 0);
    }

    // A click one device pixel inside the target row at the caret's x, through mouse selection.
    const int64_t pixel = std::max<int64_t>(gal_device_to_points(doc.get(), 1), 1);
    co_ordinate at{};
    at.h = x;
    // For a row from 100 to 120 and a pixel of 1, moving up aims at 119 and moving down at 101.
    // The outer limits keep a very low row from being overshot.
    at.v = up ? std::max(target.bounds.bot_right.v - pixel, target.bounds.top_left.v)
              : std::min(target.bounds.top_left.v + pixel, target.bounds.bot_right.v - 1);
    // The inner maximum keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    at.v = std::clamp(at.v, target.page.top_left.v, std::max(target.page.top_left.v, target.page.bot_right.v - 1));
    // From document to window coordinates: scrolling is subtracted and the port origin added, so
    // 500 scrolled by 300 with origin 20 becomes 220. The members are in the order v, h.
    co_ordinate window{at.v - doc->scroll_pos.v + doc->port.origin.v, at.h - doc->scroll_pos.h + doc->port.origin.h};
    gal_scale_point(&doc->scale, nullptr, &window);
    // Press and release at the same point make a click, not a drag. The modifiers go along, so
    // mouse selection decides how the range is extended.
    gal_mouse_select(doc_ref, &window, gal_mouse_down, modifiers, nullptr, false);
    gal_mouse_select(doc_ref, &window, gal_mouse_up, modifiers, nullptr, false);
}
