// The default style procedures that convert text between a format's bytes and UTF-16, the
// byte-order handling of imported UTF-16, and the default insert procedure.
//
// The engine's files start 16-bit text with the value 0xFFFE in the writer's own byte order, so a
// mark that reads 0xFFFE says the units are in this machine's order and one that reads 0xFEFF says
// every unit is byte-swapped (the reverse of the usual Unicode mark).

#include "core/streams/text/SVLegacyEncoding.h"
#include "galley/records/gal_engine.h"

#include <cstring>

namespace {

constexpr char16_t host_mark = 0xFFFE;
constexpr char16_t swapped_mark = 0xFEFF;

bool is_mark(char16_t unit) { return unit == host_mark || unit == swapped_mark; }
char16_t swapped(char16_t unit) { return static_cast<char16_t>((unit << 8) | (unit >> 8)); }

// The table kind of gal_byte_to_unicode_char for a character-set word.
int64_t table_kind(int64_t word)
{
    const int64_t middle = word & 0x0FFFFF00;
    if (middle == 0)
        return kLegacyEncodingMacRoman;
    if (middle == 0x100)
        return kLegacyEncodingWindows1252;
    return kLegacyEncodingNone;
}

} // namespace

void gal_byte_to_unicode_char(uint8_t byte, int64_t kind, char16_t* unit)
{
    *unit = ConvertLegacyChar(byte, static_cast<int>(kind));
}

int64_t gal_default_insert_proc(galley_rec* doc, style_info* style)
{
    // Typing after hidden text is visible text.
    if ((doc->attributes & gal_attr_hide_hidden) && style->styles[10]) {
        style->styles[10] = 0;
        return 1;
    }
    if ((doc->attributes & gal_attr_hide_slot33) && style->styles[33]) {
        style->styles[33] = 0;
        return 1;
    }
    return 0;
}

int64_t gal_bytes_to_unicode(const uint8_t* bytes, char16_t* target, font_rec* /*font*/, int64_t byte_count,
    galley_rec* doc)
{
    const int64_t word = doc && !(doc->state & gal_state_at_creation) ? doc->charset_word : 0xFFFFF00;
    if (!bytes || byte_count <= 0)
        return 0;
    if ((reinterpret_cast<uintptr_t>(bytes) & 1) == 0 && (byte_count & 1) == 0) {
        char16_t first;
        std::memcpy(&first, bytes, sizeof(first));
        if (is_mark(first)) {
            if (target)
                std::memmove(target, bytes, size_t(byte_count));
            return byte_count / 2;
        }
    }
    if (!target)
        return 0;
    // Last byte first: the target may be the very buffer the bytes are in.
    const int64_t kind = table_kind(word);
    for (int64_t i = byte_count - 1; i >= 0; --i) {
        char16_t unit;
        gal_byte_to_unicode_char(bytes[i], kind, &unit);
        target[i] = unit;
    }
    return byte_count;
}

int64_t gal_unicode_to_bytes(const char16_t* units, uint8_t* bytes, font_rec* /*font*/, int64_t count)
{
    if (!units || count <= 0)
        return 0;
    bool reversed = false;
    if (is_mark(units[0])) {
        reversed = units[0] == swapped_mark;
        ++units;
        --count;
    }
    // The character's low byte: in a byte-swapped unit it sits in the high half.
    for (int64_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(reversed ? units[i] >> 8 : units[i] & 0xFF);
    return count;
}

int64_t gal_unswap_unicode(char16_t* units, int64_t count, int64_t swap)
{
    if (count <= 0)
        return count;
    bool reverse = swap != 0;
    if (is_mark(units[0])) {
        if (count < 2)
            return 0;
        // A mark says which order the units are in, whatever the caller expected.
        reverse = units[0] == swapped_mark;
        std::memmove(units, units + 1, size_t(count - 1) * sizeof(char16_t));
        units[count - 1] = 0;
        --count;
    }
    if (reverse)
        for (int64_t i = 0; i < count; ++i)
            units[i] = swapped(units[i]);
    return count;
}
