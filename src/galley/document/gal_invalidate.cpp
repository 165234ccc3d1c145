// Invalidating laid-out text, the measuring-cache entries of a document and the selection's
// located positions.

#include "galley/document/gal_document_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

namespace {

t_select* selection_points(galley_rec* doc) { return static_cast<t_select*>(gal_get_memory_record(doc->selection, 0, false)); }

} // namespace

// Only the fields that tie the entry to a document are reset. The positions and classes buffers
// stay allocated, so the entry can be filled again.
void gal_clear_cache_entry(galley_rec* doc, int64_t index)
{
    gal_measure_cache& cache = doc->globals->caches[index];
    cache.begin = -1;
    cache.memory_id = 0;
    cache.use_count = 0;
}

// The cache table belongs to the globals and is shared between documents, so memory_id decides
// which entries go.
void gal_clear_document_cache(galley_rec* doc)
{
    for (int i = 0; i < gal_measure_cache_count; ++i)
        if (doc->globals->caches[i].memory_id == doc->memory_id)
            gal_clear_cache_entry(doc, i);
}

void gal_clear_cache_range(galley_rec* doc, int64_t start, int64_t end)
{
    for (int i = 0; i < gal_measure_cache_count; ++i) {
        const gal_measure_cache& cache = doc->globals->caches[i];
        // The overlap test is half-open, and a begin of -1 marks an entry that holds nothing. An
        // entry for 10..20 is dropped for the range 19..25 but kept for 20..25, because its end is
        // not greater than the start.
        if (cache.memory_id == doc->memory_id && cache.begin >= 0 && cache.begin < end && cache.end > start)
            gal_clear_cache_entry(doc, i);
    }
}

int64_t gal_selection_start(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return selection_points(doc.get())[0].offset;
}

void gal_invalidate_range(memory_ref doc_ref, int64_t start, int64_t end)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_document_internal::invalidate_text(doc.get(), start, end);
}

namespace gal_document_internal {

void invalidate_text(galley_rec* doc, int64_t start, int64_t end)
{
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    gal_locked<text_block> blocks(doc->text_blocks);
    int64_t first = 0;
    // Stopping at the last block means that a start at the very end of the text still finds one.
    // With blocks 0..100 and 100..200, a start of 100 or of 200 gives the second block.
    while (first + 1 < count && blocks[first].end <= start)
        ++first;
    for (int64_t i = first; i < count; ++i) {
        text_block& block = blocks[i];
        // The assignment replaces the flags instead of adding to them: of the old bits, only
        // gal_block_rebuild_all and gal_block_stop_draw survive.
        block.flags = static_cast<uint16_t>(gal_block_new | (block.flags & (gal_block_rebuild_all | gal_block_stop_draw)));
        // The test comes after the marking, so even an empty range marks one block.
        if (block.end >= end)
            break;
    }
    // Read while the blocks are still locked. Selection points go stale from the start of the
    // block, not from the start of the range: with a block 100..200 and a change at 150, a point
    // at 120 is flagged too.
    const int64_t first_begin = blocks[first].begin;
    blocks.unlock();
    gal_clear_cache_range(doc, start, end);
    doc->attributes |= gal_attr_recalc;
    mark_selection_stale_from(doc, first_begin);
}

void mark_selection_stale_from(galley_rec* doc, int64_t offset)
{
    // Each selection has two points, and a count of 0 still has one pair: 0 gives 2 points, 3
    // gives 6. The loop is also bounded by the number of records really present.
    const int64_t points = 2 * (doc->select_count > 0 ? doc->select_count : 1);
    t_select* select = selection_points(doc);
    for (int64_t i = 0; i < points && i < gal_get_memory_size(doc->selection); ++i)
        if (select[i].offset >= offset)
            select[i].flags |= gal_select_stale;
    if (doc->select_count == 0)
        doc->caret_point = co_ordinate{};
}

void invalidate_all(galley_rec* doc)
{
    invalidate_text(doc, 0, doc->text_size);
    gal_count_change(*doc);
}

// Flags the points whatever their offset and asks for a recalculation, but leaves the text blocks,
// the measuring cache and caret_point alone, unlike invalidate_text.
void mark_selection_stale(galley_rec* doc)
{
    const int64_t points = 2 * (doc->select_count > 0 ? doc->select_count : 1);
    t_select* select = selection_points(doc);
    for (int64_t i = 0; i < points && i < gal_get_memory_size(doc->selection); ++i)
        select[i].flags |= gal_select_stale;
    doc->attributes |= gal_attr_recalc;
}

} // namespace gal_document_internal

// Uses the given text if there is one, otherwise allocates an empty one, or leaves the block
// without text when no_text is set.
void gal_init_text_block(galley_rec* doc, text_block* block, int64_t offset, memory_ref text, bool no_text)
{
    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    *block = text_block{};
    block->begin = offset;
    block->end = offset;
    block->encoding_mark = 1;
    // Holds the new text until the lines exist as well; release then hands it over to the block.
    gal_owned_ref made_text;
    if (text) {
        block->text = text;
        block->end += gal_get_memory_size(text);
    } else if (!no_text) {
        made_text.reset(gal_alloc_memory(manager, sizeof(char16_t), 0, 32, true));
        gal_set_memory_purge(made_text.get(), 32, false);
    }
    memory_ref lines = gal_alloc_memory(manager, sizeof(point_start), 2, 4, true);
    gal_set_memory_purge(lines, 64, false);
    auto* segments = static_cast<point_start*>(gal_get_memory_record(lines, 0, false));
    segments[0].flags = 0x8400;
    segments[1].flags = 0xFFFF;
    // Segment offsets count from the start of the block and are held in 16 bits. A text of 50
    // characters at offset 200 gives a block 200..250 whose closing segment has offset 50.
    segments[1].offset = static_cast<uint16_t>(block->end - block->begin);
    block->lines = lines;
    if (made_text.get())
        block->text = made_text.release();
    block->flags = gal_block_new;
}
