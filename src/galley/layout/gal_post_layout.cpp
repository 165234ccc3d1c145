// The default post-layout procedure: paragraphs that keep together move whole to the next page.

#include "galley/records/gal_engine.h"

#include <algorithm>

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

} // namespace

void gal_post_layout(galley_rec* doc, text_block* block, gal_draw_info* info, int64_t first, int64_t last, int16_t)
{
    if (!(doc->doc_info.info_flags & gal_info_repeat_down) || first == last || doc->doc_info.forced_break > 0
        || (block->flags & gal_block_hidden) || !block->lines || !any_keeps(doc))
        return;
    const int64_t groups = gal_get_memory_size(block->lines);
    for (int64_t pass = 0; pass < groups; ++pass) {
        const line_group group = group_to_move(doc, block);
        if (group.first < 0)
            return;
        const point_start& head = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false))[group.first];
        doc->doc_info.forced_break = block->begin + head.offset;
        block->flags = static_cast<uint16_t>((block->flags & ~gal_block_valid) | gal_block_rebuild);
        gal_build_lines(doc, block, info, true);
        doc->doc_info.forced_break = 0;
        if (info)
            info->first = std::min(info->first, block->begin);
    }
}
