// Font names in their two forms (length-prefixed, or zero-terminated when a flag says so) and the
// small 16-bit string helpers used with font and link names.
//
// A name field holds 65 units. Its length, whichever form it is in, is never read past the field:
// a prefix above 64 counts as 64 and a zero-terminated name without a terminator ends at the
// field's end, so names from files and scraps cannot lead a scan out of the record.

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t name_units = gal_font_name_units;
constexpr int64_t max_prefixed = name_units - 1;
// A zero-terminated name becomes length-prefixed with at most this many characters.
constexpr int64_t kept_on_normalising = 62;

struct name_view {
    const char16_t* chars;
    int64_t length;
};

int64_t bounded_length(const char16_t* text, int64_t limit)
{
    int64_t n = 0;
    while (n < limit && text[n] != 0)
        ++n;
    return n;
}

name_view view_of(const font_rec* font, int64_t which)
{
    const char16_t* field = which == 0 ? font->font_name : font->alt_font_name;
    const int16_t terminated_bit = which == 0 ? 0x1 : 0x40;
    if (font->font_flags & terminated_bit)
        return {field, bounded_length(field, name_units)};
    return {field + 1, std::min<int64_t>(field[0], max_prefixed)};
}

void to_prefixed(char16_t* field, int64_t length)
{
    std::memmove(field + 1, field, size_t(length) * sizeof(char16_t));
    field[0] = static_cast<char16_t>(length);
    std::fill(field + 1 + length, field + name_units, char16_t(0));
}

} // namespace

int64_t gal_same_font_name(const font_rec* a, const font_rec* b, int64_t which)
{
    const name_view x = view_of(a, which);
    const name_view y = view_of(b, which);
    return x.length == y.length && std::equal(x.chars, x.chars + x.length, y.chars) ? 1 : 0;
}

void gal_normalize_font_names(font_rec* font)
{
    if (font->font_flags & 0x1) {
        to_prefixed(font->font_name, std::min(bounded_length(font->font_name, name_units), kept_on_normalising));
        font->font_flags &= ~0x1;
    }
    if (font->font_flags & 0x40) {
        to_prefixed(font->alt_font_name, std::min(bounded_length(font->alt_font_name, name_units), kept_on_normalising));
        font->font_flags &= ~0x40;
    }
}

int64_t gal_text_length(const char16_t* text) { return text ? gal_wide_strlen(text) : 0; }

int64_t gal_wide_strlen(const char16_t* text)
{
    int64_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

int64_t gal_wide_byte_size(const char16_t* text) { return 2 * gal_wide_strlen(text); }

char16_t* gal_copy_wide_string(char16_t* target, int64_t target_units, const char16_t* source, int64_t count)
{
    if (!target || !source || target_units <= 0 || count <= 0)
        return target;
    const int64_t limit = std::min(count, target_units - 1);
    int64_t n = 0;
    while (n < limit && source[n] != 0) {
        target[n] = source[n];
        ++n;
    }
    target[n] = 0;
    return target;
}

void gal_cstring_to_pstring(char16_t* text)
{
    // The length lives in the low 8 bits of unit 0: longer texts are cut to 255 characters.
    const int64_t length = std::min<int64_t>(gal_wide_strlen(text), 255);
    std::memmove(text + 1, text, size_t(length) * sizeof(char16_t));
    text[0] = static_cast<char16_t>(length);
}

void gal_pstring_to_cstring(char16_t* target, const char16_t* source)
{
    const int64_t length = source[0] & 0xFF;
    std::memmove(target, source + 1, size_t(length) * sizeof(char16_t));
    target[length] = 0;
}

int64_t gal_copy_wide_short(char16_t* source, char16_t* target, int64_t limit)
{
    char16_t* into = target ? target : source;
    if (limit <= 1) {
        into[0] = source[0];
        return 1;
    }
    const int64_t most = std::min<int64_t>(limit, 3);
    int64_t n = 0;
    while (n < most && source[n] != 0) {
        into[n] = source[n];
        ++n;
    }
    return n;
}
