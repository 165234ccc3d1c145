// The page area and its repetitions: rectangle numbers, repeat offsets, document bounds and the
// page-drawing calls made for runs of page rectangles.

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <algorithm>

namespace {

using doc_lock = gal_locked<galley_rec>;

rectangle* shape_rects(memory_ref shape) { return static_cast<rectangle*>(gal_get_memory_record(shape, 0, false)); }

int64_t page_rect_count(memory_ref shape) { return std::max<int64_t>(gal_get_memory_size(shape) - 1, 1); }

bool repeats(const galley_rec* doc) { return (doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right)) != 0; }

bool sides_differ(const rectangle& a, const rectangle& b)
{
    return a.top_left.v != b.top_left.v || a.top_left.h != b.top_left.h || a.bot_right.h != b.bot_right.h;
}

bool rects_differ(const rectangle& a, const rectangle& b) { return sides_differ(a, b) || a.bot_right.v != b.bot_right.v; }

text_block* area_blocks_of(galley_rec* doc) { return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false)); }

void invalidate_all(memory_ref doc_ref, galley_rec* doc) { gal_invalidate_range(doc_ref, 0, doc->text_size); }

} // namespace

void gal_get_areas(memory_ref doc_ref, rectangle* page, rectangle* visible)
{
    doc_lock doc(doc_ref);
    if (page)
        gal_shape_bounds(doc->page_area, page);
    if (visible)
        gal_shape_bounds(doc->visible_area, visible);
}

void gal_set_area_rects(memory_ref doc_ref, const rectangle* page, const rectangle* visible)
{
    doc_lock doc(doc_ref);
    bool relayout = false;
    if (page) {
        rectangle old;
        gal_shape_bounds(doc->page_area, &old);
        relayout = sides_differ(old, *page);
        if (rects_differ(old, *page))
            doc->port.change_bits |= gal_port_page_changed;
        gal_set_shape(doc->page_area, page);
    }
    if (visible) {
        rectangle old;
        gal_shape_bounds(doc->visible_area, &old);
        if (rects_differ(old, *visible))
            doc->port.change_bits |= gal_port_visible_changed;
        gal_set_shape(doc->visible_area, visible);
        doc->visible_home = visible->top_left;
    }
    gal_refresh_doc_sides(doc.get());
    if (!(doc->attributes & gal_attr_host8))
        doc->attributes |= gal_attr_recalc;
    if (relayout)
        invalidate_all(doc_ref, doc.get());
    gal_count_change(*doc);
}

void gal_mark_areas_changed(memory_ref doc_ref, bool page, bool other)
{
    if (!page && !other)
        return;
    doc_lock doc(doc_ref);
    gal_count_change(*doc);
    invalidate_all(doc_ref, doc.get());
    doc->attributes |= gal_attr_page_geometry;
    if (page)
        gal_refresh_doc_sides(doc.get());
}

void gal_update_doc_bounds(galley_rec* doc)
{
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    gal_locked<text_block> blocks(doc->text_blocks);
    doc->first_block_top = blocks[0].bounds.top_left.v;
    doc->text_bottom = blocks[count - 1].bounds.bot_right.v;
    if (gal_shape_kind(doc->page_area) & 0x1E) {
        int64_t lowest = blocks[0].bounds.bot_right.v;
        for (int64_t i = 1; i < count; ++i)
            lowest = std::max(lowest, blocks[i].bounds.bot_right.v);
        doc->doc_bounds.bot_right.v = lowest;
    } else {
        doc->doc_bounds.bot_right.v = doc->text_bottom;
    }
    // The last rectangle follows the text only on a page area that does not repeat: on repeating
    // pages it is the page itself, and stretching it would change every page's height.
    if (!(doc->doc_info.info_flags & gal_info_keep_last_page) && !repeats(doc)) {
        rectangle* rects = shape_rects(doc->page_area);
        rectangle& last = rects[page_rect_count(doc->page_area)];
        const int64_t bottom = std::max(doc->text_bottom, last.top_left.v + 1);
        if (last.bot_right.v != bottom) {
            last.bot_right.v = bottom;
            gal_rebuild_shape_bounds(doc->page_area);
        }
    }
    if (doc->attributes & 0x100) {
        rectangle exclusion;
        gal_shape_bounds(doc->exclusion_area, &exclusion);
        if (!gal_rect_is_empty(&exclusion))
            gal_union_rect(&doc->doc_bounds, &exclusion, &doc->doc_bounds);
    }
}

void gal_doc_bounds(galley_rec* doc, rectangle* out)
{
    if (!(doc->doc_info.info_flags & gal_info_whole_pages)) {
        *out = doc->doc_bounds;
        return;
    }
    gal_shape_bounds(doc->page_area, out);
    if (doc->doc_info.info_flags & gal_info_repeat_down) {
        const co_ordinate corner{doc->doc_bounds.bot_right.v + doc->v_scroll_extra, doc->doc_bounds.bot_right.h};
        int64_t step = 0;
        const int64_t k = gal_page_index_of(doc, &corner, nullptr, nullptr, &step, nullptr, false);
        out->bot_right.v = (k + 1) * step + out->top_left.v - doc->doc_info.page_gap_v;
    }
}

int64_t gal_page_index_of(const galley_rec* doc, const co_ordinate* point, co_ordinate* repeat_offset,
    int64_t* h_step, int64_t* v_step, int64_t* limit, bool scroll)
{
    rectangle page;
    gal_shape_bounds(doc->page_area, &page);
    if (scroll)
        gal_offset_rect(&page, -doc->scroll_pos.h, -doc->scroll_pos.v);
    const gal_doc_info& info = doc->doc_info;
    const int64_t lowest = page.top_left.v + (doc->doc_bounds.bot_right.v - doc->doc_bounds.top_left.v - 1)
        + info.page_gap_v + info.page_extra;
    if (limit)
        *limit = lowest;
    co_ordinate offset{0, 0};
    int64_t repetition = 0;
    if (info.info_flags & gal_info_repeat_down) {
        int64_t step = page.bot_right.v - page.top_left.v + info.page_gap_v;
        if (step == 0)
            step = 1;
        repetition = std::max<int64_t>((std::min(point->v, lowest) - page.top_left.v) / step, 0);
        offset.v = step * repetition;
        if (v_step)
            *v_step = step;
        if (h_step)
            *h_step = 0;
    } else {
        int64_t step = page.bot_right.h - page.top_left.h + info.page_gap_h;
        if (step == 0)
            step = 1;
        repetition = std::max<int64_t>((point->h - page.top_left.h) / step, 0);
        offset.h = step * repetition;
        if (h_step)
            *h_step = step;
        if (v_step)
            *v_step = 0;
    }
    if (repeat_offset)
        *repeat_offset = offset;
    return repetition;
}

int64_t gal_page_index(memory_ref doc_ref, const co_ordinate* point, co_ordinate* repeat_offset, int64_t* h_step,
    int64_t* v_step, int64_t* limit, bool scroll)
{
    doc_lock doc(doc_ref);
    return gal_page_index_of(doc.get(), point, repeat_offset, h_step, v_step, limit, scroll);
}

int64_t gal_page_of_offset(const galley_rec* doc, int64_t rect_number, co_ordinate* repeat_offset)
{
    co_ordinate offset{0, 0};
    int64_t index = rect_number;
    if (repeats(doc)) {
        const int64_t n = page_rect_count(doc->page_area);
        index = rect_number % n;
        const int64_t repetition = rect_number / n;
        if (repetition != 0) {
            rectangle page;
            gal_shape_bounds(doc->page_area, &page);
            if (doc->doc_info.info_flags & gal_info_repeat_down)
                offset.v = (page.bot_right.v + doc->doc_info.page_gap_v - page.top_left.v) * repetition;
            if (doc->doc_info.info_flags & gal_info_repeat_right)
                offset.h = (page.bot_right.h + doc->doc_info.page_gap_h - page.top_left.h) * repetition;
        }
    }
    if (repeat_offset)
        *repeat_offset = offset;
    return index;
}

void gal_page_rect(galley_rec* doc, const rectangle* page_rects, int64_t rect_number, rectangle* out)
{
    co_ordinate offset;
    const int64_t index = gal_page_of_offset(doc, rect_number, &offset);
    *out = page_rects[1 + std::min(index, page_rect_count(doc->page_area) - 1)];
    gal_offset_rect(out, offset.h, offset.v);
    rectangle insets{};
    const int64_t page = repeats(doc) ? rect_number / page_rect_count(doc->page_area) + 1 : 1;
    if (doc->hooks.page_rect)
        doc->hooks.page_rect(doc, page, &insets, 0);
    out->top_left.v += insets.top_left.v;
    out->bot_right.v -= insets.bot_right.v;
}

int64_t gal_rect_page(galley_rec* doc, const rectangle* rect, int64_t* repetition, co_ordinate* offset)
{
    if (repeats(doc)) {
        const int64_t found = gal_page_index_of(doc, &rect->top_left, offset, nullptr, nullptr, nullptr, false);
        if (repetition)
            *repetition = found;
        return found % page_rect_count(doc->page_area);
    }
    int64_t index = 0;
    const int64_t n = page_rect_count(doc->page_area);
    const rectangle* rects = shape_rects(doc->page_area);
    for (int64_t i = 0; i < n; ++i)
        if (gal_sect_rect(&rects[1 + i], rect, nullptr)) {
            index = i;
            break;
        }
    if (repetition)
        *repetition = index;
    if (offset)
        *offset = co_ordinate{0, 0};
    return index;
}

int64_t gal_last_text_page(memory_ref doc_ref, rectangle* out)
{
    doc_lock doc(doc_ref);
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    const text_block& last = area_blocks_of(doc.get())[count - 1];
    const co_ordinate point{last.bounds.bot_right.v - 1, last.bounds.top_left.h};
    co_ordinate offset;
    const int64_t repetition = gal_page_index_of(doc.get(), &point, &offset, nullptr, nullptr, nullptr, false);
    if (out) {
        gal_shape_bounds(doc->page_area, out);
        gal_offset_rect(out, offset.h, offset.v);
    }
    return repetition + 1;
}

void gal_draw_page_rect(galley_rec* doc, int64_t rect_number, const co_ordinate* extra, int64_t verb,
    int64_t parameter, void* data)
{
    co_ordinate offset;
    const int64_t index = gal_page_of_offset(doc, rect_number, &offset);
    rectangle rect = shape_rects(doc->page_area)[1 + std::min(index, page_rect_count(doc->page_area) - 1)];
    if (extra) {
        offset.v += extra->v;
        offset.h += extra->h;
    }
    gal_offset_rect(&rect, offset.h, offset.v);
    if (doc->hooks.page_draw)
        doc->hooks.page_draw(doc, rect_number + 1, &rect, parameter, data, verb, nullptr);
}

void gal_draw_page_run(galley_rec* doc, int64_t parameter, void* data, const gal_page_point* start,
    const gal_page_point* end)
{
    if (!doc->hooks.page_draw)
        return;
    const int64_t n = page_rect_count(doc->page_area);
    const int64_t first = start ? start->rect_number : 0;
    const int64_t stop = (start && (doc->doc_info.info_flags & gal_info_repeat_down)) ? n + 1 + first : n;
    bool drawn = false;
    for (int64_t number = first; number < stop; ++number) {
        rectangle rect;
        if (doc->doc_info.info_flags & gal_info_visible_pages) {
            gal_shape_bounds(doc->visible_area, &rect);
        } else {
            co_ordinate offset;
            const int64_t index = gal_page_of_offset(doc, number, &offset);
            rect = shape_rects(doc->page_area)[1 + index % n];
            gal_offset_rect(&rect, offset.h, offset.v);
        }
        if (start && number == first)
            rect.top_left.v = start->v;
        const bool last = end && number == end->rect_number;
        if (last)
            rect.bot_right.v = end->v;
        if (rect.top_left.v < rect.bot_right.v) {
            doc->hooks.page_draw(doc, number + 1, &rect, parameter, data, gal_page_draw_begin, nullptr);
            doc->hooks.page_draw(doc, number + 1, &rect, parameter, data, gal_page_draw_rect, nullptr);
            drawn = true;
        }
        if (last)
            break;
    }
    if (drawn) {
        rectangle bounds;
        gal_shape_bounds(doc->page_area, &bounds);
        doc->hooks.page_draw(doc, 0, &bounds, parameter, data, gal_page_draw_end, nullptr);
    }
}

void gal_draw_shape_pages(memory_ref doc_ref, memory_ref shape, int64_t parameter, void* data, const rectangle* clip)
{
    if (!shape || gal_empty_shape(shape))
        return;
    doc_lock doc(doc_ref);
    if (!doc->hooks.page_draw)
        return;
    rectangle bounds;
    gal_shape_bounds(shape, &bounds);
    const rectangle limit = clip ? *clip : bounds;
    rectangle common;
    if (!gal_sect_rect(&bounds, &limit, &common))
        return;
    if (doc->hooks.port_proc)
        doc->hooks.port_proc(doc.get(), 0, &doc->port, &doc->bk_color);
    doc->hooks.page_draw(doc.get(), 0, &common, parameter, data, gal_page_draw_begin, nullptr);
    const int64_t count = gal_get_memory_size(shape) - 1;
    // Only shapes of several rectangles get per-rectangle calls; the last one is covered by the
    // begin and end calls.
    if (count >= 2) {
        const rectangle* rects = shape_rects(shape);
        for (int64_t i = 1; i < count; ++i) {
            rectangle piece;
            if (gal_sect_rect(&rects[i], &limit, &piece))
                doc->hooks.page_draw(doc.get(), i, &piece, parameter, data, gal_page_draw_rect, nullptr);
        }
    }
    doc->hooks.page_draw(doc.get(), 0, &bounds, parameter, data, gal_page_draw_end, nullptr);
    if (doc->hooks.port_proc)
        doc->hooks.port_proc(doc.get(), 1, &doc->port, nullptr);
}

int64_t gal_fit_rect_in_column(memory_ref page_area, rectangle* rect, int64_t min_width, int64_t* index,
    const co_ordinate* offset)
{
    const int64_t n = gal_get_memory_size(page_area) - 1;
    const rectangle* rects = shape_rects(page_area);
    const co_ordinate shift = offset ? *offset : co_ordinate{0, 0};
    gal_offset_rect(rect, -shift.h, -shift.v);
    int64_t at = *index + 1;
    if (at < 0 || at >= n) {
        gal_offset_rect(rect, shift.h, shift.v);
        return 0;
    }
    const rectangle* page = &rects[1 + at];
    const int64_t height = rect->bot_right.v - rect->top_left.v;
    rect->top_left.h = page->top_left.h;
    rect->bot_right.h = page->bot_right.h;
    int64_t available = page->bot_right.v - rect->top_left.v;
    while (available < height && at + 1 < n && rects[2 + at].top_left.v == page->bot_right.v) {
        const rectangle* next = &rects[2 + at];
        rect->top_left.h = std::max(rect->top_left.h, next->top_left.h);
        rect->bot_right.h = std::min(rect->bot_right.h, next->bot_right.h);
        available += next->bot_right.v - next->top_left.v;
        page = next;
        ++at;
        if (rect->bot_right.h - rect->top_left.h < min_width)
            break;
    }
    *index = at;
    gal_offset_rect(rect, shift.h, shift.v);
    return available >= height && rect->bot_right.h - rect->top_left.h >= min_width ? 1 : 0;
}

int64_t gal_exclusion_gaps(galley_rec* doc, rectangle* line, int64_t min_gap, int64_t* lowest_bottom,
    int64_t offset, memory_ref gaps)
{
    if (gal_empty_shape(doc->exclusion_area))
        return 0;
    rectangle bounds;
    gal_shape_bounds(doc->exclusion_area, &bounds);
    if (!gal_sect_rect(&bounds, line, nullptr))
        return 0;
    const int64_t far = 0x7FFFFFFF - line->top_left.v;
    const rectangle sentinel{{far, line->bot_right.h}, {far, line->bot_right.h}};
    int64_t lowest = far;
    // Exclusion rectangles that do not apply to the text at this offset.
    int64_t remaining = 0;
    const gal_offset_entry* entry = gal_offset_list_entry(doc, offset, &remaining);
    auto excluded = [&](int64_t number) {
        for (int64_t i = 0; i < remaining && entry[i].offset == offset; ++i)
            if (entry[i].value == number)
                return true;
        return false;
    };
    gal_set_memory_size(gaps, 0);
    const int64_t count = gal_get_memory_size(doc->exclusion_area) - 1;
    for (int64_t i = 1; i <= count; ++i) {
        const rectangle area = shape_rects(doc->exclusion_area)[i];
        rectangle overlap;
        if (!gal_sect_rect(&area, line, &overlap) || excluded(i))
            continue;
        lowest = std::min(lowest, area.bot_right.v);
        // An overlap too near a line edge to leave a usable gap takes that edge with it.
        if (overlap.top_left.h - line->top_left.h < min_gap) {
            line->top_left.h = std::max(line->top_left.h, overlap.bot_right.h);
            continue;
        }
        if (line->bot_right.h - overlap.bot_right.h < min_gap) {
            line->bot_right.h = std::min(line->bot_right.h, overlap.top_left.h);
            continue;
        }
        const int64_t spans = gal_get_memory_size(gaps);
        auto* list = shape_rects(gaps);
        bool joined = false;
        for (int64_t s = 0; s < spans && !joined; ++s) {
            if (overlap.top_left.h <= list[s].bot_right.h + min_gap && overlap.bot_right.h + min_gap >= list[s].top_left.h) {
                gal_union_rect(&list[s], &overlap, &list[s]);
                joined = true;
            }
        }
        if (!joined)
            *static_cast<rectangle*>(gal_append_memory(gaps, 1, false)) = overlap;
    }
    const int64_t spans = gal_get_memory_size(gaps);
    auto* list = shape_rects(gaps);
    std::sort(list, list + spans, [](const rectangle& a, const rectangle& b) { return a.top_left.h < b.top_left.h; });
    *static_cast<rectangle*>(gal_append_memory(gaps, 1, false)) = sentinel;
    *lowest_bottom = lowest;
    return spans;
}
