// The default post-layout procedure: paragraphs that keep together, or that a page break would leave
// with too few lines on either side, move whole to the next page; the count of characters that
// overflow the page area.

#include "galley/layout/gal_layout_internal.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <vector>

namespace {

bool post_keeps_together(galley_rec* doc, int64_t offset)
{
    const par_info* par = gal_par_info_at(doc, offset);
    if (!par)
        return false;
    const bool keep = (par->par_flags & gal_par_keep_together) != 0;
    gal_unlock_memory(doc->pars);
    return keep;
}

text_block* post_layout_blocks(galley_rec* doc) { return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false)); }

bool post_laid_out(const text_block& block)
{
    return (block.flags & gal_block_valid) && !(block.flags & (gal_block_rebuild | gal_block_moved)) && block.lines
        && gal_get_memory_size(block.lines) > 1;
}

const point_start* post_lines_of(const text_block& block)
{
    return static_cast<const point_start*>(gal_get_memory_record(block.lines, 0, false));
}

int64_t post_segment_count(const text_block& block) { return gal_get_memory_size(block.lines) - 1; }

// Whether the last paragraph that starts or goes on in the block keeps together, and whether all
// of the block's paragraphs do (a group then may reach further on).
void post_block_keeps(galley_rec* doc, const text_block& block, bool* last_keeps, bool* all_keep)
{
    *last_keeps = false;
    *all_keep = true;
    const point_start* lines = post_lines_of(block);
    bool any = false;
    for (int64_t i = 0; i < post_segment_count(block); ++i) {
        if (i > 0 && !(lines[i].flags & gal_seg_par_start))
            continue;
        any = true;
        *last_keeps = post_keeps_together(doc, block.begin + lines[i].offset);
        *all_keep = *all_keep && *last_keeps;
    }
    *all_keep = *all_keep && any;
}

// One laid-out line start of the blocks a group search looks at.
struct post_group_line {
    int64_t block;
    int64_t offset; // document offset
    int64_t repeat;
    int64_t top;
    int64_t bottom;
    bool par_start;
    bool breaks_after = false; // the line ends with a page or column break
    int64_t end_block = block; // the block of its last part, where a block end cuts the row
};

constexpr uint16_t post_page_breaks = gal_seg_page_break | gal_seg_column_break;

struct post_line_group {
    int64_t block = -1;   // the block of the group's first line
    int64_t offset = -1;  // the document offset of its first line
    bool release = false; // it starts a page only because an earlier layout forced it there
};

int64_t post_space_before(galley_rec* doc, int64_t offset)
{
    const par_info* par = gal_par_info_at(doc, offset);
    if (!par)
        return 0;
    const int64_t space = std::max<int64_t>(par->spacing_before, 0);
    gal_unlock_memory(doc->pars);
    return space;
}

// The lines of the blocks from `first` to `last` that start a line (the hidden ones left out).
std::vector<post_group_line> post_group_lines(galley_rec* doc, int64_t first, int64_t last)
{
    std::vector<post_group_line> out;
    const text_block* blocks = post_layout_blocks(doc);
    for (int64_t b = first; b <= last; ++b) {
        const point_start* lines = post_lines_of(blocks[b]);
        for (int64_t i = 0; i < post_segment_count(blocks[b]); ++i) {
            const point_start& segment = lines[i];
            if (segment.flags & gal_seg_hidden)
                continue;
            if (!(segment.flags & (gal_seg_line_start | gal_seg_par_start))) {
                if (!out.empty())
                    out.back().end_block = b;
                continue;
            }
            if (!out.empty()) {
                const uint16_t before = i > 0 ? lines[i - 1].flags : blocks[b - 1].last_segment.flags;
                out.back().breaks_after = (before & post_page_breaks) != 0;
            }
            out.push_back({b, blocks[b].begin + segment.offset, segment.repeat, segment.bounds.top_left.v,
                segment.bounds.bot_right.v, (segment.flags & gal_seg_par_start) != 0, false, b});
        }
    }
    return out;
}

// The first group of keep-together paragraphs that has lines in the block or in the laid-out
// blocks next to it, lies on more than one page and could fit on one. The neighbours count
// because a change of a paragraph's format joins or parts the groups on either side of it. A
// group may begin in blocks before these and go on in laid-out blocks after them. A group that
// already starts at the top of a page, or is taller than a page, stays where it is, or it would be
// pushed on and on, leaving empty pages behind.
post_line_group post_group_to_move(galley_rec* doc, int64_t index, int64_t from)
{
    const text_block* blocks = post_layout_blocks(doc);
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    const auto* rects = static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
    const int64_t low = index > 0 && post_laid_out(blocks[index - 1]) ? index - 1 : index;
    const int64_t high = index + 1 < count && post_laid_out(blocks[index + 1]) ? index + 1 : index;
    // The blocks a group reaching into those may span.
    int64_t first = low;
    for (;;) {
        // The block's first paragraph starts there or goes on from the block before.
        const point_start& head = post_lines_of(blocks[first])[0];
        if (first == 0 || !post_laid_out(blocks[first - 1]) || !post_keeps_together(doc, blocks[first].begin + head.offset))
            break;
        bool last_keeps = false;
        bool all_keep = false;
        post_block_keeps(doc, blocks[first - 1], &last_keeps, &all_keep);
        if (!last_keeps)
            break;
        --first;
        if (!all_keep)
            break;
    }
    int64_t last = high;
    for (;;) {
        bool last_keeps = false;
        bool all_keep = false;
        post_block_keeps(doc, blocks[last], &last_keeps, &all_keep);
        if (!last_keeps || last + 1 >= count || !post_laid_out(blocks[last + 1]))
            break;
        const point_start& next = post_lines_of(blocks[last + 1])[0];
        if (!post_keeps_together(doc, blocks[last + 1].begin + next.offset))
            break;
        ++last;
        post_block_keeps(doc, blocks[last], &last_keeps, &all_keep);
        if (!all_keep)
            break;
    }
    const std::vector<post_group_line> lines = post_group_lines(doc, first, last);
    // A group that goes on in a block not laid out yet is not whole: that block's layout decides.
    bool open_end = false;
    if (last + 1 < count && !post_laid_out(blocks[last + 1])) {
        bool last_keeps = false;
        bool all_keep = false;
        post_block_keeps(doc, blocks[last], &last_keeps, &all_keep);
        open_end = last_keeps
            && (!(blocks[last].last_segment.flags & gal_seg_par_end) || post_keeps_together(doc, blocks[last + 1].begin));
    }
    size_t start = lines.size();
    int64_t height = 0;
    // The line before the window's first one, where a laid-out block holds it.
    post_group_line before{-1, -1, -1, 0, 0, false};
    if (first > 0 && post_laid_out(blocks[first - 1])) {
        const point_start& segment = blocks[first - 1].last_segment;
        before = post_group_line{first - 1, -1, segment.repeat, segment.bounds.top_left.v, segment.bounds.bot_right.v, false,
            (segment.flags & post_page_breaks) != 0};
    }
    // 0: the group stays; 1: it moves to the next page; 2: it was moved to the top of its page by
    // an earlier layout and would not be now (it fits on the page before, or no longer fits a page).
    auto finish = [&](size_t end) -> int {
        if (start >= lines.size())
            return 0;
        const post_group_line& top = lines[start];
        rectangle page;
        gal_page_rect(doc, rects, top.repeat, &page);
        const bool spans = lines[end].repeat != top.repeat;
        const bool at_top = top.top <= page.top_left.v;
        const bool touches = lines[end].end_block >= low && top.block <= high;
        // A group at the top of a page left the space before its first paragraph behind: it
        // counts, so that the group fits or not wherever it lies.
        const int64_t space = at_top && touches ? post_space_before(doc, top.offset) : 0;
        const int64_t group_height = height;
        const bool fits = group_height + space <= page.bot_right.v - page.top_left.v;
        start = lines.size();
        height = 0;
        if (!touches)
            return 0;
        if (!at_top)
            return spans && fits ? 1 : 0;
        const post_group_line& previous = &top == &lines[0] ? before : *(&top - 1);
        if (previous.repeat < 0 || previous.repeat >= top.repeat || previous.breaks_after)
            return 0;
        rectangle above;
        gal_page_rect(doc, rects, previous.repeat, &above);
        const int64_t room = above.bot_right.v - previous.bottom;
        if (!fits && room >= top.bottom - top.top + space)
            return 2;
        if (fits && group_height + space <= room)
            return 2;
        return 0;
    };
    // A paragraph that starts a page although the page before had room for it, and heads no group,
    // was moved there for a group it is no longer the head of. Where page-end rules of the document
    // may have moved it, only one that now lies inside a group is let go: those rules then decide
    // again where it stands.
    const bool line_rules = doc->doc_info.keep_lines_carried > 0 || doc->doc_info.keep_lines_left > 0;
    auto pushed = [&](size_t i, bool in_group) {
        const post_group_line& line = lines[i];
        if ((line_rules && !in_group) || line.block < low || line.block > high)
            return false;
        rectangle page;
        gal_page_rect(doc, rects, line.repeat, &page);
        if (line.top > page.top_left.v)
            return false;
        const post_group_line& previous = i == 0 ? before : lines[i - 1];
        if (previous.repeat < 0 || previous.repeat >= line.repeat || previous.breaks_after)
            return false;
        rectangle above;
        gal_page_rect(doc, rects, previous.repeat, &above);
        return above.bot_right.v - previous.bottom >= line.bottom - line.top + post_space_before(doc, line.offset);
    };
    // A paragraph of the group that a page break put at the top of a page left its space before
    // there; on one page with the rest of the group it takes it again, so the group's height is
    // the same wherever its page breaks fall.
    auto inner_space_left = [&](size_t i) -> int64_t {
        const post_group_line& line = lines[i];
        if (!line.par_start || i == start)
            return 0;
        rectangle page;
        gal_page_rect(doc, rects, line.repeat, &page);
        return line.top <= page.top_left.v ? post_space_before(doc, line.offset) : 0;
    };
    // The candidate nearest the start of the text: everything after it is laid out again.
    post_line_group found;
    auto consider = [&](const post_line_group& candidate) {
        if (candidate.offset >= from && (found.offset < 0 || candidate.offset < found.offset))
            found = candidate;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const post_group_line& line = lines[i];
        if (line.par_start) {
            const bool keep = post_keeps_together(doc, line.offset);
            if (!keep && i > 0) {
                const size_t from = start;
                if (const int verdict = finish(i - 1))
                    consider(post_line_group{lines[from].block, lines[from].offset, verdict == 2});
            }
            const bool head = keep && start >= lines.size();
            if (head)
                start = i;
            else if (pushed(i, keep))
                consider(post_line_group{line.block, line.offset, true});
        }
        if (start < lines.size())
            height += line.bottom - line.top + inner_space_left(i);
    }
    if (!lines.empty() && !open_end) {
        const size_t from = start;
        if (const int verdict = finish(lines.size() - 1))
            consider(post_line_group{lines[from].block, lines[from].offset, verdict == 2});
    }
    return found;
}

// Whether any paragraph format of the document keeps its paragraphs together; a record kept
// unused for reuse does not count. A layout asks once: the formats do not change while it runs.
bool post_any_keeps(galley_rec* doc)
{
    if (doc->layout_depth > 0 && doc->keeps_in_layout != 0)
        return doc->keeps_in_layout == 2;
    const bool any = gal_paragraph_summary(doc).any_keeps != 0;
    if (doc->layout_depth > 0)
        doc->keeps_in_layout = any ? 2 : 1;
    return any;
}

// The first paragraph with lines in the blocks from `first` to `last`, starting at `from` or
// later, that a page break leaves with too few lines on either side: fewer than the carried
// minimum on the new page, or fewer than the left minimum at the bottom of the old one. A
// paragraph is counted whole, through the laid-out blocks it goes on in; one that goes on in a
// block not laid out yet waits for that block. A paragraph at the start of the text, at the top
// of a page or taller than a page stays where it is, or it would move on and on, leaving empty
// pages behind.
post_line_group post_short_paragraph(galley_rec* doc, int64_t first, int64_t last, int64_t from)
{
    const int64_t carried_min = doc->doc_info.keep_lines_carried;
    const int64_t left_min = doc->doc_info.keep_lines_left;
    if (carried_min <= 0 && left_min <= 0)
        return {};
    const text_block* blocks = post_layout_blocks(doc);
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    const auto goes_on = [&](int64_t b) { return b + 1 < count && !(blocks[b].last_segment.flags & gal_seg_par_end); };
    int64_t low = first;
    while (low > 0 && goes_on(low - 1) && post_laid_out(blocks[low - 1]))
        --low;
    int64_t high = last;
    while (goes_on(high) && post_laid_out(blocks[high + 1]))
        ++high;
    const bool open_end = goes_on(high);
    const std::vector<post_group_line> lines = post_group_lines(doc, low, high);
    const auto* rects = static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
    size_t i = 0;
    while (i < lines.size() && !lines[i].par_start)
        ++i;
    while (i < lines.size()) {
        // One paragraph: from a paragraph start to the next.
        size_t end = i + 1;
        while (end < lines.size() && !lines[end].par_start)
            ++end;
        const post_group_line& head = lines[i];
        // A paragraph not whole yet, or wholly before the blocks asked about, is not looked at.
        const bool looked_at = !(end == lines.size() && open_end) && lines[end - 1].end_block >= first;
        if (looked_at && head.offset >= from && head.offset > 0) {
            rectangle page;
            gal_page_rect(doc, rects, head.repeat, &page);
            int64_t height = 0;
            for (size_t k = i; k < end; ++k)
                height += lines[k].bottom - lines[k].top;
            const bool at_top = head.top <= page.top_left.v;
            const bool fits = height <= page.bot_right.v - page.top_left.v;
            for (size_t k = i + 1; !at_top && fits && k < end; ++k) {
                const int64_t before = lines[k - 1].repeat;
                const int64_t after = lines[k].repeat;
                if (before == after)
                    continue;
                int64_t left = 0;
                for (size_t m = i; m < k; ++m)
                    left += lines[m].repeat == before ? 1 : 0;
                int64_t carried = 0;
                for (size_t m = k; m < end; ++m)
                    carried += lines[m].repeat == after ? 1 : 0;
                if ((carried_min > 0 && carried < carried_min) || (left_min > 0 && left < left_min))
                    return post_line_group{head.block, head.offset};
            }
        }
        i = end;
    }
    return {};
}

// The engine's forced breaks for the extent of a scope.
class post_forced_scope {
public:
    post_forced_scope(galley_rec* doc, const std::vector<int64_t>& breaks, int64_t marker) : mDoc(doc)
    {
        engine_globals* globals = doc->globals;
        mSaved = {globals->forced_doc, globals->forced_breaks, globals->forced_break_count};
        globals->forced_doc = doc;
        globals->forced_breaks = breaks.empty() ? nullptr : breaks.data();
        globals->forced_break_count = int64_t(breaks.size());
        doc->doc_info.forced_break = std::max<int64_t>(marker, 1);
    }
    ~post_forced_scope()
    {
        engine_globals* globals = mDoc->globals;
        globals->forced_doc = mSaved.doc;
        globals->forced_breaks = mSaved.breaks;
        globals->forced_break_count = mSaved.count;
        mDoc->doc_info.forced_break = 0;
    }
    post_forced_scope(const post_forced_scope&) = delete;
    post_forced_scope& operator=(const post_forced_scope&) = delete;

private:
    galley_rec* mDoc;
    struct {
        const galley_rec* doc;
        const int64_t* breaks;
        int64_t count;
    } mSaved;
};

// Lays the blocks from `first` to `index` out again with the line at `offset` starting the next
// page. Every line above it that starts a page now is forced too: those may have been moved by
// earlier passes, and the layout above the forced line stays as it is.
void post_force_to_next_page(galley_rec* doc, int64_t first, int64_t index, int64_t offset, gal_draw_info* info, bool push)
{
    const auto* rects = static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
    std::vector<int64_t> breaks;
    for (const post_group_line& line : post_group_lines(doc, first, index)) {
        if (line.offset <= 0 || line.offset >= offset)
            continue;
        rectangle page;
        gal_page_rect(doc, rects, line.repeat, &page);
        if (line.top <= page.top_left.v && (breaks.empty() || breaks.back() < line.offset))
            breaks.push_back(line.offset);
    }
    if (push)
        breaks.push_back(offset);
    text_block* blocks = post_layout_blocks(doc);
    for (int64_t b = first; b <= index; ++b)
        blocks[b].flags = static_cast<uint16_t>((blocks[b].flags & ~gal_block_valid) | gal_block_rebuild);
    {
        const post_forced_scope scope(doc, breaks, offset);
        gal_build_lines(doc, &post_layout_blocks(doc)[index], info, true);
    }
    if (info)
        info->first = std::min(info->first, post_layout_blocks(doc)[first].begin);
}

// The characters that do not fit the page area: 0 when the text ends inside it, else those from
// the first line below its bottom to the end of the text (-1 when that line is the empty one at
// the end, or none is laid out).
void post_count_overflow(galley_rec* doc)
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

bool gal_layout_internal::post_layout_may_move(galley_rec* doc)
{
    return doc->doc_info.keep_lines_carried > 0 || doc->doc_info.keep_lines_left > 0 || post_any_keeps(doc);
}

void gal_post_layout(galley_rec* doc, text_block* block, gal_draw_info* info, int64_t first, int64_t last, int16_t)
{
    if (!(doc->doc_info.info_flags & gal_info_repeat_down) || first == last || doc->doc_info.forced_break > 0
        || (block->flags & gal_block_hidden) || !block->lines) {
        if (doc->text_size > 0 && (doc->state & 0x2000) && (doc->doc_info.info_flags & gal_info_keep_last_page))
            post_count_overflow(doc);
        return;
    }
    const bool keeps = post_any_keeps(doc);
    const int64_t index = block - post_layout_blocks(doc);
    const int64_t passes = gal_get_memory_size(block->lines);
    // Each pass moves the first line that must start a page (or lets one go that need not), below
    // the one the pass before moved; a group let go may be moved again once.
    int64_t moved = -1;
    bool released = false;
    // The blocks a pass laid out again, from an earlier block or up to a later one, are looked at
    // again too.
    int64_t relaid = index;
    int64_t relaid_last = index;
    for (int64_t pass = 0; pass < passes; ++pass) {
        text_block* current = &post_layout_blocks(doc)[index];
        if (!current->lines || gal_get_memory_size(current->lines) < 2)
            return;
        // The first candidate from `from` on, in the blocks laid out again so far.
        const auto first_from = [&](int64_t from) {
            post_line_group found;
            for (int64_t b = relaid; keeps && b <= relaid_last; ++b) {
                const post_line_group group = post_group_to_move(doc, b, from);
                if (group.offset >= 0 && (found.offset < 0 || group.offset < found.offset))
                    found = group;
            }
            const post_line_group paragraph = post_short_paragraph(doc, relaid, relaid_last, from);
            if (paragraph.offset >= 0 && (found.offset < 0 || paragraph.offset < found.offset))
                found = paragraph;
            return found;
        };
        post_line_group next = first_from(moved);
        // The line moved last is not moved again, unless it was let go and must start a page
        // after all; the candidates after it come next.
        if (next.offset >= 0 && next.offset == moved && (!released || next.release))
            next = first_from(moved + 1);
        if (next.offset < 0)
            return;
        moved = next.offset;
        released = next.release;
        relaid = std::min(relaid, next.block);
        relaid_last = std::max(relaid_last, next.block);
        post_force_to_next_page(doc, next.block, std::max(index, next.block), next.offset, info, !next.release);
    }
}
