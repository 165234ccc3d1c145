// The default line adjuster: paragraph spacing, line spacing and justification of a finished line.

#include "galley/records/gal_engine.h"

#include <algorithm>

namespace {

constexpr int16_t par_flag_sheet_spacing = 0x4;
constexpr uint16_t hard_breaks = gal_seg_par_end | gal_seg_line_break | gal_seg_column_break | gal_seg_page_break;

// The space before a paragraph whose format leaves it to the paragraph before: only the spacing
// of a paragraph sheet that asks for it counts.
int64_t sheet_space_before(galley_rec* doc, style_walk* walk, int64_t line_offset, const par_info* par)
{
    if (line_offset <= 0)
        return 0;
    // The walk belongs to the caller's measure state, so it goes back to the offset it held before
    // this returns.
    const int64_t kept = walk->offset;
    gal_walk_to(walk, line_offset - 1);
    const int64_t sheet_id = walk->par ? walk->par->par_sheet_id : 0;
    gal_walk_to(walk, kept);
    if (sheet_id == 0)
        return 0;
    // A negative sheet id is looked up by its magnitude.
    const par_info* sheet = gal_find_par_by_id(doc, sheet_id < 0 ? -sheet_id : sheet_id);
    // The flag is read before the unlock below, because the sheet pointer is not to be used after
    // it.
    const bool asks = sheet && (sheet->par_flags & par_flag_sheet_spacing);
    if (sheet)
        gal_unlock_memory(doc->pars);
    return asks ? par->spacing_before : 0;
}

// Packs a signed amount as magnitude and sign for gal_segment_extra to read back: the low 13 bits
// hold the magnitude, 0x4000 marks a negative one. -5 becomes 0x4005, and 10000 is cut to 8191.
uint16_t encode_extra(int64_t amount)
{
    const int64_t magnitude = std::min<int64_t>(amount < 0 ? -amount : amount, 0x1FFF);
    return static_cast<uint16_t>(magnitude | (amount < 0 ? 0x4000 : 0));
}

// The advance the line's closing paragraph mark or line break took when it was measured: aligned
// text stands on its own width, without the mark's.
int64_t closing_mark_width(const gal_measure_state* state, const point_start& last)
{
    if (!(last.flags & (gal_seg_par_end | gal_seg_line_break)) || !state->text || !state->positions)
        return 0;
    // Positions are cumulative, so the mark's advance is the difference across the last consumed
    // character. Where a row ended in an earlier block, chars_consumed is set to 0 for the call;
    // with a line start of 0, no mark is counted.
    const int64_t end = state->line_start + state->chars_consumed;
    if (end <= 0 || end > state->block->end - state->block->begin)
        return 0;
    const char16_t mark = state->text[end - 1];
    if (mark != u'\r' && mark != u'\n')
        return 0;
    const float width = state->positions[end] - state->positions[end - 1];
    return width > 0 ? static_cast<int64_t>(width) : 0;
}

void shift(point_start* segments, int64_t count, int64_t amount)
{
    for (int64_t i = 0; i < count; ++i) {
        segments[i].bounds.top_left.h += amount;
        segments[i].bounds.bot_right.h += amount;
    }
}

} // namespace

// An extra with bit 0x8000 or 0x2000 set holds no amount in this encoding and reads as 0.
int64_t gal_segment_extra(const point_start* segment)
{
    const uint16_t extra = segment->extra;
    if (extra == 0 || (extra & 0xA000))
        return 0;
    const int64_t amount = extra & 0x1FFF;
    return (extra & 0x4000) ? -amount : amount;
}

void gal_line_adjuster(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count,
    rectangle* line_rect, par_info* par)
{
    if (!par || count <= 0)
        return;
    const text_block* block = state->block;
    const auto* scratch = static_cast<const point_start*>(gal_get_memory_record(state->segments, 0, false));
    // The segments may be only the later part of a line, after a gap; the paragraph-start flag and
    // the line's offset are taken from the line's first segment.
    const point_start* head = first;
    while (!(head->flags & gal_seg_line_start) && head->offset != 0 && head > scratch)
        --head;
    const uint16_t flags = head->flags;
    point_start& last = first[count - 1];
    const int64_t line_offset = block->begin + head->offset;

    int64_t before = 0;
    if (flags & gal_seg_par_start) {
        if (par->par_flags & par_flag_sheet_spacing)
            before = sheet_space_before(doc, &state->walk, line_offset, par);
        else if (line_offset != 0)
            before = par->spacing_before;
    }
    const int64_t after = (last.flags & gal_seg_par_end) ? par->spacing_after : 0;
    // Line spacing is a 16.16 factor of the measured height: at height 20, 0x18000 gives 30, so 10
    // is added; a factor below 0x10000 makes the amount negative.
    if (par->line_spacing != 0 && !(doc->globals->first_line_spacing_off && (first->flags & gal_seg_par_start))) {
        const int64_t height = first->bounds.bot_right.v - first->bounds.top_left.v;
        before += static_cast<int16_t>((height * par->line_spacing) >> 16) - height;
    }
    // A fixed line height leaves no room for spacing.
    const int64_t total = state->fixed_height > 0 ? 0 : before + after;
    if (total != 0) {
        // The tops stay and the bottoms move by the whole amount, while the descent takes only the
        // space after. The space before and the line spacing thus fall above the baseline.
        for (int64_t i = 0; i < count; ++i) {
            first[i].bounds.bot_right.v += total;
            first[i].descent = static_cast<uint16_t>(first[i].descent + after);
        }
        line_rect->bot_right.v += total;
    }

    // With a right edge of 500, a last segment ending at 440 and a closing mark 4 wide, the slack
    // is 64: centring moves the line by 32, right alignment by 64, which leaves the mark past the
    // edge.
    int64_t slack = line_rect->bot_right.h - last.bounds.bot_right.h;
    if (par->justification == 1 || par->justification == 2)
        slack += closing_mark_width(state, last);
    // Only a justified line may keep negative slack, which squeezes it; the others stay where they
    // were measured.
    if (par->justification != 3 && slack < 0)
        slack = 0;
    switch (par->justification) {
    case 1:
        shift(first, count, slack / 2);
        break;
    case 2:
        shift(first, count, slack);
        break;
    case 3: {
        // The last line of the text and lines ended by a hard break are not stretched.
        const bool ends_text = block->end >= doc->text_size
            && state->line_start + state->chars_consumed >= block->end - block->begin;
        if (ends_text || (last.flags & hard_breaks) || slack == 0)
            break;
        if (count == 1) {
            last.extra = encode_extra(slack);
            last.bounds.bot_right.h += slack;
            break;
        }
        // Only the segments after the last one flagged 0x0080 share the slack. When that is the
        // line's last segment, the width is 0 and nothing changes.
        int64_t from = 0;
        for (int64_t i = 0; i < count; ++i)
            if (first[i].flags & 0x0080)
                from = i + 1;
        int64_t width = 0;
        for (int64_t i = from; i < count; ++i)
            width += first[i].bounds.bot_right.h - first[i].bounds.top_left.h;
        if (width <= 0)
            break;
        int64_t moved = 0;
        int64_t carried = 0;
        for (int64_t i = from; i < count; ++i) {
            const int64_t own = first[i].bounds.bot_right.h - first[i].bounds.top_left.h;
            // Each share is in proportion to the segment's width, and the fraction cut off goes on
            // to the next: slack 10 over widths 20, 20 and 40 gives 2, 3 and 5.
            const int64_t share_fixed = (slack * own << 16) / width + carried;
            const int64_t share = share_fixed >> 16;
            carried = share_fixed - (share << 16);
            first[i].bounds.top_left.h += moved;
            first[i].bounds.bot_right.h += moved;
            first[i].extra = encode_extra(share);
            // Other segments keep their measured width and only move, their share standing in
            // extra; the one that ends the line also widens, so that it reaches the edge.
            if (first[i].flags & gal_seg_line_end)
                first[i].bounds.bot_right.h += share;
            moved += share;
        }
        break;
    }
    default:
        break;
    }
}
