#include "core/strings/SVCase.h"

#include "core/strings/SVSpellCheckEngineImp.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80"; // U+1F600

std::string Upper(std::string text) {
    sv::ToUpper(text);
    return text;
}

std::string Lower(std::string text) {
    sv::ToLower(text);
    return text;
}

std::string Title(std::string text, int kind = 1) {
    sv::ToTitleCase(text, kind);
    return text;
}

// Makes a locale ICU's default for the lifetime of the object.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const char* name) : mPrevious(icu::Locale::getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
    }
    ~ScopedDefaultLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mPrevious, status);
    }

private:
    icu::Locale mPrevious;
};

class FakeSpellEngine : public SVSpellCheckEngineImp {
public:
    SVSpellProblemKind CheckWord(const std::string& word, SVSpellCheckContext context, Tag) override {
        asked.push_back(word);
        lastOptions = context;
        return word == correct ? kSpellNoProblem : kSpellMisspelled;
    }
    std::vector<std::string> asked;
    std::string correct;
    int lastOptions = -1;
};

} // namespace

TEST(SVCase, WholeTextAndRangeCaseChanges) {
    EXPECT_EQ(Upper("stra\xC3\x9F" "e"), "STRASSE"); // ß upper-cases to two letters
    EXPECT_EQ(Upper(""), "");
    EXPECT_EQ(Upper("a\xFF" "b"), "A\xEF\xBF\xBD" "B"); // a bad byte comes back as U+FFFD
    EXPECT_EQ(Lower("\xC3\x89LAN " + kEmoji), "\xC3\xA9lan " + kEmoji);

    std::u16string units = u"stra\u00DFe";
    sv::ToUpper(units);
    EXPECT_EQ(units, u"STRASSE");

    struct RangeCase {
        std::string text;
        int start, end;
        bool upper;
        std::string expected;
    };
    const RangeCase ranges[] = {
        {"\xC3\xA9lan", 0, 1, true, "\xC3\x89lan"},
        {"ABC", 1, 99, false, "Abc"},            // an end past the text is the end
        {"abc", -5, 1, true, "Abc"},             // a start before the text is 0
        {"abc", 2, 1, true, "abc"},              // an empty range changes nothing
        {kEmoji + "x", 2, 3, true, kEmoji + "X"}, // positions are UTF-16 units
    };
    for (const RangeCase& r : ranges) {
        std::string text = r.text;
        if (r.upper)
            sv::ToUpperRange(text, r.start, r.end);
        else
            sv::ToLowerRange(text, r.start, r.end);
        EXPECT_EQ(text, r.expected) << r.text << " " << r.start << "-" << r.end;
    }
}

TEST(SVCase, TitleCase) {
    EXPECT_EQ(Title("mARY ann"), "Mary Ann");
    EXPECT_EQ(Title("\xC3\xA9lodie de la CROIX"), "\xC3\x89lodie De La Croix");
    EXPECT_EQ(Title("mARY ann", 9), "mARY ann"); // no such break kind: unchanged
    std::string turkish = "istanbul";
    sv::ToTitleCase(turkish, "tr", "TR", 1);
    EXPECT_EQ(turkish, "\xC4\xB0stanbul");
}

TEST(SVCase, UnitsAndLetters) {
    EXPECT_EQ(sv::ToUpperUnit(u'a'), u'A');
    EXPECT_EQ(sv::ToUpperUnit(u'\u00DF'), u'S');
    EXPECT_EQ(sv::ToLowerUnit(u'\u00C9'), u'\u00E9');
    EXPECT_EQ(sv::ToUpperUnit(0xD83D), 0xD83D); // a surrogate half passes through
    EXPECT_TRUE(sv::IsUpperCaseUnit(u'A'));
    EXPECT_TRUE(sv::IsUpperCaseUnit(u'1'));
    EXPECT_FALSE(sv::IsUpperCaseUnit(u'a'));
    EXPECT_FALSE(sv::IsUpperCaseUnit(u'\u00DF'));

    struct LetterCase {
        char byte;
        int mode;
        bool first, second;
        char expected;
    };
    const LetterCase letters[] = {
        {'a', 0, true, false, 'A'}, {'A', 0, false, true, 'a'}, {'A', 1, true, true, 'a'},
        {'a', 2, false, false, 'A'}, {'a', 3, true, false, 'a'}, {'a', 3, false, true, 'A'},
        {'a', 7, false, false, 'A'}, {'Q', 7, false, false, 'q'}, {'1', 2, true, true, '1'},
        {'\xC3', 2, true, true, '\xC3'},
    };
    for (const LetterCase& l : letters)
        EXPECT_EQ(sv::ChangeLetterCase(l.byte, l.mode, l.first, l.second), l.expected) << l.byte << " " << l.mode;
}

TEST(SVCase, UpperCaseTests) {
    EXPECT_TRUE(sv::IsAllUpperCase("INT. HOUSE - DAY"));
    EXPECT_FALSE(sv::IsAllUpperCase("Int."));
    EXPECT_TRUE(sv::IsAllUpperCase("123"));
    EXPECT_TRUE(sv::IsAllUpperCase(""));
    EXPECT_TRUE(sv::IsAllUpperCase("JOS\xC3\x89"));
    EXPECT_FALSE(sv::IsAllUpperCase("JOS\xC3\xA9"));
    // Greek upper case drops the accent, so an accented capital is not its own upper case there.
    EXPECT_TRUE(sv::IsAllUpperCase("\xCE\x86", "", ""));
    EXPECT_FALSE(sv::IsAllUpperCase("\xCE\x86", "el", "GR"));
}

// Program keywords and extensions must not follow the user's locale.
TEST(SVCase, KeywordsDoNotFollowTheUserLocale) {
    const ScopedDefaultLocale turkish("tr_TR");
    EXPECT_EQ(Lower("GIF"), "g\xC4\xB1" "f"); // the user's locale: dotless i
    std::string extension = "GIF";
    sv::ToLowerASCII(extension);
    EXPECT_EQ(extension, "gif");
    std::string keyword = "int.";
    sv::ToUpper(keyword, "", "");
    EXPECT_EQ(keyword, "INT.");
    std::string ascii = "Int. \xC3\xA9";
    sv::ToUpperASCII(ascii);
    EXPECT_EQ(ascii, "INT. \xC3\xA9");
}

TEST(SVCase, AccentsAndQuotes) {
    EXPECT_EQ(sv::StripAccents("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e"), "Creme brulee");
    EXPECT_EQ(sv::StripAccents("A\xCC\x8Angstr\xC3\xB6m"), "Angstrom");
    EXPECT_EQ(sv::StripAccents("\xE6\x97\xA5\xE6\x9C\xAC"), "\xE6\x97\xA5\xE6\x9C\xAC");

    const std::string straight = "\"Hi,\" she said. 'Tis Ann's";
    std::string smart = straight;
    sv::MakeSmartQuotes(smart);
    EXPECT_EQ(smart, "\xE2\x80\x9CHi,\xE2\x80\x9D she said. \xE2\x80\x98Tis Ann\xE2\x80\x99s");
    EXPECT_EQ(sv::FindQuotePositions(kEmoji + smart), (std::vector<int>{2, 6, 18, 26}));
    std::string back = smart;
    sv::StraightenQuotes(back);
    EXPECT_EQ(back, straight);

    std::u16string units = u"\u2018a\u2019 \u201Cb\u201D";
    sv::StraightenQuotes(units);
    EXPECT_EQ(units, u"'a' \"b\"");
    icu::UnicodeString unicode(u"\u201Cx\u2019");
    sv::StraightenQuotes(unicode);
    EXPECT_TRUE(unicode == icu::UnicodeString(u"\"x'"));
    // Bytes around the quotes are kept as they are, even ill-formed ones.
    std::string mixed = "\xFF\xE2\x80\x99\xE2\x80";
    sv::StraightenQuotes(mixed);
    EXPECT_EQ(mixed, "\xFF'\xE2\x80");
}

// The normalizers' road gives what ICU's accent-removing transliteration gives, for text of every
// kind: precomposed and combining accents, marks with no base letter, scripts whose vowel signs are
// marks, Hangul, astral characters, a bad UTF-8 byte and plain ASCII.
TEST(SVCase, StrippingAccentsMatchesTheTransliteration) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Transliterator> reference(
        icu::Transliterator::createInstance("NFD; [:Mn:] Remove; NFC", UTRANS_FORWARD, status));
    ASSERT_TRUE(U_SUCCESS(status) && reference);
    const auto transliterated = [&reference](const std::string& text) {
        icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
        reference->transliterate(unicode);
        std::string result;
        unicode.toUTF8String(result);
        return result;
    };
    const std::vector<std::string> texts = {
        "",
        "INT. HOUSE - NIGHT (CONT'D)",
        "JOS\xC3\x89 and Ren\xC3\xA9" "e",               // precomposed
        "Jose\xCC\x81 e\xCC\x81\xCC\x82",                 // combining, two marks on one letter
        "\xCC\x81leading mark",                          // a mark with no letter before it
        "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80", // Devanagari: virama is a mark
        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",              // Hangul syllables decompose and compose again
        "\xC3\x85ngstr\xC3\xB6m \xE1\xBA\xA0 \xC7\xBA",          // Latin with several marks
        kEmoji + " caf\xC3\xA9 \xF0\x9D\x90\x80",            // astral characters
        "bad \xFF byte \xC3",                             // invalid UTF-8
        "\xEF\xAC\x81 \xE2\x84\xAB \xE2\x80\x99",                // ligature, the Angstrom sign, a quote
    };
    for (const std::string& text : texts)
        EXPECT_EQ(sv::StripAccents(text), transliterated(text)) << text;
}

TEST(SVCase, ComparisonIgnoringCase) {
    EXPECT_TRUE(sv::EqualsIgnoreCase("ANN", "ann"));
    EXPECT_TRUE(sv::EqualsIgnoreCase("JOS\xC3\x89", "jos\xC3\xA9"));
    EXPECT_FALSE(sv::EqualsIgnoreCase("ANN", "ANNA"));
    // The ligature folds to "fi" but its byte length differs, so the texts are not equal.
    EXPECT_EQ(sv::CompareIgnoreCase("\xEF\xAC\x81le", "FILE"), 0);
    EXPECT_FALSE(sv::EqualsIgnoreCase("\xEF\xAC\x81le", "FILE"));
    EXPECT_TRUE(sv::EqualsIgnoreCase(u"Ann", u"aNN"));
    EXPECT_FALSE(sv::EqualsIgnoreCase(u"\uFB01le", u"FILE"));

    EXPECT_EQ(sv::CompareIgnoreCase("b", "A"), 1);
    EXPECT_EQ(sv::CompareIgnoreCase("a", "B"), -1);
    EXPECT_TRUE(sv::LessIgnoreCase("anna", "BOB"));
    EXPECT_FALSE(sv::LessIgnoreCase("BOB", "bob"));

    EXPECT_TRUE(sv::IsSingleCharacter("a"));
    EXPECT_TRUE(sv::IsSingleCharacter("\xC3\xA9"));
    EXPECT_TRUE(sv::IsSingleCharacter(kEmoji));
    EXPECT_FALSE(sv::IsSingleCharacter("e\xCC\x81")); // e and a combining accent
    EXPECT_FALSE(sv::IsSingleCharacter(""));
    EXPECT_FALSE(sv::IsSingleCharacter("ab"));
}

TEST(SVCase, Searching) {
    EXPECT_EQ(sv::FindCollated("Ann", kEmoji + " Ann"), 3);
    EXPECT_EQ(sv::FindCollated("\xC3\xA9t\xC3\xA9", "l'e\xCC\x81te\xCC\x81"), 2); // canonically equal forms
    EXPECT_EQ(sv::FindCollated("Bob", "Ann"), -1);
    EXPECT_EQ(sv::FindCollated("", "Ann"), -1);

    struct Case {
        std::string text, part;
        bool ignoreCase;
        int expected;
    };
    const Case cases[] = {
        {"Scene", "CE", true, 1}, {"Scene", "CE", false, -1}, {"Scene", "ce", false, 1},
        {"", "a", true, -1},      {"abc", "", true, 0},       {"", "", false, 0},
        {"abc", "C", true, 2},    {"ab", "abc", true, -1},    {"JOS\xC3\x89", "\xC3\xA9", true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sv::FindText(c.text, c.part, c.ignoreCase), c.expected) << c.text << "/" << c.part;
}

TEST(SVCase, CheckWordInAnyCaseAsksFourFormsAndLeavesLowerCase) {
    auto engine = std::make_unique<FakeSpellEngine>();
    FakeSpellEngine* fake = engine.get();
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::move(engine));
    fake->correct = "Mary";

    std::string word = "mARY";
    EXPECT_TRUE(CheckWordInAnyCase(word, 5));
    EXPECT_EQ(fake->asked, (std::vector<std::string>{"mARY", "MARY", "Mary", "mary"}));
    EXPECT_EQ(fake->lastOptions, 5);
    EXPECT_EQ(word, "mary");

    fake->correct = "nothing";
    word = "Bob";
    EXPECT_FALSE(CheckWordInAnyCase(word, 0));

    SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    word = "ANN";
    EXPECT_FALSE(CheckWordInAnyCase(word, 0));
    EXPECT_EQ(word, "ann");
}
