// The geometric queries that share the drawing's traversal: the offset under a point, the style
// there, the rectangle of a character, the bounds of the laid-out text, and the scaling of the
// measures a style walk carries.

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_line_extent.h"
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

// The first segment's bounds when both segments lie on one row (same top and bottom).
bool bounds_when_one_row(galley_rec* doc, const segment_place& a, const segment_place& b, rectangle* out)
{
    if (a.block < 0 || b.block < 0)
        return false;
    const rectangle& first_bounds = segments_of(&blocks_of(doc)[a.block])[a.index].bounds;
    const rectangle& last_bounds = segments_of(&blocks_of(doc)[b.block])[b.index].bounds;
    if (first_bounds.top_left.v != last_bounds.top_left.v || first_bounds.bot_right.v != last_bounds.bot_right.v)
        return false;
    *out = first_bounds;
    return true;
}

// gal_shared_segment_bounds on a locked document whose port is prepared.
bool shared_bounds(galley_rec* doc, int64_t first, int64_t last, rectangle* out)
{
    const segment_place a = segment_holding(doc, gal_fix_offset(doc, first));
    const segment_place b = segment_holding(doc, gal_fix_offset(doc, last));
    return bounds_when_one_row(doc, a, b, out);
}

// segment_holding of an offset in a block whose lines are laid out, when the caller knows the
// segment that should hold it: the segment itself when it is visible, lies in the block that
// holds the offset and is the first whose text reaches past it; otherwise segment_holding.
segment_place segment_holding_near(galley_rec* doc, int64_t offset, int64_t block_index, int64_t segment)
{
    if (offset >= 0 && offset <= doc->text_size && block_index_at(doc, offset) == block_index) {
        const text_block* block = &blocks_of(doc)[block_index];
        const int64_t segments = gal_get_memory_size(block->lines) - 1;
        const point_start* lines = segments_of(block);
        if (segment >= 0 && segment < segments && !(lines[segment].flags & gal_seg_hidden) &&
            (segment == 0 || block->begin + lines[segment].offset <= offset) &&
            block->begin + lines[segment + 1].offset > offset)
            return {block_index, segment};
    }
    return segment_holding(doc, gal_fix_offset(doc, offset));
}

// shared_bounds of a line whose first and last characters the caller expects in the segments
// given, of the block given.
bool shared_bounds_near(galley_rec* doc, int64_t first, int64_t last, int64_t block_index, int64_t first_segment,
    int64_t last_segment, rectangle* out)
{
    const segment_place a = segment_holding_near(doc, first, block_index, first_segment);
    const segment_place b = segment_holding_near(doc, last, block_index, last_segment);
    return bounds_when_one_row(doc, a, b, out);
}

bool line_ending_mark(char16_t c) { return c == u'\r' || c == u'\n'; }

// The unit at an offset of the text (0 outside it).
char16_t char_at(galley_rec* doc, int64_t offset)
{
    if (offset < 0 || offset >= doc->text_size)
        return 0;
    text_block* block = &blocks_of(doc)[block_index_at(doc, offset)];
    const char16_t* text = block_text(doc, block);
    const int64_t at = offset - block->begin;
    return text && at >= 0 && at < block->end - block->begin ? text[at] : 0;
}

// For the extent of a walk of line queries: the document's port procedure told, as
// gal_char_info_at tells it, and the drawing port prepared while the document draws, as
// gal_shared_segment_bounds prepares it.
class walk_ports {
public:
    explicit walk_ports(galley_rec* doc)
        : mDoc(doc), mPort((doc->state & gal_state_port_set) ? &doc->port : &doc->globals->default_port),
          mDrawing((doc->state & gal_state_port_set) != 0)
    {
        if (mDoc->hooks.port_proc)
            mDoc->hooks.port_proc(mDoc, 0, mPort, nullptr);
        if (mDrawing)
            gal_prepare_port(mDoc, nullptr, nullptr, 0);
    }
    ~walk_ports()
    {
        if (mDrawing)
            gal_release_port(mDoc, nullptr);
        if (mDoc->hooks.port_proc)
            mDoc->hooks.port_proc(mDoc, 1, mPort, nullptr);
    }
    walk_ports(const walk_ports&) = delete;
    walk_ports& operator=(const walk_ports&) = delete;

private:
    galley_rec* mDoc;
    gal_port* mPort;
    bool mDrawing;
};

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
    const bool shared = shared_bounds(doc, first, last, out);
    if (drawing)
        gal_release_port(doc, nullptr);
    return shared ? 1 : 0;
}

int64_t gal_walk_lines(memory_ref doc_ref, int64_t start, int64_t end, gal_line_proc proc, void* context)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    if (start < 0 || start > doc->text_size || (doc->hooks.par_bounds && doc->hooks.par_bounds != gal_default_par_bounds))
        return 0;
    // The port procedure and the drawing port as each line query sets them, once for the walk.
    const walk_ports ports(doc);
    const int64_t size = doc->text_size;
    int64_t block_index = -1;
    int64_t hint = 0;
    for (int64_t at = start;;) {
        int64_t index = 0;
        const text_block* block = gal_find_text_block(doc, at, &index, true, true);
        const int64_t count = gal_get_memory_size(block->lines) - 1;
        const point_start* lines = segments_of(block);
        const int64_t length = block->end - block->begin;
        const int64_t within = at - block->begin;
        // The last segment starting at or before the offset (one starting at the block's end
        // only when it is the only one left). The segments start in text order, so the ones that
        // qualify come first: the search halves from where the last line ended when no segment
        // before that can be the answer, else from the block's second segment.
        const auto starts_by = [&](const point_start& segment) {
            return segment.offset <= within && !(segment.offset == within && within == length);
        };
        int64_t i = 0;
        if (index == block_index && hint > 0 && hint < count && starts_by(lines[hint]))
            i = hint;
        if (i + 1 < count)
            i = (std::partition_point(lines + i + 1, lines + count, starts_by) - lines) - 1;
        const gal_line_extent line = gal_line_around_segment(lines, count, i);
        const int64_t line_start = block->begin + lines[line.first].offset;
        const int64_t line_end = block->begin + lines[line.last + 1].offset;
        gal_unlock_memory(doc->text_blocks);
        block_index = index;
        hint = line.last + 1;

        rectangle bounds{};
        // The line's first character lies in its first segment, its last in its last, as a rule.
        const bool shared = line_start < line_end &&
                            shared_bounds_near(doc, line_start, line_end - 1, index, line.first, line.last, &bounds);
        proc(context, at, line_start, line_end, shared ? &bounds : nullptr);
        if (at >= size)
            break;
        int64_t next = line_end;
        if (!(line_start < line_end && line_ending_mark(char_at(doc, line_end - 1))) && next < size &&
            line_ending_mark(char_at(doc, next)))
            ++next;
        if (next <= at || next >= end)
            break;
        at = next;
    }
    return 1;
}

int64_t gal_range_rect(memory_ref doc_ref, int64_t start, int64_t end, rectangle* out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    if (start < 0 || end <= start || end > doc->text_size || (doc->state & gal_state_port_set) || block_count(doc) != 1)
        return 0;
    text_block* block = &blocks_of(doc)[0];
    gal_build_lines(doc, block, nullptr, false);
    const int64_t count = gal_get_memory_size(block->lines) - 1;
    const point_start* lines = segments_of(block);
    if (count < 1)
        return 0;
    for (int64_t i = 0; i < count; ++i) {
        if (lines[i].flags & gal_seg_hidden)
            return 0;
    }
    const int64_t length = block->end - block->begin;
    const char16_t* text = block_text(doc, block);
    const block_positions positions(doc, block);
    const float* x = positions.get();
    // gal_char_rect, unscrolled and unscaled, of the one block's segments, none hidden: the
    // segment holding an offset is the first whose text reaches past it, else the last.
    const auto char_rect = [&](int64_t offset) {
        const int64_t within = gal_fix_offset(doc, offset) - block->begin;
        int64_t i = 0;
        while (i + 1 < count && lines[i + 1].offset <= within)
            ++i;
        const point_start& segment = lines[i];
        const int64_t segment_end = lines[i + 1].offset;
        const int64_t at = std::clamp<int64_t>(within, segment.offset, segment_end);
        int64_t next = std::min<int64_t>(at + 1, segment_end);
        if (text && next < segment_end && high_surrogate(text[at]) && low_surrogate(text[next]))
            ++next;
        rectangle rect = segment.bounds;
        if (x) {
            rect.top_left.h = segment.bounds.top_left.h + int64_t(std::lround(x[at] - x[segment.offset]));
            rect.bot_right.h = segment.bounds.top_left.h + int64_t(std::lround(x[next] - x[segment.offset]));
        } else {
            rect.bot_right.h = rect.top_left.h;
        }
        return rect;
    };
    // gal_char_info_at: the line around the segment that holds the offset, the block's end
    // belonging to the line before it.
    const auto line_end = [&](int64_t offset) {
        const int64_t within = gal_fix_offset(doc, offset) - block->begin;
        int64_t i = 0;
        while (i + 1 < count && lines[i + 1].offset <= within && !(lines[i + 1].offset == within && within == length))
            ++i;
        const gal_line_extent line = gal_line_around_segment(lines, count, i);
        return std::pair<int64_t, int64_t>{block->begin + lines[line.first].offset, block->begin + lines[line.last + 1].offset};
    };
    const auto unite = [](const rectangle& a, const rectangle& b) {
        rectangle united{};
        gal_union_rect(&a, &b, &united);
        return united;
    };
    rectangle rect = unite(char_rect(start), char_rect(end - 1));
    for (int64_t at = line_end(start).second; at < end;) {
        const auto [line_start, line_stop] = line_end(at);
        if (line_stop <= at)
            break;
        rect = unite(rect, unite(char_rect(line_start), char_rect(std::min(line_stop, end) - 1)));
        at = line_stop;
    }
    *out = rect;
    return 1;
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
