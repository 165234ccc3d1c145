// Turning the text of a block as read into the document's 16-bit text: 16-bit text loses its
// byte-order mark, 8-bit text goes through the bytes-to-Unicode procedure of each style run.

#include "galley/keys/gal_key_pack.h"

#include "galley/memory/gal_frame.h"

#include <cstring>
#include <vector>

using namespace gal_keys;

namespace {

constexpr char16_t host_mark = 0xFFFE;
constexpr char16_t swapped_mark = 0xFEFF;

memory_ref new_text(galley_rec* doc, int64_t units)
{
    gal_memory_id_scope scope(doc->globals->manager, doc->memory_id);
    // The record size also tells finished text from raw: gal_convert_block_text passes over text
    // whose records are not 1 byte.
    memory_ref text = gal_alloc_memory(doc->globals->manager, sizeof(char16_t), units, 32, true);
    gal_set_memory_purge(text, 32, false);
    return text;
}

// The 8-bit text of [begin, begin + count) as 16-bit text, style run by style run.
int64_t widen_by_runs(galley_rec* doc, int64_t begin, const uint8_t* bytes, int64_t count, char16_t* target)
{
    const int64_t runs = list_size(doc->style_runs);
    const int64_t styles = list_size(doc->styles);
    const int64_t fonts = list_size(doc->fonts);
    int64_t done = 0;
    int64_t written = 0;
    // Each pass takes the bytes up to the end of the style run or of the block, whichever comes
    // first. A block of 10 bytes at 100 with runs starting at 0 and 104 is converted as 4 bytes,
    // then 6.
    while (done < count) {
        const int64_t offset = begin + done;
        int64_t run_end = begin + count;
        style_info* style = nullptr;
        // The last record only ends the list, and an empty run never matches. Where no run covers
        // the offset, or its index lies past the styles, style stays null and the bytes are
        // widened one by one.
        for (int64_t i = 0; i + 1 < runs; ++i) {
            const style_run* run = record_at<style_run>(doc->style_runs, i);
            const int64_t next = record_at<style_run>(doc->style_runs, i + 1)->offset;
            if (run->offset <= offset && offset < next) {
                run_end = std::min(run_end, next);
                if (run->index < styles)
                    style = record_at<style_info>(doc->styles, run->index);
                break;
            }
        }
        const int64_t length = std::max<int64_t>(run_end - offset, 1);
        int64_t made = 0;
        if (style && style->procs.bytes_to_unicode) {
            // A font index out of range falls back to record 0; without fonts the procedure gets
            // null.
            font_rec* font = fonts > 0 ? record_at<font_rec>(doc->fonts,
                                             style->font_index >= 0 && style->font_index < fonts ? style->font_index : 0)
                                       : nullptr;
            made = style->procs.bytes_to_unicode(bytes + done, target + written, font, length, doc);
        } else {
            for (int64_t i = 0; i < length; ++i)
                target[written + i] = bytes[done + i];
            made = length;
        }
        // A procedure answers at most one unit per byte here: the target holds no more.
        written += std::clamp<int64_t>(made, 0, length);
        // Bytes read and units written advance separately: if 4 bytes make 2 units, the next piece
        // is read at 4 but written at 2, leaving no gap.
        done += length;
    }
    return written;
}

} // namespace

// Replaces the block's text but not its begin and end, which settle_text sets afterwards from the
// new size. Until then begin must still be the offset as read, because the style runs are looked
// up by it.
void gal_convert_block_text(galley_rec* doc, text_block* block)
{
    memory_ref text = block->text;
    if (!text || gal_get_record_size(text) != 1)
        return;
    const int64_t count = gal_get_memory_size(text);
    // Working from a copy keeps no pointer into the block's memory across the allocation and the
    // style procedures below.
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(bytes.data(), gal_get_memory_record(text, 0, false), size_t(count));
    char16_t first = 0;
    if (count >= 2)
        std::memcpy(&first, bytes.data(), sizeof first);
    memory_ref wide = nullptr;
    if (first == host_mark || first == swapped_mark) {
        // An odd last byte is half a character: it is dropped.
        const int64_t units = (count - 2) / 2;
        wide = new_text(doc, units);
        auto* target = static_cast<char16_t*>(gal_get_memory_record(wide, 0, false));
        if (units > 0)
            std::memcpy(target, bytes.data() + 2, size_t(units) * sizeof(char16_t));
        if (first == swapped_mark)
            for (int64_t i = 0; i < units; ++i)
                target[i] = char16_t((target[i] << 8) | (target[i] >> 8));
    } else {
        wide = new_text(doc, count);
        auto* target = static_cast<char16_t*>(gal_get_memory_record(wide, 0, false));
        std::vector<char16_t> units(static_cast<size_t>(count) + 1);
        const int64_t made = count > 0 ? widen_by_runs(doc, block->begin, bytes.data(), count, units.data()) : 0;
        // The address is fetched again because style procedures, which are handed the document,
        // have run since it was last taken.
        target = static_cast<char16_t*>(gal_get_memory_record(wide, 0, false));
        if (made > 0)
            std::memcpy(target, units.data(), size_t(made) * sizeof(char16_t));
        // The text was allocated at one unit per byte, the most widen_by_runs can make, and is cut
        // here to what was made.
        gal_set_memory_size(wide, made);
    }
    gal_dispose_memory(text);
    block->text = wide;
}
