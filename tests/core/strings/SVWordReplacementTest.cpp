/*
 * Checks the word search helpers first and then the replacement that changes a text in place.
 * Positions are byte offsets, and a found word is a half-open pair of them. Fixed tables cover
 * break characters, word and phrase bounds, apostrophes, capitals and characters whose upper case
 * has another length. Random texts then go through both ReplaceWordIgnoringCase and the slower
 * SearchAndCopyAgain, which relies on FindPhraseAt and FindWordAt, so the tables for those two
 * must hold for the comparison to mean anything.
 */
#include "core/strings/SVWordReplacement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

namespace {

// The largest 32-bit int. FindPhraseAt gives it as the start when a one-word phrase sits inside a
// longer word, as MARY does in AMARY or MARYS; the end is still that word's end, 5.
constexpr int kNone = 2147483647;
const std::string kCurly = "\xE2\x80\x99"; // U+2019

// Takes the text by value, since the replacement works in place and the test tables are const.
std::string Replaced(std::string text, const std::string& word, const std::string& replacement, bool keepCapitals,
                     bool wholeWords, bool allowApostrophe) {
    sv::ReplaceWordIgnoringCase(text, word, replacement, keepCapitals, wholeWords, allowApostrophe);
    return text;
}

std::string AsciiUpper(std::string text) {
    // Bytes outside a to z stay as they are, so the copy keeps its length and an offset found in
    // it is valid in the text.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The replacement as first described, for text whose upper case keeps its length: search the
// upper-case copy, test the text as changed so far, make the copy again after each replacement.
// An unreplaced match moves the search on by one byte.
void SearchAndCopyAgain(std::string& text, const std::string& word, const std::string& replacement, bool keepCapitals,
                        bool wholeWords, bool allowApostrophe) {
    // An empty word is found at every offset. Without wholeWords each find would be replaced, and
    // the loop would never reach npos.
    if (word.empty())
        return;
    std::string upper = AsciiUpper(text);
    const std::string upperWord = AsciiUpper(word);
    const int length = static_cast<int>(word.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = upper.find(upperWord, from);
        if (found == std::string::npos)
            return;
        const int p = static_cast<int>(found);
        bool replace = !wholeWords;
        if (!replace) {
            // Both ends must fit: MARY JANE looked up in MARY JANET gives (0, 10) and not (0, 9),
            // so it is refused although the start is right.
            replace = sv::FindPhraseAt(text, word, p) == std::make_pair(p, p + length);
            // Second chance for a possessive: the match must begin a word and the nearest
            // apostrophe must follow it directly. JOHN'S has it at 4, the length of JOHN; JOHNNY'S
            // has it at 6 and stays.
            if (!replace && allowApostrophe && sv::FindWordAt(text, p, false, true).first == p) {
                // npos is the largest size_t, so std::min takes any apostrophe found and leaves
                // npos when there is none.
                std::size_t first = std::string::npos;
                for (const char* apostrophe : {"'", "\xE2\x80\x99", "\xE2\x80\x98"})
                    first = std::min(first, upper.find(apostrophe, found));
                replace = first != std::string::npos && static_cast<int>(first - found) == length;
            }
        }
        if (!replace) {
            from = found + 1;
            continue;
        }
        // Two leading capitals in the matched text stand for all capitals: JOHN gives BILL, John
        // gives Bill. A one-byte word never counts, which also keeps found + 1 inside the match.
        const bool capitals = keepCapitals && std::isupper(static_cast<unsigned char>(text[found])) && length >= 2
                              && std::isupper(static_cast<unsigned char>(text[found + 1]));
        const std::string inserted = capitals ? AsciiUpper(replacement) : replacement;
        text.replace(found, word.size(), inserted);
        upper = AsciiUpper(text);
        // Inserted text is not searched again, so replacing ann by "ann ann" comes to an end.
        from = found + inserted.size();
    }
}

} // namespace

TEST(SVWordReplacement, WordBreaks) {
    struct Case {
        char byte;
        // True makes that character part of a word: '.' breaks with dot false and does not with
        // dot true.
        bool dot, apostrophe, expected;
    };
    // Bytes from 0x80 up are no breaks, which keeps both bytes of é (C3 A9) inside their word.
    const Case cases[] = {
        {' ', false, false, true}, {'\n', false, false, true}, {'\v', false, false, true}, {',', false, false, true},
        {'-', false, false, true}, {'(', false, false, true},  {'_', false, false, false}, {'.', false, false, true},
        {'.', true, false, false}, {'\'', false, false, true}, {'\'', false, true, false}, {'a', false, false, false},
        {'7', false, false, false}, {'\x01', false, false, false}, {'\xC3', false, false, false}, {'\xA9', false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sv::IsWordBreak(c.byte, c.dot, c.apostrophe), c.expected) << int(static_cast<unsigned char>(c.byte));
}

TEST(SVWordReplacement, FindWordAt) {
    struct Case {
        std::string text;
        int position;
        bool dot, apostrophe;
        std::pair<int, int> expected;
    };
    // Positions outside the text are accepted: 5 in "abc" gives the empty pair at its end, -4
    // gives the first word. Offsets count bytes, so josé runs from 2 to 7, é taking two.
    const Case cases[] = {
        {"", 0, false, true, {0, 0}},
        {"abc", 5, false, true, {3, 3}},
        {"hello world", 3, false, true, {0, 5}},
        {"hello world", 5, false, true, {0, 5}},  // right after a word: that word
        {"hello  world", 6, false, true, {7, 12}}, // after a break: the next word
        {"hello world", 1, false, true, {0, 5}},
        {"  ab", 0, false, true, {2, 4}},
        {"ab  ", 3, false, true, {4, 4}},          // only breaks follow
        {"JOHN'S HAT", 2, false, true, {0, 6}},
        {"JOHN'S HAT", 2, false, false, {0, 4}},
        {"U.S.A. now", 1, true, false, {0, 6}},
        {"snake_case x", 3, false, true, {0, 10}},
        {"a jos\xC3\xA9 b", 4, false, true, {2, 7}},
        {"abc", -4, false, true, {0, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sv::FindWordAt(c.text, c.position, c.dot, c.apostrophe), c.expected) << c.text << " @" << c.position;
}

TEST(SVWordReplacement, FindPhraseAt) {
    struct Case {
        std::string text, phrase;
        int position;
        std::pair<int, int> expected;
    };
    // A full match is exactly (position, position + phrase length). MARY JANE has 9 bytes, so {0,
    // 9} is a match, while {0, 10} and {0, 4} only tell where the words ended.
    const Case cases[] = {
        {"MARY JANE WENT", "MARY JANE", 0, {0, 9}},
        {"MARY JANET", "MARY JANE", 0, {0, 10}},
        {"MARY", "MARY JANE", 0, {0, 4}},
        {"A MARY", "MARY", 2, {2, 6}},
        {"AMARY", "MARY", 1, {kNone, 5}},
        {"MARYS", "MARY", 0, {kNone, 5}},
        {"MARY  JANE", "MARY JANE", 0, {0, 10}},  // the second word does not start where it is looked for
        {"ANN LEE MAY", "ANN LEE MAY", 0, {0, 11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sv::FindPhraseAt(c.text, c.phrase, c.position), c.expected) << c.text << " / " << c.phrase;
}

TEST(SVWordReplacement, ReplacesWordsAsTheCallersUseIt) {
    struct Case {
        std::string text, word, replacement;
        bool keepCapitals, wholeWords, allowApostrophe;
        std::string expected;
    };
    const Case cases[] = {
        {"ANN met ANNA. Ann left.", "ann", "Beth", false, true, false, "Beth met ANNA. Beth left."},
        {"JOHN'S HAT", "JOHN", "BILL", false, true, true, "BILL'S HAT"},
        {"JOHN" + kCurly + "S HAT", "JOHN", "BILL", false, true, true, "BILL" + kCurly + "S HAT"},
        {"JOHN'S HAT", "JOHN", "BILL", false, true, false, "JOHN'S HAT"},    // JOHN'S is one word
        {"JOHNNY'S HAT", "JOHN", "BILL", false, true, true, "JOHNNY'S HAT"},
        {"MARY JANE WENT", "mary jane", "Sue", false, true, false, "Sue WENT"},
        {"MARY JANET", "mary jane", "Sue", false, true, false, "MARY JANET"},
        {"Hi MARY ANN LEE.", "Mary Ann Lee", "Sue", false, true, false, "Hi Sue."},
        {"ANN", "ann", "Beth", false, true, false, "Beth"},                 // start and end of the text
        {"ANN", "", "Beth", false, true, false, "ANN"},                     // an empty word does nothing
        {"ANNA and ann", "ann", "Eve", false, false, false, "EveA and Eve"},
        {"JOHN met John", "john", "Bill", true, true, false, "BILL met Bill"},
        {"ANN and ANN", "ann", "", false, true, false, " and "},            // an empty replacement ends too
        {"ANN ANN", "ann", "ann ann", false, true, false, "ann ann ann ann"}, // so does one holding the word
    };
    for (const Case& c : cases)
        EXPECT_EQ(Replaced(c.text, c.word, c.replacement, c.keepCapitals, c.wholeWords, c.allowApostrophe), c.expected)
            << c.text << " / " << c.word;
}

// Upper-casing may change byte lengths before a match; the match must still land on the name in
// the original text, and never on part of a character.
TEST(SVWordReplacement, MatchesMapBackToTheOriginalText) {
    struct Case {
        std::string text, word, replacement;
        bool keepCapitals, wholeWords;
        std::string expected;
    };
    // The offsets differ between text and upper-case copy: after "ﬁlm " JOHN starts at byte 6 in
    // the text but at 5 in the copy. The literal is split before "e" because e is a hex digit and
    // would join the \x9F escape.
    const Case cases[] = {
        {"\xEF\xAC\x81lm JOHN", "john", "Bill", false, true, "\xEF\xAC\x81lm Bill"},   // "ﬁ" upper-cases to 2 bytes
        {"\xC5\x89 JOHN", "john", "Bill", false, true, "\xC5\x89 Bill"},               // "ŉ" upper-cases to 3 bytes
        {"Jos\xC3\xA9 met JOS\xC3\x89.", "jos\xC3\xA9", "Pepe", true, true, "Pepe met PEPE."},
        {"stra\xC3\x9F" "e", "s", "x", false, false, "xtra\xC3\x9F" "e"},           // not inside the SS of ß
        {"\xFF ANN \xFE", "ann", "Bo", false, true, "\xFF Bo \xFE"},                   // bad bytes stay as they are
    };
    for (const Case& c : cases)
        EXPECT_EQ(Replaced(c.text, c.word, c.replacement, c.keepCapitals, c.wholeWords, false), c.expected) << c.text;
}

// The one-pass walk gives what searching the re-made upper-case copy after every replacement gives.
TEST(SVWordReplacement, OnePassMatchesSearchingAgainAfterEachReplacement) {
    // A fixed seed, so a failing round comes back on the next run of the same build.
    std::mt19937 random(7);
    // Few pieces make matches frequent. None changes its byte length in upper case, as
    // SearchAndCopyAgain requires.
    const std::vector<std::string> pieces = {"a", "A", "b", " ", "'", ".", kCurly};
    auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const std::vector<std::string> words = {"a", "ab", "a b", "A'", "ba", "aa"};
    // Some of these hold a searched word or end in a break or an apostrophe, which changes the
    // word bounds for the next match.
    const std::vector<std::string> replacements = {"", "x", "X.", "ab", "Ab ", "b'"};
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const int n = std::uniform_int_distribution<int>(0, 16)(random);
        for (int i = 0; i < n; ++i)
            text += pick(pieces);
        const std::string word = pick(words);
        const std::string replacement = pick(replacements);
        const bool keep = random() % 2, whole = random() % 2, apostrophe = random() % 2;
        std::string expected = text;
        SearchAndCopyAgain(expected, word, replacement, keep, whole, apostrophe);
        // ASSERT stops at the first differing round, and the message holds all inputs needed to
        // repeat it.
        ASSERT_EQ(Replaced(text, word, replacement, keep, whole, apostrophe), expected)
            << "text '" << text << "' word '" << word << "' by '" << replacement << "' " << keep << whole << apostrophe;
    }
}
