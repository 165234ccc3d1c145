#include "galley/glue/gal_text_strings.h"
#include "galley/records/gal_engine.h"
#include "support/scoped/SVScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string changed(const std::u16string& text, bool upper)
{
    std::u16string output(text.size(), u'\0');
    gal_change_case(text.data(), static_cast<int64_t>(text.size()), output.data(), upper);
    return output;
}

TEST(GalCharCaseTest, CharactersKeepTheirLength)
{
    EXPECT_EQ(gal_upper_char(u'a'), u'A');
    EXPECT_EQ(gal_lower_char(u'\u00C9'), u'\u00E9');
    EXPECT_EQ(gal_upper_char(u'1'), u'1');
    // Forms of another length take the one-character form.
    EXPECT_EQ(gal_upper_char(u'\u00DF'), u'\u00DF');
    EXPECT_EQ(gal_lower_char(u'\u0130'), u'i');
    // Half a surrogate pair stays as it is.
    EXPECT_EQ(gal_upper_char(u'\xD801'), u'\xD801');
}

// Callers size their position arrays by the run: a case form never changes its length.
TEST(GalCharCaseTest, RunsKeepTheirLengthAndWhatContextTheyCan)
{
    EXPECT_EQ(changed(u"Int. House - day", true), u"INT. HOUSE - DAY");
    EXPECT_EQ(changed(u"INT. HOUSE", false), u"int. house");
    EXPECT_EQ(changed(u"\u039F\u0394\u039F\u03A3", false), u"\u03BF\u03B4\u03BF\u03C2"); // final sigma
    EXPECT_EQ(changed(u"stra\u00DFe", true), u"STRA\u00DFE");
    EXPECT_EQ(changed(u"\U00010428x", true), u"\U00010400X"); // a pair is one character
    EXPECT_EQ(changed(u"a\xD800z", true), u"A\xD800Z");
    // In place, too.
    std::u16string text = u"stra\u00DFe";
    gal_change_case(text.data(), static_cast<int64_t>(text.size()), text.data(), true);
    EXPECT_EQ(text, u"STRA\u00DFE");
}

// Runs of ASCII take their forms letter by letter: the same as the full forms of the whole run,
// with every character in it, alone, in place and next to a character outside ASCII.
TEST(GalCharCaseTest, AsciiRunsTakeTheFullFormsOfTheRun)
{
    std::u16string ascii;
    for (char16_t c = 0; c < 0x80; ++c)
        ascii.push_back(c);
    for (const bool upper : {true, false}) {
        const auto full = [upper](const std::u16string& text) {
            return upper ? gal_uppercase_string(text) : gal_lowercase_string(text);
        };
        EXPECT_EQ(changed(ascii, upper), full(ascii)) << upper;
        for (const char16_t c : ascii)
            EXPECT_EQ(changed(std::u16string(1, c), upper), full(std::u16string(1, c))) << int(c) << " " << upper;
        std::u16string text = ascii;
        gal_change_case(text.data(), static_cast<int64_t>(text.size()), text.data(), upper);
        EXPECT_EQ(text, full(ascii)) << upper;
        const std::u16string mixed = ascii + u"\u00E9\u00C9";
        EXPECT_EQ(changed(mixed, upper), full(mixed)) << upper;
    }
}

TEST(GalCharCaseTest, CountedStringsEqualTheirZeroTerminatedText)
{
    const char16_t counted[] = {3, u'a', u'b', u'c'};
    const char16_t empty[] = {0};
    EXPECT_EQ(gal_equal_counted_string(counted, u"abc"), 1);
    EXPECT_EQ(gal_equal_counted_string(counted, u"ab"), 0);
    EXPECT_EQ(gal_equal_counted_string(counted, u"abcd"), 0);
    EXPECT_EQ(gal_equal_counted_string(counted, u"abd"), 0);
    EXPECT_EQ(gal_equal_counted_string(empty, u""), 1);
    EXPECT_EQ(gal_equal_counted_string(empty, u"a"), 0);
    EXPECT_EQ(gal_equal_counted_string(nullptr, u""), 0);
    EXPECT_EQ(gal_equal_counted_string(counted, nullptr), 0);
}

TEST(GalCharCaseTest, TheKeyboardLanguageIsTheLanguagePartOfTheLocale)
{
    const struct {
        const char* locale;
        int64_t expected;
    } cases[] = {{"de_DE.UTF-8", 0x07}, {"en_US.UTF-8", 0x09}, {"fr_CA", 0x0C}, {"ja_JP.eucJP", 0x11}, {"C", 0}};
    for (const auto& c : cases) {
        SVScopedEnvironment environment;
        environment.Set("LC_ALL", c.locale);
        environment.Unset("LANGUAGE");
        EXPECT_EQ(gal_get_keyboard_language(), c.expected) << c.locale;
    }
    SVScopedEnvironment environment;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"})
        environment.Unset(name);
    EXPECT_EQ(gal_get_keyboard_language(), 0);
}

} // namespace
