// The default point-to-selection hook: the selection point a document point lands on, found
// among the laid-out lines (the nearest block, then the nearest row, then the nearest segment of
// that row, then the nearest character edge within the segment).

#include "galley/memory/gal_frame.h"
#include "galley/mouse/gal_mouse_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace gal_text_internal;
using gal_mouse_internal::segment_count;
using gal_mouse_internal::segments_of;

namespace {

constexpr uint16_t not_counted = gal_block_rebuild | gal_block_hidden | gal_block_stop_draw;
constexpr uint16_t positions_stale = gal_block_rebuild | gal_block_moved;
constexpr int64_t class_tracks_clicks = 0x4;
constexpr int64_t block_growth = 8;

const rectangle* page_rects(galley_rec* doc)
{
    return static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
}

// Lays out the blocks from the first until one that is not wholly hidden begins below v;
// answers whether any block holds text that is not hidden.
bool lay_out_to(galley_rec* doc, int64_t v)
{
    bool shown = false;
    for (int64_t b = 0; b < block_count(doc); ++b) {
        gal_build_lines(doc, block_at(doc, b), nullptr, false);
        const text_block* block = block_at(doc, b);
        if (block->flags & gal_block_hidden)
            continue;
        shown = true;
        if (block->bounds.top_left.v > v)
            break;
    }
    return shown;
}

// The bounds a point is held to and the bottom of the text.
void test_bounds(galley_rec* doc, const co_ordinate& point, rectangle* bounds, int64_t* text_bottom)
{
    gal_shape_bounds(doc->page_area, bounds);
    *text_bottom = doc->doc_bounds.bot_right.v;
    if (!(doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right)))
        return;
    // The page of a repeated page area that holds the point.
    co_ordinate repeat{0, 0};
    gal_page_index_of(doc, &point, &repeat, nullptr, nullptr, nullptr, false);
    gal_offset_rect(bounds, repeat.h, repeat.v);

    int64_t last = block_count(doc) - 1;
    while (last > 0 && (block_at(doc, last)->flags & (gal_block_hidden | gal_block_stop_draw)) && block_at(doc, last)->begin != 0)
        --last;
    const text_block* block = block_at(doc, last);
    if ((block->flags & positions_stale) || segment_count(block) <= 0)
        return;
    const point_start& line = segments_of(block)[segment_count(block) - 1];
    rectangle page;
    gal_page_rect(doc, page_rects(doc), line.repeat, &page);
    if (gal_point_in_rect(&point, &page))
        *bounds = page;
    *text_bottom = line.bounds.bot_right.v;
}

// One line of a block: its segments from first to last and its row.
struct row_place {
    int64_t block = -1;
    int64_t first = 0;
    int64_t last = 0;
    int64_t distance = INT64_MAX;
};

// The row of the blocks [from, to] nearest the point; ties go to the earlier row.
row_place nearest_row(galley_rec* doc, int64_t from, int64_t to, const co_ordinate& point)
{
    row_place best;
    // The rows of one page share its rectangle, which is asked for again only when the page
    // changes (the page hooks behind it are not cheap).
    bool have_page = false;
    int64_t page_repeat = 0;
    rectangle page{};
    for (int64_t b = from; b <= to; ++b) {
        const text_block* block = block_at(doc, b);
        for (const gal_mouse_internal::block_row& line : gal_mouse_internal::rows_of(block)) {
            // A row spans the width of its page rectangle.
            rectangle row = line.bounds;
            const int64_t repeat = segments_of(block)[line.first].repeat;
            if (!have_page || repeat != page_repeat) {
                gal_page_rect(doc, page_rects(doc), repeat, &page);
                have_page = true;
                page_repeat = repeat;
            }
            row.top_left.h = std::min(page.top_left.h, row.top_left.h);
            row.bot_right.h = std::max(page.bot_right.h, row.bot_right.h);
            const int64_t distance = gal_mouse_internal::outside_distance(row, point);
            if (distance < best.distance)
                best = {b, line.first, line.last, distance};
            if (distance == 0)
                return best;
        }
    }
    return best;
}

// The segment of a row that holds the point or lies nearest it, testing from the last to the
// first (ties go to the later segment).
int64_t nearest_segment(const text_block* block, const row_place& row, const co_ordinate& point)
{
    const point_start* segments = segments_of(block);
    int64_t best = row.last;
    int64_t best_distance = INT64_MAX;
    for (int64_t i = row.last; i >= row.first; --i) {
        if (segments[i].flags & gal_seg_hidden)
            continue;
        const int64_t distance = gal_mouse_internal::outside_distance(segments[i].bounds, point);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
        if (distance == 0)
            break;
    }
    return best;
}

// The blocks to search: those nearest the point after the fewest 8-pixel growths of their
// rectangles. Blocks being rebuilt, hidden or stopped do not count; when none counts, every block
// with laid-out lines does (so the search always ends).
bool blocks_to_search(galley_rec* doc, const co_ordinate& point, int64_t* from, int64_t* to)
{
    for (const uint16_t excluded : {not_counted, uint16_t(gal_block_hidden | positions_stale)}) {
        int64_t best = INT64_MAX;
        *from = -1;
        for (int64_t b = 0; b < block_count(doc); ++b) {
            const text_block* block = block_at(doc, b);
            if ((block->flags & excluded) || !(block->flags & gal_block_valid) || segment_count(block) <= 0)
                continue;
            const int64_t passes = (gal_mouse_internal::outside_distance(block->bounds, point) + block_growth - 1) / block_growth;
            if (passes < best) {
                best = passes;
                *from = b;
                *to = b;
            } else if (passes == best) {
                *to = b;
            }
        }
        if (*from >= 0)
            return true;
    }
    return false;
}

bool tracks_clicks(galley_rec* doc, int64_t offset)
{
    const style_run* run = gal_find_run(doc->style_runs, std::min(offset, std::max<int64_t>(doc->text_size - 1, 0)), nullptr);
    const int64_t index = run->index < gal_get_memory_size(doc->styles) ? run->index : 0;
    return (static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false))->class_bits & class_tracks_clicks) != 0;
}

struct edge_choice {
    int64_t offset;   // segment-relative
    int64_t primary_h;
    bool line_end;
};

// The character edge of a segment that the point picks: the nearest edge, or with
// char_under the last edge not right of the point.
edge_choice pick_edge(galley_rec* doc, text_block* block, const point_start& segment, int64_t count, bool char_under,
    const co_ordinate& point)
{
    const bool rtl = (segment.flags & gal_seg_rtl) != 0;
    const int64_t left = segment.bounds.top_left.h;
    const int64_t right = segment.bounds.bot_right.h;
    edge_choice choice{0, rtl ? right - left : 0, false};
    int64_t rating = char_under ? gal_abs(point.h - right) : gal_abs(point.h - (rtl ? right : left));

    int64_t walked = count;
    if (segment.flags & gal_seg_breaks) {
        const bool two = (doc->attributes & gal_attr_breaks_inline) && (segment.flags & gal_seg_par_end)
            && (segment.flags & gal_seg_line_break);
        walked = std::max<int64_t>(count - (two && count > 1 ? 2 : 1), 0);
    }
    if (walked <= 0)
        return choice;

    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    gal_owned_ref measured(gal_measure_segment(doc, block, &segment, count, 0, 0));
    const float* x = static_cast<const float*>(gal_get_memory_record(measured.get(), 0, false));
    const char16_t* text = block_text(doc, block);
    if (text)
        text += segment.offset;
    const bool wide_last = (segment.flags & gal_seg_ends_at_tab)
        || ((segment.flags & gal_seg_special_end) && !(segment.flags & gal_seg_break_hook));
    for (int64_t i = 0; i < walked;) {
        // Zero-width characters join the step of the character after them; the low half of a
        // surrogate pair and zero-width characters after the last one taken (the rest of its
        // cluster) join it too, so that no step ends inside a character.
        int64_t k = i + 1;
        while (k < walked && x[k] == x[i])
            ++k;
        while (k < walked && ((text && gal_is_low_surrogate(text[k])) || x[k + 1] == x[k]))
            ++k;
        const double along = double(x[k]) - double(x[0]);
        double edge = rtl ? double(right) - along : double(left) + along;
        if (k == count && wide_last)
            edge = double(rtl ? left : right);
        int64_t step_rating = 0;
        bool eligible = true;
        if (!char_under) {
            step_rating = int64_t(std::fabs(edge - double(point.h)));
        } else if (edge <= double(point.h)) {
            step_rating = int64_t(double(point.h) - edge);
        } else {
            eligible = false;
        }
        if (eligible && step_rating <= rating) {
            rating = step_rating;
            choice.offset = k;
            choice.primary_h = int64_t(edge - double(left));
            choice.line_end = k == count && (segment.flags & gal_seg_line_end);
        }
        i = k;
    }
    return choice;
}

void locate(galley_rec* doc, t_select* out, int64_t offset, bool line_end, const co_ordinate& point)
{
    out->offset = offset;
    out->flags = static_cast<uint16_t>((out->flags & ~gal_select_line_end) | (line_end ? gal_select_line_end : 0));
    out->unit_start = offset;
    out->unit_end = offset;
    gal_locate_select(doc, out);
    out->point = point;
}

} // namespace

void gal_point_to_select(galley_rec* doc, const co_ordinate* point_in, int64_t flags, t_select* out)
{
    const co_ordinate given = *point_in;
    *out = t_select{};
    out->point = given;
    if (!lay_out_to(doc, given.v))
        return;

    co_ordinate point = given;
    rectangle bounds{};
    int64_t text_bottom = 0;
    test_bounds(doc, point, &bounds, &text_bottom);
    const bool ltr = gal_system_direction() >= 0;
    if (point.v >= text_bottom) {
        point.v = text_bottom - 1;
        point.h = ltr ? bounds.bot_right.h - 1 : bounds.top_left.h + 1;
    } else if (point.v < bounds.top_left.v) {
        point.v = bounds.top_left.v + 1;
        point.h = ltr ? bounds.top_left.h + 1 : bounds.bot_right.h - 1;
    }
    point.h = std::clamp(point.h, bounds.top_left.h, std::max(bounds.top_left.h, bounds.bot_right.h));

    // The blocks above the point must be laid out before their rectangles are compared.
    lay_out_to(doc, point.v);
    int64_t from = 0;
    int64_t to = 0;
    if (!blocks_to_search(doc, point, &from, &to)) {
        locate(doc, out, doc->text_size, false, given);
        return;
    }
    const row_place row = nearest_row(doc, from, to, point);
    if (row.block < 0) {
        locate(doc, out, doc->text_size, false, given);
        return;
    }
    text_block* block = block_at(doc, row.block);
    const int64_t index = nearest_segment(block, row, point);
    const point_start segment = segments_of(block)[index];
    const int64_t begin = block->begin;
    const int64_t start = begin + segment.offset;
    const int64_t count = segments_of(block)[index + 1].offset - segment.offset;
    int64_t offset = doc->text_size;
    bool line_end = false;
    if (start < doc->text_size) {
        // The character under the point decides whether its style tracks clicks, which then
        // take the character under the point too.
        edge_choice choice = pick_edge(doc, block, segment, count, true, point);
        const bool tracking = tracks_clicks(doc, std::min(start + choice.offset, start + std::max<int64_t>(count - 1, 0)));
        if (tracking)
            out->flags |= gal_select_tracking;
        else if (!(flags & gal_hit_char_under))
            choice = pick_edge(doc, block_at(doc, row.block), segment, count, false, point);
        offset = start + choice.offset;
        line_end = choice.line_end;
    }
    // The end of a block that is not the text end is the start of the next block's first line.
    if (offset == block_at(doc, row.block)->end && offset < doc->text_size)
        line_end = false;
    locate(doc, out, offset, line_end, given);
    if (flags & gal_hit_keep_cluster)
        return;
    // Out of a cluster backward: to its start.
    out->flags |= gal_select_backward;
    const bool moved = gal_adjust_to_cluster(doc, out) != 0;
    out->flags &= ~gal_select_backward;
    if (moved)
        locate(doc, out, out->offset, false, given);
}
