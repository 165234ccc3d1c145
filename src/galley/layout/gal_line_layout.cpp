// The layout driver: brings the line records of text blocks up to date, re-measuring only the
// lines an edit touched when it can, and the line and paragraph queries built on the records.

#include "galley/layout/gal_layout_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint16_t needs_lines = gal_block_rebuild | gal_block_moved;
constexpr uint16_t kept_flags = 0xF730;
constexpr int64_t par_start_flag = 0x4000;
constexpr int max_attempts = 4;

int64_t block_length(const text_block* block) { return block->end - block->begin; }

const rectangle* page_rects(const galley_rec* doc)
{
    return static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
}

bool page_breaking(const point_start& segment) { return (segment.flags & (gal_seg_page_break | gal_seg_column_break)) != 0; }

class positions_holder {
public:
    positions_holder(galley_rec* doc, text_block* block) : mDoc(doc)
    {
        mPositions = gal_block_positions(doc, block, &mPositionsRef, &mClassesRef, &mClasses);
    }
    ~positions_holder() { gal_release_positions(mDoc, mPositionsRef, mClassesRef); }
    positions_holder(const positions_holder&) = delete;
    positions_holder& operator=(const positions_holder&) = delete;
    const float* positions() const { return mPositions; }
    const uint16_t* classes() const { return mClasses; }

private:
    galley_rec* mDoc;
    memory_ref mPositionsRef = nullptr;
    memory_ref mClassesRef = nullptr;
    float* mPositions = nullptr;
    uint16_t* mClasses = nullptr;
};

class owned_ref {
public:
    explicit owned_ref(memory_ref ref) : mRef(ref) {}
    ~owned_ref() { gal_dispose_if(mRef); }
    owned_ref(const owned_ref&) = delete;
    owned_ref& operator=(const owned_ref&) = delete;
    memory_ref get() const { return mRef; }

private:
    memory_ref mRef;
};

void enter_rect(galley_rec* doc, gal_measure_state* state, int64_t rect_number)
{
    state->rect_number = rect_number;
    gal_page_rect(doc, page_rects(doc), rect_number, &state->available);
}

// Where the text after a line goes: below it, or on the next page after a page or column break.
void advance_after(galley_rec* doc, gal_measure_state* state, const point_start& last)
{
    state->top = last.bounds.bot_right.v;
    if (page_breaking(last) && (state->repeating || state->shaped_page)) {
        enter_rect(doc, state, state->rect_number + 1);
        state->top = state->available.top_left.v;
    }
    state->line_flags = (last.flags & gal_seg_par_end) ? par_start_flag : 0;
}

// Measures one line at the state's position, moving it until the validator accepts it, and
// appends its segments.
void measure_line(galley_rec* doc, gal_measure_state* state, std::vector<point_start>& lines)
{
    for (int attempt = 0;; ++attempt) {
        doc->hooks.measure_line(doc, state);
        if (attempt + 1 >= max_attempts || !doc->hooks.validate_line || doc->hooks.validate_line(doc, state))
            break;
    }
    const auto* segments = static_cast<const point_start*>(gal_get_memory_record(state->segments, 0, false));
    lines.insert(lines.end(), segments, segments + state->segment_count);
}

void lay_out_block(galley_rec* doc, text_block* blocks, int64_t index, int64_t count, gal_draw_info* info)
{
    text_block* block = &blocks[index];
    block->hold |= gal_hold_laying_out;
    if (doc->hooks.load_block)
        doc->hooks.load_block(doc, block);
    else
        gal_load_block_text(doc, block);
    const int64_t length = block_length(block);
    const bool last_block = index + 1 == count;

    gal_measure_state state{};
    state.block = block;
    state.repeating = doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right);
    state.shaped_page = gal_get_memory_size(doc->page_area) > 2 ? 1 : 0;
    state.rects_per_page = std::max<int64_t>(gal_get_memory_size(doc->page_area) - 1, 1);
    state.char_limit = doc->doc_info.chars_per_line;
    owned_ref scratch(gal_alloc_memory(doc->globals->manager, sizeof(point_start), 0, 16, true));
    gal_set_memory_purge(scratch.get(), gal_purge_level_never, false);
    state.segments = scratch.get();
    state.text = length > 0 ? static_cast<const char16_t*>(gal_get_memory_record(block->text, 0, false)) : nullptr;
    positions_holder positions(doc, block);
    state.positions = positions.positions();
    state.classes = positions.classes();
    gal_layout_internal::walk_scope walk(doc, block->begin, &state.walk);

    // Where the block starts: below the previous block.
    if (index == 0) {
        enter_rect(doc, &state, 0);
        state.top = state.available.top_left.v;
        state.line_flags = par_start_flag;
    } else {
        const point_start& previous = blocks[index - 1].last_segment;
        enter_rect(doc, &state, previous.repeat);
        advance_after(doc, &state, previous);
    }

    // The old lines that an edit left valid.
    std::vector<point_start> old;
    const bool partial = (block->flags & gal_block_valid) && !(block->flags & (gal_block_moved | gal_block_rebuild_all))
        && block->lines && doc->guest_of == nullptr && gal_get_memory_size(block->lines) > 1;
    if (partial) {
        const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
        old.assign(lines, lines + gal_get_memory_size(block->lines) - 1);
    }
    std::vector<point_start> lines;
    lines.reserve(old.size() + 4);
    size_t keep_from = old.size();
    if (partial) {
        size_t edited = 0;
        while (edited < old.size() && (old[edited].flags & gal_seg_unedited))
            ++edited;
        while (edited > 0 && edited < old.size() && !(old[edited].flags & gal_seg_line_start))
            --edited;
        // The line before may take in what the edit made shorter: it is measured again too.
        if (edited > 0 && edited < old.size()) {
            --edited;
            while (edited > 0 && !(old[edited].flags & gal_seg_line_start))
                --edited;
        }
        if (edited < old.size()) {
            lines.assign(old.begin(), old.begin() + ptrdiff_t(edited));
            const point_start& from = old[edited];
            enter_rect(doc, &state, from.repeat);
            state.top = from.bounds.top_left.v;
            state.line_start = from.offset;
            state.line_flags = (from.flags & gal_seg_par_start) ? par_start_flag : 0;
            keep_from = edited;
        } else {
            lines = old;
            state.line_start = length;
        }
    }
    const int64_t first_changed = state.line_start;

    // Measure line by line; a partial pass stops at the first old line that still starts where the
    // new text ends, on the same page and at the same height.
    size_t next_old = keep_from;
    if (doc->hooks.line_start)
        doc->hooks.line_start(doc, &state, 1, state.char_limit);
    while (state.line_start < length) {
        measure_line(doc, &state, lines);
        state.line_start += state.chars_consumed;
        advance_after(doc, &state, lines.back());
        if (!partial)
            continue;
        while (next_old < old.size() && (old[next_old].offset < state.line_start || !(old[next_old].flags & gal_seg_line_start)))
            ++next_old;
        if (next_old < old.size() && old[next_old].offset == state.line_start
            && (old[next_old].flags & gal_seg_unedited) && old[next_old].repeat == state.rect_number
            && old[next_old].bounds.top_left.v == state.top
            && ((old[next_old].flags & gal_seg_par_start) != 0) == ((state.line_flags & par_start_flag) != 0)) {
            lines.insert(lines.end(), old.begin() + ptrdiff_t(next_old), old.end());
            break;
        }
    }
    // An empty block, or the empty line after a text that ends with a break.
    const bool ends_with_break = !lines.empty() && (lines.back().flags & (gal_seg_par_end | gal_seg_line_break));
    if (lines.empty() || (last_block && ends_with_break && lines.back().offset < length)) {
        state.line_start = length;
        measure_line(doc, &state, lines);
    }

    // Store the lines and the block's bounds.
    if (!block->lines)
        block->lines = gal_alloc_memory_id(doc->globals->manager, sizeof(point_start), 0, 4, doc->memory_id);
    gal_set_memory_size(block->lines, int64_t(lines.size()) + 1);
    auto* stored = static_cast<point_start*>(gal_get_memory_record(block->lines, 0, false));
    std::copy(lines.begin(), lines.end(), stored);
    point_start end{};
    end.offset = static_cast<uint16_t>(length);
    end.flags = gal_seg_end_marker;
    stored[lines.size()] = end;
    rectangle bounds = lines.front().bounds;
    for (const point_start& segment : lines)
        gal_union_rect(&bounds, &segment.bounds, &bounds);
    block->bounds = bounds;
    block->last_segment = lines.back();
    block->flags = static_cast<uint16_t>((block->flags & kept_flags) | gal_block_valid);
    block->flags &= static_cast<uint16_t>(~gal_block_text_changed);
    block->hold &= static_cast<uint8_t>(~gal_hold_laying_out);
    if (info) {
        info->first = block->begin + first_changed;
        info->last = block->begin + state.line_start;
        ++info->lines_measured;
    }
    if (doc->hooks.post_layout)
        doc->hooks.post_layout(doc, block, info, block->begin + first_changed, block->begin + state.line_start,
            partial ? 4 : 5);
    if (doc->attributes & (gal_attr_line_counts | gal_attr_single_line))
        gal_count_block_lines(doc, block);
}

text_block* blocks_of(galley_rec* doc) { return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false)); }

} // namespace

void gal_build_lines(galley_rec* doc, text_block* block, gal_draw_info* info, bool force)
{
    const uint16_t flags = block->flags;
    if (!(flags & (needs_lines | gal_block_rebuild_all | gal_block_offsets_only)))
        return;
    if (!((force || (flags & needs_lines)) && (flags & (needs_lines | gal_block_rebuild_all)))) {
        // Only positions moved: the bounds follow the segments.
        const int64_t count = gal_get_memory_size(block->lines) - 1;
        const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
        if (count > 0) {
            rectangle bounds = lines[0].bounds;
            for (int64_t i = 1; i < count; ++i)
                gal_union_rect(&bounds, &lines[i].bounds, &bounds);
            block->bounds = bounds;
        }
        block->flags &= static_cast<uint16_t>(~gal_block_offsets_only);
        return;
    }
    doc->attributes &= ~gal_attr_page_geometry;
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    gal_locked<text_block> lock(doc->text_blocks);
    text_block* blocks = lock.get();
    int64_t last = block - blocks;
    int64_t first = last;
    while (first > 0 && (blocks[first - 1].flags & needs_lines))
        --first;
    const bool progress = doc->hooks.progress && (last > first || (block_length(&blocks[first]) > 500 && !(blocks[first].flags & gal_block_valid)));
    const point_start before = blocks[last].last_segment;
    for (int64_t i = first; i <= last; ++i) {
        if (progress)
            doc->hooks.progress(doc, 0, i - first, last - first + 1);
        lay_out_block(doc, blocks, i, count, info);
    }
    if (progress)
        doc->hooks.progress(doc, 0, last - first + 1, last - first + 1);

    // Later blocks move with the end of the last one laid out.
    const point_start& after = blocks[last].last_segment;
    if (after.bounds.bot_right.v != before.bounds.bot_right.v || after.repeat != before.repeat
        || after.bounds.bot_right.h != before.bounds.bot_right.h || (after.flags ^ before.flags) & (gal_seg_page_break | gal_seg_column_break | gal_seg_par_end)) {
        for (int64_t i = last + 1; i < count; ++i)
            blocks[i].flags |= gal_block_moved;
        if (info)
            info->last = doc->text_size;
    }
    if (!doc->guest_of)
        gal_update_doc_bounds(doc);
}

void gal_build_all_lines(galley_rec* doc)
{
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i) {
        text_block* block = &blocks_of(doc)[i];
        if (block->flags & (needs_lines | gal_block_rebuild_all)) {
            // Lay out every block up to the last that needs it in one pass.
            int64_t last = i;
            while (last + 1 < count && (blocks_of(doc)[last + 1].flags & (needs_lines | gal_block_rebuild_all)))
                ++last;
            gal_build_lines(doc, &blocks_of(doc)[last], nullptr, false);
            i = last;
        }
    }
}

void gal_count_block_lines(galley_rec* doc, text_block* block)
{
    text_block* blocks = blocks_of(doc);
    const int64_t index = block - blocks;
    block->first_line = index > 0 ? blocks[index - 1].first_line + blocks[index - 1].line_count : 0;
    block->first_par = index > 0 ? blocks[index - 1].first_par + blocks[index - 1].par_count : 0;
    int64_t lines = 0;
    int64_t pars = 0;
    if (block->flags & gal_block_hidden) {
        // counts nothing
    } else if (!(block->flags & gal_block_valid) || (block->flags & (gal_block_rebuild | 0x0008)) || !block->lines) {
        const auto* text = block->text ? static_cast<const char16_t*>(gal_get_memory_record(block->text, 0, false)) : nullptr;
        for (int64_t i = 0; text && i < block_length(block); ++i)
            if (text[i] == doc->globals->controls.cr_char)
                ++lines;
        pars = lines;
    } else {
        const int64_t count = gal_get_memory_size(block->lines) - 1;
        const auto* segments = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
        for (int64_t i = 0; i < count; ++i) {
            const point_start& s = segments[i];
            const bool empty = segments[i + 1].offset == s.offset && !(i + 1 == count && s.offset == block_length(block) && (s.flags & gal_seg_line_start));
            if (!(s.flags & (gal_seg_line_start | gal_seg_par_start)) || (s.flags & gal_seg_hidden) || empty)
                continue;
            ++lines;
            if (s.flags & gal_seg_par_start)
                ++pars;
        }
    }
    block->line_count = static_cast<uint16_t>(std::min<int64_t>(lines, 0xFFFF));
    block->par_count = static_cast<uint16_t>(std::min<int64_t>(pars, 0xFFFF));
}

namespace {

void count_all(galley_rec* doc)
{
    gal_build_all_lines(doc);
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i)
        gal_count_block_lines(doc, &blocks_of(doc)[i]);
}

// The document's line (or paragraph) count: the last block's first number plus its count.
int64_t document_count(memory_ref doc_ref, bool paragraphs)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (!(doc->attributes & gal_attr_line_counts))
        return 0;
    count_all(doc.get());
    const text_block& last = blocks_of(doc.get())[gal_get_memory_size(doc->text_blocks) - 1];
    return paragraphs ? last.first_par + last.par_count : last.first_line + last.line_count;
}

} // namespace

int64_t gal_line_count(memory_ref doc_ref) { return document_count(doc_ref, false); }
int64_t gal_paragraph_count(memory_ref doc_ref) { return document_count(doc_ref, true); }

int64_t gal_line_number(memory_ref doc_ref, int64_t offset, bool end)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (!(doc->attributes & gal_attr_line_counts))
        return 0;
    count_all(doc.get());
    offset = std::clamp<int64_t>(offset, 0, doc->text_size);
    int64_t number = 0;
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    for (int64_t b = 0; b < count; ++b) {
        const text_block& block = blocks_of(doc.get())[b];
        const int64_t segments = gal_get_memory_size(block.lines) - 1;
        const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block.lines, 0, false));
        for (int64_t i = 0; i < segments; ++i) {
            if (!(lines[i].flags & gal_seg_line_start) || (lines[i].flags & gal_seg_hidden))
                continue;
            const int64_t at = block.begin + lines[i].offset;
            if (at > offset || (end && at == offset && number > 0))
                return std::max<int64_t>(number, 1);
            ++number;
        }
    }
    return std::max<int64_t>(number, 1);
}

int64_t gal_is_visible_char(char32_t c)
{
    if (c <= 32 || (c >= 127 && c <= 159) || (c >= 0x2000 && c <= 0x200A))
        return 0;
    return 1;
}

int64_t gal_total_height(memory_ref doc_ref, bool recompute)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (recompute) {
        gal_build_all_lines(doc.get());
        gal_update_doc_bounds(doc.get());
    }
    return doc->doc_bounds.bot_right.v - doc->doc_bounds.top_left.v;
}

int64_t gal_line_max_descent(int64_t line_start, const point_start* first, style_walk* walk)
{
    const int64_t kept = walk->offset;
    int64_t most = 0;
    for (const point_start* segment = first;; ++segment) {
        gal_walk_to(walk, line_start + (segment->offset - first->offset));
        most = std::max<int64_t>(most, walk->style->descent + walk->style->leading);
        if ((segment->flags & gal_seg_line_end) || segment[1].flags == gal_seg_end_marker)
            break;
    }
    gal_walk_to(walk, kept);
    return most;
}
