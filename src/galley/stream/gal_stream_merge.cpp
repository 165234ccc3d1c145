// Closing a styled text stream: the collected text goes into the document at the stream's offset
// in one step, then the stream's style and paragraph runs and its links are laid over it.

#include "galley/stream/gal_stream_internal.h"

#include <algorithm>

using namespace gal_stream_internal;

namespace {

// Moves a closed stream's content into the document and restores the state that held while it was
// open. gal_end_stream takes the newest stream off the list and hands it to merge_stream, which
// inserts the text first, because runs, objects and links are then placed at document offsets
// found by adding the stream's offset. What the document takes over is cleared in the stream
// record, so that free_stream, which runs at the end in every case, releases just the rest.
// Tidying the runs waits until no stream is open.
int64_t fixed_index(gal_format_change* change, style_run*) { return reinterpret_cast<intptr_t>(change->list_base); }

int64_t piece_limit(const galley_rec* doc)
{
    // A block limit of zero or less means no limit of its own, so the engine's maximum applies;
    // the result must be positive or the loop in insert_text would not advance.
    const int64_t limit = doc->globals->block_limit;
    return limit > 0 ? std::min(limit, gal_block_max_chars) : gal_block_max_chars;
}

// Inserts the stream's text at the offset; answers the number of characters the text grew by.
int64_t insert_text(galley_rec* doc, const gal_stream_rec* stream, int64_t offset)
{
    const int64_t size = doc->text_size;
    int64_t position = offset;
    for (int64_t b = 0; b < gal_get_memory_size(stream->text_blocks); ++b) {
        const text_block block = *record_of<text_block>(stream->text_blocks, b);
        const int64_t length = block.end - block.begin;
        if (length <= 0)
            continue;
        // The units stay locked while gal_insert_raw reads through the raw pointer, until the
        // block is done.
        gal_locked<char16_t> units(block.text);
        for (int64_t done = 0; done < length;) {
            // A block of 2500 units with a limit of 1000 goes in as 1000, 1000 and 500.
            const int64_t piece = std::min(piece_limit(doc), length - done);
            const int64_t before = doc->text_size;
            gal_insert_raw(doc, units.get() + done, piece, position, nullptr, gal_insert_data);
            // The position advances by the real growth of the text, which need not equal the
            // piece, so the next piece lands directly after this one.
            position += doc->text_size - before;
            done += piece;
        }
    }
    return doc->text_size - size;
}

// Calls apply(run, end) for every run of a stream list that covers text and names a record of a
// list of `records`; end is where the next run starts, or the stream's end.
template <class Apply>
void each_run(memory_ref runs, int64_t count, int64_t records, Apply apply)
{
    for (int64_t i = 0; i < gal_get_memory_size(runs); ++i) {
        const style_run run = *record_of<style_run>(runs, i);
        // Ends are cut to the merged count. With runs at 0, 5 and 8 and a count of 6, apply gets 0
        // to 5 and 5 to 6, and the third run is skipped because it starts past the end.
        const int64_t end = i + 1 < gal_get_memory_size(runs) ? std::min(record_of<style_run>(runs, i + 1)->offset, count)
                                                              : count;
        if (run.offset < end && run.index < records)
            apply(run, end);
    }
}

void apply_style_runs(galley_rec* doc, memory_ref runs, int64_t offset, int64_t count)
{
    each_run(runs, count, gal_get_memory_size(doc->styles), [&](const style_run& run, int64_t end) {
        gal_format_change change{};
        change.doc = doc;
        change.style_value = record_of<style_info>(doc->styles, run.index);
        // list_base carries the record number itself, not an address; fixed_index reads it back,
        // so every run in the range gets this one record.
        change.list_base = reinterpret_cast<void*>(intptr_t(run.index));
        gal_change_runs(doc->style_runs, &change, fixed_index, offset + run.offset, offset + end);
    });
}

// A paragraph format covers whole paragraphs: those that hold the run's text.
void apply_par_runs(galley_rec* doc, memory_ref runs, int64_t offset, int64_t count)
{
    each_run(runs, count, gal_get_memory_size(doc->pars), [&](const style_run& run, int64_t end) {
        int64_t first = 0;
        int64_t last = 0;
        gal_find_par_bounds(doc->own_ref, offset + run.offset, &first, nullptr);
        // The last character of the run is asked for, not its end: the end may already be the
        // start of the next paragraph, which would then take this format too.
        gal_find_par_bounds(doc->own_ref, offset + end - 1, nullptr, &last);
        gal_format_change change{};
        change.doc = doc;
        change.par_value = record_of<par_info>(doc->pars, run.index);
        change.list_base = reinterpret_cast<void*>(intptr_t(run.index));
        gal_change_runs(doc->par_runs, &change, fixed_index, first, last);
    });
}

// The stream's links, moved by the offset, join the document's lists (their long names with them).
void merge_links(galley_rec* doc, memory_ref from, memory_ref into, int64_t offset)
{
    for (int64_t i = 0; i < gal_get_memory_size(from); ++i) {
        link_rec link = *record_of<link_rec>(from, i);
        // The long name passes to the copy. Clearing it in the stream's record keeps free_stream
        // from releasing a name the document now uses.
        record_of<link_rec>(from, i)->long_name = nullptr;
        link.start += offset;
        link.end += offset;
        if (link.start < link.end)
            gal_links_internal::insert_by_end(into, link);
        else
            gal_dispose_if(link.long_name);
    }
    // The last record of a document list is a terminator that must lie beyond the text, so it is
    // set again even when no link was merged: a text size of 100 puts it at 102.
    link_rec* terminator = record_of<link_rec>(into, gal_get_memory_size(into) - 1);
    terminator->start = doc->text_size + 2;
    terminator->end = doc->text_size + 2;
}

// The objects' characters get their object formats; each object then belongs to its format.
void apply_objects(galley_rec* doc, memory_ref objects, int64_t offset, int64_t count)
{
    for (int64_t i = 0; i < gal_get_memory_size(objects); ++i) {
        gal_stream_object* entry = record_of<gal_stream_object>(objects, i);
        const gal_stream_object taken = *entry;
        // Ownership leaves the stream here, before the object is used or disposed of, so
        // free_stream cannot dispose of it a second time.
        entry->object = nullptr;
        // Both placeholder characters must have reached the text. With a count of 10, an object at
        // offset 9 would need 11, so it is dropped.
        if (taken.offset + 2 > count) {
            gal_dispose_embed_ref(taken.object);
            continue;
        }
        const gal_select_pair pair{offset + taken.offset, offset + taken.offset + 2};
        gal_set_embed_style(doc->own_ref, &pair, taken.object, 0, taken.callback, 0, gal_draw_none);
    }
}

} // namespace

namespace gal_stream_internal {

void free_stream(memory_ref stream_ref)
{
    if (!stream_ref)
        return;
    // The stream may be only partly built, as when gal_begin_stream fails, so each list is checked
    // for null. Whatever the records own goes before the lists that hold them, and the stream
    // record goes last.
    const gal_stream_rec stream = *record_of<gal_stream_rec>(stream_ref);
    if (stream.text_blocks) {
        for (int64_t b = 0; b < gal_get_memory_size(stream.text_blocks); ++b) {
            const text_block* block = record_of<text_block>(stream.text_blocks, b);
            gal_dispose_if(block->text);
            gal_dispose_if(block->lines);
        }
    }
    for (memory_ref links : {stream.source_links, stream.target_links})
        if (links)
            gal_links_internal::free_long_names(links);
    // Objects whose characters never reached the text are the stream's to free.
    for (int64_t i = 0; stream.objects && i < gal_get_memory_size(stream.objects); ++i)
        if (memory_ref object = record_of<gal_stream_object>(stream.objects, i)->object)
            gal_dispose_embed_ref(object);
    for (memory_ref list : {stream.text_blocks, stream.style_runs, stream.par_runs, stream.source_links, stream.target_links,
             stream.objects})
        gal_dispose_if(list);
    gal_dispose_memory(stream_ref);
}

int64_t merge_stream(galley_rec* doc, gal_stream_rec* stream, bool caret_at_start)
{
    // The document may have become shorter since the stream opened. The clamped offset is stored
    // back because gal_end_stream reads it for drawing.
    const int64_t offset = std::clamp<int64_t>(stream->offset, 0, doc->text_size);
    stream->offset = offset;
    // Run offsets count the units the stream took in, so formats reach no further than that even
    // if the text grew by more.
    const int64_t count = std::min(insert_text(doc, stream, offset), stream->inserted);
    if (count <= 0)
        return 0;
    apply_style_runs(doc, stream->style_runs, offset, count);
    apply_par_runs(doc, stream->par_runs, offset, count);
    // Objects come after the style runs, since the style run that covers the brackets would
    // otherwise replace the object's format.
    apply_objects(doc, stream->objects, offset, count);
    merge_links(doc, stream->source_links, doc->source_links, offset);
    merge_links(doc, stream->target_links, doc->target_links, offset);

    int64_t first = 0;
    int64_t last = 0;
    gal_find_par_bounds(doc->own_ref, offset, &first, nullptr);
    gal_find_par_bounds(doc->own_ref, offset + count - 1, nullptr, &last);
    gal_invalidate_range(doc->own_ref, first, std::max(last, offset + count));
    gal_set_insertion_point(doc, caret_at_start ? offset : offset + count);
    gal_refresh_typing_style(doc);
    gal_count_change(*doc);
    gal_clear_document_cache(doc);
    return count;
}

} // namespace gal_stream_internal

void gal_end_stream(memory_ref doc_ref, bool caret_at_start, int16_t draw_mode)
{
    on_document(doc_ref, [&](galley_rec* doc) {
        const memory_ref stream_ref = doc->stream_list;
        if (!stream_ref)
            return;
        // The stream goes whatever happens; the last one to close ends the bulk insertion.
        struct closing {
            galley_rec* doc;
            memory_ref stream;
            void end_bulk() const
            {
                // Does nothing while an outer stream is still open. Otherwise the bit returns to
                // what it was before the first stream opened, so running this twice gives the same
                // state.
                if (!doc->stream_list)
                    doc->state = (doc->state & ~state_bulk_insertions) | record_of<gal_stream_rec>(stream)->kept_state;
            }
            ~closing()
            {
                // The saved bit is read from the stream record, so this must come before the
                // record is freed.
                end_bulk();
                free_stream(stream);
            }
        } close{doc, stream_ref};
        // Taking the stream off first lets an empty list mean that no other stream is open, which
        // end_bulk and the tidying below test.
        doc->stream_list = record_of<gal_stream_rec>(stream_ref)->next;
        const int64_t merged = merge_stream(doc, record_of<gal_stream_rec>(stream_ref), caret_at_start);
        if (merged == 0)
            return;
        // The bulk insertion ends here and not just in the destructor, because unused formats are
        // kept while the bit is set and the tidying could not remove them.
        close.end_bulk();
        // An outer stream still holds style and paragraph indexes that tidying could make wrong,
        // so it is left to the last close.
        if (!doc->stream_list)
            gal_tidy_runs(doc, true, true);
        gal_normalise_blocks(doc);
        if (draw_mode != gal_draw_none) {
            const int64_t offset = record_of<gal_stream_rec>(stream_ref)->offset;
            gal_draw_range(doc_ref, nullptr, gal_line_start_at(doc_ref, offset), -1, nullptr, nullptr,
                draw_mode == gal_draw_choose ? gal_draw_erase : draw_mode, true);
        }
    });
}
