/*
 * Checks the questions asked of a document's text: where a word, a control span, a paragraph or
 * text of a format begins and ends, which class a character has, and which paragraph record
 * applies at an offset. Bounds come back through pointers as half-open ranges, and the result can
 * carry a separate flag, such as whether the offset starts a paragraph. Small cases have their
 * bounds written out, while the two broadest tests work out the answer by another route for a
 * whole range of offsets and compare.
 */
#include "galley/formats/gal_formats_internal.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Both bounds begin at -1, which no expected bound equals, so a bound left unwritten fails the
// comparison.
std::pair<int64_t, int64_t> word(GalleyTestDocument& doc, int64_t offset, bool left, bool blanks)
{
    int64_t start = -1;
    int64_t end = -1;
    gal_find_word(doc.ref(), offset, &start, &end, left, blanks);
    return {start, end};
}

TEST(GalTextQueriesTest, WordBounds)
{
    struct word_case {
        const char16_t* text;
        int64_t offset;
        bool left;
        bool blanks;
        int64_t start;
        int64_t end;
    };
    for (const word_case& c : {
             word_case{u"one two", 5, false, false, 4, 7},
             word_case{u"one two", 1, false, true, 0, 4},
             word_case{u"one two", 3, false, false, 0, 3},
             word_case{u"one  two", 4, true, false, 3, 4},
             word_case{u"one  two", 4, false, false, 4, 5},
             word_case{u"well-known, ok", 2, false, false, 0, 10},
             word_case{u"one two", 7, false, false, 4, 7},
             word_case{u"e\u0301t\u00e9", 1, false, false, 0, 4},
             word_case{u"a\xD83D\xDE00 b", 2, false, false, 0, 3},
         }) {
        GalleyTestDocument doc;
        doc.insert(c.text, 0);
        EXPECT_EQ(word(doc, c.offset, c.left, c.blanks), std::make_pair(c.start, c.end))
            << "case at offset " << c.offset << ", left " << c.left << ", blanks " << c.blanks;
    }
    GalleyTestDocument empty;
    EXPECT_EQ(word(empty, 0, false, false), std::make_pair(int64_t(0), int64_t(0)));
}

TEST(GalTextQueriesTest, MultiUnitTextSelectsWholeCells)
{
    GalleyTestDocument doc;
    doc.insert(u"abcdefgh", 0);
    style_info cells = doc.plain_style();
    cells.char_bytes = 1;
    // Offset 5 is the second unit of the cell [4, 6), so the start moves back to 4. In the plain
    // format the same letters would form one word, [0, 8).
    doc.format_as(0, 8, cells);
    EXPECT_EQ(word(doc, 5, false, false), std::make_pair(int64_t(4), int64_t(6)));
}

TEST(GalTextQueriesTest, ControlBoundsIncludeTheirControlCharacter)
{
    GalleyTestDocument doc;
    doc.insert(u"ab\tcd\ref", 0);
    int64_t start = -1;
    int64_t end = -1;
    // The tab at 2 belongs to the span before, so this one starts at 3. The paragraph character at
    // 5 ends it and is counted in, which makes the end 6.
    gal_find_control_bounds(doc.ref(), 4, &start, &end, false);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 6);
}

TEST(GalTextQueriesTest, ParagraphBounds)
{
    GalleyTestDocument doc;
    doc.insert(u"ab\rcd\r\ref", 0);
    struct bounds_case {
        int64_t offset;
        int64_t start;
        int64_t end;
        int64_t starts;
    };
    // The paragraphs are [0, 3), [3, 6), [6, 7) and [7, 9). A paragraph character belongs to the
    // paragraph it ends, so 2 gives [0, 3), and the one at 6 is a paragraph by itself. The text's
    // end, 9, counts to the last paragraph, and -5 is treated as 0, start flag included.
    for (const bounds_case& c : {bounds_case{0, 0, 3, 1}, bounds_case{2, 0, 3, 0}, bounds_case{3, 3, 6, 1},
             bounds_case{5, 3, 6, 0}, bounds_case{6, 6, 7, 1}, bounds_case{8, 7, 9, 0}, bounds_case{9, 7, 9, 0},
             bounds_case{-5, 0, 3, 1}}) {
        int64_t start = -1;
        int64_t end = -1;
        EXPECT_EQ(gal_find_par_bounds(doc.ref(), c.offset, &start, &end), c.starts) << "offset " << c.offset;
        EXPECT_EQ(start, c.start) << "offset " << c.offset;
        EXPECT_EQ(end, c.end) << "offset " << c.offset;
    }
    int64_t pair[2] = {-1, 4};
    // The pair is written in place: (-1, 4) comes back as (0, 0) with result 0, whereas
    // gal_find_par_bounds turns -5 into the whole first paragraph.
    EXPECT_EQ(gal_default_par_bounds(doc.rec(), pair), 0);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], 0);
    // Without a pair: whether the caret starts a paragraph.
    doc.set_caret(3);
    EXPECT_EQ(gal_default_par_bounds(doc.rec(), nullptr), 1);
    doc.set_caret(4);
    EXPECT_EQ(gal_default_par_bounds(doc.rec(), nullptr), 0);
    doc.set_caret(0);
    EXPECT_EQ(gal_default_par_bounds(doc.rec(), nullptr), 1);
}

TEST(GalTextQueriesTest, ParagraphCharactersOfASoftBreakFormatDoNotEndParagraphs)
{
    GalleyTestDocument doc;
    doc.insert(u"a\rb", 0);
    style_info soft = doc.plain_style();
    soft.class_bits = 0x100;
    // Formatting just the paragraph character at 1 is enough to make the text one paragraph, [0,
    // 3); the letters around it stay plain.
    doc.format_as(1, 2, soft);
    int64_t start = -1;
    int64_t end = -1;
    gal_find_par_bounds(doc.ref(), 0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    gal_find_par_bounds(doc.ref(), 2, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalTextQueriesTest, ParagraphBoundsReachAcrossBlocks)
{
    GalleyTestDocument doc;
    doc->globals->block_limit = 4;
    doc.insert(u"ab\rcdefghij\rk", 0);
    gal_normalise_blocks(doc.rec());
    ASSERT_GT(doc.block_count(), 2);
    int64_t start = -1;
    int64_t end = -1;
    // The paragraph [3, 12) has 9 characters and a block holds up to 4, so the search has to leave
    // the block it starts in.
    gal_find_par_bounds(doc.ref(), 8, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 12);
}

TEST(GalTextQueriesTest, AParagraphLiesBetweenTheParagraphEndsAPlainScanFindsAroundIt)
{
    // Paragraph ends near and far apart, next to units that differ from one only in one byte,
    // some in a soft-break format, over blocks of a few characters and of one.
    const std::u16string text = std::u16string(u"\r") + u"\x010D" + u"\x0D01" + u"ab\rc" + u"\x0C" + u"\x0E" +
                                u"\rdefghijklmnopq\r\r\rr" + u"\x0D0D" + u"stuvwx\ryz\r";
    for (const int64_t limit : {int64_t(0), int64_t(5)}) {
        GalleyTestDocument doc;
        if (limit > 0)
            doc->globals->block_limit = limit;
        doc.insert(text.c_str(), 0);
        gal_normalise_blocks(doc.rec());
        style_info soft = doc.plain_style();
        soft.class_bits = 0x100;
        // Both offsets hold paragraph characters. With 9 soft, offset 6 lies in [6, 25), which
        // runs on to the end at 24. With 25 soft, the middle one of three in a row, offset 25 lies
        // in [25, 27).
        const std::vector<int64_t> softEnds{9, 25};
        for (const int64_t at : softEnds)
            doc.format_as(at, at + 1, soft);
        const auto endsParagraph = [&](int64_t at) {
            return text[size_t(at)] == u'\r' && std::find(softEnds.begin(), softEnds.end(), at) == softEnds.end();
        };
        for (int64_t offset = 0; offset <= int64_t(text.size()); ++offset) {
            int64_t expected = 0;
            // Starts one before the offset, because a paragraph end at the offset itself closes
            // the paragraph being sought and not the one before. The forward scan includes the
            // offset for the same reason.
            for (int64_t at = offset - 1; at >= 0; --at) {
                if (endsParagraph(at)) {
                    expected = at + 1;
                    break;
                }
            }
            int64_t expectedEnd = int64_t(text.size());
            for (int64_t at = offset; at < int64_t(text.size()); ++at) {
                if (endsParagraph(at)) {
                    expectedEnd = at + 1;
                    break;
                }
            }
            int64_t start = -1;
            int64_t end = -1;
            gal_find_par_bounds(doc.ref(), offset, &start, &end);
            EXPECT_EQ(start, expected) << "offset " << offset << ", block limit " << limit;
            EXPECT_EQ(end, expectedEnd) << "offset " << offset << ", block limit " << limit;
        }
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalTextQueriesTest, FindingTextOfAFormat)
{
    GalleyTestDocument doc;
    doc.insert(u"aabbccdd", 0);
    style_info bold = doc.plain_style();
    bold.styles[0] = -1;
    doc.format_as(2, 4, bold);
    style_info bold_italic = bold;
    bold_italic.styles[1] = -1;
    doc.format_as(4, 6, bold_italic);
    style_info key{};
    key.styles[0] = -1;
    // The mask picks the fields that count, and the key gives the values they must have. With
    // styles[0] alone masked, the italic in [4, 6) is ignored and both runs match.
    style_info mask{};
    mask.styles[0] = -1;
    int64_t offset = 0;
    int64_t end = -1;
    EXPECT_EQ(gal_find_style_in_text(doc.ref(), &offset, &end, &key, &mask, nullptr), 1);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(end, 6) << "through the consecutive runs that match";
    // The answer can lie before the offset asked about, here 4 for 5, but it does not go back to
    // 2, although the run before matches too.
    offset = 5;
    EXPECT_EQ(gal_find_style_in_text(doc.ref(), &offset, &end, &key, &mask, nullptr), 1);
    EXPECT_EQ(offset, 4) << "the start of the run holding the offset";
    offset = 6;
    EXPECT_EQ(gal_find_style_in_text(doc.ref(), &offset, &end, &key, &mask, nullptr), 0);
    offset = 8;
    EXPECT_EQ(gal_find_style_in_text(doc.ref(), &offset, &end, &key, &mask, nullptr), 0) << "from the end";
}

TEST(GalTextQueriesTest, CharacterClassesAtOffsets)
{
    GalleyTestDocument doc;
    doc.insert(u"ab c\re\u0301", 0);
    EXPECT_EQ(gal_char_class_at(doc.ref(), 0, 0x20), 0x20);
    EXPECT_EQ(gal_char_class_at(doc.ref(), 2, 0x1), 0x1);
    EXPECT_EQ(gal_char_class_at(doc.ref(), 4, 0x100), 0x100);
    EXPECT_EQ(gal_char_class_at(doc.ref(), 99, 0x20), 0) << "past the end";

    int64_t offset = 0;
    char16_t found = 0;
    // The offset is both input and output. From 0 it stops at the paragraph character at 4; from 5
    // nothing is found and it is left at the text's end, 7, so the result has to be checked before
    // the offset is used.
    EXPECT_EQ(gal_find_char_class(doc.ref(), 0x100, &offset, &found), 0x100);
    EXPECT_EQ(offset, 4);
    EXPECT_EQ(found, u'\r');
    offset = 5;
    EXPECT_EQ(gal_find_char_class(doc.ref(), 0x100, &offset, &found), 0);
    EXPECT_EQ(offset, 7);

    char16_t cluster[4] = {};
    // The count is in units: the letter at 5 and its mark at 6 give 2. With room for one unit the
    // count is cut to 1, and at the text's end it is 0.
    EXPECT_EQ(gal_char_cluster(doc.ref(), 6, cluster, 4), 2) << "back to the letter the mark belongs to";
    EXPECT_EQ(cluster[0], u'e');
    EXPECT_EQ(cluster[1], u'\u0301');
    EXPECT_EQ(gal_char_cluster(doc.ref(), 5, cluster, 1), 1) << "never past the buffer";
    EXPECT_EQ(gal_char_cluster(doc.ref(), 7, cluster, 4), 0);
}

// The whole text one paragraph, whatever its characters.
int64_t one_paragraph_bounds(galley_rec* doc, int64_t* pair)
{
    if (!pair)
        return 0;
    // Has to be read before pair[0] is overwritten with 0, or every offset would pass for a
    // paragraph start.
    const bool starts = pair[0] <= 0;
    pair[0] = 0;
    pair[1] = doc->text_size;
    return starts ? 1 : 0;
}

TEST(GalTextQueriesTest, TheParagraphRecordAtAnOffsetIsTheOneTheRunAtTheParagraphsStartNames)
{
    // Paragraph-format runs that begin at paragraph starts, after a paragraph character of a
    // soft-break format, in the middle of a paragraph whose end went, at the text's start more than
    // once; texts empty, ending with a paragraph end, over small blocks, and with paragraph bounds
    // of the document's own.
    enum class shape { plain, soft_end, joined, empty_runs, own_bounds };
    struct record_case {
        const char16_t* text;
        shape kind;
        int64_t block_limit;
    };
    for (const record_case& c : {record_case{u"ab\rcd\ref", shape::plain, 0}, record_case{u"ab\rcd\ref\r", shape::plain, 0},
             record_case{u"ab\rcd\ref", shape::plain, 2}, record_case{u"ab\rcd\ref", shape::soft_end, 0},
             record_case{u"ab\rcd\ref", shape::joined, 0}, record_case{u"ab\rcd\ref", shape::joined, 3},
             record_case{u"\r\rab\rc", shape::empty_runs, 0}, record_case{u"ab\rcd\ref", shape::own_bounds, 0},
             record_case{u"", shape::plain, 0}}) {
        GalleyTestDocument doc;
        if (c.block_limit > 0)
            doc->globals->block_limit = c.block_limit;
        doc.insert(c.text, 0);
        gal_normalise_blocks(doc.rec());
        const std::u16string text = c.text;
        // Each paragraph a format of its own: the n-th with n tab stops' worth of left indent.
        int64_t paragraph = 0;
        // With three paragraphs of 3, 3 and 2 characters this gives [0, 3) an indent of 10, [3, 6)
        // 20 and [6, 8) 30. The differing indents tell the formats apart, so that picking a wrong
        // run can show as a wrong record index. An empty text skips the loop.
        for (int64_t at = 0; at < int64_t(text.size()); ++paragraph) {
            const size_t found = text.find(u'\r', size_t(at));
            const int64_t end = found == std::u16string::npos ? int64_t(text.size()) : int64_t(found) + 1;
            par_info par = doc.plain_par();
            par.left_indent = 10 * (paragraph + 1);
            doc.format_pars_as(at, end, par);
            at = end;
        }
        if (c.kind == shape::soft_end) {
            style_info soft = doc.plain_style();
            soft.class_bits = 0x100;
            // The paragraph character at 2 no longer ends a paragraph, so the first one is [0, 6)
            // while a format run still begins at 3. Offset 4 must give the record in force at 0.
            doc.format_as(2, 3, soft);
        } else if (c.kind == shape::joined) {
            // Without the first paragraph character the second format run begins at 2, in the
            // middle of the joined paragraph [0, 5). Offset 3 must give the first run's record.
            doc.remove(2, 3);
        } else if (c.kind == shape::empty_runs) {
            // A second run at offset 0, after a first that holds nothing.
            const int64_t second = doc.add_par(doc.plain_par());
            gal_formats_internal::insert_run(doc->par_runs, 0, 0, uint16_t(second));
        } else if (c.kind == shape::own_bounds) {
            // Installed after the formats were laid down, so runs still begin at 3 and 6 although
            // the hook knows one paragraph, starting at 0.
            doc->hooks.par_bounds = one_paragraph_bounds;
        }
        // Uses the document's size and not that of c.text, because the joined shape has lost a
        // character by now. Two offsets beyond each end are tried as well.
        for (int64_t offset = -2; offset <= doc->text_size + 2; ++offset) {
            int64_t start = -1;
            gal_find_par_bounds(doc.ref(), offset, &start, nullptr);
            // The run is looked up at the paragraph's start and not at the offset, and that is the
            // rule gal_paragraph_record_at has to match even where a run begins inside a
            // paragraph.
            const int64_t expected = gal_find_run(doc->par_runs, start, nullptr)->index;
            EXPECT_EQ(gal_paragraph_record_at(doc.ref(), offset), expected)
                << "text of " << text.size() << ", shape " << int(c.kind) << ", blocks of " << c.block_limit
                << ", offset " << offset;
        }
    }
}

} // namespace
