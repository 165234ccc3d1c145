// The geometric queries that share the drawing's traversal: the offset under a point, the style
// there, the rectangle of a character, the bounds of the laid-out text, and the scaling of the
// measures a style walk carries.

#include "galley/memory/gal_frame.h"
#include "galley/render/gal_render_internal.h"
#include "galley/render/gal_segment_bounds.h"

#include <algorithm>
#include <cmath>

using namespace gal_render_internal;

namespace {

bool high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int64_t hit_offset(galley_rec* doc, const co_ordinate& point)
{
    t_select select{};
    if (doc->hooks.point_to_select) {
        doc->hooks.point_to_select(doc, &point, 0, &select);
    } else {
        gal_point_to_select(doc, &point, 0, &select);
    }
    return std::clamp<int64_t>(select.offset, 0, doc->text_size);
}

void scale_ratio(int64_t* value, int64_t numerator, int64_t denominator)
{
    if (denominator != 0)
        *value = *value * numerator / denominator;
}

} // namespace

int64_t gal_offset_at_point(memory_ref doc_ref, const co_ordinate* point, const co_ordinate* origin)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    co_ordinate at = *point;
    if (origin) {
        at.v += origin->v;
        at.h += origin->h;
    }
    const co_ordinate none{0, 0};
    at = to_document(doc, at, none);
    at.v += doc->scroll_pos.v;
    at.h += doc->scroll_pos.h;
    return hit_offset(doc, at);
}

int64_t gal_style_at_point(memory_ref doc_ref, const co_ordinate* point, int16_t, style_info* style_out,
    int64_t* range_out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    const bool drawing = (doc->state & gal_state_port_set) != 0;
    if (drawing)
        gal_prepare_port(doc, nullptr, nullptr, 0);
    gal_build_all_lines(doc);
    const co_ordinate at = to_document(doc, *point, drawing_origin(doc));
    int64_t offset;
    if (gal_point_in_shape(doc->page_area, &at, nullptr, nullptr, nullptr)) {
        offset = hit_offset(doc, at);
    } else {
        offset = at.v < doc->doc_bounds.top_left.v ? 0 : doc->text_size;
    }
    if (drawing)
        gal_release_port(doc, nullptr);

    int64_t run_index = 0;
    const style_run* run = gal_find_style_run(doc, offset, &run_index);
    if (run) {
        const int64_t start = run->offset;
        const int64_t end = std::min<int64_t>(run[1].offset, doc->text_size);
        const int64_t index = run->index < gal_get_memory_size(doc->styles) ? run->index : 0;
        gal_unlock_memory(doc->style_runs);
        if (style_out)
            gal_copy_memory_record(doc->styles, index, style_out);
        if (range_out) {
            range_out[0] = start;
            range_out[1] = end;
        }
    }
    return offset;
}

int64_t gal_char_rect(memory_ref doc_ref, int64_t offset, bool unscroll, bool scaled, rectangle* out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    const bool drawing = (doc->state & gal_state_port_set) != 0;
    if (drawing)
        gal_prepare_port(doc, nullptr, nullptr, 0);
    offset = gal_fix_offset(doc, offset);
    *out = rectangle{};
    int64_t descent = 0;
    const segment_place found = segment_holding(doc, offset);
    if (found.block >= 0) {
        text_block* block = &blocks_of(doc)[found.block];
        const point_start segment = segments_of(block)[found.index];
        const int64_t segment_end = segments_of(block)[found.index + 1].offset;
        const int64_t at = std::clamp<int64_t>(offset - block->begin, segment.offset, segment_end);
        const char16_t* text = block_text(doc, block);
        // The next cluster: a surrogate pair is one character.
        int64_t next = std::min<int64_t>(at + 1, segment_end);
        if (text && next < segment_end && high_surrogate(text[at]) && low_surrogate(text[next]))
            ++next;
        block_positions positions(doc, block);
        const float* x = positions.get();
        *out = segment.bounds;
        if (x) {
            out->top_left.h = segment.bounds.top_left.h + int64_t(std::lround(x[at] - x[segment.offset]));
            out->bot_right.h = segment.bounds.top_left.h + int64_t(std::lround(x[next] - x[segment.offset]));
        } else {
            out->bot_right.h = out->top_left.h;
        }
        descent = segment.descent;
    }
    const co_ordinate back{-doc->scroll_pos.v, -doc->scroll_pos.h};
    if (!unscroll)
        gal_offset_rect(out, back.h, back.v);
    if (scaled)
        gal_scale_rect(&doc->scale, &back, out);
    if (drawing)
        gal_release_port(doc, nullptr);
    return descent;
}

int64_t gal_shared_segment_bounds(memory_ref doc_ref, int64_t first, int64_t last, rectangle* out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    const bool drawing = (doc->state & gal_state_port_set) != 0;
    if (drawing)
        gal_prepare_port(doc, nullptr, nullptr, 0);
    const segment_place a = segment_holding(doc, gal_fix_offset(doc, first));
    const segment_place b = segment_holding(doc, gal_fix_offset(doc, last));
    bool shared = false;
    if (a.block >= 0 && b.block >= 0) {
        const rectangle& first_bounds = segments_of(&blocks_of(doc)[a.block])[a.index].bounds;
        const rectangle& last_bounds = segments_of(&blocks_of(doc)[b.block])[b.index].bounds;
        shared = first_bounds.top_left.v == last_bounds.top_left.v && first_bounds.bot_right.v == last_bounds.bot_right.v;
        if (shared)
            *out = first_bounds;
    }
    if (drawing)
        gal_release_port(doc, nullptr);
    return shared ? 1 : 0;
}

void gal_segment_rect(memory_ref doc_ref, int64_t offset, bool unscroll, rectangle* out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    *out = rectangle{};
    const segment_place found = segment_holding(doc, gal_fix_offset(doc, offset));
    if (found.block >= 0)
        *out = segments_of(&blocks_of(doc)[found.block])[found.index].bounds;
    if (!unscroll)
        gal_offset_rect(out, -doc->scroll_pos.h, -doc->scroll_pos.v);
}

void gal_text_bounds(memory_ref doc_ref, rectangle* out, bool lay_out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    if (lay_out)
        gal_build_all_lines(doc);
    if (doc->text_size == 0) {
        *out = blocks_of(doc)[0].bounds;
        return;
    }
    bool any = false;
    rectangle bounds{};
    const int64_t count = block_count(doc);
    for (int64_t b = 0; b < count; ++b) {
        const text_block& block = blocks_of(doc)[b];
        if ((block.flags & (gal_block_rebuild | gal_block_moved | gal_block_hidden)) || !(block.flags & gal_block_valid))
            continue;
        const int64_t segments = gal_get_memory_size(block.lines) - 1;
        const point_start* lines = segments_of(&block);
        for (int64_t i = 0; i < segments; ++i) {
            if (!any)
                bounds = lines[i].bounds;
            else
                gal_union_rect(&bounds, &lines[i].bounds, &bounds);
            any = true;
        }
    }
    *out = bounds;
}

void gal_scale_walk_metrics(galley_rec*, style_walk* walk, int64_t numerator, int64_t denominator)
{
    if (denominator == 0)
        return;
    if (style_info* style = walk->style) {
        scale_ratio(&style->left_overhang, numerator, denominator);
        scale_ratio(&style->right_overhang, numerator, denominator);
        scale_ratio(&style->top_extra, numerator, denominator);
        scale_ratio(&style->bot_extra, numerator, denominator);
    }
    if (auto* measures = static_cast<gal_walk_measures*>(walk->measure_record)) {
        for (int64_t& value : measures->values)
            scale_ratio(&value, numerator, denominator);
        for (int16_t& value : measures->shorts) {
            int64_t wide = value;
            scale_ratio(&wide, numerator, denominator);
            value = gal_pin_short(wide);
        }
    }
}
