// The default post-layout procedure: paragraphs that keep together, or that a page break would leave
// with too few lines on either side, move whole to the next page; the count of characters that
// overflow the page area.

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int16_t par_flag_keep_together = 0x1;

bool keeps_together(galley_rec* doc, int64_t offset)
{
    const par_info* par = gal_par_info_at(doc, offset);
    if (!par)
        return false;
    const bool keep = (par->par_flags & par_flag_keep_together) != 0;
    gal_unlock_memory(doc->pars);
    return keep;
}

struct line_group {
    int64_t first = -1; // segment index of the group's first line
    int64_t last = -1;  // segment index of its last segment
};

// The first group of keep-together paragraphs of the block that lies on more than one page and
// could fit on one: a group that already starts at the top of a page, or is taller than a page,
// stays where it is, or it would be pushed on and on, leaving empty pages behind.
line_group group_to_move(galley_rec* doc, const text_block* block)
{
    const int64_t count = gal_get_memory_size(block->lines) - 1;
    const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
    const auto* rects = static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
    line_group group;
    int64_t height = 0;
    auto finish = [&](int64_t end) -> bool {
        if (group.first < 0)
            return false;
        group.last = end;
        const point_start& head = lines[group.first];
        rectangle page;
        gal_page_rect(doc, rects, head.repeat, &page);
        const bool spans = lines[group.last].repeat != head.repeat;
        const bool at_top = head.bounds.top_left.v <= page.top_left.v;
        const bool fits = height <= page.bot_right.v - page.top_left.v;
        if (spans && !at_top && fits)
            return true;
        group = line_group{};
        height = 0;
        return false;
    };
    for (int64_t i = 0; i < count; ++i) {
        const point_start& segment = lines[i];
        if (segment.flags & gal_seg_par_start) {
            const bool keep = keeps_together(doc, block->begin + segment.offset);
            if (!keep && finish(i - 1))
                return group;
            if (keep && group.first < 0)
                group.first = i;
        }
        if (group.first >= 0 && (segment.flags & gal_seg_line_start))
            height += segment.bounds.bot_right.v - segment.bounds.top_left.v;
    }
    if (finish(count - 1))
        return group;
    return line_group{};
}

// Whether any paragraph format of the document keeps its paragraphs together.
bool any_keeps(const galley_rec* doc)
{
    const int64_t count = gal_get_memory_size(doc->pars);
    const auto* pars = static_cast<const par_info*>(gal_get_memory_record(doc->pars, 0, false));
    for (int64_t i = 0; i < count; ++i)
        if (pars[i].par_flags & par_flag_keep_together)
            return true;
    return false;
}

// The first paragraph of the block that a page break leaves with too few lines on either side:
// fewer than the carried minimum on the new page, or fewer than the left minimum at the bottom of
// the old one. A paragraph at the start of the text, at the top of a page or taller than a page
// stays where it is, or it would move on and on, leaving empty pages behind.
int64_t short_paragraph_line(galley_rec* doc, const text_block* block)
{
    const int64_t carried_min = doc->doc_info.keep_lines_carried;
    const int64_t left_min = doc->doc_info.keep_lines_left;
    if (carried_min <= 0 && left_min <= 0)
        return -1;
    const int64_t count = gal_get_memory_size(block->lines) - 1;
    const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
    const auto* rects = static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
    int64_t i = 0;
    while (i < count) {
        // One paragraph: from a paragraph start to the next.
        int64_t end = i + 1;
        while (end < count && !(lines[end].flags & gal_seg_par_start))
            ++end;
        const bool own_start = (lines[i].flags & gal_seg_par_start) && block->begin + lines[i].offset > 0;
        std::vector<int64_t> starts;
        for (int64_t k = i; k < end; ++k)
            if ((lines[k].flags & gal_seg_line_start) && !(lines[k].flags & gal_seg_hidden))
                starts.push_back(k);
        rectangle page;
        gal_page_rect(doc, rects, lines[i].repeat, &page);
        const bool at_top = lines[i].bounds.top_left.v <= page.top_left.v;
        int64_t height = 0;
        for (const int64_t k : starts)
            height += lines[k].bounds.bot_right.v - lines[k].bounds.top_left.v;
        const bool fits = height <= page.bot_right.v - page.top_left.v;
        for (size_t k = 1; own_start && !at_top && fits && k < starts.size(); ++k) {
            const int64_t before = lines[starts[k - 1]].repeat;
            const int64_t after = lines[starts[k]].repeat;
            if (before == after)
                continue;
            int64_t left = 0;
            for (size_t m = 0; m < k; ++m)
                left += lines[starts[m]].repeat == before ? 1 : 0;
            int64_t carried = 0;
            for (size_t m = k; m < starts.size(); ++m)
                carried += lines[starts[m]].repeat == after ? 1 : 0;
            if ((carried_min > 0 && carried < carried_min) || (left_min > 0 && left < left_min))
                return i;
        }
        i = end;
    }
    return -1;
}

// Lays the block out again with the line at segment `index` starting the next page.
void force_to_next_page(galley_rec* doc, text_block* block, gal_draw_info* info, int64_t index)
{
    const point_start& head = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false))[index];
    doc->doc_info.forced_break = block->begin + head.offset;
    block->flags = static_cast<uint16_t>((block->flags & ~gal_block_valid) | gal_block_rebuild);
    gal_build_lines(doc, block, info, true);
    doc->doc_info.forced_break = 0;
    if (info)
        info->first = std::min(info->first, block->begin);
}

// The characters that do not fit the page area: 0 when the text ends inside it, else those from
// the first line below its bottom to the end of the text (-1 when that line is the empty one at
// the end, or none is laid out).
void count_overflow(galley_rec* doc)
{
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    const auto* blocks = static_cast<const text_block*>(gal_get_memory_record(doc->text_blocks, 0, false));
    if (blocks[count - 1].flags & (gal_block_rebuild | gal_block_moved))
        return;
    rectangle page;
    gal_shape_bounds(doc->page_area, &page);
    if (blocks[count - 1].bounds.bot_right.v <= page.bot_right.v) {
        doc->doc_info.overflow_count = 0;
        return;
    }
    int64_t b = count - 1;
    while (b > 0 && blocks[b].bounds.top_left.v > page.bot_right.v)
        --b;
    for (; b < count; ++b) {
        const text_block& block = blocks[b];
        if (!(block.flags & gal_block_valid) || !block.lines)
            continue;
        const int64_t segments = gal_get_memory_size(block.lines) - 1;
        const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block.lines, 0, false));
        for (int64_t i = 0; i < segments; ++i) {
            if (!(lines[i].flags & gal_seg_line_start) || lines[i].bounds.bot_right.v <= page.bot_right.v)
                continue;
            const int64_t start = block.begin + lines[i].offset;
            doc->doc_info.overflow_count = start >= doc->text_size ? -1 : doc->text_size - start;
            return;
        }
    }
    doc->doc_info.overflow_count = -1;
}

} // namespace

void gal_post_layout(galley_rec* doc, text_block* block, gal_draw_info* info, int64_t first, int64_t last, int16_t)
{
    if (!(doc->doc_info.info_flags & gal_info_repeat_down) || first == last || doc->doc_info.forced_break > 0
        || (block->flags & gal_block_hidden) || !block->lines) {
        if (doc->text_size > 0 && (doc->state & 0x2000) && (doc->doc_info.info_flags & gal_info_keep_last_page))
            count_overflow(doc);
        return;
    }
    const bool keeps = any_keeps(doc);
    const int64_t passes = gal_get_memory_size(block->lines);
    for (int64_t pass = 0; pass < passes; ++pass) {
        const line_group group = keeps ? group_to_move(doc, block) : line_group{};
        const int64_t index = group.first >= 0 ? group.first : short_paragraph_line(doc, block);
        if (index < 0)
            return;
        force_to_next_page(doc, block, info, index);
    }
}
