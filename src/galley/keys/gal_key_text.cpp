// Keys 1 (the text-block records), 2 (the text of one block) and 3 (its line records).

#include "galley/keys/gal_key_pack.h"

#include "galley/memory/gal_frame.h"

#include <cstring>

namespace gal_keys {

namespace {

// Bytes one line record unpacks to: five 16-bit values and a rectangle.
constexpr int64_t line_record_bytes = 5 * 2 + 4 * 8;

// The field order here is the file layout of one segment, shared by the block records' last
// segment and the line records. read_segment takes the values back in the same order, and
// read_lines counts records by this size, so a field added or moved here has to change in all
// three places.
void write_segment(key_writer& out, const point_start& segment)
{
    out.s(segment.offset);
    out.s(segment.extra);
    out.s(segment.descent);
    out.s(segment.flags);
    out.s(segment.repeat);
    out.rect(segment.bounds);
}

// Four fields are unsigned 16-bit, so the cast maps a value that unpacks as negative back to its
// range: -1 becomes 65535. The repeat count stays signed.
point_start read_segment(key_reader& in)
{
    point_start segment{};
    segment.offset = uint16_t(in.v());
    segment.extra = uint16_t(in.v());
    segment.descent = uint16_t(in.v());
    segment.flags = uint16_t(in.v());
    segment.repeat = in.s();
    segment.bounds = in.rect();
    return segment;
}

// The low byte of the word is masked out before the comparison, and the rest has to match exactly:
// 0x14D gives 0x100 and so 2, while 0x300 matches neither value and falls to 1.
int64_t encoding_mark(int64_t charset_word)
{
    const int64_t bits = charset_word & 0x0FFFFF00;
    return bits == 0x100000 ? 3 : bits == 0x100 ? 2 : 1;
}

// The index of the block that starts at `begin`, or else holds it; -1 past the last block.
int64_t block_for(galley_rec* doc, int64_t begin)
{
    const int64_t count = list_size(doc->text_blocks);
    gal_locked<text_block> blocks(doc->text_blocks);
    // The test for an equal begin comes first so that an empty block, which holds no position, can
    // still be found. Where an empty block and its successor share a begin, the lower index wins.
    for (int64_t i = 0; i < count; ++i)
        if (blocks[i].begin == begin || (blocks[i].begin < begin && begin < blocks[i].end))
            return i;
    return -1;
}

// The list has records of one byte, since text from a file arrives as raw bytes, and it is
// allocated under the document's memory id.
memory_ref new_bytes(galley_rec* doc)
{
    gal_memory_id_scope scope(doc->globals->manager, doc->memory_id);
    return gal_alloc_memory(doc->globals->manager, 1, 0, 32, true);
}

} // namespace

// The extra value carries the number of records, which read_blocks gets back as its count. Text
// and lines are not part of a record: keys 2 and 3 carry them, addressed by the block's begin.
void write_blocks(galley_rec* doc, key_writer& out, int64_t* extra)
{
    const int64_t count = list_size(doc->text_blocks);
    *extra = count;
    // Without line records in the file the reader must build every line again.
    const bool lines_saved = !(doc->edit_flags & gal_edit_lines_not_saved) && has_handler(doc, nullptr, gal_key_lines);
    // The flag is merged into the packed value alone; the block in memory keeps its flags.
    const uint16_t lines_flag = lines_saved ? 0 : gal_block_rebuild_all;
    gal_locked<text_block> blocks(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i) {
        const text_block& block = blocks[i];
        out.l(block.begin);
        out.l(block.end);
        out.s(uint16_t(block.flags | lines_flag));
        out.l(block.first_line);
        out.s(block.line_count);
        out.l(block.first_par);
        out.s(block.par_count);
        out.l(block.user_value);
        out.rect(block.bounds);
        write_segment(out, block.last_segment);
        // From stamp_block_tail on, the reader takes one more value after the segment. Without
        // this zero each following record would be read one value out of step.
        out.l(0);
    }
}

// Overwrites the document's block records from index 0, appends those it lacks and deletes the
// surplus. It leaves each block it read with empty text, because read_block_text appends to what a
// block holds; this key therefore has to be read before the text and line keys.
void read_blocks(galley_rec* doc, key_reader& in, int64_t count)
{
    const int64_t mark = encoding_mark(doc->charset_word);
    int64_t read = 0;
    int64_t end = 0;
    // The loop also ends when the data runs out, so a count larger than the data does not produce
    // blocks made of zeros.
    while (read < count && in.more()) {
        text_block block{};
        block.begin = in.v();
        block.end = in.v();
        block.flags = uint16_t(in.v());
        block.first_line = in.v();
        block.line_count = uint16_t(in.v());
        block.first_par = in.v();
        block.par_count = uint16_t(in.v());
        block.user_value = in.user_value();
        block.bounds = in.rect();
        block.last_segment = read_segment(in);
        if (in.since(stamp_block_tail))
            in.v();
        // Blocks follow one another without gaps; a block holds what its line records can
        // address. The lengths are checked again against the text that arrives.
        const int64_t length = std::clamp<int64_t>(block.end - block.begin, 0, gal_block_max_chars);
        // Only the length of the stored range is used. Stored ranges 0 to 10 and 12 to 20 become 0
        // to 10 and 10 to 18; a range that ends before it begins becomes an empty block.
        block.begin = end;
        block.end = end + length;
        end = block.end;
        block.encoding_mark = mark;

        if (read >= list_size(doc->text_blocks)) {
            text_block made;
            gal_init_text_block(doc, &made, 0, nullptr, false);
            gal_append_memory(doc->text_blocks, 1, true);
            *record_at<text_block>(doc->text_blocks, read) = made;
        }
        // The record is looked up after the append, which can move the list's records.
        text_block* target = record_at<text_block>(doc->text_blocks, read);
        // The file holds no memory references, so the record's own are carried over before it is
        // overwritten; otherwise the lists they lead to would be lost.
        block.text = target->text;
        block.lines = target->lines;
        block.extra_ref = target->extra_ref;
        *target = block;
        {
            gal_memory_id_scope scope(doc->globals->manager, doc->memory_id);
            if (!target->text)
                target->text = gal_alloc_memory(doc->globals->manager, sizeof(char16_t), 0, 32, true);
            else
                gal_set_memory_size(target->text, 0);
            if (!target->lines) {
                memory_ref lines = gal_alloc_memory(doc->globals->manager, sizeof(point_start), 2, 4, true);
                record_at<text_block>(doc->text_blocks, read)->lines = lines;
            }
        }
        ++read;
    }
    // Blocks the file does not have are the document's old text: they go.
    int64_t keep = std::max<int64_t>(read, 1);
    // At least one block stays, even when nothing was read. Each block's references are disposed
    // of before its record is deleted, as nothing would lead to them afterwards.
    while (list_size(doc->text_blocks) > keep) {
        const int64_t last = list_size(doc->text_blocks) - 1;
        text_block* block = record_at<text_block>(doc->text_blocks, last);
        block->text = gal_dispose_if(block->text);
        block->lines = gal_dispose_if(block->lines);
        block->extra_ref = gal_dispose_if(block->extra_ref);
        gal_delete_memory(doc->text_blocks, last, 1);
    }
    // With no record read, the remaining block becomes an empty one at 0, and its flags are
    // replaced rather than added to.
    if (read == 0) {
        text_block* block = record_at<text_block>(doc->text_blocks, 0);
        block->begin = block->end = 0;
        if (block->text)
            gal_set_memory_size(block->text, 0);
        block->flags = gal_block_new;
    }
    // This is the sum of the clamped lengths from the records; the procedures for keys 2 and 3
    // leave it as it is.
    doc->text_size = end;
}

// Returning early packs nothing, which leaves the key's output empty, so an unknown or empty block
// gets no text in the file.
void write_block_text(galley_rec* doc, key_writer& out, int64_t begin)
{
    const int64_t index = block_for(doc, begin);
    if (index < 0)
        return;
    text_block* block = record_at<text_block>(doc->text_blocks, index);
    if (block->end <= block->begin)
        return;
    // Text that is not in memory is fetched through the document's hook, which works on the record
    // itself while the list is locked. The reference is then read again below, since the hook may
    // have set it.
    if (!block->text && doc->hooks.load_block) {
        gal_locked<text_block> blocks(doc->text_blocks);
        doc->hooks.load_block(doc, &blocks[index]);
        block = &blocks[index];
    }
    memory_ref text = record_at<text_block>(doc->text_blocks, index)->text;
    if (!text)
        return;
    // The shorter of the block's range and its text counts: a block 0 to 10 with 8 units in memory
    // packs 8 units, given to the packer as 16 bytes.
    const int64_t units = std::min(block->end - block->begin, gal_get_memory_size(text));
    gal_locked<char16_t> chars(text);
    out.text(chars.get(), 2 * units);
}

// Appends one piece of text to its block as raw bytes, so a block's text may arrive in several
// pieces. The block's begin and end are not adjusted here.
void read_block_text(galley_rec* doc, memory_ref data, int64_t begin)
{
    key_reader in(doc, data);
    int64_t length = 0;
    const uint8_t* bytes = gal_peek_bytes(in.state(), &length);
    if (!bytes || length <= 0)
        return;
    int64_t index = block_for(doc, begin);
    if (index < 0) {
        // Text past the last block gets a block of its own after it.
        const int64_t last = list_size(doc->text_blocks) - 1;
        text_block made;
        gal_init_text_block(doc, &made, record_at<text_block>(doc->text_blocks, last)->end, nullptr, false);
        made.encoding_mark = encoding_mark(doc->charset_word);
        gal_append_memory(doc->text_blocks, 1, true);
        index = last + 1;
        *record_at<text_block>(doc->text_blocks, index) = made;
    }
    text_block* block = record_at<text_block>(doc->text_blocks, index);
    if (!block->text)
        block->text = new_bytes(doc);
    memory_ref text = block->text;
    // read_blocks may have left a list of 16-bit records; lengths and offsets below are in bytes.
    if (gal_get_record_size(text) != 1)
        gal_reset_memory(text, 1, 32);
    const int64_t had = gal_get_memory_size(text);
    auto unit_at = [](const uint8_t* at) {
        char16_t unit;
        std::memcpy(&unit, at, sizeof unit);
        return unit;
    };
    bool drop_mark = false;
    bool swap = false;
    if (had >= 2 && length >= 2) {
        // A second piece of 16-bit text for the same block joins the first in its byte order.
        const char16_t first = unit_at(static_cast<const uint8_t*>(gal_get_memory_record(text, 0, false)));
        const char16_t next = unit_at(bytes);
        // Both pieces must open with a byte-order mark, in either order; otherwise the new bytes
        // are appended unchanged. Unequal marks mean opposite byte orders. After FF FE 41 00, the
        // piece FE FF 00 42 loses its mark and is appended as 42 00.
        if ((first == 0xFFFE || first == 0xFEFF) && (next == 0xFFFE || next == 0xFEFF)) {
            drop_mark = true;
            swap = first != next;
        }
    }
    const int64_t skip = drop_mark ? 2 : 0;
    if (length - skip <= 0)
        return;
    auto* target = static_cast<uint8_t*>(gal_append_memory(text, length - skip, false));
    // The source pointer is taken again because the append may have allocated memory since the
    // first peek.
    bytes = gal_peek_bytes(in.state(), &length);
    std::memcpy(target, bytes + skip, size_t(length - skip));
    // Bytes are swapped in pairs; an odd last byte stays as it is.
    if (swap)
        for (int64_t i = 0; i + 1 < length - skip; i += 2)
            std::swap(target[i], target[i + 1]);
}

// Records where the text lies instead of loading it. Unlike read_block_text, it makes no block for
// a position that none covers.
void read_block_range(galley_rec* doc, int64_t begin, const gal_file_range* range)
{
    const int64_t index = block_for(doc, begin);
    if (index < 0)
        return;
    text_block* block = record_at<text_block>(doc->text_blocks, index);
    // The range holds the byte-order mark and then two bytes per character.
    const int64_t units = std::max<int64_t>((range->end - range->begin - 2) / 2, 0);
    // The end can move down but not up: a range of 22 bytes holds 10 units, so a block 100 to 115
    // ends at 110 and a block 100 to 105 is unchanged.
    block->end = block->begin + std::min(block->end - block->begin, units);
    block->file_position = range->begin;
    block->hold = gal_hold_wide_in_file;
    // The text in memory goes, since the block is now marked as held in the file.
    block->text = gal_dispose_if(block->text);
}

void write_lines(galley_rec* doc, key_writer& out, int64_t begin)
{
    const int64_t index = block_for(doc, begin);
    if (index < 0)
        return;
    memory_ref lines = record_at<text_block>(doc->text_blocks, index)->lines;
    const int64_t count = list_size(lines);
    if (count == 0)
        return;
    gal_locked<point_start> segments(lines);
    for (int64_t i = 0; i < count; ++i)
        write_segment(out, segments[i]);
}

void read_lines(galley_rec* doc, key_reader& in, int64_t begin)
{
    const int64_t index = block_for(doc, begin);
    if (index < 0)
        return;
    // The extra value holds the block's begin, so the number of records comes from the unpacked
    // size: a record takes 42 bytes, 126 bytes give 3 records, and an incomplete record at the end
    // is dropped.
    const int64_t count = in.unpacked() / line_record_bytes;
    if (count <= 0)
        return;
    memory_ref lines = record_at<text_block>(doc->text_blocks, index)->lines;
    if (!lines) {
        gal_memory_id_scope scope(doc->globals->manager, doc->memory_id);
        lines = gal_alloc_memory(doc->globals->manager, sizeof(point_start), 0, 4, true);
        record_at<text_block>(doc->text_blocks, index)->lines = lines;
    }
    // Sizing the list to the count also drops old lines beyond it; the loop then overwrites every
    // record that remains.
    gal_set_memory_size(lines, count);
    for (int64_t i = 0; i < count; ++i) {
        const point_start segment = read_segment(in);
        *record_at<point_start>(lines, i) = segment;
    }
}

} // namespace gal_keys
