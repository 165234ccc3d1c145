/*
 * Checks conversions between UTF-8, UTF-16, wide strings and named charsets, mainly at the edges:
 * broken bytes, lone surrogates, and positions inside a character. Most conversions repair bad
 * input with U+FFFD, whereas the wide string ones throw. The functions that walk UTF-8 directly
 * are compared with a full conversion on random bytes, so both must agree on what counts as
 * broken.
 */
#include "core/strings/SVEncodings.h"

#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <random>
#include <stdexcept>

namespace {

const std::string kEmojiText = "\xF0\x9F\x98\x80"; // U+1F600

} // namespace

TEST(SVEncodings, UTF16LengthAndUnits) {
    struct Case {
        std::string text;
        int length;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\xC3\xA9" + kEmojiText, 4},   // the emoji takes two units
        {"\xC3", 1},                 // a lone lead byte is one U+FFFD
        {"\xE2\x82", 1},             // a cut three-byte character is one U+FFFD
        {"\xC0\xAF", 2},             // an overlong form: each byte is ill-formed
        {"\xED\xA0\x80", 3},         // an encoded surrogate is not UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(sv::UTF16Length(c.text), c.length) << c.text;

    const std::string text = "a" + kEmojiText;
    EXPECT_EQ(sv::UTF16UnitAt(text, 0), u'a');
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten 0xDE00. An
    // index outside the text, on either side, gives 0xFFFF.
    EXPECT_EQ(sv::UTF16UnitAt(text, 1), 0xD83D);
    EXPECT_EQ(sv::UTF16UnitAt(text, 2), 0xDE00);
    EXPECT_EQ(sv::UTF16UnitAt("ab", 2), 0xFFFF);
    EXPECT_EQ(sv::UTF16UnitAt("ab", -1), 0xFFFF);
    EXPECT_EQ(sv::UTF16UnitAt("\xFF", 0), 0xFFFD);
}

// The direct walk must see the same repaired text as the ICU conversion, for any bytes. Every
// other text mixes runs of plain ASCII (which the walk skips in blocks) with the odd bytes.
TEST(SVEncodings, LengthAndUnitsAgreeWithConversionOnArbitraryBytes) {
    // The fixed seed repeats the same texts on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(0, 24);
    std::uniform_int_distribution<int> run(0, 20);
    // Lead bytes, continuation limits and bytes that never occur in UTF-8, which plain random
    // choice would seldom combine.
    const unsigned char interesting[] = {0x41, 0x80, 0xBF, 0xC2, 0xC3, 0xE0, 0xE2, 0xED, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int n = size(random);
        for (int i = 0; i < n; ++i) {
            if (round % 2 == 1)
                text.append(static_cast<std::size_t>(run(random)), static_cast<char>('a' + i % 26));
            // Values below 128 are swapped for an entry of the table, 13 for instance becoming
            // 0x80, so about half of these bytes come from it. Higher values stay as drawn.
            const int b = byte(random);
            text.push_back(static_cast<char>(b < 128 ? interesting[b % sizeof interesting] : b));
        }
        const std::u16string units = sv::ToUTF16(text);
        ASSERT_EQ(sv::UTF16Length(text), static_cast<int>(units.size()));
        for (std::size_t i = 0; i < units.size(); ++i)
            ASSERT_EQ(sv::UTF16UnitAt(text, static_cast<int>(i)), units[i]);
        ASSERT_EQ(sv::UTF16UnitAt(text, static_cast<int>(units.size())), 0xFFFF);
        // Repair changes broken bytes, so a text survives the round trip unchanged exactly when it
        // was valid.
        ASSERT_EQ(sv::IsValidUTF8(text), sv::ToUTF8(units) == text);
    }
}

TEST(SVEncodings, SurrogatesAndUTF8Output) {
    static_assert(sv::CodePointFromSurrogates(0xD83D, 0xDE00) == 0x1F600);
    static_assert(sv::IsHighSurrogate(0xD800) && sv::IsHighSurrogate(0xDBFF) && !sv::IsHighSurrogate(0xDC00));
    static_assert(sv::IsLowSurrogate(0xDC00) && sv::IsLowSurrogate(0xDFFF) && !sv::IsLowSurrogate(0xE000));

    // The closing zero ends the text when no length is given. With length 1 the conversion stops
    // before the lone surrogate, so nothing is replaced.
    const char16_t loneHigh[] = {u'a', 0xD83D, u'b', 0};
    EXPECT_EQ(sv::ToUTF8(loneHigh), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(sv::ToUTF8(loneHigh, 1), "a");
    EXPECT_EQ(sv::ToUTF8(loneHigh, 0), "");
    EXPECT_EQ(sv::ToUTF8(nullptr), "");
    EXPECT_EQ(sv::ToUTF8(icu::UnicodeString(u"\u00E9t\u00E9")), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(sv::ToUTF8(sv::ToUTF16("x" + kEmojiText)), "x" + kEmojiText);
}

TEST(SVEncodings, WideStringsHoldUTF16UnitsAndRejectBadInput) {
    const std::wstring wide = sv::ToWide("\xC3\xA9" + kEmojiText);
    // The emoji takes two elements even where wchar_t could hold it in one.
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0], L'\u00E9');
    EXPECT_EQ(static_cast<unsigned>(wide[1]), 0xD83Du);
    EXPECT_EQ(static_cast<unsigned>(wide[2]), 0xDE00u);
    EXPECT_EQ(sv::FromWide(wide), "\xC3\xA9" + kEmojiText);

    EXPECT_THROW(sv::ToWide("ab\xC3"), std::range_error);
    EXPECT_THROW(sv::FromWide(std::wstring(1, static_cast<wchar_t>(0xD83D))), std::range_error);
    EXPECT_THROW(sv::FromWide(std::wstring(1, static_cast<wchar_t>(0xDE00))), std::range_error);
    // This is one past the highest code point, 0x10FFFF.
    EXPECT_THROW(sv::FromWide(std::wstring(1, static_cast<wchar_t>(0x110000))), std::range_error);
}

TEST(SVEncodings, ConvertCharset) {
    EXPECT_EQ(sv::ConvertCharset('\x80', "ibm-5348_P100-1997", "UTF-8"), "\xE2\x82\xAC");
    EXPECT_EQ(sv::ConvertCharset("caf\xC3\xA9", "UTF-8", "windows-1252"), "caf\xE9");
    EXPECT_EQ(sv::ConvertCharsetByte("\xC3\xA9", "UTF-8", "macos-0_2-10.2"), '\x8E');
    // The byte form has no way to return nothing, so an empty text gives a zero byte.
    EXPECT_EQ(sv::ConvertCharsetByte("", "UTF-8", "windows-1252"), '\0');
    EXPECT_EQ(sv::ConvertCharset("abc", "no-such-charset", "UTF-8"), "");
    // A character the target cannot hold becomes its substitution byte, not an error.
    EXPECT_EQ(sv::ConvertCharset("a" + kEmojiText, "UTF-8", "windows-1252"), "a\x1A");
}

TEST(SVEncodings, CharacterStartNeverSplitsACharacter) {
    const std::string text = "a\xC3\xA9" + kEmojiText; // a, é (1-2), emoji (3-6)
    // Byte 2 is the second byte of é, so the start moves back to 1, while a position already on a
    // start stays put.
    EXPECT_EQ(sv::UTF8CharacterStart(text, 2), 1u);
    EXPECT_EQ(sv::UTF8CharacterStart(text, 3), 3u);
    EXPECT_EQ(sv::UTF8CharacterStart(text, 6), 3u);
    // A prefix of 5 bytes would cut the emoji, so it shrinks to 3; a limit past the end gives the
    // whole text.
    EXPECT_EQ(sv::UTF8PrefixLength(text, 5), 3u);
    EXPECT_EQ(sv::UTF8PrefixLength(text, 100), text.size());
    // Bytes that are not UTF-8 are cut where asked.
    EXPECT_EQ(sv::UTF8CharacterStart("\xE9\x80\xE9\x80", 1), 1u);
}

// Valid UTF-8 never goes through detection: a single-byte guess would turn "café" into "cafÃ©".
TEST(SVEncodings, DetectionLeavesValidUTF8Alone) {
    // Short accented words are included because they give a detector little to go on.
    const std::string samples[] = {
        "", "plain ASCII text", "caf\xC3\xA9", "na\xC3\xAFve", "\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "INT. HOUSE - DAY " + kEmojiText,
    };
    for (const std::string& sample : samples) {
        std::string text = sample;
        sv::ConvertDetectedCharset(text);
        EXPECT_EQ(text, sample);
    }
}

TEST(SVEncodings, DetectionConvertsSingleByteText) {
    // A full French sentence with several accented letters gives detection enough evidence to
    // choose a single-byte charset.
    std::string text = "Cr\xE8me br\xFBl\xE9" "e et caf\xE9 au lait, voil\xE0 le g\xE2teau de la for\xEAt.";
    sv::ConvertDetectedCharset(text);
    EXPECT_TRUE(sv::IsValidUTF8(text));
    EXPECT_EQ(text, "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e et caf\xC3\xA9 au lait, voil\xC3\xA0 le g\xC3\xA2teau de la "
                    "for\xC3\xAAt.");
}
