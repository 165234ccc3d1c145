// What a change of character or paragraph formats leaves to lay out again: the lines of the
// changed paragraphs, as an edit of their text would, so that the next layout measures those lines
// and the ones after them until the lines settle, and moves the blocks after them. A block that
// holds no valid lines is laid out whole, as before. Showing or hiding hidden text is such a
// change over the text of the styles it hides.

#include "galley/document/gal_document_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Whether the lines of a block can be taken up again after a format change.
bool format_lines_reusable(const galley_rec* doc, const text_block& block)
{
    return (block.flags & gal_block_valid) && !(block.flags & (gal_block_rebuild_all | gal_block_hidden | gal_block_moved))
        && !(block.hold & gal_hold_laying_out) && block.lines && gal_get_memory_size(block.lines) > 1
        && doc->guest_of == nullptr;
}

// The start of the paragraph that holds `offset` and the end of the one that holds `last`. The
// text's start and end are looked for no further: no paragraph starts before the one or ends
// after the other.
void format_paragraphs(galley_rec* doc, int64_t* start, int64_t* end)
{
    const int64_t from = *start;
    if (from > 0) {
        int64_t first[2] = {from, from};
        gal_default_par_bounds(doc, first);
        *start = std::min(from, first[0]);
    }
    if (*end < doc->text_size) {
        int64_t second[2] = {std::max(*end - 1, from), std::max(*end - 1, from)};
        gal_default_par_bounds(doc, second);
        *end = std::max(*end, second[1]);
    }
}

} // namespace

void gal_invalidate_formats(galley_rec* doc, int64_t start, int64_t end, bool characters, bool paragraphs)
{
    start = std::clamp<int64_t>(start, 0, doc->text_size);
    end = std::clamp<int64_t>(end, start, doc->text_size);
    if (paragraphs)
        format_paragraphs(doc, &start, &end);
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    int64_t first_begin = 0;
    {
        gal_locked<text_block> blocks(doc->text_blocks);
        int64_t first = 0;
        while (first + 1 < count && blocks[first].end <= start)
            ++first;
        first_begin = blocks[first].begin;
        for (int64_t i = first; i < count; ++i) {
            text_block& block = blocks[i];
            const int64_t from = std::max(start, block.begin);
            const int64_t to = std::clamp(end, from, block.end);
            if (format_lines_reusable(doc, block)) {
                // The characters keep their places in the cache when only their formats changed.
                if (characters && to > from)
                    gal_positions_restyled(doc, &block, from - block.begin, to - from);
                gal_mark_edited_lines(doc, &block, from, to - from);
            } else {
                block.flags = static_cast<uint16_t>(gal_block_new | (block.flags & (gal_block_rebuild_all | gal_block_stop_draw)));
                if (characters)
                    gal_clear_cache_range(doc, block.begin, block.end);
            }
            if (block.end >= end)
                break;
        }
    }
    doc->attributes |= gal_attr_recalc;
    gal_document_internal::mark_selection_stale_from(doc, first_begin);
}

void gal_invalidate_hidden_text(galley_rec* doc, int64_t bits)
{
    const int64_t runs = gal_get_memory_size(doc->style_runs) - 1; // the last record ends the list
    const int64_t styles = gal_get_memory_size(doc->styles);
    // The stretches of neighbouring runs whose styles the bits hide: each is invalidated once.
    std::vector<std::pair<int64_t, int64_t>> stretches;
    for (int64_t i = 0; i < runs; ++i) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
        const int64_t start = std::clamp<int64_t>(run->offset, 0, doc->text_size);
        const int64_t end = i + 1 < runs
            ? std::clamp<int64_t>(static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i + 1, false))->offset, start, doc->text_size)
            : doc->text_size;
        if (end <= start || run->index >= styles)
            continue;
        const auto* style = static_cast<const style_info*>(gal_get_memory_record(doc->styles, run->index, false));
        const bool affected = ((bits & gal_attr_hide_hidden) && style->styles[10]) || ((bits & gal_attr_hide_slot33) && style->styles[33]);
        if (!affected)
            continue;
        if (!stretches.empty() && stretches.back().second == start)
            stretches.back().second = end;
        else
            stretches.emplace_back(start, end);
    }
    // A block that holds no valid lines is laid out whole, as before; one that only moved keeps
    // its lines for the next layout to move.
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i) {
        const auto* block = static_cast<const text_block*>(gal_get_memory_record(doc->text_blocks, i, false));
        if (!format_lines_reusable(doc, *block) && !((block->flags & gal_block_valid) && (block->flags & gal_block_moved)))
            stretches.emplace_back(block->begin, block->end);
    }
    for (const auto& [start, end] : stretches)
        gal_invalidate_formats(doc, start, end, true, false);
}
