#include "core/strings/SVTextUtilities.h"

#include "core/strings/SVEncodings.h"

#include <gtest/gtest.h>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <random>
#include <sstream>

namespace {

std::string Trimmed(std::string text, std::string_view set) {
    sv::Trim(text, set);
    return text;
}

// The rewriting as first described: replace the leftmost occurrence, search again from the start.
std::string ReplaceFromStartEachTime(std::string text, const std::string& search, const std::string& replacement) {
    for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search))
        text.replace(at, search.size(), replacement);
    return text;
}

} // namespace

TEST(SVTextUtilities, Trimming) {
    EXPECT_EQ(sv::kTrimSet, std::string_view("\t\r "));
    EXPECT_EQ(sv::TrimSetText(), "\t\r ");
    EXPECT_EQ(Trimmed(" \t \r ", sv::kTrimSet), "");
    EXPECT_EQ(Trimmed("\t ANN\r", sv::kTrimSet), "ANN");
    EXPECT_EQ(Trimmed("00120", "0"), "12");
    EXPECT_EQ(Trimmed("[x]", ""), "[x]");

    std::string withLineFeed = "ANN\n";
    sv::TrimRight(withLineFeed, sv::kTrimSet);
    EXPECT_EQ(withLineFeed, "ANN\n"); // a line feed is not a blank
    std::string left = "::a:";
    sv::TrimLeft(left, ":");
    EXPECT_EQ(left, "a:");

    std::u16string name = u"  \u00C9LAN\t";
    sv::TrimLeft(name, u" \t");
    sv::TrimRight(name, u" \t");
    EXPECT_EQ(name, u"\u00C9LAN");
    std::u16string blanks = u"   ";
    sv::TrimRight(blanks, u" ");
    EXPECT_TRUE(blanks.empty());
}

TEST(SVTextUtilities, RightPartAndExtension) {
    EXPECT_EQ(sv::RightPart("abcdef", 2), "ef");
    EXPECT_EQ(sv::RightPart("ab", 5), "ab");
    EXPECT_EQ(sv::RightPart("ab", 0), "");
    EXPECT_EQ(sv::RightPart("ab", -3), "");
    // Never starts inside a character: the é whose second byte would be first is left out.
    EXPECT_EQ(sv::RightPart("caf\xC3\xA9s", 2), "s");
    EXPECT_EQ(sv::RightPart("caf\xC3\xA9s", 3), "\xC3\xA9s");

    EXPECT_EQ(sv::TextAfterLastDot("Script.v2.svx"), "svx");
    EXPECT_EQ(sv::TextAfterLastDot("Script"), "");
    EXPECT_EQ(sv::TextAfterLastDot("Script."), "");
}

TEST(SVTextUtilities, Split) {
    using List = std::vector<std::string>;
    EXPECT_EQ(sv::Split("a,,b,", {",", ";;"}), (List{"a", "b"}));
    EXPECT_EQ(sv::Split(",a;b c,", {",", ";", " "}), (List{"a", "b", "c"}));
    EXPECT_EQ(sv::Split("abc", {","}), (List{"abc"}));
    EXPECT_EQ(sv::Split("", {","}), List{});
    EXPECT_EQ(sv::Split(",,,", {","}), List{});
    EXPECT_EQ(sv::Split("a;;b", {";;"}), (List{"a;;b"})); // only one-byte delimiters count
    EXPECT_EQ(sv::Split("JOS\xC3\x89-ANN", {"-"}), (List{"JOS\xC3\x89", "ANN"}));
}

TEST(SVTextUtilities, ReplaceAllCollapsesAndTerminates) {
    struct Case {
        std::string text, search, replacement, expected;
    };
    const Case cases[] = {
        {"a   b", "  ", " ", "a b"},
        {"x", "x", "x", "x"},
        {"12:30:05", ":", "-", "12-30-05"},
        {"a.b.c", ".", "_", "a_b_c"},
        {"abc", "", "z", "abc"},          // an empty search changes nothing
        {"aXa", "a", "aa", "aaXaa"},      // the replacement holds the search: one pass
        {"aab", "ab", "bbaa", "abbaa"},   // a longer replacement: one pass, no runaway growth
        {"aabb", "ab", "", ""},           // removal re-forms occurrences until none is left
        {"abab", "ab", "ba", "bbaa"},     // so does a replacement as long as the search
        {"aab", "ab", "bb", "bbb"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sv::ReplaceAll(c.text, c.search, c.replacement), c.expected) << c.text << " / " << c.search;
}

// The one-pass rewriting gives exactly what searching again from the start each time gives.
TEST(SVTextUtilities, ReplaceAllMatchesRestartingFromTheStart) {
    std::mt19937 random(99);
    const char alphabet[] = {'a', 'b', ' '};
    auto randomText = [&](int maxLength) {
        std::string text;
        const int n = std::uniform_int_distribution<int>(0, maxLength)(random);
        for (int i = 0; i < n; ++i)
            text.push_back(alphabet[std::uniform_int_distribution<int>(0, 2)(random)]);
        return text;
    };
    for (int round = 0; round < 5000; ++round) {
        std::string search = randomText(4);
        if (search.empty())
            search.assign(1, 'a');
        // Shorter than the search or as long (and then another text): never holds the search.
        std::string replacement = randomText(static_cast<int>(search.size()));
        if (replacement.size() > search.size() || replacement == search)
            replacement.clear();
        const std::string text = randomText(30);
        ASSERT_EQ(sv::ReplaceAll(text, search, replacement), ReplaceFromStartEachTime(text, search, replacement))
            << "text '" << text << "' search '" << search << "' replacement '" << replacement << "'";
    }
}

TEST(SVTextUtilities, ReplaceEachAndByteRemovals) {
    EXPECT_EQ(sv::ReplaceEach("a   b", "  ", " "), "a  b");
    EXPECT_EQ(sv::ReplaceEach("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(sv::ReplaceEach("abc", "", "z"), "abc");
    EXPECT_EQ(sv::SpellOutMacRomanAccents("\xE8-\xEC-\xE7"), "E-UMLAUT-I-UMLAUT-A-ACCENT");

    EXPECT_EQ(sv::RemoveChar("\"\"Hi\"\"", '"'), "Hi");
    EXPECT_EQ(sv::RemoveChars("a\r\nb\"c", "\r\n\""), "abc");
    EXPECT_EQ(sv::ReplaceChars("a.b:c", ".:", '_'), "a_b_c");
    EXPECT_EQ(sv::RemoveAmpersands("&Open && Save"), "Open  Save");
    EXPECT_EQ(sv::RemoveLineFeeds("a\nb\r\n"), "ab\r");
    EXPECT_EQ(sv::ControlsToSpaces(std::string("a\x01\x07\t\n\r\x1F\x7F" "b", 9)), "a \x07\t\n\r \x7F" "b");
    EXPECT_EQ(sv::ToCRLF("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(sv::ToCRLF("\r\r\n\n"), "\r\n\r\n\r\n");
}

TEST(SVTextUtilities, Ellipses) {
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(sv::HasTrailingDots("Open..."), "YES");
    EXPECT_EQ(sv::HasTrailingDots("a..."), "NO"); // shorter than five bytes
    EXPECT_EQ(sv::ContainsEllipsis("Preferences" + ellipsis), "YES");
    EXPECT_EQ(sv::ContainsEllipsis("Preferences"), "NO");
    EXPECT_EQ(sv::HasEllipsis("Open..."), "YES");
    EXPECT_EQ(sv::HasEllipsis("Save" + ellipsis), "YES");
    EXPECT_EQ(sv::HasEllipsis("Close"), "NO");

    EXPECT_EQ(sv::RemoveEllipsis("Preferences" + ellipsis), "Preferences");
    EXPECT_EQ(sv::RemoveEllipsis("Open..."), "Open");
    EXPECT_EQ(sv::RemoveEllipsis("..."), "...");
    EXPECT_EQ(sv::RemoveEllipsis("Go" + ellipsis + " on..."), "Go");
}

TEST(SVTextUtilities, TruncateWithEllipsis) {
    const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    const std::string thirty = forty.substr(0, 30);
    EXPECT_EQ(sv::TruncateWithEllipsis(thirty, 30, true), thirty);
    EXPECT_EQ(sv::TruncateWithEllipsis(forty, 30, true), forty.substr(0, 13) + "..." + forty.substr(26));
    EXPECT_EQ(sv::UTF16Length(sv::TruncateWithEllipsis(forty, 30, true)), 30);
    EXPECT_EQ(sv::TruncateWithEllipsis(forty, 10, false), "abcdefg...");

    // Counts are UTF-16 units and a cut never splits a surrogate pair.
    const std::string emoji = "\xF0\x9F\x98\x80";
    EXPECT_EQ(sv::TruncateWithEllipsis("ab" + emoji + "cdef", 6, false), "ab...");
    EXPECT_EQ(sv::TruncateWithEllipsis("abcdefgh" + emoji + "xy", 10, true), "abc..." + emoji + "xy");
    EXPECT_EQ(sv::TruncateWithEllipsis("abcdefg" + emoji + "xyz", 10, true), "abc...xyz");

    // Maxima too small for the formula never give negative counts.
    for (int maximum = -2; maximum <= 3; ++maximum) {
        const std::string cut = sv::TruncateWithEllipsis(forty, maximum, true);
        EXPECT_LE(static_cast<int>(cut.size()), std::max(maximum, 0)) << maximum;
        EXPECT_EQ(cut, std::string("...").substr(0, static_cast<std::size_t>(std::max(maximum, 0))));
    }
    EXPECT_EQ(sv::TruncateWithEllipsis(forty, 3, false), "...");
}

TEST(SVTextUtilities, PascalStrings) {
    unsigned char buffer[256] = {};
    const std::string long300(300, 'x');
    sv::ToPascalString(long300, buffer);
    EXPECT_EQ(buffer[0], 255);
    EXPECT_EQ(sv::FromPascalString(buffer, sizeof buffer), std::string(255, 'x'));

    // A cut at 255 bytes would split the é that spans bytes 254 and 255.
    const std::string accented = std::string(254, 'a') + "\xC3\xA9" + "bc";
    sv::ToPascalString(accented, buffer);
    EXPECT_EQ(buffer[0], 254);

    sv::ToPascalString("Hi", buffer);
    EXPECT_EQ(sv::FromPascalString(buffer, sizeof buffer), "Hi");
    // A length byte larger than the buffer reads only what is there.
    const unsigned char corrupt[] = {200, 'a', 'b'};
    EXPECT_EQ(sv::FromPascalString(corrupt, sizeof corrupt), "ab");
    EXPECT_EQ(sv::FromPascalString(corrupt, 0), "");
    EXPECT_EQ(sv::FromPascalString(nullptr, 10), "");
}

// A pattern built from a name matches that name literally, accents included (an escape before
// each byte of a multi-byte character would break it apart).
TEST(SVTextUtilities, EscapeRegexMatchesNamesLiterally) {
    EXPECT_EQ(sv::EscapeRegex("A.B (V.O.)"), "A\\.B\\ \\(V\\.O\\.\\)");
    EXPECT_EQ(sv::EscapeRegex("JOS\xC3\x89_2"), "JOS\xC3\x89_2");

    const std::string names[] = {"JOS\xC3\x89", "ZO\xC3\x8B (V.O.)", "MR. [X]*+?{}|^$\\/", "\xE6\x9D\x8E \xE5\xB0\x8F\xE9\xBE\x99"};
    for (const std::string& name : names) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(sv::EscapeRegex(name));
        icu::RegexMatcher matcher(pattern, UREGEX_CASE_INSENSITIVE, status);
        ASSERT_TRUE(U_SUCCESS(status)) << name << ": " << u_errorName(status);
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8("He said " + name + ". Then " + name);
        matcher.reset(text);
        int found = 0;
        while (matcher.find())
            ++found;
        EXPECT_EQ(found, 2) << name;
    }
    // Case-insensitive matching works per character: "josé" finds "JOSÉ".
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher lower(icu::UnicodeString::fromUTF8(sv::EscapeRegex("jos\xC3\xA9")), UREGEX_CASE_INSENSITIVE,
                            status);
    ASSERT_TRUE(U_SUCCESS(status));
    lower.reset(icu::UnicodeString::fromUTF8("JOS\xC3\x89 left"));
    EXPECT_TRUE(lower.find());
}

TEST(SVTextUtilities, SeparatorWritesBetweenItems) {
    std::ostringstream out;
    sv::Separator comma(", ");
    EXPECT_TRUE(comma.IsFirst());
    for (const char* column : {"id", "name", "start"})
        out << comma << column;
    EXPECT_EQ(out.str(), "id, name, start");
    EXPECT_FALSE(comma.IsFirst());
}
