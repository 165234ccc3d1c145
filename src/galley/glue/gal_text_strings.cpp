/*
 * Puts ICU's case mapping, character data and locale calls, and the locale variables of the
 * environment, behind functions on standard strings. Both string mappings share one helper that
 * sizes the result and falls back to the input. Language candidates are reduced to tags and then
 * filtered for empty and repeated ones, so the order of insertion is the order of preference. No
 * state is kept between calls.
 */
#include "galley/glue/gal_text_strings.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

// gal_general_category casts ICU's number without a table, so the enumeration must keep ICU's
// order. These checks at 6, 8, 24 and 29 stop the build when an entry is inserted ahead of one of
// them.
static_assert(static_cast<int>(gal_char_category::non_spacing_mark) == U_NON_SPACING_MARK);
static_assert(static_cast<int>(gal_char_category::spacing_mark) == U_COMBINING_SPACING_MARK);
static_assert(static_cast<int>(gal_char_category::math_symbol) == U_MATH_SYMBOL);
static_assert(static_cast<int>(gal_char_category::final_punctuation) == U_FINAL_PUNCTUATION);

namespace {

using case_mapper = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::u16string mapped(std::u16string_view text, case_mapper map)
{
    if (text.empty())
        return {};
    const auto* source = reinterpret_cast<const UChar*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    std::u16string result(text.size() + 16, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    // The empty locale name selects ICU's root rules; a null one would take the process's default
    // locale.
    int32_t written = map(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()), source,
        length, "", &status);
    // On overflow ICU returns the length it needs, and the second call gets exactly that: 20 times
    // "ß" is offered 36 units and needs 40. The status is cleared first because ICU does nothing
    // when entered with a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        result.assign(static_cast<size_t>(written), u'\0');
        status = U_ZERO_ERROR;
        written = map(reinterpret_cast<UChar*>(result.data()), written, source, length, "", &status);
    }
    // Text that does not convert stays as it was.
    if (U_FAILURE(status))
        return std::u16string(text);
    result.resize(static_cast<size_t>(written));
    return result;
}

// "de_DE.UTF-8@euro" gives "de-DE"; empty for values that name no language.
std::string language_tag(const char* value)
{
    if (!value)
        return {};
    std::string tag(value);
    // The cut comes before the comparison, so that "C.UTF-8" is recognised as "C".
    tag = tag.substr(0, tag.find_first_of(".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX")
        return {};
    for (char& c : tag)
        if (c == '_')
            c = '-';
    return tag;
}

void add_language(std::vector<std::string>& languages, std::string tag)
{
    if (tag.empty())
        return;
    // A repeated tag keeps its first, more preferred place.
    for (const std::string& known : languages)
        if (known == tag)
            return;
    languages.push_back(std::move(tag));
}

} // namespace

gal_char_category gal_general_category(char32_t character)
{
    // ICU's category numbers are those of the enumeration above.
    return static_cast<gal_char_category>(u_charType(static_cast<UChar32>(character)));
}

std::u16string gal_uppercase_string(std::u16string_view text) { return mapped(text, u_strToUpper); }
std::u16string gal_lowercase_string(std::u16string_view text) { return mapped(text, u_strToLower); }
char32_t gal_uppercase_char(char32_t character) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(character))); }
char32_t gal_lowercase_char(char32_t character) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(character))); }

uint64_t gal_string_hash(std::u16string_view text) { return std::hash<std::u16string_view>()(text); }

std::vector<std::string> gal_keyboard_languages()
{
    // The locale of typed text, as the C library chooses it: the first of these that is set.
    const char* locale = nullptr;
    // A variable set to an empty string counts as unset, and the next one is tried.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            locale = value;
            break;
        }
    std::vector<std::string> languages;
    add_language(languages, language_tag(locale));
    // The C locale names no language, and then the preference list does not count either.
    if (languages.empty())
        return languages;
    if (const char* list = std::getenv("LANGUAGE")) {
        const std::string entries(list);
        // With "de:en" the entries start at 0 and 3, and a start of 6 ends the loop. An empty
        // entry gives an empty tag, which add_language drops.
        for (size_t start = 0; start <= entries.size();) {
            const size_t end = std::min(entries.find(':', start), entries.size());
            add_language(languages, language_tag(entries.substr(start, end - start).c_str()));
            start = end + 1;
        }
    }
    return languages;
}

std::string gal_canonical_locale(const std::string& identifier)
{
    char canonical[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_canonicalize(identifier.c_str(), canonical, sizeof canonical, &status);
    // A name that fills the buffer to the last byte has no terminator; ICU only warns, but here it
    // counts as a failure.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return std::string(canonical, static_cast<size_t>(length));
}

uint32_t gal_windows_locale_code(const std::string& identifier)
{
    return identifier.empty() ? 0 : uloc_getLCID(identifier.c_str());
}
