#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The string and character services of the platform: case mapping, hashing, Unicode character
// properties and the languages of the keyboard. The mappings use the root locale, so that the
// user's language never changes engine text (a Turkish locale would upper-case 'i' to U+0130).

// The Unicode general categories.
enum class gal_char_category : int8_t {
    unassigned, upper_letter, lower_letter, title_letter, modifier_letter, other_letter,
    non_spacing_mark, enclosing_mark, spacing_mark, decimal_digit, letter_number, other_number,
    space_separator, line_separator, paragraph_separator, control, format, private_use, surrogate,
    dash_punctuation, open_punctuation, close_punctuation, connector_punctuation, other_punctuation,
    math_symbol, currency_symbol, modifier_symbol, other_symbol, initial_punctuation, final_punctuation
};

gal_char_category gal_general_category(char32_t character);

// The full case forms of a string, which may be longer or shorter than the string ("ß" gives
// "SS"); context such as a final sigma is taken into account.
std::u16string gal_uppercase_string(std::u16string_view text);
std::u16string gal_lowercase_string(std::u16string_view text);
// The simple (one character for one character) case form of a character.
char32_t gal_uppercase_char(char32_t character);
char32_t gal_lowercase_char(char32_t character);

// A 64-bit hash of the units: equal texts give equal hashes for the life of the process.
uint64_t gal_string_hash(std::u16string_view text);

// The languages of the keyboard input, most preferred first, as BCP 47 tags ("de-DE"). Linux
// has no keyboard input source that names a language, so they come from the locale of the
// environment: the locale of typed text (the first of LC_ALL, LC_CTYPE and LANG that is set),
// then the entries of the LANGUAGE list. The "C" and "POSIX" locales name none.
std::vector<std::string> gal_keyboard_languages();
// The canonical form of a locale identifier ("en-us" gives "en_US").
std::string gal_canonical_locale(const std::string& identifier);
// The Windows locale code (LCID) of a locale identifier; 0 when none is known.
uint32_t gal_windows_locale_code(const std::string& identifier);
