/*
 * Checks the text helpers on fixed inputs: case mapping, general categories, hashing, keyboard
 * languages and locale identifiers. The string and character forms of case mapping are tested side
 * by side because they differ where one letter maps to several. Most tests stand alone, but the
 * keyboard-language test is a sequence: each step changes a few environment variables and relies
 * on those set before it.
 */
#include "galley/glue/gal_text_strings.h"
#include "support/scoped/SVScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GalTextStringsTest, CaseFormsAreTheFullUnicodeForms)
{
    // The result may be longer than the input: six units go in and seven come out, as U+00DF
    // becomes two letters.
    EXPECT_EQ(gal_uppercase_string(u"stra\u00DFe"), u"STRASSE");
    // Context counts: a sigma that ends a word is the final form.
    EXPECT_EQ(gal_lowercase_string(u"\u039F\u0394\u039F\u03A3"), u"\u03BF\u03B4\u03BF\u03C2");
    // The root locale: 'i' is 'I' whatever the user's language.
    EXPECT_EQ(gal_uppercase_string(u"i"), u"I");
    EXPECT_EQ(gal_uppercase_string(u""), u"");
    // An unpaired surrogate passes through.
    EXPECT_EQ(gal_uppercase_string(u"a\xD800"), u"A\xD800");
    // A single character has no room for "SS", so the letter comes back unchanged, unlike in the
    // string form above.
    EXPECT_EQ(gal_uppercase_char(U'\u00DF'), U'\u00DF');
    EXPECT_EQ(gal_uppercase_char(U'\U00010428'), U'\U00010400'); // Deseret
    // The full lower-case form is 'i' with a combining dot above; the one-character form gives the
    // 'i' alone.
    EXPECT_EQ(gal_lowercase_char(U'\u0130'), U'i');
}

TEST(GalTextStringsTest, GeneralCategories)
{
    const struct {
        char32_t c;
        gal_char_category category;
    } cases[] = {
        {U'a', gal_char_category::lower_letter}, {U'A', gal_char_category::upper_letter},
        {U'\u0301', gal_char_category::non_spacing_mark}, {U'\u093F', gal_char_category::spacing_mark},
        {U'-', gal_char_category::dash_punctuation}, {U'(', gal_char_category::open_punctuation},
        {U'+', gal_char_category::math_symbol}, {U' ', gal_char_category::space_separator},
        {U'\u201C', gal_char_category::initial_punctuation}, {U'\r', gal_char_category::control},
        {U'\U0001F600', gal_char_category::other_symbol}, {U'\u0378', gal_char_category::unassigned},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gal_general_category(c.c), c.category) << std::hex << uint32_t(c.c);
}

TEST(GalTextStringsTest, EqualTextsHashAlike)
{
    const std::u16string a = u"INT. HOUSE - DAY";
    EXPECT_EQ(gal_string_hash(a), gal_string_hash(std::u16string(a)));
    EXPECT_NE(gal_string_hash(a), gal_string_hash(u"INT. HOUSE - DAX"));
    // The same letters in another order: a hash that merely summed the units would fail here.
    EXPECT_NE(gal_string_hash(u"ab"), gal_string_hash(u"ba"));
}

TEST(GalTextStringsTest, KeyboardLanguagesComeFromTheLocaleOfTheEnvironment)
{
    SVScopedEnvironment environment;
    environment.Unset("LC_ALL");
    environment.Set("LC_CTYPE", "de_DE.UTF-8");
    environment.Set("LANG", "en_GB.UTF-8");
    environment.Set("LANGUAGE", "fr:en_US@euro::pt_BR:fr");
    // LC_CTYPE comes first and hides LANG, so en-GB is absent. The LANGUAGE entries follow in
    // order: "@euro" is dropped, the empty entry between the two colons is skipped, and the second
    // "fr" is not repeated.
    EXPECT_EQ(gal_keyboard_languages(), (std::vector<std::string>{"de-DE", "fr", "en-US", "pt-BR"}));
    // LC_ALL wins; an empty variable counts as unset.
    environment.Set("LC_ALL", "sv_SE");
    EXPECT_EQ(gal_keyboard_languages().front(), "sv-SE");
    environment.Set("LC_ALL", "");
    environment.Unset("LC_CTYPE");
    // With LC_ALL empty and LC_CTYPE unset, LANG is the next to be asked.
    EXPECT_EQ(gal_keyboard_languages().front(), "en-GB");
    // The C locale names no language, whatever the list says.
    environment.Set("LC_ALL", "C.UTF-8");
    // LANGUAGE still holds its list from above, so this shows that the C locale overrules it.
    EXPECT_TRUE(gal_keyboard_languages().empty());
    environment.Set("LC_ALL", "POSIX");
    EXPECT_TRUE(gal_keyboard_languages().empty());
}

TEST(GalTextStringsTest, LocaleIdentifiersAndTheirWindowsCodes)
{
    EXPECT_EQ(gal_canonical_locale("en-us"), "en_US");
    EXPECT_EQ(gal_canonical_locale("de"), "de");
    EXPECT_EQ(gal_windows_locale_code("en_US"), 0x409u);
    // A language without a region has just the language part: 0x409 is 0x400 for the region plus 9
    // for English, while German alone is 7.
    EXPECT_EQ(gal_windows_locale_code("de"), 0x07u);
    // 0 is the answer for an unknown or empty identifier, so callers must not take it for a
    // language.
    EXPECT_EQ(gal_windows_locale_code("zz"), 0u);
    EXPECT_EQ(gal_windows_locale_code(""), 0u);
}

} // namespace
