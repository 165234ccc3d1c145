// The highlight shape of selected ranges: the default highlight-region hook (line parts, bands
// over the page rectangles between them, column selections, and bands over text not laid out
// yet), and the shape less the text that is never highlighted.

#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace gal_select_internal;
using gal_text_internal::block_at;
using gal_text_internal::block_count;
using gal_text_internal::block_index_at;

namespace {

// Turns pairs of selection points into a region. For an ordinary range, both ends are placed on
// laid-out lines, and the first line, the space between and the last line are added as rectangles
// in unscrolled coordinates. gal_highlight_shape clears the region, lets the document's hook fill
// it, then runs the same hook over the text that must stay plain. gal_rebuild_highlight keeps the
// current selection's shape in work_shapes[0], and gal_selection_shape answers from that shape or
// from given ranges, applying the scroll offset last.
constexpr int64_t info_visible_edges = 0x80;
constexpr int64_t never_highlighted = 0x1;
constexpr uint16_t needs_layout = gal_block_rebuild | gal_block_offsets_only;

const point_start* segments_of(const text_block* block)
{
    return static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
}

const rectangle* page_rects(galley_rec* doc) { return static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false)); }

rectangle visible_bounds(galley_rec* doc)
{
    rectangle bounds;
    gal_shape_bounds(doc->visible_area, &bounds);
    return bounds;
}

// The horizontal edges bands and line ends reach to: the page rectangle's, or the visible area's.
void side_edges(galley_rec* doc, const rectangle& page, int64_t* left, int64_t* right)
{
    const rectangle& edges = (doc->doc_info.info_flags & info_visible_edges) ? visible_bounds(doc) : page;
    *left = edges.top_left.h;
    *right = edges.bot_right.h;
}

// Flat or crossed edges add nothing, so callers can pass computed edges untested, such as a line
// that already starts at the page's left edge.
void add(memory_ref shape, int64_t top, int64_t left, int64_t bottom, int64_t right)
{
    if (bottom <= top || right <= left)
        return;
    const rectangle rect{{top, left}, {bottom, right}};
    gal_add_rect_to_shape(shape, &rect);
}

bool paragraph_rtl(galley_rec* doc, int64_t offset)
{
    int64_t index = gal_find_run(doc->par_runs, offset, nullptr)->index;
    if (index >= gal_get_memory_size(doc->pars))
        index = 0;
    return gal_par_direction(doc, static_cast<const par_info*>(gal_get_memory_record(doc->pars, index, false))) < 0;
}

// The part of a line from `from` to `to` (document offsets inside the line). A part that starts
// at the line's start (`to_start_edge`) also covers the space before the line on the paragraph's
// starting side, and one that runs to the line's end (`to_end_edge`) the space after it.
void add_line_part(galley_rec* doc, const line_place& line, int64_t from, int64_t to, bool to_start_edge,
    bool to_end_edge, memory_ref shape)
{
    text_block* block = line.block;
    const int64_t begin = block->begin;
    memory_ref positions = nullptr;
    memory_ref classes = nullptr;
    // x is indexed by offsets relative to the block, while from, to, lo and hi are document
    // offsets, hence the subtractions of begin.
    const float* x = gal_block_positions(doc, block, &positions, &classes, nullptr);
    const point_start* segments = segments_of(block_at(doc, line.block_index));
    const int64_t top = line.bounds.top_left.v;
    const int64_t bottom = line.bounds.bot_right.v;
    for (int64_t i = line.first; i <= line.last; ++i) {
        const point_start& segment = segments[i];
        const int64_t seg_start = begin + segment.offset;
        const int64_t seg_end = begin + segments[i + 1].offset;
        const int64_t lo = std::max(seg_start, from);
        const int64_t hi = std::min(seg_end, to);
        // An empty overlap passes only at the segment's own start. This keeps a segment without
        // characters in play, since the full-width rule below can still cover it.
        if (lo > hi || (lo == hi && lo != seg_start))
            continue;
        const double base = x[segment.offset];
        // A right-to-left segment is measured back from its right edge: with bounds 100 to 180, a
        // character 30 along is at 150, against 130 in a left-to-right segment.
        const auto at = [&](int64_t offset) {
            const int64_t along = std::lround(double(x[offset - begin]) - base);
            return (segment.flags & gal_seg_rtl) ? segment.bounds.bot_right.h - along : segment.bounds.top_left.h + along;
        };
        int64_t left = at(lo);
        int64_t right = at(hi);
        if (left > right)
            std::swap(left, right);
        // A part that runs to the end of the segment takes the segment's full width (a tab's gap).
        if (hi == seg_end && seg_end < to)
            (segment.flags & gal_seg_rtl) ? left = segment.bounds.top_left.h : right = segment.bounds.bot_right.h;
        add(shape, top, left, bottom, right);
    }
    gal_release_positions(doc, positions, classes);

    if (to_start_edge || to_end_edge) {
        const bool rtl = paragraph_rtl(doc, from);
        int64_t page_left = 0;
        int64_t page_right = 0;
        side_edges(doc, line.page, &page_left, &page_right);
        // Read only when one flag is set: the start edge is on the left in a left-to-right
        // paragraph, and the end edge is on the left in a right-to-left one.
        const bool left_side = to_start_edge != rtl;
        if (to_start_edge && to_end_edge) {
            add(shape, top, page_left, bottom, page_right);
        } else if (left_side) {
            add(shape, top, page_left, bottom, line.bounds.top_left.h);
        } else {
            add(shape, top, line.bounds.bot_right.h, bottom, page_right);
        }
    }
}

int64_t line_start_offset(const line_place& line) { return line.block->begin + segments_of(line.block)[line.first].offset; }
int64_t line_end_offset(const line_place& line) { return line.block->begin + segments_of(line.block)[line.last + 1].offset; }
int64_t line_repeat(const line_place& line) { return segments_of(line.block)[line.first].repeat; }

// Bands over the page rectangles from the bottom of one line to the top of another.
void add_bands(galley_rec* doc, const line_place& from, const line_place& to, memory_ref shape)
{
    const int64_t first = line_repeat(from);
    const int64_t last = line_repeat(to);
    if (first == last && to.bounds.top_left.v == from.bounds.bot_right.v)
        return;
    for (int64_t number = first; number <= last; ++number) {
        rectangle page;
        gal_page_rect(doc, page_rects(doc), number, &page);
        int64_t left = 0;
        int64_t right = 0;
        side_edges(doc, page, &left, &right);
        // Only the first and last pages are cut by the lines. From page 2 to page 4 this gives
        // page 2 below the first line, all of page 3, and page 4 above the last line.
        const int64_t top = number == first ? from.bounds.bot_right.v : page.top_left.v;
        const int64_t bottom = number == last ? to.bounds.top_left.v : page.bot_right.v;
        add(shape, top, left, bottom, right);
    }
}

// A column selection: between two column edges, from the top of s's line to the bottom of e's.
void add_column(galley_rec* doc, t_select* s, t_select* e, memory_ref shape)
{
    const line_place first = line_of(doc, s);
    const line_place last = line_of(doc, e);
    const auto x_of = [&](int64_t offset) {
        // A scratch point marked stale makes line_of fill in line_index and primary_h without
        // touching s or e. primary_h counts from the segment's left edge, so that edge is added.
        t_select point{};
        point.offset = offset;
        point.flags = gal_select_stale;
        const line_place line = line_of(doc, &point);
        return segments_of(line.block)[point.line_index].bounds.top_left.h + point.primary_h;
    };
    int64_t left = 0;
    int64_t right = 0;
    if (s->unit_start == s->unit_end) {
        left = x_of(s->offset);
        right = x_of(e->offset);
        if (left > right)
            std::swap(left, right);
        // add would drop a column of no width, so it grows by one on both sides: 50 to 50 becomes
        // 49 to 51.
        if (left == right) {
            --left;
            ++right;
        }
    } else {
        left = std::min(x_of(s->unit_start), x_of(e->unit_start));
        right = std::max(x_of(s->unit_end), x_of(e->unit_end));
    }
    // s, the point with the lower offset, gets the left edge even when its own character lies
    // further right.
    s->point.h = left;
    e->point.h = right;
    add(shape, std::min(first.bounds.top_left.v, last.bounds.top_left.v), left,
        std::max(first.bounds.bot_right.v, last.bounds.bot_right.v), right);
}

// Whether the text between s and e is to be banded block by block instead of laid out.
bool band_unlaid(galley_rec* doc, const t_select& e, const line_place& first)
{
    // Banding needs an end point not yet located, beyond the first block, and a page_area of
    // exactly two records. These tests come before any line_of call for e, which would lay its
    // block out.
    if (!(e.flags & gal_select_stale) || e.offset <= first.block->end || gal_get_memory_size(doc->page_area) != 2)
        return false;
    const text_block* target = block_at(doc, block_index_at(doc, e.offset));
    return (target->flags & needs_layout) != 0;
}

// Takes the pair in either order. Only the pointers are swapped, so the caller's records keep
// their places in the list, but locating s and e writes to them.
void add_range(galley_rec* doc, t_select* list, int64_t pair, memory_ref shape)
{
    t_select* s = &list[2 * pair];
    t_select* e = &list[2 * pair + 1];
    if (e->offset < s->offset)
        std::swap(s, e);
    if (s->flags & gal_select_vertical) {
        add_column(doc, s, e, shape);
        return;
    }
    const line_place first = line_of(doc, s);
    const int64_t first_end = line_end_offset(first);
    // An end at first_end can belong to this line or to the start of the next, so e is located and
    // the lines are compared. An end further on stays unlocated here, because band_unlaid looks at
    // its stale flag.
    if (e->offset <= first_end) {
        const line_place last = line_of(doc, e);
        if (last.block_index == first.block_index && last.first == first.first) {
            add_line_part(doc, first, s->offset, e->offset, false, false, shape);
            return;
        }
    }
    add_line_part(doc, first, s->offset, first_end, false, true, shape);

    if (band_unlaid(doc, *e, first)) {
        const int64_t visible_bottom = visible_bounds(doc).bot_right.v - doc->scroll_pos.v;
        int64_t left = 0;
        int64_t right = 0;
        side_edges(doc, first.page, &left, &right);
        add(shape, first.bounds.bot_right.v, left, first.block->bounds.bot_right.v, right);
        const int64_t target = block_index_at(doc, e->offset);
        int64_t previous_bottom = first.block->bounds.bot_right.v;
        for (int64_t index = first.block_index + 1; index < block_count(doc) && previous_bottom < visible_bottom; ++index) {
            const text_block* block = block_at(doc, index);
            if (index == target) {
                // The top is read before line_of lays the block out, and block is not used after
                // that call.
                const int64_t top = block->bounds.top_left.v;
                const line_place last = line_of(doc, e);
                add(shape, top, left, last.bounds.top_left.v, right);
                add_line_part(doc, last, line_start_offset(last), e->offset, true, false, shape);
                return;
            }
            add(shape, block->bounds.top_left.v, left, block->bounds.bot_right.v, right);
            previous_bottom = block->bounds.bot_right.v;
        }
        // The loop can end before it reaches the target. Then e is still stale, so for the current
        // selection gal_rebuild_highlight builds the shape again on its next call.
        return;
    }
    const line_place last = line_of(doc, e);
    add_bands(doc, first, last, shape);
    add_line_part(doc, last, line_start_offset(last), e->offset, true, false, shape);
}

} // namespace

// Adds to shape without clearing it, so the caller has to start from an empty one. list must hold
// 2 * pair_count points, which may be written to.
void gal_highlight_region(galley_rec* doc, t_select* list, int64_t pair_count, memory_ref shape)
{
    for (int64_t pair = 0; pair < pair_count; ++pair)
        add_range(doc, list, pair, shape);
}

void gal_highlight_shape(galley_rec* doc, t_select* list, int64_t count, memory_ref shape)
{
    // Cleared first because the default hook only adds, and so that a count of 0 gives an empty
    // shape.
    gal_set_shape(shape, nullptr);
    if (count <= 0)
        return;
    if (doc->hooks.highlight_region)
        doc->hooks.highlight_region(doc, list, count, shape);

    // Text in styles with class bit 0x1 is never highlighted.
    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    std::vector<t_select> excluded;
    const int64_t runs = gal_get_memory_size(doc->style_runs);
    for (int64_t i = 0; i + 1 < runs; ++i) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
        const int64_t run_end = std::min(static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i + 1, false))->offset, doc->text_size);
        if (run->offset >= doc->text_size)
            break;
        const int64_t index = run->index < gal_get_memory_size(doc->styles) ? run->index : 0;
        if (!(static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false))->class_bits & never_highlighted))
            continue;
        for (int64_t pair = 0; pair < count; ++pair) {
            // The points of a pair may come in either order, hence min and max. A run from 10 to
            // 20 and a pair of 25 and 15 overlap in 15 to 20.
            const int64_t lo = std::max(std::min(list[2 * pair].offset, list[2 * pair + 1].offset), run->offset);
            const int64_t hi = std::min(std::max(list[2 * pair].offset, list[2 * pair + 1].offset), run_end);
            if (lo >= hi)
                continue;
            // These points carry only an offset and the stale flag, so the hook has to locate
            // them. Without the vertical flag, the default hook treats them as line ranges even
            // when the pair is a column.
            t_select a{};
            a.offset = lo;
            a.flags = gal_select_stale;
            t_select b = a;
            b.offset = hi;
            excluded.push_back(a);
            excluded.push_back(b);
        }
    }
    if (excluded.empty() || !doc->hooks.highlight_region)
        return;
    // Using the same hook as for the selection gives both shapes the same geometry.
    gal_owned_ref cut(gal_rect_to_shape(manager, nullptr));
    doc->hooks.highlight_region(doc, excluded.data(), int64_t(excluded.size() / 2), cut.get());
    gal_owned_ref rest(gal_rect_to_shape(manager, nullptr));
    gal_diff_shape(cut.get(), shape, rest.get());
    gal_copy_memory(rest.get(), shape);
}

void gal_rebuild_highlight(galley_rec* doc)
{
    memory_ref shape = doc->work_shapes[0];
    if (doc->select_count <= 0) {
        gal_set_shape(shape, nullptr);
        return;
    }
    // An empty shape counts as out of date even when the points are located, so a selection whose
    // highlight is empty is rebuilt on each call.
    bool stale = gal_empty_shape(shape) != 0;
    const t_select* list = points(doc);
    for (int64_t i = 0; i < point_count(doc) && !stale; ++i)
        stale = (list[i].flags & gal_select_stale) != 0;
    if (!stale)
        return;
    // Locked for writing, because locating a point changes its record. With the stale flags
    // cleared, the next call can return early.
    gal_locked<t_select> locked(doc->selection);
    gal_highlight_shape(doc, locked.get(), doc->select_count, shape);
}

int64_t gal_selection_shape(memory_ref doc_ref, const gal_select_pair* pair, memory_ref pairs, memory_ref shape)
{
    gal_locked<galley_rec> doc(doc_ref);
    // With neither argument, the current selection is meant. Its shape is copied before the scroll
    // offset below is applied, so work_shapes[0] stays unscrolled for later calls.
    if (!pair && !pairs) {
        gal_rebuild_highlight(doc.get());
        gal_copy_memory(doc->work_shapes[0], shape);
    } else {
        std::vector<t_select> list;
        const auto add_pair = [&](const gal_select_pair& p) {
            t_select a{};
            a.offset = gal_fix_offset(doc.get(), p.start);
            a.flags = gal_select_stale;
            t_select b = a;
            b.offset = gal_fix_offset(doc.get(), p.end);
            list.push_back(a);
            list.push_back(b);
        };
        if (pair)
            add_pair(*pair);
        for (int64_t i = 0; pairs && i < gal_get_memory_size(pairs); ++i)
            add_pair(*static_cast<const gal_select_pair*>(gal_get_memory_record(pairs, i, false)));
        // Ranges that are empty have no highlight.
        std::vector<t_select> ranges;
        // add_pair appends two points at a time, so i + 1 is valid. After correction, 5 and 5 is
        // dropped, while 9 and 4 stays and add_range orders it.
        for (size_t i = 0; i < list.size(); i += 2)
            if (list[i].offset != list[i + 1].offset) {
                ranges.push_back(list[i]);
                ranges.push_back(list[i + 1]);
            }
        // With no range left the count is 0, so the shape comes back empty and the answer is 0.
        gal_highlight_shape(doc.get(), ranges.data(), int64_t(ranges.size() / 2), shape);
    }
    gal_offset_shape(shape, -doc->scroll_pos.h, -doc->scroll_pos.v);
    return gal_empty_shape(shape) ? 0 : 1;
}
