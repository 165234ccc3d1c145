/*
 * Checks the decoding of preview pictures stored as base 85 text in templates, and the manager
 * that caches descriptions and pictures by path. The expected bytes are built from digit values by
 * two small helpers, so the table of cases does not depend on the decoder it checks. A round trip
 * through the document encoder then ties both directions together. The last test writes real
 * template files and changes them on disk to show how long a cached answer lasts.
 */
#include "model/app/SVTemplatePreviewMgr.h"

#include "model/xml/SVBase85.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The word of five digit values, most significant first, modulo 2^32.
std::uint32_t Word(std::uint64_t d0, std::uint64_t d1, std::uint64_t d2, std::uint64_t d3, std::uint64_t d4) {
    // The factors are the powers of 85 from the fourth down to the first. The sum is made in 64
    // bits and then cut: five digits of 84 give 4437053124, which becomes 142085828 once 2^32 is
    // taken off.
    return static_cast<std::uint32_t>(d0 * 52200625u + d1 * 614125u + d2 * 7225u + d3 * 85u + d4);
}

// Lays each word out with its least significant byte first and leaves the rest of the buffer zero.
// The length must be at least four times the number of words, since the writes are not checked
// against it.
Bytes Words(std::initializer_list<std::uint32_t> words, std::size_t length) {
    Bytes bytes(length, 0);
    std::size_t at = 0;
    for (const std::uint32_t word : words) {
        for (int b = 0; b < 4; ++b)
            bytes[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(word >> (8 * b));
        at += 4;
    }
    return bytes;
}

TEST(SVTemplatePreviewMgrTest, ImageTextsDecodeToTheirWordsWithTheEndRule) {
    struct Case {
        const char* what;
        std::string text;
        Bytes bytes;
    };
    const std::uint32_t top = Word(84, 84, 84, 84, 84); // "uuuuu" passes 32 bits
    // The character codes are written as unsigned values here. A decoder that read them through a
    // signed char would get negative digits, and so a different word.
    const std::uint32_t high = Word(0xFF - 33, 0x80 - 33, 0xC3 - 33, 0xA9 - 33, 0xFE - 33);
    // The end of a text makes one more group. In "v!!!!w!!!!!!!!x" the three whole groups are
    // followed by a word of five times 29, because the last character, x, is repeated.
    const std::vector<Case> cases = {
        {"nine characters give no picture", "!!!!!!!!!", {}},
        {"ten zero digits give two groups and the group the end makes", "!!!!!!!!!!", Bytes(12, 0)},
        {"v, w and x stand for 5, 27 and 29", "v!!!!w!!!!!!!!x",
         Words({Word(5, 0, 0, 0, 0), Word(27, 0, 0, 0, 0), Word(0, 0, 0, 0, 29), Word(29, 29, 29, 29, 29)}, 16)},
        {"a tilde alone is a zero word, and one at the end makes the last group zero", "s8W-!~s8W-!~",
         Words({0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0, 0}, 20)},
        {"white space changes no word and lengthens the zero tail", " v!!!!\n\tw!!!!\r\n !!!!! ",
         Words({Word(5, 0, 0, 0, 0), Word(27, 0, 0, 0, 0), 0, 0}, 22)},
        {"a tilde inside a group keeps the digits read so far", "!!!!!!!!!!s8~",
         Words({0, 0, Word('s' - 33, '8' - 33, 0, 0, 0), 0}, 16)},
        {"an end inside a group repeats the last character", "!!!!!!!!!!s8",
         Words({0, 0, Word('s' - 33, '8' - 33, '8' - 33, '8' - 33, '8' - 33)}, 12)},
        {"a text ending after a whole group counts its last character five times", "!!!!!!!!!#",
         Words({0, Word(0, 0, 0, 0, 2), Word(2, 2, 2, 2, 2)}, 12)},
        {"digits past 32 bits keep the low 32 bits", "uuuuu!!!!!", Words({top, 0, 0}, 12)},
        {"bytes from 0x80 count as their unsigned codes", "\xFF\x80\xC3\xA9\xFE!!!!!", Words({high, 0, 0}, 12)},
        {"characters below the zero digit wrap", std::string("\x01!!!!!!!!!", 10),
         Words({Word(static_cast<std::uint64_t>(1) - 33 + (std::uint64_t{1} << 32), 0, 0, 0, 0), 0, 0}, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SVTemplatePreviewMgr::DecodeImageText(c.text), c.bytes);
    }
}

TEST(SVTemplatePreviewMgrTest, TheDocumentEncoderAndThePreviewDecoderAgreeOnEveryWord) {
    Bytes bytes;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(117);
    for (int i = 0; i < 4000; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i % 5 == 0 ? 0 : random()));
    // 4000 is a multiple of four, so these zeros form a group of their own and the encoder ends
    // the text with a "~".
    bytes.insert(bytes.end(), {0, 0, 0, 0});
    std::string text = sv::xml::EncodeBase85(bytes);
    const Bytes decoded = SVTemplatePreviewMgr::DecodeImageText(text);
    // The decoder returns at least one word beyond the input. This has to be asserted first,
    // because the iterator arithmetic below relies on the size.
    ASSERT_GE(decoded.size(), bytes.size() + 4);
    EXPECT_EQ(Bytes(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(bytes.size())), bytes);
    // The last group was a "~": the group the end makes is a zero word.
    EXPECT_EQ(Bytes(decoded.begin() + static_cast<std::ptrdiff_t>(bytes.size()), decoded.end()),
              Bytes(decoded.size() - bytes.size(), 0));
}

TEST(SVTemplatePreviewMgrTest, DigitCharactersMapBothWays) {
    // Digits run from '!' to 'u', 33 to 117, so v, w and x lie just above them. They replace the
    // three characters that XML markup gives a meaning: '&' is 38 - 33 = 5, for example. The -1
    // stands for a whole zero word and not for a character, so it has no way back.
    const std::vector<std::pair<int, char>> encoded = {{'&', 'v'}, {'<', 'w'}, {'>', 'x'}, {-1, '~'}, {'!', '!'}, {'u', 'u'}};
    for (const auto& [from, to] : encoded) {
        EXPECT_EQ(SVTemplatePreviewMgr::EncodeImageChar(from), to);
        if (from >= 0) {
            EXPECT_EQ(SVTemplatePreviewMgr::DecodeImageChar(to), static_cast<char>(from));
        }
    }
}

void WriteFile(const std::string& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Template(const std::string& preview) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Scrivora DocumentType=\"Script\" Template=\"Yes\" Version=\"6\">\n" +
           preview + "</Scrivora>\n";
}

TEST(SVTemplatePreviewMgrTest, EachTemplateIsReadOnceAndMissesAreKept) {
    SVTempFolder folder;
    // Twelve bytes make three whole groups, and the zero bytes would expose code that treats the
    // data as a C string.
    const Bytes picture = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D};
    const std::string withPreview = folder.File("Pilot.svxt");
    WriteFile(withPreview, Template("<Preview Description=\"A TV pilot &amp; more\">\n<Image>" +
                                    sv::xml::EncodeBase85(picture) + "</Image>\n</Preview>\n"));
    const std::string without = folder.File("Plain.svxt");
    WriteFile(without, Template("<Paragraphs />\n"));
    const std::string foreign = folder.File("Notes.svxt");
    WriteFile(foreign, "not a document at all");
    const std::string missing = folder.File("Gone.svxt");

    SVTemplatePreviewMgr previews;
    EXPECT_EQ(previews.GetDescription(withPreview), "A TV pilot & more");
    const SVTemplatePreviewMgr::Picture image = previews.GetImage(withPreview);
    ASSERT_TRUE(image);
    // Only the front is compared, because the decoded picture carries the extra bytes from the end
    // of the text.
    EXPECT_EQ(Bytes(image->begin(), image->begin() + static_cast<std::ptrdiff_t>(picture.size())), picture);
    for (const std::string& path : {without, foreign, missing}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(previews.GetDescription(path), "");
        EXPECT_FALSE(previews.GetImage(path));
    }

    // Changed on disk: the first answers stay, misses included, until the manager is cleared.
    WriteFile(withPreview, Template("<Preview Description=\"Changed\" />\n"));
    // This file had no preview when it was first read. The empty description below is therefore
    // the remembered miss and not what the disk now holds.
    WriteFile(without, Template("<Preview Description=\"Now with one\" />\n"));
    EXPECT_EQ(previews.GetDescription(withPreview), "A TV pilot & more");
    EXPECT_EQ(previews.GetImage(withPreview), image);
    EXPECT_EQ(previews.GetDescription(without), "");

    previews.Clear();
    EXPECT_EQ(previews.GetDescription(without), "Now with one");
    // The new content has a description but no image element, so the reread finds no picture.
    EXPECT_FALSE(previews.GetImage(withPreview));
    // The picture handed out lives on after the manager forgot it.
    EXPECT_EQ(image->at(1), 'P');
}

} // namespace
