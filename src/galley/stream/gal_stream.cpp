// Opening a styled text stream and appending pieces of styled text to it; without an open stream
// a piece is inserted at the selection the ordinary way.

#include "galley/stream/gal_stream_internal.h"

#include <algorithm>
#include <cstring>

using namespace gal_stream_internal;

namespace {

// Collects text, formats and objects in a side record hung on the document, so that the document's
// own text stays as it is until the stream closes. gal_begin_stream builds the record and puts it
// at the head of doc->stream_list; streams can nest, and the append calls work on the newest.
// append_to_stream settles the formats, adds the text to the last block and then advances
// stream->inserted, so offsets in blocks, runs and objects count from the start of the stream.
// With no stream open, gal_stream_text and gal_stream_embed change the document directly.
memory_ref new_list(galley_rec* doc, int64_t record_size, int64_t count, int64_t extra)
{
    return gal_alloc_zero_memory_id(doc->globals->manager, record_size, count, extra, doc->memory_id);
}

// A block covers the stream offsets from begin up to, but not including, end. It starts empty, and
// append_units keeps end - begin equal to the number of units in the text list.
text_block empty_block(galley_rec* doc, int64_t offset)
{
    text_block block{};
    block.begin = offset;
    block.end = offset;
    block.encoding_mark = 1;
    block.text = new_list(doc, sizeof(char16_t), 0, 256);
    return block;
}

void add_block(galley_rec* doc, gal_stream_rec* stream, int64_t offset)
{
    // The block and its text list are made before a slot is appended, so if that allocation
    // throws, text_blocks has not gained an unfilled record.
    const text_block block = empty_block(doc, offset);
    *static_cast<text_block*>(gal_append_memory(stream->text_blocks, 1, false)) = block;
    gal_unlock_memory(stream->text_blocks);
}

void append_units(text_block* block, const char16_t* text, int64_t count)
{
    // take_text can pass a count of 0, when the paragraph end is the last unit of the text and
    // nothing is left for the new block.
    if (count <= 0)
        return;
    std::memcpy(gal_append_memory(block->text, count, false), text, size_t(count) * sizeof(char16_t));
    gal_unlock_memory(block->text);
    block->end += count;
}

// Needs at least one block in the list; gal_begin_stream adds one at offset 0 before the stream is
// linked to the document.
text_block* last_block(gal_stream_rec* stream)
{
    return record_of<text_block>(stream->text_blocks, gal_get_memory_size(stream->text_blocks) - 1);
}

// The text goes into the last block; a full block takes the text up to its first paragraph end
// and a new block the rest.
void take_text(galley_rec* doc, gal_stream_rec* stream, const char16_t* text, int64_t count)
{
    const char16_t paragraph_end = doc->globals->controls.cr_char;
    // Three quarters of the block limit count as full: with a limit of 1000, a block of 750 units
    // is closed at the next paragraph end. Text without a paragraph end still goes in whole, so a
    // block can grow past the limit; insert_text cuts it into pieces at the merge.
    const int64_t full = doc->globals->block_limit * 3 / 4;
    text_block* block = last_block(stream);
    const char16_t* end_of_first = std::find(text, text + count, paragraph_end);
    if (block->end - block->begin >= full && end_of_first != text + count) {
        // The head includes the paragraph end itself: for "abc", a paragraph end and "de", head is
        // 4 and the new block gets 2 units.
        const int64_t head = end_of_first - text + 1;
        append_units(block, text, head);
        // stream->inserted still holds the total before this text, because append_to_stream raises
        // it after take_text returns. With 800 inserted and a head of 4, the new block begins at
        // 804, just where the previous one ends.
        add_block(doc, stream, stream->inserted + head);
        append_units(last_block(stream), text + head, count - head);
        return;
    }
    append_units(block, text, count);
}

// Where the paragraph holding the text appended next starts: after the last paragraph end the
// stream holds (0 when it holds none).
int64_t paragraph_start(const galley_rec* doc, gal_stream_rec* stream)
{
    const char16_t paragraph_end = doc->globals->controls.cr_char;
    // The search runs backwards and across blocks, since the last block may hold no paragraph end.
    // One found at unit 3 of a block that begins at 800 gives 804.
    for (int64_t b = gal_get_memory_size(stream->text_blocks) - 1; b >= 0; --b) {
        const text_block* block = record_of<text_block>(stream->text_blocks, b);
        const int64_t length = block->end - block->begin;
        const char16_t* units = record_of<char16_t>(block->text);
        for (int64_t i = length - 1; i >= 0; --i)
            if (units[i] == paragraph_end)
                return block->begin + i + 1;
    }
    return 0;
}

// Runs must be appended in ascending offset order, because each_run takes the start of the next
// run as the end of this one. The index is stored in 16 bits.
void append_run(memory_ref runs, int64_t offset, int64_t index)
{
    auto* run = static_cast<style_run*>(gal_append_memory(runs, 1, true));
    run->offset = offset;
    run->index = uint16_t(index);
    gal_unlock_memory(runs);
}

// A change of format at `at`: the runs start with the format the stream opened with when the
// change is not at the start; a change where the last run starts replaces that run's format.
void change_runs(memory_ref runs, int64_t at, uint16_t* current, int64_t index)
{
    if (index == *current)
        return;
    const int64_t count = gal_get_memory_size(runs);
    // A stream that opened with record 3 and meets record 7 at offset 5 gets the runs (0, 3) and
    // (5, 7); a change to 9, still at 5, turns the second into (5, 9). count keeps its value from
    // before the opening run is added, so the next test does not look at that run.
    if (count == 0 && at > 0)
        append_run(runs, 0, *current);
    if (count > 0 && record_of<style_run>(runs, count - 1)->offset == at)
        record_of<style_run>(runs, count - 1)->index = uint16_t(index);
    else
        append_run(runs, at, index);
    *current = uint16_t(index);
}

void stream_formats(galley_rec* doc, gal_stream_rec* stream, int64_t at, const font_rec* font, const style_info* style,
    const par_info* par)
{
    // With neither font nor style the text goes on in the stream's current format and no run is
    // added. A font alone is laid over a copy of the current style; a style alone keeps the
    // stream's current font, whatever font_index it carries.
    if (font || style) {
        style_info format = style ? *style : *record_of<style_info>(doc->styles, stream->style_index);
        if (font) {
            font_rec copy = *font;
            format.font_index = int16_t(gal_find_or_add_font(doc, &copy));
        } else {
            format.font_index = int16_t(stream->font_index);
        }
        const int64_t index = gal_find_or_add_style(doc, doc, gal_reason_typing, &format);
        change_runs(stream->style_runs, at, &stream->style_index, index);
        stream->font_index = uint16_t(std::max<int16_t>(format.font_index, 0));
    }
    if (par) {
        par_info copy = *par;
        const int64_t index = gal_find_or_add_par(doc, doc, gal_reason_typing, &copy);
        // The change counts from the start of the paragraph, not from `at`: when the stream holds
        // "ab", a paragraph end and "cd", it goes to offset 3 although `at` is 5. A second format
        // for the same paragraph therefore replaces the first.
        change_runs(stream->par_runs, paragraph_start(doc, stream), &stream->par_index, index);
    }
}

// The ordinary insertion at the selection, the formats given set there first.
int64_t insert_piece(memory_ref doc_ref, galley_rec* doc, const char16_t* text, int64_t count, const font_rec* font,
    const style_info* style, const par_info* par, int16_t draw_mode)
{
    // The selected text goes first, so that the formats below are set at an insertion point and
    // not over text about to be replaced.
    if (doc->select_count > 0)
        gal_delete(doc_ref, nullptr, gal_draw_none);
    style_info style_mask;
    gal_fill_style_info(&style_mask, 0xFF);
    font_rec font_mask;
    gal_fill_font_info(&font_mask, 0xFF);
    if (font && style)
        gal_set_font_and_style(doc_ref, nullptr, style, &style_mask, font, &font_mask, gal_draw_none);
    else if (font)
        gal_set_font_info(doc_ref, nullptr, font, &font_mask, gal_draw_none);
    else if (style)
        gal_set_style_info(doc_ref, nullptr, style, &style_mask, gal_draw_none);
    // Start and size are read before the insertion, because the paragraph range is measured by how
    // far the text really grew, not by count. A start of 40 and growth from 100 to 112 give the
    // range 40 to 52.
    const int64_t start = gal_selection_start(doc_ref);
    const int64_t before = doc->text_size;
    const int64_t result = gal_insert(doc_ref, text, count, -1, gal_insert_data, 0, draw_mode);
    if (par) {
        par_info par_mask;
        gal_fill_par_info(&par_mask, 0xFF);
        const gal_select_pair range{start, start + (doc->text_size - before)};
        gal_set_par_info(doc_ref, &range, par, &par_mask, draw_mode);
    }
    return result;
}

} // namespace

void gal_begin_stream(memory_ref doc_ref, int64_t offset)
{
    on_document(doc_ref, [&](galley_rec* doc) {
        offset = gal_fix_offset(doc, offset);
        // The record starts zeroed, so lists not yet made are null and free_stream can release a
        // partly built stream when a later allocation throws. The document's list and state change
        // only after the try block.
        memory_ref made = new_list(doc, sizeof(gal_stream_rec), 1, 0);
        try {
            gal_stream_rec* stream = record_of<gal_stream_rec>(made);
            stream->offset = offset;
            // Text inserted at the offset continues the format before it and belongs to the
            // paragraph that holds the offset.
            stream->style_index = gal_find_run(doc->style_runs, offset > 0 ? offset - 1 : 0, nullptr)->index;
            stream->par_index = gal_find_run(doc->par_runs, offset, nullptr)->index;
            stream->font_index = uint16_t(std::max<int16_t>(record_of<style_info>(doc->styles, stream->style_index)->font_index, 0));
            stream->text_blocks = new_list(doc, sizeof(text_block), 0, 4);
            stream->style_runs = new_list(doc, sizeof(style_run), 0, 8);
            stream->par_runs = new_list(doc, sizeof(style_run), 0, 8);
            stream->source_links = new_list(doc, sizeof(link_rec), 0, 2);
            stream->target_links = new_list(doc, sizeof(link_rec), 0, 2);
            stream->objects = new_list(doc, sizeof(gal_stream_object), 0, 2);
            add_block(doc, stream, 0);
        } catch (...) {
            free_stream(made);
            throw;
        }
        gal_stream_rec* stream = record_of<gal_stream_rec>(made);
        stream->next = doc->stream_list;
        // Only the outermost stream saves the bulk insertion bit and sets it. Streams close newest
        // first, so the same record is the last to close and puts the saved bit back.
        if (!doc->stream_list) {
            stream->kept_state = doc->state & state_bulk_insertions;
            doc->state |= state_bulk_insertions;
        }
        doc->stream_list = made;
    });
}

namespace {

int64_t append_to_stream(galley_rec* doc, const char16_t* text, int64_t count, const font_rec* font,
    const style_info* style, const par_info* par)
{
    gal_stream_rec* stream = stream_of(doc);
    const int64_t at = stream->inserted;
    // The formats first: the paragraph of the new text is found in the text before it.
    stream_formats(doc, stream, at, font, style, par);
    stream = stream_of(doc);
    take_text(doc, stream, text, count);
    stream->inserted += count;
    // Counted in bytes, where inserted counts units: 5 units add 10.
    stream->file_position += count * int64_t(sizeof(char16_t));
    return at;
}

} // namespace

int64_t gal_stream_text(memory_ref doc_ref, const char16_t* text, int64_t count, const font_rec* font,
    const style_info* style, const par_info* par, int16_t draw_mode)
{
    // The answer is 0 for empty text and also for text a stream has taken; otherwise it is the
    // result of gal_insert.
    if (!text || count <= 0)
        return 0;
    return on_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        if (!stream_of(doc))
            return insert_piece(doc_ref, doc, text, count, font, style, par, draw_mode);
        append_to_stream(doc, text, count, font, style, par);
        return 0;
    });
}

int64_t gal_stream_embed(memory_ref doc_ref, const gal_select_pair* selection, int64_t type, gal_embed_callback callback,
    const void* data, memory_ref* object_out, const style_info* style, int16_t draw_mode)
{
    return on_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        const memory_ref object = gal_new_embed_ref(doc->globals->manager, type, data, 0, 0, 0, 0, false);
        if (object_out)
            *object_out = object;
        // The selection matters only here, without a stream; the style is used only with one.
        if (!stream_of(doc)) {
            if (selection)
                gal_set_selection(doc_ref, selection->start, selection->end, 0, gal_draw_none);
            return gal_insert_embed_ref(doc_ref, object, -1, 0, callback, 0, draw_mode);
        }
        try {
            // Without a style the brackets take style record 0, not the stream's current style.
            // Either way this format becomes the current one for later text that brings none.
            const style_info format = style ? *style : *record_of<style_info>(doc->styles, 0);
            // The two units hold the object's place in the text; apply_objects counts on exactly
            // two when it gives them the object's format.
            const char16_t brackets[2] = {u'[', u']'};
            const int64_t at = append_to_stream(doc, brackets, 2, nullptr, &format, nullptr);
            gal_stream_rec* stream = stream_of(doc);
            *static_cast<gal_stream_object*>(gal_append_memory(stream->objects, 1, false)) = gal_stream_object{at, object, callback};
            gal_unlock_memory(stream->objects);
        } catch (...) {
            // The failed call keeps no object: it is disposed of here, and the caller's reference
            // is cleared so that it does not name a freed one.
            gal_dispose_embed_ref(object);
            if (object_out)
                *object_out = nullptr;
            throw;
        }
        return 0;
    });
}
