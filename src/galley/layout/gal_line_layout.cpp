// The layout driver: brings the line records of text blocks up to date, re-measuring only the
// lines an edit touched when it can, moving the lines of blocks that only moved, and laying out
// blocks arithmetically under a fixed line height.

#include "galley/layout/gal_layout_internal.h"
#include "galley/layout/gal_lines_until.h"
#include "galley/layout/gal_settled_blocks.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr uint16_t needs_lines = gal_block_rebuild | gal_block_moved;
constexpr uint16_t kept_flags = 0xF730;
constexpr int64_t par_start_flag = 0x4000;
constexpr int max_attempts = 6;
constexpr uint16_t hidden_line = gal_seg_line_start | gal_seg_unedited | gal_seg_par_start | gal_seg_hidden;
// A last line with none of these, whose text runs out at the end of a block, goes on in the next.
constexpr uint16_t line_ends = gal_seg_breaks | gal_seg_break_hook;

int64_t block_length(const text_block* block) { return block->end - block->begin; }

const rectangle* page_rects(const galley_rec* doc)
{
    return static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
}

bool page_breaking(const point_start& segment) { return (segment.flags & (gal_seg_page_break | gal_seg_column_break)) != 0; }

// The character positions of the block being laid out, measured when the first line is measured:
// a block whose lines only move keeps them as they are and measures nothing.
class positions_holder {
public:
    positions_holder(galley_rec* doc, text_block* block) : mDoc(doc), mBlock(block) {}
    ~positions_holder() { gal_release_positions(mDoc, mPositionsRef, mClassesRef); }
    positions_holder(const positions_holder&) = delete;
    positions_holder& operator=(const positions_holder&) = delete;
    // Hands the state the positions and classes, measuring them the first time.
    void provide(gal_measure_state* state)
    {
        if (!mPositions)
            mPositions = gal_block_positions(mDoc, mBlock, &mPositionsRef, &mClassesRef, &mClasses);
        state->positions = mPositions;
        state->classes = mClasses;
    }

private:
    galley_rec* mDoc;
    text_block* mBlock;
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

// The exclusion spans and the marks a layout's line measurer listed, disposed of when the layout
// ends.
class measure_lists_holder {
public:
    explicit measure_lists_holder(gal_measure_state& state) : mState(state)
    {
        mState.gaps = nullptr;
        mState.marks = nullptr;
    }
    ~measure_lists_holder()
    {
        gal_dispose_if(mState.gaps);
        gal_dispose_if(mState.marks);
    }
    measure_lists_holder(const measure_lists_holder&) = delete;
    measure_lists_holder& operator=(const measure_lists_holder&) = delete;

private:
    gal_measure_state& mState;
};

void enter_rect(galley_rec* doc, gal_measure_state* state, int64_t rect_number)
{
    state->rect_number = rect_number;
    gal_enter_rect(doc, state, true);
}

// Where the text after a line goes: below it, or on the next page after a page or column break.
void advance_after(galley_rec* doc, gal_measure_state* state, const point_start& last)
{
    state->top = last.bounds.bot_right.v;
    const bool breaks = page_breaking(last) && (doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right | 0x4));
    if (breaks && (state->repeating || state->shaped_page)) {
        enter_rect(doc, state, state->rect_number + 1);
        state->top = state->available.top_left.v;
    }
    state->line_flags = (last.flags & gal_seg_par_end) ? par_start_flag : 0;
}

// The row of the previous block's last line, when the previous block's text ran out at its end
// inside a paragraph (it has gal_block_continues): the block's first line goes on in that row.
struct continued_row {
    bool active = false;
    float x = 0;         // where the row goes on
    int64_t top = 0;
    int64_t bottom = 0;  // of the row's part in the previous block
    int64_t repeat = 0;
    bool store = true; // whether aligning the row may change the previous block's stored part
    int64_t* realigned = nullptr; // set to the document offset of that part when it changed
};

continued_row row_left_by(galley_rec* doc, text_block* blocks, int64_t index);

// The row that the block before `index` leaves to it from its lines (`segments`, `count` of them
// before the end marker, the last one as `last`), whose character positions are `known` or are
// measured here.
continued_row row_left_from(galley_rec* doc, text_block* blocks, int64_t index, const point_start* segments, int64_t count,
    const point_start& last, const float* known)
{
    continued_row row;
    text_block* previous = &blocks[index - 1];
    row.active = true;
    row.top = last.bounds.top_left.v;
    row.bottom = last.bounds.bot_right.v;
    row.repeat = last.repeat;
    row.x = static_cast<float>(last.bounds.bot_right.h);
    // The row's end lies between whole units: the part in the previous block ends at its
    // measured width, of which the segment keeps the whole units. A block that holds nothing but
    // a part of the row goes on from where the row left the block before it.
    // A tab ends at a whole unit, where the text after it starts: after the part's last tab the
    // row goes on from there.
    const int64_t last_index = count - 1;
    int64_t first = last_index;
    while (first > 0 && !(segments[first].flags & gal_seg_line_start))
        --first;
    const bool starts_row = (segments[first].flags & gal_seg_line_start) != 0;
    if (segments[last_index].flags & gal_seg_ends_at_tab)
        return row;
    int64_t since = first;
    for (int64_t k = last_index; k > first && since == first; --k)
        if (segments[k - 1].flags & gal_seg_ends_at_tab)
            since = k;
    float from = 0;
    if (since > first) {
        // Where the segment after the tab was measured: aligning the row as one moved the part's
        // segments, as align_cut_row undoes it, while the last-segment copy keeps its place.
        int64_t shares = 0;
        int64_t shares_before = 0;
        for (int64_t k = first; k < last_index; ++k) {
            shares += gal_segment_extra(&segments[k]);
            if (k < since)
                shares_before += gal_segment_extra(&segments[k]);
        }
        const int64_t shift = segments[last_index].bounds.top_left.h - last.bounds.top_left.h - shares;
        from = static_cast<float>(segments[since].bounds.top_left.h - shift - shares_before);
    } else if (!starts_row) {
        const continued_row before = row_left_by(doc, blocks, index - 1);
        if (!before.active)
            return row;
        from = before.x;
    }
    memory_ref positions_ref = nullptr;
    memory_ref classes_ref = nullptr;
    uint16_t* classes = nullptr;
    const float* positions = known ? known : gal_block_positions(doc, previous, &positions_ref, &classes_ref, &classes);
    const float width = positions[block_length(previous)] - positions[segments[since].offset];
    if (!known)
        gal_release_positions(doc, positions_ref, classes_ref);
    if (since > first || !starts_row)
        row.x = from + width;
    else if (width > 0)
        row.x += width - static_cast<float>(static_cast<int64_t>(width));
    return row;
}

// The row that the block before `index` leaves to it, if any.
continued_row row_left_by(galley_rec* doc, text_block* blocks, int64_t index)
{
    if (index == 0)
        return continued_row{};
    text_block* previous = &blocks[index - 1];
    if (!(previous->flags & gal_block_continues) || (previous->flags & gal_block_hidden) || !previous->lines
        || gal_get_memory_size(previous->lines) < 2)
        return continued_row{};
    const auto* segments = static_cast<const point_start*>(gal_get_memory_record(previous->lines, 0, false));
    return row_left_from(doc, blocks, index, segments, gal_get_memory_size(previous->lines) - 1, previous->last_segment, nullptr);
}

// A justification amount as a segment's extra field keeps it.
uint16_t extra_of(int64_t amount)
{
    if (amount == 0)
        return 0;
    const int64_t magnitude = std::min<int64_t>(amount < 0 ? -amount : amount, 0x1FFF);
    return static_cast<uint16_t>(magnitude | (amount < 0 ? 0x4000 : 0));
}

// One part of a row cut by block ends, in a block before the one being laid out: the block and
// the range of its stored segments.
struct cut_part {
    text_block* block;
    int64_t first;
    int64_t count;
};

// The parts of the row that the block's first line goes on in, first part first: the row starts
// at the last line start of a block before, and goes on through the blocks that hold nothing but
// a part of it. Empty when a block on the way holds no laid-out part.
std::vector<cut_part> parts_before(text_block* blocks, const text_block* block)
{
    std::vector<cut_part> parts;
    for (text_block* previous = const_cast<text_block*>(block) - 1; previous >= blocks; --previous) {
        if (!(previous->flags & gal_block_continues) || (previous->flags & gal_block_hidden) || !previous->lines
            || gal_get_memory_size(previous->lines) < 2)
            return {};
        const auto* stored = static_cast<const point_start*>(gal_get_memory_record(previous->lines, 0, false));
        const int64_t count = gal_get_memory_size(previous->lines) - 1;
        int64_t first = count - 1;
        while (first > 0 && !(stored[first].flags & gal_seg_line_start))
            --first;
        parts.insert(parts.begin(), cut_part{previous, first, count - first});
        if (stored[first].flags & gal_seg_line_start)
            return parts;
    }
    return {};
}

// A row cut by block ends, its parts in the blocks before followed by the part being laid out,
// with the document offset of each segment.
struct cut_row_segments {
    std::vector<point_start> row;
    std::vector<int64_t> starts;
    std::vector<size_t> ends; // the end of each part in the row, the part being laid out last
};

cut_row_segments gather_cut_row(const std::vector<cut_part>& parts, const text_block* block, const point_start* segments, int64_t count)
{
    cut_row_segments out;
    for (const cut_part& part : parts) {
        const auto* stored = static_cast<const point_start*>(gal_get_memory_record(part.block->lines, 0, false));
        for (int64_t k = part.first; k < part.first + part.count; ++k) {
            out.row.push_back(stored[k]);
            out.starts.push_back(part.block->begin + stored[k].offset);
        }
        out.ends.push_back(out.row.size());
    }
    for (int64_t k = 0; k < count; ++k) {
        out.row.push_back(segments[k]);
        out.starts.push_back(block->begin + segments[k].offset);
    }
    out.ends.push_back(out.row.size());
    return out;
}

// The heights of a row cut by block ends, as the row in one block has them: every part is as tall
// as the row's tallest run and shares its baseline, and the row has the space before its
// paragraph, which its first part was given as it was measured (none at the top of a page it
// moved to), and the space after it, given in its last part.
void unify_cut_row_heights(galley_rec* doc, gal_measure_state* state, const std::vector<cut_part>& parts, cut_row_segments& cut)
{
    text_block* head_block = parts[0].block;
    std::vector<point_start>& row = cut.row;
    const int64_t top = row[0].bounds.top_left.v;
    // The segments [from, to) of the row measured as one line, without spacing.
    const auto raw_line = [&](size_t from, size_t to) {
        std::vector<point_start> raw(row.begin() + ptrdiff_t(from), row.begin() + ptrdiff_t(to));
        int64_t ascent = 0, descent = 0, leading = 0;
        rectangle bounds{{top, 0}, {top, 0}};
        for (size_t k = 0; k < raw.size(); ++k) {
            raw[k].bounds.top_left.v = top;
            gal_walk_to(&state->walk, cut.starts[from + k]);
            gal_add_run_height(doc, &state->walk, &ascent, &descent, &leading, &raw[k], int64_t(k), &bounds);
        }
        if (state->fixed_height > 0)
            for (point_start& segment : raw)
                segment.bounds.bot_right.v = top + state->fixed_height;
        return raw;
    };
    // A part spaced as a line of its own by the line adjuster: its first segment.
    const auto spaced = [&](text_block* owner, std::vector<point_start> part, int64_t start) {
        gal_walk_to(&state->walk, start);
        if (!state->walk.par || !doc->hooks.adjust_line)
            return part[0];
        par_info unaligned = *state->walk.par;
        unaligned.justification = 0;
        rectangle line_rect{{top, state->available.top_left.h}, {part[0].bounds.bot_right.v, state->available.bot_right.h}};
        text_block* own = state->block;
        state->block = owner;
        doc->hooks.adjust_line(doc, state, part.data(), int64_t(part.size()), &line_rect, &unaligned);
        state->block = own;
        return part[0];
    };
    const std::vector<point_start> raw = raw_line(0, row.size());
    const size_t head_end = cut.ends[0];
    // The last part: this block's, or the one before when nothing of this block is in the row.
    const bool ends_here = cut.ends.back() > cut.ends[cut.ends.size() - 2];
    const size_t last_part = ends_here ? cut.ends.size() - 1 : cut.ends.size() - 2;
    const size_t last_from = last_part > 0 ? cut.ends[last_part - 1] : 0;
    const size_t last_to = cut.ends[last_part];
    text_block* last_block = ends_here ? state->block : parts[last_part].block;
    std::vector<point_start> head_at_row(raw.begin(), raw.begin() + ptrdiff_t(head_end));
    // The first part as measured, and what the row's height adds to its spacing (line spacing).
    const int64_t grown = spaced(head_block, head_at_row, cut.starts[0]).bounds.bot_right.v
        - spaced(head_block, raw_line(0, head_end), cut.starts[0]).bounds.bot_right.v;
    const point_start last = spaced(last_block,
        std::vector<point_start>(raw.begin() + ptrdiff_t(last_from), raw.begin() + ptrdiff_t(last_to)), cut.starts[last_from]);
    const int64_t after = int64_t(last.descent) - int64_t(raw[last_from].descent);
    const int64_t bottom = head_block->last_segment.bounds.bot_right.v + grown + after;
    for (size_t k = 0; k < row.size(); ++k) {
        row[k].bounds.bot_right.v = bottom;
        row[k].descent = static_cast<uint16_t>(raw[k].descent + after);
    }
}

// Whether the exclusion area reaches into the band of the row between its paragraph's indents:
// only then do its gaps, not the one line, shape the row.
bool cut_row_meets_exclusion(galley_rec* doc, gal_measure_state* state, const std::vector<point_start>& row)
{
    if (gal_empty_shape(doc->exclusion_area) || row.empty())
        return false;
    gal_walk_to(&state->walk, state->block->begin);
    rectangle band = state->available;
    point_start probe = row.back();
    gal_apply_indents(&state->walk, &band, &probe, false);
    band.top_left.v = row[0].bounds.top_left.v;
    band.bot_right.v = row[0].bounds.bot_right.v;
    for (const point_start& segment : row) {
        band.top_left.v = std::min(band.top_left.v, segment.bounds.top_left.v);
        band.bot_right.v = std::max(band.bot_right.v, segment.bounds.bot_right.v);
    }
    rectangle excluded;
    gal_shape_bounds(doc->exclusion_area, &excluded);
    return gal_sect_rect(&excluded, &band, nullptr) != 0;
}

// A row cut by block ends is aligned as one row: the parts in the blocks before, as they were
// measured (without the alignment given to them before), and the part that ends the row here are
// adjusted together by the line adjuster, for their alignment only (the spacing is in them
// already). Each block's last-segment copy keeps its part as measured, which is where the next
// part goes on. A row that the exclusion area reaches is aligned in each of its gaps (a
// right-to-left one keeps its parts as they are). Answers false where the row is not aligned.
bool align_cut_row(galley_rec* doc, gal_measure_state* state, const std::vector<cut_part>& parts, cut_row_segments& cut)
{
    text_block* block = state->block;
    gal_walk_to(&state->walk, block->begin);
    const par_info* par = state->walk.par;
    std::vector<point_start>& row = cut.row;
    if (!par || par->justification < 1 || par->justification > 3 || !doc->hooks.adjust_line)
        return false;
    // Justification moved each segment of a part by the shares of those before it; the other
    // alignments moved them all as far as its last one.
    size_t from = 0;
    for (size_t p = 0; p < parts.size(); ++p) {
        const size_t to = cut.ends[p];
        int64_t shares = 0;
        for (size_t k = from; k + 1 < to; ++k)
            shares += gal_segment_extra(&row[k]);
        const int64_t shift = row[to - 1].bounds.top_left.h - parts[p].block->last_segment.bounds.top_left.h - shares;
        int64_t moved = 0;
        for (size_t k = from; k < to; ++k) {
            point_start& segment = row[k];
            const int64_t by = moved + shift;
            moved += gal_segment_extra(&segment);
            segment.bounds.top_left.h -= by;
            segment.bounds.bot_right.h -= by;
            segment.extra = 0;
        }
        from = to;
    }
    rectangle line_rect = state->available;
    point_start probe = row.back();
    gal_apply_indents(&state->walk, &line_rect, &probe, false);
    line_rect.top_left.v = row.back().bounds.top_left.v;
    line_rect.bot_right.v = row.back().bounds.bot_right.v;
    par_info alignment = *par;
    alignment.spacing_before = 0;
    alignment.spacing_after = 0;
    alignment.line_spacing = 0;
    alignment.par_flags = static_cast<int16_t>(alignment.par_flags & ~0x4);
    // A row that the exclusion area reaches is aligned in each of its gaps, as the line measurer
    // aligns a line's segments in the gap they went into.
    std::vector<std::pair<int64_t, int64_t>> gaps;
    if (cut_row_meets_exclusion(doc, state, row)) {
        gaps = gal_layout_internal::line_gaps(doc, state, line_rect, cut.starts);
        if (gaps.empty() || gal_par_direction(doc, par) == -1)
            return false;
    }
    const auto gap_of = [&gaps](int64_t h) {
        size_t g = 0;
        while (g + 1 < gaps.size() && h >= gaps[g + 1].first)
            ++g;
        return g;
    };
    // Where a cut falls inside a style run, the text in one block has one segment there: the
    // parts are adjusted as that segment and share what it is given by their widths (unless the
    // cut falls where the row goes on in the next gap).
    std::vector<point_start> adjusted;
    std::vector<std::pair<size_t, size_t>> spans; // the segments of the row each adjusted one covers
    size_t part = 0;
    for (size_t k = 0; k < row.size(); ++k) {
        bool joins = false;
        if (k > 0 && k == cut.ends[part]) {
            ++part;
            gal_walk_to(&state->walk, cut.starts[k] - 1);
            const style_info* style_before = state->walk.style;
            gal_walk_to(&state->walk, cut.starts[k]);
            // A tab ends its segment wherever the blocks are cut.
            joins = state->walk.style == style_before && !(row[k - 1].flags & gal_seg_ends_at_tab)
                && gap_of(row[k - 1].bounds.top_left.h) == gap_of(row[k].bounds.top_left.h);
        }
        if (joins) {
            adjusted.back().bounds.bot_right.h = row[k].bounds.bot_right.h;
            adjusted.back().flags = static_cast<uint16_t>(adjusted.back().flags | (row[k].flags & ~gal_seg_line_start));
            spans.back().second = k;
        } else {
            adjusted.push_back(row[k]);
            spans.emplace_back(k, k);
        }
    }
    // Only the row's last segment ends the line; each part's last one was measured as a line's end.
    for (size_t a = 0; a + 1 < adjusted.size(); ++a)
        adjusted[a].flags = static_cast<uint16_t>(adjusted[a].flags & ~gal_seg_line_end);
    // A row that ends in a block before is a whole row: what this block measured has no part in it.
    const int64_t consumed = state->chars_consumed;
    if (cut.ends.back() == cut.ends[cut.ends.size() - 2])
        state->chars_consumed = 0;
    if (gaps.empty()) {
        doc->hooks.adjust_line(doc, state, adjusted.data(), int64_t(adjusted.size()), &line_rect, &alignment);
    } else {
        size_t a = 0;
        for (size_t g = 0; g < gaps.size() && a < adjusted.size(); ++g) {
            size_t end = a;
            while (end < adjusted.size() && gap_of(adjusted[end].bounds.top_left.h) == g)
                ++end;
            if (end == a)
                continue;
            rectangle gap_rect = line_rect;
            gap_rect.top_left.h = gaps[g].first;
            gap_rect.bot_right.h = gaps[g].second;
            doc->hooks.adjust_line(doc, state, adjusted.data() + a, int64_t(end - a), &gap_rect, &alignment);
            a = end;
        }
    }
    state->chars_consumed = consumed;
    for (size_t a = 0; a < adjusted.size(); ++a) {
        const auto [r, last] = spans[a];
        if (r == last) {
            const uint16_t flags = row[r].flags;
            row[r] = adjusted[a];
            row[r].flags = flags;
            continue;
        }
        const int64_t moved_by = adjusted[a].bounds.top_left.h - row[r].bounds.top_left.h;
        const int64_t share = gal_segment_extra(&adjusted[a]);
        const int64_t width = row[last].bounds.bot_right.h - row[r].bounds.top_left.h;
        int64_t given = 0;
        for (size_t k = r; k <= last; ++k) {
            const int64_t upto = k == last || width <= 0 ? share : share * (row[k].bounds.bot_right.h - row[r].bounds.top_left.h) / width;
            point_start& piece = row[k];
            gal_offset_rect(&piece.bounds, moved_by + given, 0);
            piece.extra = extra_of(upto - given);
            if (k == last && (adjusted[a].flags & gal_seg_line_end))
                piece.bounds.bot_right.h += upto - given;
            given = upto;
        }
    }
    return true;
}

// Finishes a row cut by block ends whose last part this block measured (`count` segments, none
// when nothing of the block fitted in the row): the parts take the row's heights and alignment,
// and the parts in the blocks before are stored so unless the layout stores nothing.
void finish_cut_row(galley_rec* doc, gal_measure_state* state, point_start* segments, int64_t count, const continued_row& cut_row)
{
    text_block* block = state->block;
    if (count > 0 && state->line_start + state->chars_consumed >= block_length(block) && block->end < doc->text_size
        && !(segments[count - 1].flags & line_ends))
        return; // the row goes on in the next block
    text_block* blocks = static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false));
    const std::vector<cut_part> parts = parts_before(blocks, block);
    if (parts.empty())
        return;
    cut_row_segments cut = gather_cut_row(parts, block, segments, count);
    const std::vector<point_start> was(cut.row.begin(), cut.row.begin() + ptrdiff_t(cut.ends[parts.size() - 1]));
    // Only the row's last segment ends the line, as in one block: each part's last one was
    // measured as a line's end, and a part that ends the row here may have gone on before.
    for (size_t k = 0; k + 1 < cut.row.size(); ++k)
        cut.row[k].flags = static_cast<uint16_t>(cut.row[k].flags & ~gal_seg_line_end);
    if (!(cut.row.back().flags & gal_seg_hidden))
        cut.row.back().flags |= gal_seg_line_end;
    if (!cut_row_meets_exclusion(doc, state, cut.row))
        unify_cut_row_heights(doc, state, parts, cut);
    align_cut_row(doc, state, parts, cut);
    std::copy(cut.row.end() - count, cut.row.end(), segments);
    if (!cut_row.store)
        return;
    size_t from = 0;
    for (size_t p = 0; p < parts.size(); ++p) {
        const size_t to = cut.ends[p];
        auto* stored = static_cast<point_start*>(gal_get_memory_record(parts[p].block->lines, 0, false));
        const bool same = std::equal(cut.row.begin() + ptrdiff_t(from), cut.row.begin() + ptrdiff_t(to), was.begin() + ptrdiff_t(from),
            [](const point_start& a, const point_start& b) {
                return a.extra == b.extra && a.descent == b.descent && a.bounds.top_left.h == b.bounds.top_left.h
                    && a.bounds.bot_right.h == b.bounds.bot_right.h && a.bounds.bot_right.v == b.bounds.bot_right.v;
            });
        if (!same && cut_row.realigned && *cut_row.realigned < 0)
            *cut_row.realigned = parts[p].block->begin + stored[parts[p].first].offset;
        std::copy(cut.row.begin() + ptrdiff_t(from), cut.row.begin() + ptrdiff_t(to), stored + parts[p].first);
        parts[p].block->bounds = gal_layout_internal::segments_bounds(stored, gal_get_memory_size(parts[p].block->lines) - 1);
        from = to;
    }
}

// A row that goes on in this block and grew past the bottom of its page with the part measured
// here (which the validator moved to the top of a later page) moves there whole, as the row in one
// block would: its parts in the blocks before, and their last-segment copies, move down to where
// that part now stands, leaving the space before their paragraph behind. Answers false, moving
// nothing, where the row cannot move so (a page of another width or left, no parts laid out).
bool move_cut_row_down(galley_rec* doc, text_block* block, const point_start& measured, continued_row& row)
{
    text_block* blocks = static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false));
    const std::vector<cut_part> parts = parts_before(blocks, block);
    if (parts.empty())
        return false;
    const rectangle* rects = page_rects(doc);
    rectangle was{};
    rectangle now{};
    gal_page_rect(doc, rects, row.repeat, &was);
    gal_page_rect(doc, rects, measured.repeat, &now);
    // Only a row that the part grew past the page's bottom moves; a forced break, for one, moved
    // the part for reasons of its own.
    const int64_t height = measured.bounds.bot_right.v - measured.bounds.top_left.v;
    if (was.top_left.h != now.top_left.h || was.bot_right.h != now.bot_right.h || row.top + height <= was.bot_right.v
        || gal_layout_internal::forced_break_at(doc, block->begin))
        return false;
    const auto* head = static_cast<const point_start*>(gal_get_memory_record(parts[0].block->lines, 0, false)) + parts[0].first;
    const int64_t head_offset = parts[0].block->begin + head->offset;
    int64_t space = 0;
    if ((head->flags & gal_seg_par_start) && head_offset > 0) {
        if (const par_info* par = gal_par_info_at(doc, head_offset)) {
            space = (par->par_flags & 0x4) ? 0 : std::max<int64_t>(par->spacing_before, 0);
            gal_unlock_memory(doc->pars);
        }
    }
    const int64_t dv = measured.bounds.top_left.v - row.top;
    const auto move = [&](point_start& segment) {
        gal_offset_rect(&segment.bounds, 0, dv);
        segment.bounds.bot_right.v -= space;
        segment.repeat = measured.repeat;
    };
    for (const cut_part& part : parts) {
        auto* stored = static_cast<point_start*>(gal_get_memory_record(part.block->lines, 0, false));
        for (int64_t k = part.first; k < part.first + part.count; ++k)
            move(stored[k]);
        move(part.block->last_segment);
        part.block->bounds = gal_layout_internal::segments_bounds(stored, gal_get_memory_size(part.block->lines) - 1);
    }
    row.top += dv;
    row.bottom += dv - space;
    row.repeat = measured.repeat;
    return true;
}

// Measures one line at the state's position, moving it until the validator accepts it, and
// appends its segments. The block's first line goes on in a row the previous block left: when
// nothing of it fits there, it starts the next row.
// Measures the line at the state's position, moving it until the validator accepts it.
void measure_validated(galley_rec* doc, gal_measure_state* state)
{
    state->char_limit = doc->doc_info.chars_per_line > 0 ? doc->doc_info.chars_per_line
                                                         : std::max<int64_t>(block_length(state->block) - state->line_start, 1);
    if (doc->hooks.line_start)
        doc->hooks.line_start(doc, state, 1, state->char_limit);
    state->moved = 0;
    state->side_remeasured = rectangle{};
    for (int attempt = 0;; ++attempt) {
        doc->hooks.measure_line(doc, state);
        if (attempt + 1 >= max_attempts || !doc->hooks.validate_line || doc->hooks.validate_line(doc, state))
            break;
    }
}

void measure_line(galley_rec* doc, gal_measure_state* state, std::vector<point_start>& lines, positions_holder& positions,
    const continued_row& row)
{
    positions.provide(state);
    const auto measure = [&] { measure_validated(doc, state); };
    const bool joins = row.active && state->line_start == 0 && !(state->line_flags & par_start_flag);
    if (joins) {
        state->line_flags |= gal_line_continues_row;
        state->row_x = row.x;
    }
    measure();
    state->line_flags &= ~gal_line_continues_row;
    const auto* measured = static_cast<const point_start*>(gal_get_memory_record(state->segments, 0, false));
    continued_row cut_row = row;
    bool joined = joins && state->chars_consumed > 0 && measured[0].repeat == row.repeat
        && measured[0].bounds.top_left.v == row.top;
    if (joins && !joined && row.store && state->chars_consumed > 0 && measured[0].repeat > row.repeat)
        joined = move_cut_row_down(doc, state->block, measured[0], cut_row);
    if (joins && !joined) {
        state->top = std::max(state->top, row.bottom);
        measure();
    }
    auto* segments = static_cast<point_start*>(gal_get_memory_record(state->segments, 0, false));
    if (joined) {
        // The row's segments in this block go on from those of the previous block: they start no
        // line, and the row is as tall as its taller part.
        segments[0].flags &= static_cast<uint16_t>(~gal_seg_line_start);
        for (int64_t i = 0; i < state->segment_count; ++i)
            segments[i].bounds.bot_right.v = std::max(segments[i].bounds.bot_right.v, cut_row.bottom);
        finish_cut_row(doc, state, segments, state->segment_count, cut_row);
    } else if (joins) {
        // Nothing of this block's first line fitted in the row: the row ends with the previous
        // block, aligned as a row of its own.
        finish_cut_row(doc, state, segments, 0, row);
    }
    lines.insert(lines.end(), segments, segments + state->segment_count);
}

// Whether every style run of the block is hidden both ways (slot 10 and slot 33).
bool wholly_hidden(galley_rec* doc, const text_block* block)
{
    if ((doc->attributes & (gal_attr_hide_hidden | gal_attr_hide_slot33)) != (gal_attr_hide_hidden | gal_attr_hide_slot33)
        || block_length(block) == 0)
        return false;
    style_walk walk{};
    gal_layout_internal::walk_scope scope(doc, block->begin, &walk);
    for (int64_t at = block->begin; at < block->end;) {
        gal_walk_to(&walk, at);
        if (!walk.style->styles[10] || !walk.style->styles[33])
            return false;
        if (!walk.next_style_run || walk.next_style_run >= walk.style_terminator || walk.next_style_run->offset <= at)
            break;
        at = walk.next_style_run->offset;
    }
    return true;
}

// The line height of a fixed-height document: that of style 0.
int64_t fixed_line_height(galley_rec* doc)
{
    if (!(doc->attributes & gal_attr_single_line))
        return 0;
    const auto* style = static_cast<const style_info*>(gal_get_memory_record(doc->styles, 0, false));
    return std::max<int64_t>(style->ascent + style->descent + style->leading, 1);
}

// A measure state for a block of the document, with the scratch list its segments go to (owned by
// the caller for the span of the measuring).
owned_ref start_measure_state(galley_rec* doc, text_block* block, gal_measure_state& state)
{
    state.block = block;
    state.repeating = doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right);
    state.shaped_page = gal_get_memory_size(doc->page_area) > 2 ? 1 : 0;
    state.rects_per_page = std::max<int64_t>(gal_get_memory_size(doc->page_area) - 1, 1);
    state.fixed_height = fixed_line_height(doc);
    const memory_ref scratch = gal_alloc_memory(doc->globals->manager, sizeof(point_start), 0, 16, true);
    gal_set_memory_purge(scratch, gal_purge_level_never, false);
    state.segments = scratch;
    return owned_ref(scratch);
}

// The forcing conditions under which every block is measured again: an exclusion area, or a page
// area of several rectangles.
bool must_measure(galley_rec* doc)
{
    return !gal_empty_shape(doc->exclusion_area) || gal_get_memory_size(doc->page_area) > 2;
}

enum class pass { full, partial, reposition };

// Where a layout that stores nothing stops: once `line_starts` lines start on rect `repeat`, or a
// line lies past it. Its lines go to `out`.
class stop_point {
public:
    stop_point(int64_t repeat, int64_t line_starts, std::vector<point_start>& out)
        : mRepeat(repeat), mLineStarts(line_starts), mOut(&out)
    {
    }
    std::vector<point_start>& out() const { return *mOut; }
    // Whether the lines from the first not looked at yet reach the stop.
    bool reached(const std::vector<point_start>& lines)
    {
        for (; mLooked < lines.size(); ++mLooked) {
            const point_start& line = lines[mLooked];
            if (!(line.flags & gal_seg_line_start))
                continue;
            if (line.repeat > mRepeat || (line.repeat == mRepeat && ++mOnRect >= mLineStarts))
                return true;
        }
        return false;
    }

private:
    int64_t mRepeat;
    int64_t mLineStarts;
    std::vector<point_start>* mOut;
    size_t mLooked = 0;
    int64_t mOnRect = 0;
};

// The line at old[i] and the index of the first segment after it.
size_t line_end_of(const std::vector<point_start>& old, size_t i)
{
    size_t j = i + 1;
    while (j < old.size() && !(old[j].flags & gal_seg_line_start))
        ++j;
    return j;
}

// Whether the paragraph at the offset is centred, right-aligned or justified.
bool aligned_at(galley_rec* doc, int64_t offset)
{
    const par_info* par = gal_par_info_at(doc, offset);
    if (!par)
        return false;
    const bool aligned = par->justification >= 1 && par->justification <= 3;
    gal_unlock_memory(doc->pars);
    return aligned;
}

// The first line of the paragraph that holds the old line old[i], or, when that paragraph keeps
// together with the ones before it, of the first paragraph of that group in the block.
size_t decided_head(galley_rec* doc, const text_block* block, const point_start* old, size_t i)
{
    const auto keeps = [&](size_t k) {
        const par_info* par = gal_par_info_at(doc, block->begin + old[k].offset);
        if (!par)
            return false;
        const bool keep = (par->par_flags & gal_par_keep_together) != 0;
        gal_unlock_memory(doc->pars);
        return keep;
    };
    while (i > 0 && !(old[i].flags & gal_seg_par_start))
        --i;
    if (!(old[i].flags & gal_seg_par_start) || !keeps(i))
        return i;
    for (size_t k = i; k > 0;) {
        --k;
        if (!(old[k].flags & gal_seg_par_start))
            continue;
        if (!keeps(k))
            break;
        i = k;
    }
    return i;
}

// Marks a block layout in progress; what the outermost one learnt about the formats is forgotten
// when it ends.
class layout_scope {
public:
    explicit layout_scope(galley_rec* doc) : mDoc(doc) { ++mDoc->layout_depth; }
    ~layout_scope()
    {
        if (--mDoc->layout_depth <= 0) {
            mDoc->layout_depth = 0;
            mDoc->keeps_in_layout = 0;
        }
    }
    layout_scope(const layout_scope&) = delete;
    layout_scope& operator=(const layout_scope&) = delete;

private:
    galley_rec* mDoc;
};

// Whether the blocks after `block` move now that its last segment went from `before` to `after`
// (`continued`: whether it ended inside a row before). The next block's first line goes on in
// the row of this block's last line, or did: it is laid out again wherever that row changed.
bool end_changed(const text_block& block, const point_start& before, const point_start& after, bool continued)
{
    const bool row_changed = (continued || (block.flags & gal_block_continues))
        && (!continued || !(block.flags & gal_block_continues) || after.offset != before.offset
            || after.bounds.top_left.v != before.bounds.top_left.v || after.flags != before.flags);
    return row_changed || after.bounds.bot_right.v != before.bounds.bot_right.v || after.repeat != before.repeat
        || after.bounds.bot_right.h != before.bounds.bot_right.h
        || (after.flags ^ before.flags) & (gal_seg_page_break | gal_seg_column_break | gal_seg_par_end);
}

// Lays the block out and answers its last segment as this layout left it: the post-layout
// procedure may lay it out again, and then it moves the blocks after it itself.
// With a stop point the lines go there as far as the stop, and the block keeps its stored lines,
// bounds and drawing: the caller restores its flags and hold, and no post-layout procedure runs.
// Whether the first line of the block after `index` takes nothing of the row that the block's
// `lines` leave to it (its first word does not fit there), measured as that block's layout
// measures it; `positions` are the block's own.
bool next_takes_none_of_row(galley_rec* doc, text_block* blocks, int64_t index, int64_t count,
    const std::vector<point_start>& lines, const float* positions)
{
    if (index + 1 >= count || block_length(&blocks[index + 1]) == 0 || lines.empty())
        return false;
    text_block* next = &blocks[index + 1];
    const continued_row row = row_left_from(doc, blocks, index + 1, lines.data(), int64_t(lines.size()), lines.back(), positions);
    const uint8_t hold = next->hold;
    next->hold |= gal_hold_laying_out;
    if (doc->hooks.load_block)
        doc->hooks.load_block(doc, next);
    else
        gal_load_block_text(doc, next);
    gal_measure_state state{};
    const owned_ref scratch = start_measure_state(doc, next, state);
    bool none = false;
    {
        const measure_lists_holder lists(state);
        positions_holder held(doc, next);
        held.provide(&state);
        state.text = static_cast<const char16_t*>(gal_get_memory_record(next->text, 0, false));
        gal_layout_internal::walk_scope walk(doc, next->begin, &state.walk);
        enter_rect(doc, &state, row.repeat);
        state.top = row.top;
        state.line_flags = gal_line_continues_row;
        state.row_x = row.x;
        measure_validated(doc, &state);
        none = state.chars_consumed == 0;
    }
    next->hold = hold;
    return none;
}

point_start lay_out_block(galley_rec* doc, text_block* blocks, int64_t index, int64_t count, gal_draw_info* info,
    pass mode, int64_t from_offset, int16_t draw_mode, stop_point* stop = nullptr)
{
    const layout_scope in_layout(doc);
    text_block* block = &blocks[index];
    const point_start entry_last = block->last_segment;
    const bool entry_continued = (block->flags & gal_block_continues) != 0;
    block->hold |= gal_hold_laying_out;
    if (doc->hooks.load_block)
        doc->hooks.load_block(doc, block);
    else
        gal_load_block_text(doc, block);
    const int64_t length = block_length(block);
    const bool last_block = index + 1 == count;

    gal_measure_state state{};
    const owned_ref scratch = start_measure_state(doc, block, state);
    // The exclusion spans are listed only on a page with exclusions, and the marks only for a line
    // with a tab, a line end or a zero-width character, by the line measurer.
    const measure_lists_holder lists(state);
    state.text = length > 0 ? static_cast<const char16_t*>(gal_get_memory_record(block->text, 0, false)) : nullptr;
    positions_holder positions(doc, block);
    gal_layout_internal::walk_scope walk(doc, block->begin, &state.walk);

    // Where the block starts: below the previous block, or in the row of its last line when that
    // goes on here.
    continued_row row = length > 0 ? row_left_by(doc, blocks, index) : continued_row{};
    row.store = stop == nullptr;
    // The previous block's part of a row aligned again here is drawn again with this block.
    int64_t realigned = -1;
    row.realigned = &realigned;
    if (index == 0) {
        enter_rect(doc, &state, 0);
        state.top = state.available.top_left.v;
        state.line_flags = par_start_flag;
    } else {
        const text_block& previous_block = blocks[index - 1];
        const point_start& previous = previous_block.last_segment;
        enter_rect(doc, &state, previous.repeat);
        advance_after(doc, &state, previous);
        if (previous_block.flags & gal_block_hidden)
            state.line_flags = par_start_flag;
        if (row.active)
            state.top = row.top;
    }
    block->flags &= static_cast<uint16_t>(~gal_block_hidden);
    const int64_t entry_rect = state.rect_number;
    const int64_t entry_top = state.top;
    const int64_t entry_line_flags = state.line_flags;

    // The old lines an edit left valid, or that only moved.
    std::vector<point_start> old;
    const bool valid = (block->flags & gal_block_valid) && block->lines && doc->guest_of == nullptr
        && gal_get_memory_size(block->lines) > 1;
    // Old lines may move without being measured unless every line is to be measured.
    const bool may_move = !must_measure(doc);
    // A block that an edit reached and that moved too: its unedited lines move as those of a block
    // that only moved, and the edited ones are measured.
    if (mode == pass::partial && valid && may_move && (block->flags & gal_block_moved) && !(block->flags & gal_block_rebuild_all))
        mode = pass::reposition;
    if (mode == pass::partial && (!valid || (block->flags & (gal_block_moved | gal_block_rebuild_all))))
        mode = pass::full;
    if (mode == pass::reposition && !valid)
        mode = pass::full;
    if (mode != pass::full) {
        const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
        old.assign(lines, lines + gal_get_memory_size(block->lines) - 1);
    }
    std::vector<point_start> lines;
    lines.reserve(old.size() + 4);
    size_t measured_end = 0; // the end of the lines where the last line measured ends
    size_t keep_from = old.size();
    size_t first_edited = 0; // old lines from the first one an edit reached are never kept before it
    size_t last_edited = 0;  // nor, before the last one an edit reached, is the rest of the old lines
    bool early_stop = mode == pass::partial;
    int16_t measured = 0;
    // Whether every segment of the old lines [from, to) is as it was laid out.
    const auto unedited = [&old](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k)
            if (!(old[k].flags & gal_seg_unedited))
                return false;
        return true;
    };
    // Lays out the block from the old line old[i] on, below the lines laid so far. An old line keeps
    // its breaks and moves, unless it may differ where it lands: a line that would pass the bottom
    // of its page or that starts a paragraph at the top of a page, a line an edit reached, and a
    // line that may take in what an edit made shorter in the next line of its paragraph are
    // measured again. Where a measured line breaks elsewhere, lines are measured until the text
    // reaches the start of an old line, and the old lines move on from there. Answers whether the
    // stop point was reached.
    const rectangle* rects = page_rects(doc);
    rectangle was{}; // the page a line stood on, asked for once per page
    int64_t was_repeat = -1;
    const auto move_old_lines = [&](size_t i) {
        while (i < old.size()) {
            const size_t next = line_end_of(old, i);
            const point_start& head = old[i];
            const int64_t end_offset = next < old.size() ? old[next].offset : length;
            state.line_start = head.offset;
            if (head.repeat != was_repeat) {
                gal_page_rect(doc, rects, head.repeat, &was);
                was_repeat = head.repeat;
            }
            const int64_t dv = state.top - head.bounds.top_left.v;
            const int64_t dh = state.available.top_left.h - was.top_left.h;
            const int64_t bottom = old[next - 1].bounds.bot_right.v + dv;
            const bool same_width = was.bot_right.h - was.top_left.h == state.available.bot_right.h - state.available.top_left.h;
            const bool fits = !(state.repeating || state.shaped_page) || bottom <= state.available.bot_right.v;
            const bool same_start = ((head.flags & gal_seg_par_start) != 0) == ((state.line_flags & par_start_flag) != 0);
            // The space before a paragraph is left out at the top of a page: a paragraph's first
            // line moves as it is only between places below the top.
            const bool at_tops = head.bounds.top_left.v <= was.top_left.v || state.top <= state.available.top_left.v;
            const bool next_in_paragraph = next < old.size() && !(old[next - 1].flags & gal_seg_par_end);
            const bool as_laid = unedited(i, next) && (!next_in_paragraph || unedited(next, line_end_of(old, next)));
            // The first line goes on in the row the previous block left, or went on in one: it is
            // measured where that row now ends.
            const bool row_part = i == 0 && (row.active || !(head.flags & gal_seg_line_start));
            if (as_laid && !row_part && same_width && fits && same_start && !((head.flags & gal_seg_par_start) && at_tops)
                && !gal_layout_internal::forced_break_at(doc, block->begin + head.offset)) {
                for (size_t k = i; k < next; ++k) {
                    point_start moved = old[k];
                    gal_offset_rect(&moved.bounds, dh, dv);
                    moved.repeat = state.rect_number;
                    lines.push_back(moved);
                }
            } else {
                measure_line(doc, &state, lines, positions, row);
                measured_end = lines.size();
                ++measured;
                if (state.chars_consumed != end_offset - head.offset) {
                    // The line breaks elsewhere now: lines are measured until one starts where an
                    // old line does.
                    state.line_start += state.chars_consumed;
                    advance_after(doc, &state, lines.back());
                    if (stop && stop->reached(lines))
                        return true;
                    size_t j = next;
                    for (;;) {
                        while (j < old.size() && (old[j].offset < state.line_start || !(old[j].flags & gal_seg_line_start)))
                            ++j;
                        if ((j < old.size() && old[j].offset == state.line_start) || state.line_start >= length)
                            break;
                        measure_line(doc, &state, lines, positions, row);
                        measured_end = lines.size();
                        ++measured;
                        state.line_start += state.chars_consumed;
                        advance_after(doc, &state, lines.back());
                        if (stop && stop->reached(lines))
                            return true;
                    }
                    i = j;
                    continue;
                }
            }
            state.line_start = end_offset;
            advance_after(doc, &state, lines.back());
            i = next;
            if (stop && stop->reached(lines))
                return true;
        }
        state.line_start = length;
        return false;
    };
    bool stopped_early = false;
    const bool hidden_block = wholly_hidden(doc, block);
    if (hidden_block) {
        // One segment of no height stands for the whole block.
        point_start segment{};
        segment.flags = hidden_line;
        segment.repeat = state.rect_number;
        segment.bounds = rectangle{{state.top, state.available.top_left.h}, {state.top, state.available.bot_right.h}};
        lines.push_back(segment);
        state.line_start = length;
        block->flags |= gal_block_hidden;
        early_stop = false;
        old.clear();
    } else if (mode == pass::partial) {
        size_t edited = 0;
        while (edited < old.size() && (old[edited].flags & gal_seg_unedited))
            ++edited;
        first_edited = edited;
        // Several edits before one layout: the old lines are taken up again only after the last
        // line any of them reached.
        last_edited = edited;
        for (size_t k = edited; k < old.size(); ++k)
            if (!(old[k].flags & gal_seg_unedited))
                last_edited = k;
        while (edited > 0 && edited < old.size() && !(old[edited].flags & gal_seg_line_start))
            --edited;
        // The line before may take in what the edit made shorter: it is measured again too.
        // So may a line at the top of a page, whose height depends on how it got there: the pass
        // starts above it.
        const rectangle* rects = page_rects(doc);
        auto at_page_top = [&](size_t i) {
            rectangle page;
            gal_page_rect(doc, rects, old[i].repeat, &page);
            return old[i].bounds.top_left.v <= page.top_left.v;
        };
        // Page-break rules may have moved the paragraph an edit reached, or the group of
        // paragraphs kept together that it belongs to, to the top of a page: whether they still
        // must start a page is decided again from where they would stand, so the pass starts at
        // their first line and then above it.
        if (edited > 0 && edited < old.size() && gal_layout_internal::post_layout_may_move(doc)) {
            const size_t head = decided_head(doc, block, old.data(), edited);
            for (size_t k = head; k < edited; ++k) {
                if ((old[k].flags & gal_seg_par_start) && at_page_top(k)) {
                    edited = head;
                    break;
                }
            }
        }
        bool step_back = edited > 0 && edited < old.size();
        while (step_back) {
            --edited;
            while (edited > 0 && !(old[edited].flags & gal_seg_line_start))
                --edited;
            step_back = edited > 0 && at_page_top(edited);
        }
        if (edited < old.size()) {
            // From the block's first line the pass starts where the block does.
            lines.assign(old.begin(), old.begin() + ptrdiff_t(edited));
            const point_start& from = old[edited];
            if (edited > 0) {
                enter_rect(doc, &state, from.repeat);
                state.top = from.bounds.top_left.v;
                state.line_flags = (from.flags & gal_seg_par_start) ? par_start_flag : 0;
            }
            state.line_start = from.offset;
            keep_from = edited;
        } else {
            lines = old;
            state.line_start = length;
        }
    } else if (mode == pass::reposition) {
        // Lines before the one holding the offset stay; the others move or are measured again.
        // A line a deletion left empty is laid out again with those after it.
        size_t i = 0;
        while (i < old.size()) {
            const size_t next = line_end_of(old, i);
            if (next >= old.size() || old[next].offset > from_offset || old[next].offset == old[i].offset)
                break;
            i = next;
        }
        if (i > 0) {
            lines.assign(old.begin(), old.begin() + ptrdiff_t(i));
            enter_rect(doc, &state, old[i].repeat);
            state.top = old[i].bounds.top_left.v;
            state.line_flags = (old[i].flags & gal_seg_par_start) ? par_start_flag : 0;
        }
        stopped_early = move_old_lines(i);
    }
    const int64_t first_changed = mode == pass::reposition ? 0 : state.line_start;

    // Measure line by line; a partial pass stops at the first old line that still starts where the
    // new text ends, on the same page and at the same height, and moves the old lines from the
    // first one that starts there at another place.
    size_t next_old = keep_from;
    bool stopped = stopped_early || (stop && !lines.empty() && stop->reached(lines));
    while (state.line_start < length && !stopped) {
        measure_line(doc, &state, lines, positions, row);
        measured_end = lines.size();
        ++measured;
        state.line_start += state.chars_consumed;
        advance_after(doc, &state, lines.back());
        stopped = stop && stop->reached(lines);
        if (!early_stop)
            continue;
        while (next_old < old.size() && (old[next_old].offset < state.line_start || !(old[next_old].flags & gal_seg_line_start)))
            ++next_old;
        if (next_old < old.size() && next_old > first_edited && next_old > last_edited
            && old[next_old].offset == state.line_start
            && (old[next_old].flags & gal_seg_unedited) && old[next_old].repeat == state.rect_number
            && old[next_old].bounds.top_left.v == state.top
            && ((old[next_old].flags & gal_seg_par_start) != 0) == ((state.line_flags & par_start_flag) != 0)) {
            lines.insert(lines.end(), old.begin() + ptrdiff_t(next_old), old.end());
            break;
        }
        // Past the edits the text reaches the start of an old line at another place: the old lines
        // move from there.
        if (may_move && !stopped && next_old < old.size() && next_old > first_edited && next_old > last_edited
            && old[next_old].offset == state.line_start) {
            stopped = move_old_lines(next_old);
            break;
        }
    }
    // An empty block, or the empty line after a text that ends with a break.
    const bool ends_with_break = !lines.empty() && (lines.back().flags & (gal_seg_par_end | gal_seg_line_break));
    if (!stopped && (lines.empty() || (last_block && ends_with_break && lines.back().offset < length && !hidden_block))) {
        state.line_start = length;
        measure_line(doc, &state, lines, positions, row);
        measured_end = lines.size();
    }
    // A last line measured to the block's end leaves the rest of its row to the next block. Where
    // nothing of the next block fits there, the same text in one block breaks that row earlier,
    // before a tab or a word cut by the block end that this block's text ends with: the line is
    // measured again to break there, and the rest goes on in a row of its own.
    if (!stopped && !last_block && !hidden_block && length > 0 && measured_end == lines.size() && !lines.empty()
        && !(lines.back().flags & line_ends)) {
        size_t head = lines.size() - 1;
        while (head > 0 && !(lines[head].flags & gal_seg_line_start))
            --head;
        const point_start from = lines[head];
        if (from.flags & gal_seg_line_start) {
            positions.provide(&state);
            const int64_t at = gal_layout_internal::break_before_block_end(doc, &state, from.offset);
            if (at > from.offset && at < length && next_takes_none_of_row(doc, blocks, index, count, lines, state.positions)) {
                lines.resize(head);
                if (head > 0) {
                    enter_rect(doc, &state, lines.back().repeat);
                    advance_after(doc, &state, lines.back());
                } else {
                    enter_rect(doc, &state, entry_rect);
                    state.top = entry_top;
                    state.line_flags = entry_line_flags;
                }
                state.line_start = from.offset;
                state.forced_break = at;
                while (state.line_start < length) {
                    measure_line(doc, &state, lines, positions, row);
                    ++measured;
                    state.line_start += state.chars_consumed;
                    advance_after(doc, &state, lines.back());
                }
                state.forced_break = 0;
                measured_end = lines.size();
            }
        }
    }
    if (stop) {
        stop->out().swap(lines);
        return block->last_segment;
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
    block->bounds = gal_layout_internal::segments_bounds(lines.data(), int64_t(lines.size()));
    // The copy of the last segment keeps a row cut by the block end as it was measured, where the
    // next block's part goes on: a part kept from the old lines keeps its old copy's extent, and a
    // part measured again is aligned again by the next block.
    block->last_segment = lines.back();
    const bool part_kept = !old.empty() && lines.back().offset == old.back().offset && lines.back().flags == old.back().flags
        && lines.back().extra == old.back().extra && lines.back().bounds.top_left.h == old.back().bounds.top_left.h
        && lines.back().bounds.bot_right.h == old.back().bounds.bot_right.h;
    if (entry_continued && part_kept) {
        block->last_segment.bounds.top_left.h = entry_last.bounds.top_left.h;
        block->last_segment.bounds.bot_right.h = entry_last.bounds.bot_right.h;
        block->last_segment.extra = entry_last.extra;
        // Its height too, unless it was measured again here: the next block's part may have made
        // the stored part taller.
        if (measured_end != lines.size()) {
            block->last_segment.bounds.bot_right.v = block->last_segment.bounds.top_left.v
                + (entry_last.bounds.bot_right.v - entry_last.bounds.top_left.v);
            block->last_segment.descent = entry_last.descent;
        }
    }
    block->flags = static_cast<uint16_t>((block->flags & kept_flags) | gal_block_valid);
    // A block whose text runs out inside a paragraph, its last line neither broken nor ended,
    // leaves the rest of that row to the next block's first line.
    if (!last_block && !hidden_block && length > 0 && !(block->last_segment.flags & line_ends))
        block->flags |= gal_block_continues;
    else
        block->flags &= static_cast<uint16_t>(~gal_block_continues);
    if ((block->flags & gal_block_continues) && !(entry_continued && part_kept) && aligned_at(doc, block->end - 1))
        blocks[index + 1].flags |= gal_block_moved;
    block->flags &= static_cast<uint16_t>(~gal_block_text_changed);
    if (info) {
        info->first = realigned >= 0 ? realigned : block->begin + first_changed;
        info->last = block->begin + state.line_start;
        info->lines_measured = static_cast<int16_t>(info->lines_measured + measured);
    }
    // An empty or wholly hidden block leaves the drawing to the engine's choice.
    if (hidden_block || length == 0)
        draw_mode = gal_draw_choose;
    const point_start laid_last = block->last_segment;
    // The blocks after a block whose end moved no longer lie where their lines say: the
    // post-layout procedure takes them for blocks not laid out yet, whose own layout decides what
    // reaches into them. The caller moves them by this block's end.
    if (doc->hooks.post_layout && end_changed(*block, entry_last, laid_last, entry_continued))
        for (int64_t i = index + 1; i < count; ++i)
            blocks[i].flags |= gal_block_moved;
    if (doc->hooks.post_layout)
        doc->hooks.post_layout(doc, block, info, block->begin + first_changed, block->begin + state.line_start, draw_mode);
    if (doc->attributes & (gal_attr_line_counts | gal_attr_single_line))
        gal_count_block_lines(doc, block);
    // The lines keep their room: a block laid out again a line longer or shorter, as format
    // changes and the page-break procedures do again and again, does not move them each time.
    block->hold &= static_cast<uint8_t>(~gal_hold_laying_out);
    ++doc->layout_count;
    return laid_last;
}

// A block of a fixed-height document that is not the one asked for: its lines are counted and
// its bounds follow from the count, without measuring.
void place_arithmetically(galley_rec* doc, text_block* blocks, int64_t index, int64_t count, int64_t height)
{
    text_block* block = &blocks[index];
    gal_count_block_lines(doc, block);
    int64_t lines = block->line_count;
    if (index + 1 == count)
        ++lines;
    rectangle page;
    gal_page_rect(doc, page_rects(doc), 0, &page);
    const int64_t top = index == 0 ? page.top_left.v : blocks[index - 1].bounds.bot_right.v;
    block->bounds = rectangle{{top, page.top_left.h}, {top + std::max<int64_t>(lines, 1) * height, page.bot_right.h}};
    point_start last{};
    last.offset = static_cast<uint16_t>(block_length(block));
    last.flags = gal_seg_line_start | gal_seg_line_end | gal_seg_par_end;
    last.bounds = rectangle{{block->bounds.bot_right.v - height, page.top_left.h}, block->bounds.bot_right};
    block->last_segment = last;
    block->flags &= static_cast<uint16_t>(~gal_block_text_changed);
    ++doc->layout_count;
}

text_block* blocks_of(galley_rec* doc) { return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false)); }

// Later blocks move with the end of the last one laid out.
void move_later_blocks(galley_rec* doc, text_block* blocks, int64_t last, int64_t count, const point_start& before,
    const point_start& after, gal_draw_info* info, bool continued)
{
    const bool changed = end_changed(blocks[last], before, after, continued);
    if (!changed)
        return;
    const int64_t dv = after.bounds.bot_right.v - before.bounds.bot_right.v;
    for (int64_t i = last + 1; i < count; ++i) {
        blocks[i].flags |= gal_block_moved;
        gal_offset_rect(&blocks[i].bounds, 0, dv);
        gal_offset_rect(&blocks[i].last_segment.bounds, 0, dv);
    }
    if (info && last + 1 < count) {
        info->last = doc->text_size;
        info->line_delta = -1;
    }
}

// The block where the paragraph (or group of paragraphs kept together) that the first edit of
// block `index` reaches begins, when that is an earlier block and page-break rules may have moved
// it to the top of a page there: that block is marked to be laid out again from its first line
// there, so that those rules decide again where it stands. The paragraph may go on through blocks
// that hold nothing but a part of it. Answers -1 when no earlier block is to be laid out again.
int64_t reaches_back(galley_rec* doc, text_block* blocks, int64_t index)
{
    text_block& block = blocks[index];
    if (!(block.flags & gal_block_rebuild))
        return -1;
    // A block without lines of its own (its text changed) is laid out whole: its edit reaches its
    // first line, which goes on in the paragraph of the block before unless that ended there.
    bool starts_paragraph = index > 0 && (blocks[index - 1].last_segment.flags & gal_seg_par_end);
    if ((block.flags & gal_block_valid) && block.lines && gal_get_memory_size(block.lines) > 1) {
        const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block.lines, 0, false));
        const size_t count = size_t(gal_get_memory_size(block.lines) - 1);
        size_t edited = 0;
        while (edited < count && (lines[edited].flags & gal_seg_unedited))
            ++edited;
        if (edited >= count || decided_head(doc, &block, lines, edited) != 0)
            return -1;
        starts_paragraph = (lines[0].flags & gal_seg_par_start) != 0;
    } else if ((block.flags & gal_block_valid) || doc->doc_info.forced_break > 0) {
        // A post-layout pass that forces a line to the next page lays its blocks out whole too;
        // what lies above them stays as it is.
        return -1;
    }
    // The block's first paragraph joins a group only when it and the one before keep together.
    const auto keeps = [&](int64_t offset) {
        const par_info* par = gal_par_info_at(doc, offset);
        const bool keep = par && (par->par_flags & gal_par_keep_together);
        if (par)
            gal_unlock_memory(doc->pars);
        return keep;
    };
    const rectangle* rects = page_rects(doc);
    int64_t first_offset = block.begin;
    for (int64_t b = index - 1; b >= 0; --b) {
        text_block& before = blocks[b];
        if (!(before.flags & gal_block_valid) || (before.flags & needs_lines) || !before.lines || gal_get_memory_size(before.lines) < 2)
            return -1;
        auto* earlier = static_cast<point_start*>(gal_get_memory_record(before.lines, 0, false));
        const size_t earlier_count = size_t(gal_get_memory_size(before.lines) - 1);
        const size_t head = decided_head(doc, &before, earlier, earlier_count - 1);
        if (starts_paragraph && (!keeps(first_offset) || !keeps(before.begin + earlier[head].offset)))
            return -1;
        for (size_t k = head; k < earlier_count; ++k) {
            rectangle page;
            gal_page_rect(doc, rects, earlier[k].repeat, &page);
            if ((earlier[k].flags & gal_seg_par_start) && earlier[k].bounds.top_left.v <= page.top_left.v) {
                earlier[head].flags &= static_cast<uint16_t>(~gal_seg_unedited);
                before.flags |= gal_block_rebuild;
                return b;
            }
        }
        // The paragraph or group begins in this block, below the top of its page.
        if (head != 0 || ((earlier[0].flags & gal_seg_par_start) && !keeps(before.begin + earlier[0].offset)))
            return -1;
        starts_paragraph = (earlier[0].flags & gal_seg_par_start) != 0;
        first_offset = before.begin + earlier[0].offset;
    }
    return -1;
}

} // namespace

void gal_build_lines(galley_rec* doc, text_block* block, gal_draw_info* info, bool force)
{
    const uint16_t flags = block->flags;
    if (!(flags & (needs_lines | gal_block_rebuild_all | gal_block_offsets_only)))
        return;
    if (!((force || (flags & needs_lines)) && (flags & (needs_lines | gal_block_rebuild_all)))) {
        gal_refresh_offsets(doc, block);
        return;
    }
    const bool geometry_changed = (doc->attributes & gal_attr_page_geometry) != 0;
    doc->attributes &= ~gal_attr_page_geometry;
    const int64_t height = fixed_line_height(doc);
    const bool forcing = must_measure(doc);
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    gal_locked<text_block> lock(doc->text_blocks);
    text_block* blocks = lock.get();
    int64_t last = block - blocks;
    int64_t first = last;
    while (first > 0 && (blocks[first - 1].flags & needs_lines))
        --first;
    // A block whose text changed may now fit, or no longer fit, its first word in the row the
    // block before leaves to it, which decides where that row breaks: the block before lays its
    // last row out again with it.
    std::vector<int64_t> edited_after_rows;
    for (int64_t i = std::max<int64_t>(first, 1); i <= last; ++i)
        if ((blocks[i].flags & (gal_block_rebuild | gal_block_rebuild_all)) && (blocks[i - 1].flags & gal_block_continues))
            edited_after_rows.push_back(i - 1);
    for (const int64_t b : edited_after_rows) {
        text_block& before = blocks[b];
        if ((before.flags & (gal_block_hidden | gal_block_rebuild_all)) || !(before.flags & gal_block_valid) || !before.lines
            || gal_get_memory_size(before.lines) < 2 || block_length(&before) == 0)
            continue;
        // A row whose part here ends with a blank keeps it whatever follows.
        if (before.text && gal_get_memory_size(before.text) >= block_length(&before)
            && static_cast<const char16_t*>(gal_get_memory_record(before.text, 0, false))[block_length(&before) - 1] == u' ')
            continue;
        auto* stored = static_cast<point_start*>(gal_get_memory_record(before.lines, 0, false));
        int64_t head = gal_get_memory_size(before.lines) - 2;
        while (head > 0 && !(stored[head].flags & gal_seg_line_start))
            --head;
        if (!(stored[head].flags & gal_seg_line_start))
            continue;
        stored[head].flags &= static_cast<uint16_t>(~gal_seg_unedited);
        before.flags |= gal_block_rebuild;
        if (b < first) {
            first = b;
            while (first > 0 && (blocks[first - 1].flags & needs_lines))
                --first;
        }
    }
    for (int64_t back = 0; first > 0 && gal_layout_internal::post_layout_may_move(doc) && (back = reaches_back(doc, blocks, first)) >= 0;) {
        first = back;
        while (first > 0 && (blocks[first - 1].flags & needs_lines))
            --first;
    }
    const bool progress = doc->hooks.progress && (last > first || (block_length(&blocks[first]) > 500 && !(blocks[first].flags & gal_block_valid)));
    // An outermost pass takes back the blocks after it that end up where they stood; nested
    // passes (post-layout procedures laying a block out again) leave that to it.
    std::optional<gal_layout_internal::settled_blocks> later;
    if (doc->layout_depth == 0 && height == 0 && !forcing && !geometry_changed && !doc->guest_of)
        later.emplace(doc, last);
    for (int64_t i = first; i <= last; ++i) {
        if (progress)
            doc->hooks.progress(doc, 0, i - first, last - first + 1);
        text_block* current = &blocks[i];
        current->flags &= static_cast<uint16_t>(~0x2000);
        // The blocks after each one move as soon as its end moves, so that the next block of the
        // pass starts from where its lines now lie.
        const point_start before = current->last_segment;
        const bool continued = (current->flags & gal_block_continues) != 0;
        if (height > 0 && i != last) {
            if (current->flags & gal_block_text_changed) {
                place_arithmetically(doc, blocks, i, count, height);
                move_later_blocks(doc, blocks, i, count, before, current->last_segment, info, continued);
            }
            continue;
        }
        const uint16_t own = current->flags;
        point_start after;
        if ((own & (gal_block_rebuild | gal_block_rebuild_all)) || forcing || !(own & gal_block_valid))
            after = lay_out_block(doc, blocks, i, count, info, pass::partial, 0, (own & gal_block_valid) ? 4 : 5);
        else if (own & gal_block_moved)
            after = lay_out_block(doc, blocks, i, count, info, pass::reposition, 0, 0);
        else
            after = lay_out_block(doc, blocks, i, count, info, pass::partial, 0, 3);
        move_later_blocks(doc, blocks, i, count, before, after, info, continued);
    }
    if (progress)
        doc->hooks.progress(doc, 0, last - first + 1, last - first + 1);
    if (later)
        later->settle();
    if (info && first < last) {
        info->first = blocks[first].begin;
        info->last = doc->text_size;
    }
    // The blocks after the pass, laid out or only moved, number on from those it counted.
    if (doc->layout_depth == 0)
        gal_renumber_blocks(doc);
    if (!doc->guest_of) {
        gal_update_doc_bounds(doc);
        if (geometry_changed)
            gal_refresh_doc_sides(doc);
    }
}

void gal_reposition_lines(galley_rec* doc, text_block* block, int64_t offset, gal_draw_info* info)
{
    if (!block->lines || gal_get_memory_size(block->lines) < 2) {
        block->flags |= gal_block_rebuild;
        gal_build_lines(doc, block, info, true);
        return;
    }
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    gal_locked<text_block> lock(doc->text_blocks);
    text_block* blocks = lock.get();
    const int64_t index = block - blocks;
    const point_start before = block->last_segment;
    const bool continued = (block->flags & gal_block_continues) != 0;
    const point_start after = lay_out_block(doc, blocks, index, count, info,
        must_measure(doc) ? pass::full : pass::reposition, std::clamp<int64_t>(offset, 0, block_length(block)), 0);
    move_later_blocks(doc, blocks, index, count, before, after, info, continued);
    if (doc->layout_depth == 0)
        gal_renumber_blocks(doc);
    if (!doc->guest_of)
        gal_update_doc_bounds(doc);
}

bool gal_lay_out_lines_until(galley_rec* doc, text_block* block, uint16_t flags, int64_t repeat, int64_t line_starts,
    std::vector<point_start>& out)
{
    out.clear();
    if (!(flags & needs_lines) || must_measure(doc) || (doc->attributes & gal_attr_page_geometry)
        || gal_layout_internal::post_layout_may_move(doc))
        return false;
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    gal_locked<text_block> lock(doc->text_blocks);
    text_block* blocks = lock.get();
    const int64_t index = block - blocks;
    if (index < 0 || index >= count)
        return false;
    // The block's own state comes back as it was; the layout runs under the flags asked for, as
    // the build of its lines would run it.
    class restore {
    public:
        explicit restore(text_block* block) : mBlock(block), mFlags(block->flags), mHold(block->hold) {}
        ~restore()
        {
            mBlock->flags = mFlags;
            mBlock->hold = mHold;
        }
        restore(const restore&) = delete;
        restore& operator=(const restore&) = delete;

    private:
        text_block* mBlock;
        uint16_t mFlags;
        uint8_t mHold;
    };
    const restore kept(block);
    block->flags = static_cast<uint16_t>(flags & ~0x2000);
    stop_point stop(repeat, std::max<int64_t>(line_starts, 1), out);
    const bool fresh = (flags & (gal_block_rebuild | gal_block_rebuild_all)) || !(flags & gal_block_valid);
    lay_out_block(doc, blocks, index, count, nullptr, fresh ? pass::partial : pass::reposition, 0, 0, &stop);
    return true;
}

void gal_refresh_offsets(galley_rec* doc, text_block* block)
{
    block->flags &= static_cast<uint16_t>(~gal_block_offsets_only);
    if (block->flags & gal_block_rebuild_all) {
        gal_shape_bounds(doc->page_area, &block->bounds);
        return;
    }
    if (!block->lines || gal_get_memory_size(block->lines) < 2)
        return;
    const int64_t count = gal_get_memory_size(block->lines) - 1;
    const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
    // Lines of paragraphs without a direction of their own follow the writing direction: when it
    // reads right to left they are laid out again, which orders and mirrors them.
    if (doc->writing_direction == -1) {
        style_walk walk{};
        bool follows = false;
        {
            gal_layout_internal::walk_scope scope(doc, block->begin, &walk);
            for (int64_t i = 0; i < count && !follows; ++i) {
                gal_walk_to(&walk, std::min(block->begin + lines[i].offset, std::max(block->end - 1, block->begin)));
                follows = walk.par && walk.par->direction == 0;
            }
        }
        if (follows) {
            block->flags |= gal_block_rebuild;
            gal_build_lines(doc, block, nullptr, true);
            return;
        }
    }
    block->bounds = gal_layout_internal::segments_bounds(lines, count);
}

void gal_build_all_lines(galley_rec* doc)
{
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i) {
        text_block* block = &blocks_of(doc)[i];
        if (block->flags & (needs_lines | gal_block_rebuild_all | gal_block_offsets_only)) {
            // Lay out every block up to the last that needs it in one pass.
            int64_t last = i;
            while (last + 1 < count && (blocks_of(doc)[last + 1].flags & (needs_lines | gal_block_rebuild_all)))
                ++last;
            gal_build_lines(doc, &blocks_of(doc)[last], nullptr, false);
            i = last;
        }
    }
}

bool gal_build_lines_through(galley_rec* doc, int64_t bottom)
{
    constexpr uint16_t pending = needs_lines | gal_block_rebuild_all | gal_block_offsets_only;
    constexpr uint16_t changed = gal_block_rebuild | gal_block_rebuild_all | gal_block_offsets_only;
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    int64_t last_changed = -1;
    for (int64_t i = 0; i < count; ++i)
        if (blocks_of(doc)[i].flags & changed)
            last_changed = i;
    // A block that only moved is laid out now while it is wanted: up to the changed blocks, and
    // then while it starts within the bound (its bounds moved with the block before it).
    const auto wanted = [&](int64_t i) {
        const text_block& block = blocks_of(doc)[i];
        return i <= last_changed || block.bounds.top_left.v <= bottom;
    };
    for (int64_t i = 0; i < count; ++i) {
        if (!(blocks_of(doc)[i].flags & pending))
            continue;
        if (!wanted(i))
            return true;
        int64_t last = i;
        while (last + 1 < count && (blocks_of(doc)[last + 1].flags & (needs_lines | gal_block_rebuild_all)) && wanted(last + 1))
            ++last;
        gal_build_lines(doc, &blocks_of(doc)[last], nullptr, false);
        i = last;
    }
    return false;
}

bool gal_layout_pending(galley_rec* doc)
{
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i)
        if (blocks_of(doc)[i].flags & (needs_lines | gal_block_rebuild_all | gal_block_offsets_only))
            return true;
    return false;
}
