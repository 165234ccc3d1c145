// Case forms of engine text and the comparison of counted strings.

#include "galley/glue/gal_text_strings.h"
#include "galley/records/gal_engine.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

std::u16string full_form(std::u16string_view text, bool upper)
{
    return upper ? gal_uppercase_string(text) : gal_lowercase_string(text);
}

// The case form of one character that takes as many units as the character: its full form
// when that has the same length, else its simple form, else the character itself.
void char_form(const char16_t* units, int64_t count, char16_t* output, bool upper)
{
    const std::u16string full = full_form(std::u16string_view(units, static_cast<size_t>(count)), upper);
    if (static_cast<int64_t>(full.size()) == count) {
        full.copy(output, full.size());
        return;
    }
    UChar32 c;
    int32_t at = 0;
    U16_NEXT(units, at, count, c);
    const char32_t simple = upper ? gal_uppercase_char(static_cast<char32_t>(c)) : gal_lowercase_char(static_cast<char32_t>(c));
    if (U16_LENGTH(simple) == count) {
        int32_t written = 0;
        bool error = false;
        U16_APPEND(output, written, count, static_cast<UChar32>(simple), error);
        if (!error)
            return;
    }
    std::char_traits<char16_t>::move(output, units, static_cast<size_t>(count));
}

} // namespace

char16_t gal_upper_char(char16_t c)
{
    char16_t result = c;
    if (!U16_IS_SURROGATE(c))
        char_form(&c, 1, &result, true);
    return result;
}

char16_t gal_lower_char(char16_t c)
{
    char16_t result = c;
    if (!U16_IS_SURROGATE(c))
        char_form(&c, 1, &result, false);
    return result;
}

void gal_change_case(const char16_t* text, int64_t length, char16_t* output, bool upper)
{
    if (length <= 0)
        return;
    // ASCII maps letter by letter under the root locale the full forms use, with no context and
    // no change of length: a run of it (a cue, a scene heading) is mapped in place, without the
    // full form's string.
    if (std::all_of(text, text + length, [](char16_t c) { return c < 0x80; })) {
        for (int64_t i = 0; i < length; ++i) {
            const char16_t c = text[i];
            if (upper)
                output[i] = c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
            else
                output[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        }
        return;
    }
    // The form of the whole run keeps context (a final sigma); where it would change the run's
    // length, which the callers' position arrays are sized by, each character is mapped alone.
    const std::u16string whole = full_form(std::u16string_view(text, static_cast<size_t>(length)), upper);
    if (static_cast<int64_t>(whole.size()) == length) {
        whole.copy(output, whole.size());
        return;
    }
    for (int64_t i = 0; i < length;) {
        int64_t next = i;
        UChar32 c;
        U16_NEXT(text, next, length, c);
        char_form(text + i, next - i, output + i, upper);
        i = next;
    }
}

int64_t gal_equal_counted_string(const char16_t* counted, const char16_t* terminated)
{
    if (!counted || !terminated)
        return 0;
    const int64_t length = counted[0];
    for (int64_t i = 0; i < length; ++i)
        if (terminated[i] == 0 || terminated[i] != counted[i + 1])
            return 0;
    return terminated[length] == 0 ? 1 : 0;
}
