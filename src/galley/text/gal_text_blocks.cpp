// Text blocks: finding the block of an offset, bringing its text back from the document file,
// splitting blocks that grew too long and merging or removing empty ones.
//
// Every block whose text was changed here (a split block, the split-off block, a merge target)
// is marked touched, so that the memory manager never releases its text to read it back from
// file bytes that no longer hold it.

#include "galley/document/gal_document_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <cstring>

using namespace gal_text_internal;

namespace {

constexpr int64_t text_extra = 32;
constexpr int64_t text_purge_level = 32;
constexpr uint16_t paragraph_end_class = 0x100;
constexpr uint16_t break_class = 2;
constexpr int64_t continuation_classes = 0x3000;

memory_ref new_text(galley_rec* doc, int64_t count)
{
    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    memory_ref text = gal_alloc_memory(manager, sizeof(char16_t), count, text_extra, true);
    gal_set_memory_purge(text, text_purge_level, false);
    return text;
}

// Characters 128 to 255 replaced through a table of 128 entries; an entry of 0 keeps the character.
void translate_upper_half(char16_t* text, int64_t count, const char16_t* table)
{
    for (int64_t i = 0; i < count; ++i)
        if (text[i] >= 128 && text[i] <= 255 && table[text[i] - 128] != 0)
            text[i] = table[text[i] - 128];
}

// Turns the 8-bit text at the start of `units` into 16-bit text in place, style run by style run,
// the last run first so that no run's bytes are overwritten before they are converted.
void widen_in_place(galley_rec* doc, const text_block* block, char16_t* units, int64_t count)
{
    auto* bytes = reinterpret_cast<uint8_t*>(units);
    int64_t run_end = count;
    while (run_end > 0) {
        int64_t position = 0;
        const style_run* run = gal_find_run(doc->style_runs, block->begin + run_end - 1, &position);
        const int64_t run_start = std::max<int64_t>(run->offset - block->begin, 0);
        int64_t index = run->index < gal_get_memory_size(doc->styles) ? run->index : 0;
        auto* style = static_cast<style_info*>(gal_get_memory_record(doc->styles, index, false));
        const int64_t piece = run_end - run_start;
        if (style->procs.bytes_to_unicode) {
            int64_t font = style->font_index < 0 || style->font_index >= gal_get_memory_size(doc->fonts) ? 0 : style->font_index;
            style->procs.bytes_to_unicode(bytes + run_start, units + run_start,
                static_cast<font_rec*>(gal_get_memory_record(doc->fonts, font, false)), piece, doc);
        } else {
            for (int64_t i = run_end - 1; i >= run_start; --i)
                units[i] = bytes[i];
        }
        run_end = run_start;
    }
}

int64_t class_in_block(galley_rec* doc, style_walk* walk, const text_block* block, const char16_t* text,
    int64_t index, int64_t mask)
{
    return gal_walk_char_class(doc, walk, text, block->begin, block_length(block), index, mask);
}

// From `from`, the position after the first character of `cls` within `count` characters and
// after the continuation units that follow it there; 0 when there is none.
int64_t split_after_class(galley_rec* doc, style_walk* walk, const text_block* block, const char16_t* text,
    int64_t cls, int64_t from, int64_t count)
{
    const int64_t limit = std::min(from + count, block_length(block));
    for (int64_t i = from; i < limit; ++i) {
        if (!(class_in_block(doc, walk, block, text, i, cls) & cls))
            continue;
        int64_t point = i + 1;
        while (point < limit && (class_in_block(doc, walk, block, text, point, continuation_classes) & continuation_classes))
            ++point;
        return point;
    }
    return 0;
}

// A split point at a character start near the middle, for a block that must be split whatever
// hook 9 says.
int64_t forced_split_point(galley_rec* doc, text_block* block)
{
    const int64_t length = block_length(block);
    const char16_t* text = block_text(doc, block);
    walk_scope walk(doc, block->begin, false);
    const auto continues = [&](int64_t i) {
        return (class_in_block(doc, walk.get(), block, text, i, continuation_classes) & continuation_classes) != 0;
    };
    int64_t point = length / 2;
    while (point < length && continues(point))
        ++point;
    if (point >= length) {
        point = length / 2;
        while (point > 0 && continues(point))
            --point;
    }
    return point > 0 && point < length ? point : length / 2;
}

void dispose_block_refs(text_block* block)
{
    block->text = gal_dispose_if(block->text);
    block->lines = gal_dispose_if(block->lines);
    block->extra_ref = gal_dispose_if(block->extra_ref);
}

// Cuts the block at `index` at block-relative `point`; the characters after it go to a new block.
void split_at(galley_rec* doc, int64_t index, int64_t point)
{
    text_block* block = block_at(doc, index);
    const int64_t length = block_length(block);
    const char16_t* text = block_text(doc, block);
    // Everything the new block needs is made before anything changes, so that a failure leaves
    // the blocks as they were.
    gal_owned_ref moved(new_text(doc, length - point));
    std::memcpy(gal_get_memory_record(moved.get(), 0, false), text + point, size_t(length - point) * sizeof(char16_t));
    text_block added;
    gal_init_text_block(doc, &added, block->begin + point, moved.get(), false);
    gal_owned_ref lines(added.lines);
    auto* slot = static_cast<text_block*>(gal_insert_memory(doc->text_blocks, index + 1, 1));
    gal_unlock_memory(doc->text_blocks);
    moved.release();
    lines.release();
    block = block_at(doc, index);
    added.bounds = block->bounds;
    added.hold |= gal_hold_touched;
    *slot = added;

    gal_clear_cache_range(doc, block->begin, block->end);
    gal_set_memory_size(block->text, point);
    block->end = block->begin + point;
    block->flags = gal_block_new;
    block->hold |= gal_hold_touched;
    reset_lines(doc, block);
}

// Moves the text of the block at `index` to the front of the next block.
void merge_into_next(galley_rec* doc, int64_t index)
{
    text_block* block = block_at(doc, index);
    const int64_t length = block_length(block);
    const char16_t* text = block_text(doc, block);
    text_block* next = block_at(doc, index + 1);
    block_text(doc, next);
    auto* front = static_cast<char16_t*>(gal_insert_memory(next->text, 0, length));
    gal_unlock_memory(next->text);
    block = block_at(doc, index);
    text = static_cast<const char16_t*>(gal_get_memory_record(block->text, 0, false));
    std::memcpy(front, text, size_t(length) * sizeof(char16_t));
    next = block_at(doc, index + 1);
    gal_union_rect(&block->bounds, &next->bounds, &next->bounds);
    next->begin = block->begin;
    next->flags = gal_block_new;
    next->hold |= gal_hold_touched;
    reset_lines(doc, next);
    gal_clear_cache_range(doc, next->begin, next->end);
}

} // namespace

namespace gal_text_internal {

char16_t* block_text(galley_rec* doc, text_block* block)
{
    if (!block->text && doc->hooks.load_block)
        doc->hooks.load_block(doc, block);
    if (!block->text)
        gal_raise_error(doc->globals->manager, gal_err_file_not_open, nullptr);
    return static_cast<char16_t*>(gal_get_memory_record(block->text, 0, false));
}

int64_t block_index_at(galley_rec* doc, int64_t offset)
{
    const int64_t count = block_count(doc);
    if (count == 0)
        return 0;
    // The blocks lie one after another: the search reads them through one pointer.
    const text_block* const blocks = block_at(doc, 0);
    // Most questions (a read appending, the paragraph at the end) fall in the last block: when
    // the block before it ends at or before the offset, the search would end there too.
    if (count > 1 && blocks[count - 2].end <= offset)
        return count - 1;
    int64_t low = 0;
    int64_t high = count - 1;
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        if (blocks[middle].end > offset)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void reset_lines(galley_rec* doc, text_block* block)
{
    if (!block->lines) {
        memory_manager* manager = doc->globals->manager;
        gal_memory_id_scope scope(manager, doc->memory_id);
        block->lines = gal_alloc_memory(manager, sizeof(point_start), 2, 4, true);
        gal_set_memory_purge(block->lines, 64, false);
    }
    gal_set_memory_size(block->lines, 2);
    auto* lines = static_cast<point_start*>(gal_get_memory_record(block->lines, 0, false));
    lines[0] = point_start{};
    lines[0].flags = 0x8400;
    lines[1] = point_start{};
    lines[1].flags = 0xFFFF;
    lines[1].offset = static_cast<uint16_t>(block_length(block));
    ++doc->layout_count;
}

bool split_block(galley_rec* doc, int64_t index, int64_t limit)
{
    // Every part the block is cut into is cut again while it is too long: the parts after the
    // first too, so that no block is left past what its line records address.
    bool changed = false;
    int64_t last = index;
    for (int64_t i = index; i <= last;) {
        text_block* block = block_at(doc, i);
        const int64_t length = block_length(block);
        if (length <= limit) {
            ++i;
            continue;
        }
        int64_t point = doc->hooks.split_block ? doc->hooks.split_block(doc, block) : 0;
        if (point <= 0 || point >= length) {
            // A block past what its line records can address is split all the same.
            if (length <= gal_block_max_chars) {
                ++i;
                continue;
            }
            point = forced_split_point(doc, block_at(doc, i));
        }
        split_at(doc, i, point);
        ++last;
        changed = true;
    }
    return changed;
}

} // namespace gal_text_internal

text_block* gal_find_text_block(galley_rec* doc, int64_t offset, int64_t* index_out, bool load)
{
    const int64_t index = block_index_at(doc, offset);
    if (index_out)
        *index_out = index;
    text_block* block = block_at(doc, index);
    if (load)
        block_text(doc, block);
    return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, index, true));
}

int64_t gal_load_block_text(galley_rec* doc, text_block* block)
{
    if (block->text || !doc->text_read_proc || !doc->doc_file)
        return 0;
    const int64_t count = block_length(block);
    const bool wide = (block->hold & gal_hold_wide_in_file) != 0;
    gal_owned_ref text(new_text(doc, wide ? count + 1 : count));
    auto* units = static_cast<char16_t*>(gal_get_memory_record(text.get(), 0, false));
    int64_t position = block->file_position;
    const int64_t wanted = wide ? 2 * count + 2 : count;
    int64_t length = wanted;
    const int64_t result = doc->text_read_proc(units, gal_file_transfer, &position, &length,
        reinterpret_cast<void*>(doc->doc_file));
    if (result != 0 || length != wanted)
        gal_raise_error(doc->globals->manager, result != 0 ? result : gal_err_end_of_file, nullptr);
    if (wide) {
        gal_set_memory_size(text.get(), std::min(gal_unswap_unicode(units, count + 1, 0), count));
        units = static_cast<char16_t*>(gal_get_memory_record(text.get(), 0, false));
    } else {
        widen_in_place(doc, block, units, count);
    }
    if (block->encoding_mark != 1 && !wide && doc->translation_table)
        translate_upper_half(units, count, static_cast<const char16_t*>(doc->translation_table));
    if (gal_get_memory_size(text.get()) != count)
        gal_raise_error(doc->globals->manager, gal_err_end_of_file, nullptr);
    block->text = text.release();
    return 1;
}

int64_t gal_split_point(galley_rec* doc, text_block* block)
{
    const int64_t length = block_length(block);
    const char16_t* text = block_text(doc, block);
    walk_scope walk(doc, block->begin, false);
    const int64_t three_eighths = length / 4 + length / 8;
    const int64_t span = length / 2 - length / 8;
    if (const int64_t point = split_after_class(doc, walk.get(), block, text, paragraph_end_class, three_eighths, span))
        return point;
    if (const int64_t point = split_after_class(doc, walk.get(), block, text, paragraph_end_class, length / 4, length / 2))
        return point;
    // A paragraph end anywhere in the block comes before any other point, the one nearest the
    // middle: no line ends at such a cut, so the lines of paragraphs shorter than a block do not
    // depend on where the blocks were cut. Only a block without one is cut inside its paragraph.
    const auto par_end_at = [&](int64_t i) {
        return (class_in_block(doc, walk.get(), block, text, i, paragraph_end_class) & paragraph_end_class) != 0;
    };
    int64_t before = length / 2;
    while (before > 0 && !par_end_at(before - 1))
        --before;
    int64_t after = length / 2;
    while (after < length - 1 && !par_end_at(after))
        ++after;
    const bool has_after = after < length - 1;
    int64_t point = 0;
    if (before > 0 && (!has_after || length / 2 - before <= after + 1 - length / 2))
        point = before;
    else if (has_after)
        point = after + 1;
    if (point > 0) {
        while (point < length && (class_in_block(doc, walk.get(), block, text, point, continuation_classes) & continuation_classes))
            ++point;
        return point < length ? point : 0;
    }
    if (const int64_t at = split_after_class(doc, walk.get(), block, text, break_class, three_eighths, span))
        return at;
    point = length / 2;
    while (point < length && (class_in_block(doc, walk.get(), block, text, point, continuation_classes) & continuation_classes))
        ++point;
    return point < length ? point : 0;
}

char16_t* gal_text_pointer(galley_rec* doc, int64_t offset, memory_ref* text_out, int64_t* remaining_out)
{
    if (offset < 0 || offset >= doc->text_size)
        return nullptr;
    text_block* block = block_at(doc, block_index_at(doc, offset));
    block_text(doc, block);
    auto* base = static_cast<char16_t*>(gal_lock_memory(block->text));
    if (text_out)
        *text_out = block->text;
    if (remaining_out)
        *remaining_out = block->end - offset;
    return base + (offset - block->begin);
}

bool gal_holds_par_char_before(galley_rec* doc, int64_t start, int64_t end)
{
    const char16_t mark = doc->globals->controls.cr_char;
    for (int64_t at = start; at < end - 1;) {
        memory_ref held = nullptr;
        int64_t remaining = 0;
        const char16_t* chars = gal_text_pointer(doc, at, &held, &remaining);
        const int64_t count = chars ? std::min(remaining, end - 1 - at) : 0;
        const bool found = count <= 0 || std::find(chars, chars + count, mark) != chars + count;
        if (held)
            gal_unlock_memory(held);
        if (found)
            return true;
        at += count;
    }
    return false;
}

char16_t* gal_get_text_ptr(memory_ref doc_ref, int64_t offset, memory_ref* text_out, int64_t* remaining_out)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_text_pointer(doc.get(), gal_fix_offset(doc.get(), offset), text_out, remaining_out);
}

int64_t gal_normalise_blocks(galley_rec* doc)
{
    const int64_t limit = doc->globals->block_limit > 0 ? std::min(doc->globals->block_limit, gal_block_max_chars)
                                                        : gal_block_max_chars;
    bool changed = false;
    for (int64_t i = 0; i < block_count(doc);) {
        text_block* block = block_at(doc, i);
        if (changed)
            block->flags |= gal_block_moved;
        const bool last = i + 1 == block_count(doc);
        const bool empty = block->begin == block->end;
        if (empty || ((block->flags & gal_block_merge) && !last)) {
            if (!empty || !last || i > 0)
                gal_document_internal::mark_selection_stale(doc);
            if (!empty)
                merge_into_next(doc, i);
            if (block_count(doc) == 1) {
                block_at(doc, i)->flags &= ~gal_block_merge;
                ++i;
                continue;
            }
            block = block_at(doc, i);
            gal_clear_cache_range(doc, block->begin, block->end + 1);
            dispose_block_refs(block);
            gal_delete_memory(doc->text_blocks, i, 1);
            if (i < block_count(doc))
                block_at(doc, i)->flags = gal_block_new;
            changed = true;
            continue;
        }
        if (last)
            block->flags &= ~gal_block_merge;
        if (block_length(block) > limit && split_block(doc, i, limit))
            changed = true;
        ++i;
    }
    doc->chars_inserted = 0;
    if (changed)
        gal_compact_memory(doc->text_blocks);
    return changed ? 1 : 0;
}

gal_offset_entry* gal_offset_list_entry(galley_rec* doc, int64_t offset, int64_t* remaining_out)
{
    const int64_t count = gal_get_memory_size(doc->offset_list);
    auto* entries = static_cast<gal_offset_entry*>(gal_get_memory_record(doc->offset_list, 0, false));
    const gal_offset_entry* found = std::lower_bound(entries, entries + count, offset,
        [](const gal_offset_entry& entry, int64_t at) { return entry.offset < at; });
    const int64_t index = found - entries;
    if (remaining_out)
        *remaining_out = count - index;
    return index < count ? entries + index : nullptr;
}

void gal_set_background(memory_ref doc_ref, const color_value* color)
{
    gal_locked<galley_rec> doc(doc_ref);
    doc->bk_color = *color;
    gal_count_change(*doc);
}

void gal_get_background(memory_ref doc_ref, color_value* out) { *out = gal_locked<galley_rec>(doc_ref)->bk_color; }
