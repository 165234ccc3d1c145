// Block headers of the keyed file and the small services both drivers share.

#include "galley/container/gal_file_internal.h"
#include "galley/memory/gal_frame.h"

namespace gal_file_internal {

namespace {

// The two upper-case hex digits of every byte value, the high digit first.
struct hex_pairs {
    uint8_t digits[256][2];
    constexpr hex_pairs() : digits{}
    {
        constexpr char hex[] = "0123456789ABCDEF";
        for (int value = 0; value < 256; ++value) {
            digits[value][0] = uint8_t(hex[value >> 4]);
            digits[value][1] = uint8_t(hex[value & 0xF]);
        }
    }
};
constexpr hex_pairs hex_pair_table;

// An even count of digits, two from each byte of the value, from the last byte to the first.
void put_hex(uint8_t* out, uint64_t value, int digits)
{
    for (int i = digits - 2; i >= 0; i -= 2) {
        const uint8_t* pair = hex_pair_table.digits[value & 0xFF];
        out[i] = pair[0];
        out[i + 1] = pair[1];
        value >>= 8;
    }
}

bool get_hex(const uint8_t* in, int digits, uint64_t* value)
{
    uint64_t result = 0;
    for (int i = 0; i < digits; ++i) {
        const uint8_t c = in[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        result = (result << 4) | uint64_t(digit);
    }
    *value = result;
    return true;
}

} // namespace

void format_header(uint8_t* out, int64_t key, int64_t length, int64_t extra)
{
    put_hex(out, uint64_t(key) & 0xFFFF, 4);
    put_hex(out + 4, uint64_t(length) & 0xFFFFFFFF, 8);
    put_hex(out + 12, uint64_t(extra) & 0xFFFFFFFF, 8);
}

bool parse_header(const uint8_t* in, block_header* out)
{
    uint64_t key = 0;
    uint64_t length = 0;
    uint64_t extra = 0;
    if (!get_hex(in, 4, &key) || !get_hex(in + 4, 8, &length) || !get_hex(in + 12, 8, &extra))
        return false;
    out->key = int16_t(uint16_t(key));
    out->length = int64_t(length);
    out->extra = int32_t(uint32_t(extra));
    return true;
}

gal_file_handler builtin_handler(int64_t key)
{
    gal_file_handler handler{};
    handler.key = int16_t(key);
    handler.flags = gal_handler_default_write | gal_handler_default_read;
    handler.key_read = gal_read_key;
    handler.key_write = gal_write_key;
    handler.file_read = gal_file_read_proc;
    handler.file_write = gal_file_write_proc;
    return handler;
}

void report_progress(galley_rec* doc, int64_t verb, int64_t done, int64_t total)
{
    if (doc->hooks.progress)
        doc->hooks.progress(doc, verb, done, total);
}

void add_to_document_list(memory_manager* manager, memory_ref doc)
{
    if (!manager->document_list)
        manager->document_list = gal_alloc_memory(manager, sizeof(memory_ref), 0, 4, true);
    memory_ref list = manager->document_list;
    const int64_t count = gal_get_memory_size(list);
    for (int64_t i = 0; i < count; ++i) {
        if (*static_cast<memory_ref*>(gal_get_memory_record(list, i, false)) == doc)
            return;
    }
    *static_cast<memory_ref*>(gal_append_memory(list, 1, false)) = doc;
    gal_unlock_memory(list);   // appending leaves the list locked
}

int64_t list_bytes(memory_ref ref) { return ref ? gal_get_byte_size(ref) : 0; }

int64_t held_bytes(const galley_rec* doc, int64_t key)
{
    switch (key) {
    case gal_key_header: return int64_t(sizeof(galley_rec));
    case gal_key_text_blocks: return list_bytes(doc->text_blocks);
    case 4: return list_bytes(doc->style_runs);
    case 5: return list_bytes(doc->par_runs);
    case 6: return list_bytes(doc->styles);
    case 7: return list_bytes(doc->pars);
    case 8: return list_bytes(doc->fonts);
    case 9: return list_bytes(doc->visible_area);
    case 10: return list_bytes(doc->page_area);
    case 11: return list_bytes(doc->exclusion_area);
    case 14: return list_bytes(doc->highlight_pairs);
    case 15: return int64_t(sizeof(gal_doc_info));
    case 16: return list_bytes(doc->long_lists[0]);
    case 17: return list_bytes(doc->long_lists[1]);
    default: return -1;
    }
}

gal_file_proc reader_for(gal_file_proc write_proc)
{
    if (write_proc == gal_file_write_proc)
        return gal_file_read_proc;
    if (write_proc == gal_stdio_write_proc)
        return gal_stdio_read_proc;
    if (write_proc == gal_memory_write_proc)
        return gal_memory_read_proc;
    return nullptr;
}

} // namespace gal_file_internal
