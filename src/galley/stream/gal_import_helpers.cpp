// Small helpers for importers: upper-half translation, the RTF signature, pattern prefixes, text
// as bytes, import records, text blocks, and device scaling.

#include "galley/stream/gal_stream_internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace gal_stream_internal;

namespace {

// Gives importers separate helpers for recognising input, converting text and preparing storage.
// The checks report a mismatch through their return value, while the text conversion rewrites a
// block in place. File access goes through a caller's procedure or the engine's own. The helpers
// share no state beyond the globals and documents passed to them.
constexpr char rtf_signature[] = "{\\rtf";
constexpr int64_t rtf_signature_length = 5;
constexpr char16_t mark_units[] = {0xFEFF, 0xFFFE};

bool is_byte_order_unit(char16_t unit) { return std::find(std::begin(mark_units), std::end(mark_units), unit) != std::end(mark_units); }

} // namespace

// Works in place on units 128 to 255, so the table needs 128 entries: unit 147 reads entry 19. A
// zero entry becomes the engine's null_char, and units outside that span stay as they are.
void gal_translate_upper_half(const engine_globals* globals, char16_t* text, int64_t count, const char16_t* table)
{
    for (int64_t i = 0; i < count; ++i) {
        if (text[i] < 128 || text[i] > 255)
            continue;
        const char16_t translated = table[text[i] - 128];
        text[i] = translated != 0 ? translated : globals->null_char;
    }
}

int64_t gal_verify_rtf(void* file, gal_file_proc read_proc, int64_t position)
{
    const gal_file_proc read = read_proc ? read_proc : gal_file_read_proc;
    char bytes[rtf_signature_length] = {};
    int64_t at = position;
    int64_t length = rtf_signature_length;
    // The procedure writes back how much it read, so a file with fewer than five bytes left fails
    // on the length before the bytes are compared.
    const bool signed_rtf = read(bytes, gal_file_transfer, &at, &length, file) == 0 && length == rtf_signature_length
        && std::memcmp(bytes, rtf_signature, rtf_signature_length) == 0;
    // The file is put back to the position given whether or not the signature matched, so an
    // importer can start reading there.
    at = position;
    length = 0;
    read(nullptr, gal_file_no_transfer, &at, &length, file);
    return signed_rtf ? 0 : gal_err_not_engine_file;
}

int64_t gal_pattern_prefix(const char16_t* text, const char16_t* pattern)
{
    if (text[0] != pattern[0])
        return 0;
    for (int64_t i = 0;; ++i) {
        const char16_t unit = pattern[i];
        // A star accepts whatever text remains. Text "abcd" with pattern "ab*[x" reaches the star
        // at 2, finds the bracket at 3 and answers 4, the index where the part after the bracket
        // begins.
        if (unit == u'*') {
            for (int64_t j = i + 1; pattern[j] != 0; ++j)
                if (pattern[j] == u'[')
                    return j + 1;
            return 0;
        }
        // Without a star the text has to end exactly at the bracket: "ab" with "ab[x" answers 3.
        if (unit == u'[' && text[i] == 0)
            return i + 1;
        // The pattern ending before either mark, or a unit the text does not have, is no match.
        if (unit == 0 || unit != text[i])
            return 0;
    }
}

// Replaces the block's 16-bit text with bytes and answers their number, or -1 with the text
// unconverted when it can't be loaded, is too short or lacks a leading byte order unit.
int64_t gal_text_to_bytes(galley_rec* doc, text_block* block)
{
    if (!block->text)
        gal_load_block_text(doc, block);
    const int64_t length = block->end - block->begin;
    if (!block->text || length <= 0 || gal_get_memory_size(block->text) < length)
        return -1;
    // Works from a copy, since the block's own storage is reset to one-byte records at the end.
    const std::vector<char16_t> units(record_of<char16_t>(block->text), record_of<char16_t>(block->text) + length);
    if (!is_byte_order_unit(units[0]))
        return -1;
    // Two bytes a unit at most, as the 16-bit text held them.
    std::vector<uint8_t> bytes(size_t(2 * length));
    int64_t written = 0;
    // Starts at 1 to leave out the byte order unit, and goes run by run because each style can
    // bring its own converter and font.
    for (int64_t i = 1; i < length;) {
        int64_t position = 0;
        const style_run* run = gal_find_run(doc->style_runs, block->begin + i, &position);
        const int64_t run_end = position + 1 < gal_get_memory_size(doc->style_runs)
            ? record_of<style_run>(doc->style_runs, position + 1)->offset - block->begin
            : length;
        // At least one unit is taken, so the loop advances even if the run end is not beyond i,
        // and no more than the text has left.
        const int64_t count = std::clamp<int64_t>(run_end - i, 1, length - i);
        const int64_t index = run->index < gal_get_memory_size(doc->styles) ? run->index : 0;
        style_info* style = record_of<style_info>(doc->styles, index);
        const int64_t font_index = std::clamp<int64_t>(style->font_index, 0, gal_get_memory_size(doc->fonts) - 1);
        font_rec font = *record_of<font_rec>(doc->fonts, font_index);
        const gal_unicode_to_bytes_proc convert = style->procs.unicode_to_bytes ? style->procs.unicode_to_bytes
                                                                               : gal_unicode_to_bytes;
        std::vector<uint8_t> piece(size_t(2 * count));
        // The converter's count is held to the size of piece, and a negative answer adds nothing.
        const int64_t made = std::clamp<int64_t>(convert(units.data() + i, piece.data(), &font, count), 0, 2 * count);
        std::copy(piece.begin(), piece.begin() + made, bytes.begin() + written);
        written += made;
        i += count;
    }
    gal_reset_memory(block->text, 1, 64);
    gal_set_memory_size(block->text, written);
    if (written > 0)
        std::memcpy(gal_get_memory_record(block->text, 0, false), bytes.data(), size_t(written));
    return written;
}

void gal_new_import_record(const engine_globals* globals, gal_import_rec* record)
{
    *record = gal_import_rec{};
    // Held by an owner while the runs are allocated, so the text is freed if that allocation
    // throws.
    gal_owned_ref text(gal_alloc_memory(globals->manager, sizeof(char16_t), gal_import_text_units, 0, true));
    record->runs = gal_alloc_memory(globals->manager, sizeof(style_run), 0, 8, true);
    record->text = text.release();
    record->style = globals->default_style;
    record->par = globals->default_par;
    record->font = globals->default_font;
}

void gal_dispose_import_record(gal_import_rec* record)
{
    record->text = gal_dispose_if(record->text);
    record->runs = gal_dispose_if(record->runs);
}

int64_t gal_get_document_file(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return doc->doc_file;
}

int64_t gal_scale_to_device(const galley_rec* doc, int64_t value) { return gal_points_to_device(doc, value << 16) >> 16; }

int64_t gal_scale_from_device(const galley_rec* doc, int64_t value) { return gal_device_to_points(doc, value << 16) >> 16; }

int64_t gal_count_text_blocks(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_get_memory_size(doc->text_blocks);
}

int64_t gal_get_text_block(memory_ref doc_ref, int64_t offset, text_block* block_out, bool load)
{
    return on_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        int64_t index = 0;
        const text_block* block = gal_find_text_block(doc, gal_fix_offset(doc, offset), &index, load);
        *block_out = *block;
        // Releases the lock that the search left on the block list; the record has to be copied
        // out before this.
        gal_unlock_memory(doc->text_blocks);
        return index;
    });
}
