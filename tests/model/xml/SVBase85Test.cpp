#include "model/xml/SVBase85.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SVBase85Test, BytePatternsAndTheirText) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string text;
        Bytes decoded;
    };
    // 5 * 85^4 = 261003125 = 0x0F8E9775, little-endian 75 97 8E 0F.
    const std::vector<Case> cases = {
        {"four zero bytes are one tilde", {0, 0, 0, 0}, "~", {0, 0, 0, 0}},
        {"five bytes are two groups, read back padded", {1, 2, 3, 4, 5}, "", {1, 2, 3, 4, 5, 0, 0, 0}},
        {"digit 5 leads as v", {0x75, 0x97, 0x8E, 0x0F}, "v!!!!", {0x75, 0x97, 0x8E, 0x0F}},
        {"the largest group", {0xFF, 0xFF, 0xFF, 0xFF}, "s8W-!", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"nothing", {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = sv::xml::EncodeBase85(c.bytes);
        if (!c.text.empty() || c.bytes.empty()) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(sv::xml::DecodeBase85(text), c.decoded);
    }
    EXPECT_EQ(sv::xml::EncodeBase85(Bytes{1, 2, 3, 4, 5}).size(), 10u);
    EXPECT_EQ(sv::xml::Base85PaddedLength(5), 8u);
}

TEST(SVBase85Test, EveryByteValueComesBackAndTheTextNeedsNoEscape) {
    Bytes bytes;
    std::mt19937 random(85);
    for (int i = 0; i < 40000; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 0 : random()));
    // Words whose digits include 5, 27 and 29 in every place.
    for (const std::uint32_t digit : {5u, 27u, 29u})
        for (const std::uint32_t power : {52200625u, 614125u, 7225u, 85u, 1u}) {
            const std::uint32_t word = digit * power;
            for (int b = 0; b < 4; ++b)
                bytes.push_back(static_cast<std::uint8_t>(word >> (8 * b)));
        }
    const std::string text = sv::xml::EncodeBase85(bytes);
    EXPECT_EQ(text.find_first_of("&<>"), std::string::npos);
    EXPECT_EQ(sv::xml::DecodeBase85(text), bytes);
    // Line breaks and blanks anywhere in the text change nothing.
    std::string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        spaced += text[i];
        if (i % 7 == 3)
            spaced += i % 2 ? "\n  " : " \r\n\t";
    }
    EXPECT_EQ(sv::xml::DecodeBase85(spaced), bytes);
}

// The group rule read character by character, as the format states it: white space skipped, a
// group of five digits or cut short by "~" or the end, digits summed modulo 2^32.
Bytes DecodeByTheRule(const std::string& text) {
    Bytes bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        std::uint32_t value = 0;
        int read = 0;
        while (i < text.size() && read < 5) {
            const auto c = static_cast<unsigned char>(text[i++]);
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
                continue;
            if (c == '~') {
                ++read;
                break;
            }
            const std::uint32_t digit = c == 'v' ? 5u : c == 'w' ? 27u : c == 'x' ? 29u : std::uint32_t{c} - 33u;
            std::uint32_t weight = 1;
            for (int place = read; place < 4; ++place)
                weight *= 85u;
            value += digit * weight;
            ++read;
        }
        if (read == 0)
            break;
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
    }
    return bytes;
}

// Two roads to one answer: texts of digits with blanks, line breaks, tildes and characters out of
// range at every place of a group (and across the decoder's 4096-byte steps) decode as the rule
// reads them.
TEST(SVBase85Test, MixedTextsDecodeAsTheGroupRuleReadsThem) {
    const std::string alphabet = "!#$%uvwxs8W-~ \n\r\t\x7F\xFF\x01";
    std::mt19937 random(1985);
    for (int round = 0; round < 400; ++round) {
        const std::size_t length = round < 300 ? random() % 40 : 5000 + random() % 6000;
        // Mostly plain digits, so that whole groups and broken ones alternate.
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            const bool special = random() % 6 == 0;
            text += special ? alphabet[random() % alphabet.size()] : static_cast<char>('!' + random() % 85);
        }
        SCOPED_TRACE(round);
        EXPECT_EQ(sv::xml::DecodeBase85(text), DecodeByTheRule(text));
    }
}

TEST(SVBase85Test, AnyTextDecodesToWholeGroups) {
    // A group cut short by the end of the text or by a tilde still gives four bytes; digits out
    // of range wrap modulo 2^32.
    EXPECT_EQ(sv::xml::DecodeBase85("!!").size(), 4u);
    EXPECT_EQ(sv::xml::DecodeBase85("!~!").size(), 8u);
    EXPECT_EQ(sv::xml::DecodeBase85("\xFF\xFF\xFF\xFF\xFF").size(), 4u);
    EXPECT_TRUE(sv::xml::DecodeBase85("  \n ").empty());
}

TEST(SVBase85Test, TheStatedLengthOnlySizesTheResult) {
    Bytes bytes;
    std::mt19937 random(4096);
    for (int i = 0; i < 9001; ++i)
        bytes.push_back(static_cast<std::uint8_t>(random()));
    const std::string text = sv::xml::EncodeBase85(bytes);
    Bytes padded = bytes;
    padded.resize(sv::xml::Base85PaddedLength(bytes.size()));
    // Tildes give 4 bytes per character, past what five-character groups would need.
    const std::string tildes(3000, '~');
    for (const std::size_t expected : {std::size_t{0}, padded.size(), std::size_t{4}, padded.size() + 1,
                                       std::size_t{256} * 1024 * 1024}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(sv::xml::DecodeBase85(text, expected), padded);
        EXPECT_EQ(sv::xml::DecodeBase85(tildes, expected), Bytes(12000, 0));
    }
}

} // namespace
