/*
 * Lays out small texts with the engine and compares the line segments, counts and ranges with
 * values worked out by hand, or with a second document laid out from scratch. A test sets up a
 * page, inserts text, may change formats, and then calls lay_out, which builds the lines and
 * returns them in document offsets. Where the amount of work matters, counting_measure or
 * counting_progress is hooked in and its global counter is set to zero just before the step under
 * test. Formats changed after a layout need gal_invalidate_range before the next one, because
 * applying them does not lay anything out.
 */
#include "galley/layout/GalLayoutTestLines.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int64_t line_height = test_line_height;

// Shared by the tests that count work. It keeps growing across tests, so each of them resets it
// after its setup layout and before the step it counts.
int64_t measured_lines = 0;

// Stands in for the measure_line hook. It hands the work on to the default measurer, so the lines
// come out the same with or without the counting.
int64_t counting_measure(galley_rec* doc, gal_measure_state* state)
{
    ++measured_lines;
    return gal_default_measure_line(doc, state);
}

} // namespace

TEST(GalLineLayoutTest, WrapsAtBlanksAndParagraphEnds)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, ten_chars);
    doc.insert(u"aaaa bbbb cccc dddd\rxy", 0);
    const std::vector<laid_line> lines = lay_out(doc);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].offset, 0);
    // The mask drops the low byte. What is left is compared exactly, so one extra flag in the high
    // byte fails the test as surely as a missing one.
    EXPECT_EQ(lines[0].flags & 0xFF00, gal_seg_line_start | gal_seg_line_end | gal_seg_par_start | gal_seg_unedited | 0x0100);
    EXPECT_EQ(lines[0].right, 72); // the blank after the last word hangs in the line
    // Ten characters of 7.25 units make 72.5, which fits the 73-unit page, so the second line
    // starts at offset 10 and runs through the paragraph end at 19.
    EXPECT_EQ(lines[1].offset, 10);
    EXPECT_EQ(lines[1].top, line_height);
    EXPECT_NE(lines[1].flags & gal_seg_par_end, 0);
    EXPECT_EQ(lines[2].offset, 20);
    EXPECT_NE(lines[2].flags & gal_seg_par_start, 0);
    EXPECT_EQ(lines[2].bottom, 3 * line_height);
    EXPECT_EQ(gal_total_height(doc.ref(), true), 3 * line_height);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLineLayoutTest, EmptyTextHasOneLine)
{
    GalleyTestDocument doc(gal_attr_line_counts, true);
    set_page(doc, 1000, ten_chars);
    const std::vector<laid_line> lines = lay_out(doc);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].bottom - lines[0].top, line_height);

    // A text ending with a paragraph end gets the empty line after it.
    doc.insert(u"ab\r", 0);
    const std::vector<laid_line> two = lay_out(doc);
    ASSERT_EQ(two.size(), 2u);
    // The text is three characters long, so this segment starts at the end of the text and holds
    // no characters.
    EXPECT_EQ(two[1].offset, 3);
    EXPECT_EQ(two[1].top, line_height);
}

TEST(GalLineLayoutTest, LineAndParagraphCounts)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, ten_chars);
    doc.insert(u"ab\raaaa bbbb cccc\ref", 0);
    // Without the line-count attribute the answer is 0, whatever the text holds. Setting it makes
    // the same call answer 4: "ab", "aaaa bbbb ", "cccc" and "ef".
    EXPECT_EQ(gal_line_count(doc.ref()), 0);
    doc->attributes |= gal_attr_line_counts;
    EXPECT_EQ(gal_line_count(doc.ref()), 4);
    EXPECT_EQ(gal_paragraph_count(doc.ref()), 3);
    EXPECT_EQ(gal_line_number(doc.ref(), 0, false), 1);
    EXPECT_EQ(gal_line_number(doc.ref(), 13, false), 3);
    // With the last argument true the same offset is numbered by paragraph: 13 is the first "c",
    // on the third line but still in the second paragraph.
    EXPECT_EQ(gal_line_number(doc.ref(), 13, true), 2);
    EXPECT_EQ(gal_line_number(doc.ref(), 19, false), 4);
}

TEST(GalLineLayoutTest, RepeatingPages)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 3 * line_height, ten_chars, 10);
    // Three lines fill a page, so a, b and c go to page 0, d and e to page 1, and the form feed
    // after e sends f to page 2 although page 1 has room for one more line.
    doc.insert(u"a\rb\rc\rd\re\x0C" u"f", 0);
    const std::vector<laid_line> lines = lay_out(doc);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2].repeat, 0);
    EXPECT_EQ(lines[3].repeat, 1);
    // Pages repeat at a step of height plus gap, so page n starts at n * (3 * line_height + 10).
    EXPECT_EQ(lines[3].top, 3 * line_height + 10);
    EXPECT_EQ(lines[4].repeat, 1);
    EXPECT_NE(lines[4].flags & gal_seg_page_break, 0);
    // After a page break the next line starts the next page.
    EXPECT_EQ(lines[5].repeat, 2);
    EXPECT_EQ(lines[5].top, 2 * (3 * line_height + 10));

    // A line taller than its page stays on its page rather than leaving empty pages.
    set_page(doc, 5, ten_chars, 10);
    const std::vector<laid_line> squeezed = lay_out(doc);
    ASSERT_EQ(squeezed.size(), 6u);
    EXPECT_EQ(squeezed[0].repeat, 0);
    EXPECT_EQ(squeezed[1].repeat, 1);
    // The step is now 5 + 10 = 15, and each line overfills its page, so the second line starts at
    // the top of page 1.
    EXPECT_EQ(squeezed[1].top, 15);
}

TEST(GalLineLayoutTest, TypingReMeasuresOnlyItsLine)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, ten_chars);
    std::u16string text;
    // Each 15-character paragraph wraps into "word word " and "word", which gives 200 lines. The
    // empty line after the last paragraph end makes 201.
    for (int i = 0; i < 100; ++i)
        text += u"word word word\r";
    doc.insert(text, 0);
    lay_out(doc);
    doc->hooks.measure_line = counting_measure;
    measured_lines = 0;
    // Offset 752 lies inside the first word of the paragraph at index 50. With the extra letter
    // that paragraph still takes two lines, so no later line changes its breaks and two measured
    // lines are enough.
    doc.insert(u"x", 15 * 50 + 2);
    const std::vector<laid_line> lines = lay_out(doc);
    EXPECT_LE(measured_lines, 2);
    EXPECT_EQ(lines.size(), 201u);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

namespace {

// Each value selects one kind of layout for the comparison test. prepare sets up tabs, exclusion
// and spacing, while fixed_height comes from the attribute passed to the document's constructor.
enum class variant { plain, tabs, exclusion, fixed_height, spacing };

// A document for the edit-versus-fresh comparison: small blocks so that edits move later blocks,
// pages that repeat, and what the variant adds.
void prepare(GalleyTestDocument& doc, variant kind)
{
    doc->globals->block_limit = 600;
    set_page(doc, 20 * line_height, 2 * ten_chars, 24);
    if (kind == variant::tabs) {
        // The paragraph format is edited in place, past the calls that normally apply formats, so
        // the format index has to be forgotten afterwards.
        auto* par = galley_record<par_info>(doc->pars);
        par->num_tabs = 3;
        par->tabs[0] = tab_rec{1, 0, 40, 0};
        par->tabs[1] = tab_rec{3, 0, 100, 0};
        par->tabs[2] = tab_rec{2, 0, 130, 0};
        par->def_tab_space = 24;
        gal_forget_format_index(doc.rec());
    }
    if (kind == variant::spacing) {
        // Small blocks, so that many start at the top of a page.
        doc->globals->block_limit = 150;
        auto* par = galley_record<par_info>(doc->pars);
        par->spacing_before = 12;
        par->left_indent = 10;
        gal_forget_format_index(doc.rec());
    }
    if (kind == variant::exclusion) {
        // The top edge lies 3 units inside the sixth line rather than on a line boundary, so a
        // line that is only partly covered is tested too. On the 146-unit page 60 units stay free
        // on the left and 46 on the right.
        const rectangle figure{{5 * line_height + 3, 60}, {9 * line_height, 100}};
        gal_set_shape(doc->exclusion_area, &figure);
    }
}

// Lays out every block in order, each as the block asked for.
std::vector<laid_line> lay_out_each(GalleyTestDocument& doc)
{
    // Builds block by block first, so that each block takes its own path through gal_build_lines.
    // The closing lay_out then collects the segments. The block record is looked up anew on each
    // pass rather than kept across a build.
    for (int64_t b = 0; b < doc.block_count(); ++b)
        gal_build_lines(doc.rec(), &galley_record<text_block>(doc->text_blocks)[b], nullptr, false);
    return lay_out(doc);
}

} // namespace

TEST(GalLineLayoutTest, EditedLayoutEqualsAFreshOne)
{
    // Random edits at a fixed seed; after each, the lines equal those of a fresh document with the
    // same text, on pages that repeat: plain text, text with tab stops, text around an exclusion,
    // text of a fixed line height, and paragraphs with space before them.
    for (const variant kind : {variant::spacing, variant::plain, variant::tabs, variant::exclusion, variant::fixed_height}) {
        // The attribute goes to the constructor, so the same value must also be given to the fresh
        // document below, or the two would be laid out under different rules.
        const int64_t attributes = kind == variant::fixed_height ? gal_attr_single_line : 0;
        GalleyTestDocument doc(attributes, true);
        prepare(doc, kind);
        std::u16string text;
        for (int i = 0; i < 60; ++i)
            text += i % 7 == 0 ? u"EXT. STREET - DAY\r" : u"He walks\ton and on, never looking\tback at the house.\r";
        doc.insert(text, 0);
        gal_normalise_blocks(doc.rec());
        // With few blocks an edit would have hardly any later blocks to move, and the comparison
        // would prove little.
        ASSERT_GT(doc.block_count(), 3);
        const std::vector<laid_line> start = lay_out_each(doc);
        const auto has = [&](auto&& test) { return std::any_of(start.begin(), start.end(), test); };
        // Each variant shows in the lines: tabs that end segments, lines left of the exclusion, lines
        // of one height.
        if (kind == variant::tabs) {
            EXPECT_TRUE(has([](const laid_line& l) { return (l.flags & 0x0080) && (l.extra & 0x8000); }));
        } else if (kind == variant::exclusion) {
            EXPECT_TRUE(has([](const laid_line& l) { return l.top >= 5 * line_height && l.right <= 60 && l.repeat == 0; }));
        } else if (kind == variant::fixed_height) {
            EXPECT_TRUE(std::all_of(start.begin(), start.end(), [](const laid_line& l) { return l.bottom - l.top == line_height; }));
        }
        // Seeded anew for each variant. Text and edits do not depend on the variant, so all of
        // them go through the same sequence, and a failing step can be reproduced from its number.
        std::mt19937 random(1234);
        const std::u16string pieces[] = {u"x", u" ", u"word ", u"\r", u"\x0C", u"\t"};
        for (int step = 0; step < 200; ++step) {
            // The edit must meet a finished layout. Only then does the layout after it have
            // earlier lines to keep or move.
            lay_out_each(doc);
            const int64_t size = doc->text_size;
            // About two steps in three insert, and a text shorter than 20 always grows, which
            // keeps the removal range below valid.
            if (random() % 3 != 0 || size < 20) {
                // The modulus is size + 1 so that text can also be inserted at the very end.
                const int64_t at = int64_t(random() % uint32_t(size + 1));
                doc.insert(pieces[random() % 6], at);
            } else {
                // The start is at most size - 9 and at most 6 characters go, so a removal ends at
                // size - 3 or earlier and stays inside the text.
                const int64_t at = int64_t(random() % uint32_t(size - 8));
                doc.remove(at, at + 1 + int64_t(random() % 6));
            }
            // Normalising at every tenth step leaves the blocks between as the edits made them.
            // The fresh document is normalised each time, so the lines must not depend on how the
            // text is divided into blocks.
            if (step % 10 == 0)
                gal_normalise_blocks(doc.rec());
            const std::vector<laid_line> edited = lay_out_each(doc);
            GalleyTestDocument cold(attributes, true);
            prepare(cold, kind);
            cold.insert(doc.text(), 0);
            gal_normalise_blocks(cold.rec());
            const std::vector<laid_line> fresh = lay_out_each(cold);
            const int k = int(kind);
            // The common part is compared before the sizes, so a failure names the first segment
            // that differs instead of just reporting two counts.
            for (size_t i = 0; i < std::min(edited.size(), fresh.size()); ++i)
                ASSERT_EQ(edited[i], fresh[i]) << "variant " << k << " step " << step << ", segment " << i;
            ASSERT_EQ(edited.size(), fresh.size()) << "variant " << k << " step " << step;
            ASSERT_EQ(gal_total_height(doc.ref(), false), gal_total_height(cold.ref(), false)) << "variant " << k;
            ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << "step " << step;
        }
    }
}

TEST(GalLineLayoutTest, ParagraphSpacingAndLineSpacing)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, ten_chars);
    doc.insert(u"ab\rcd\ref", 0);
    par_info spaced = doc.plain_par();
    spaced.spacing_before = 12;
    spaced.spacing_after = 6;
    // No invalidation is needed here because nothing has been laid out yet. The second format
    // change comes after a layout and does need it.
    doc.format_pars_as(0, 8, spaced);
    std::vector<laid_line> lines = lay_out(doc);
    ASSERT_EQ(lines.size(), 3u);
    // The first line of the text has no space before it.
    EXPECT_EQ(lines[0].bottom, line_height + 6);
    EXPECT_EQ(lines[1].top, line_height + 6);
    // A segment's bounds include the paragraph's spacing: 12 above, the line itself, then 6 below.
    EXPECT_EQ(lines[1].bottom, lines[1].top + 12 + line_height + 6);

    par_info doubled = doc.plain_par();
    // Line spacing is a factor with 16 fraction bits, so 2 << 16 doubles the height. Starting
    // again from the plain format also drops the 12 and 6 set before.
    doubled.line_spacing = 2 << 16;
    doc.format_pars_as(0, 8, doubled);
    gal_invalidate_range(doc.ref(), 0, doc->text_size); // formats applied through the runs lay out nothing
    lines = lay_out(doc);
    EXPECT_EQ(lines[1].top, 2 * line_height);
    EXPECT_EQ(lines[2].bottom, 6 * line_height);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLineLayoutTest, Justification)
{
    struct justify_case {
        int16_t justification;
        int64_t first_left;
        int64_t first_right;
        int64_t last_left;
    };
    // "aaaa bbbb " is 72.5 wide in a 73-unit line; "cccc" is 29.
    for (const justify_case& c : {justify_case{0, 0, 72, 0}, justify_case{1, 0, 72, 22}, justify_case{2, 1, 73, 44},
             justify_case{3, 0, 73, 0}}) {
        GalleyTestDocument doc(0, true);
        set_page(doc, 1000, ten_chars);
        doc.insert(u"aaaa bbbb cccc", 0);
        par_info par = doc.plain_par();
        par.justification = c.justification;
        doc.format_pars_as(0, 14, par);
        const std::vector<laid_line> lines = lay_out(doc);
        ASSERT_EQ(lines.size(), 2u);
        // In whole units the first line leaves 73 - 72 = 1 to share out. Value 2 moves the line
        // right by 1, value 1 rounds the half down to 0, and value 3 keeps the left edge and
        // stretches the right one to 73.
        EXPECT_EQ(lines[0].left, c.first_left) << c.justification;
        EXPECT_EQ(lines[0].right, c.first_right) << c.justification;
        // The last line leaves 73 - 29 = 44. Value 1 puts half of it, 22, on the left and value 2
        // all of it. Value 3 starts at 0, just as value 0 does.
        EXPECT_EQ(lines[1].left, c.last_left) << c.justification;
        const point_start& first = galley_record<point_start>(doc.block(0)->lines)[0];
        // The unit that takes the line from 72 to 73 is recorded in the segment, and the other
        // values record none.
        EXPECT_EQ(gal_segment_extra(&first), c.justification == 3 ? 1 : 0);
    }
}

TEST(GalLineLayoutTest, KeepTogetherParagraphs)
{
    struct keep_case {
        const char16_t* kept;  // the third paragraph, kept together
        int64_t first_repeat;  // the page its first line goes to
        size_t lines;
    };
    // Three lines a page: a two-line paragraph that would straddle the break moves whole to the next
    // page; one taller than a page stays where it starts instead of leaving an empty page.
    for (const keep_case& c : {keep_case{u"aaaa bbbb cccc", 1, 4},
             keep_case{u"aaaa bbbb cccc dddd eeee ffff gggg hhhh", 0, 6}}) {
        GalleyTestDocument doc(0, true);
        set_page(doc, 3 * line_height, ten_chars, 10);
        doc.insert(u"a\rb\r", 0);
        doc.append(c.kept);
        par_info keep = doc.plain_par();
        keep.par_flags = 0x1;
        // The kept paragraph starts at offset 4, after "a\rb\r", on the third and last line of
        // page 0. Two lines cannot fit there, but four would not fit on an empty page either.
        doc.format_pars_as(4, doc->text_size, keep);
        gal_invalidate_range(doc.ref(), 0, doc->text_size);
        const std::vector<laid_line> lines = lay_out(doc);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[1].repeat, 0);
        EXPECT_EQ(lines[2].repeat, c.first_repeat);
        EXPECT_EQ(lines[2].top, c.first_repeat == 1 ? 3 * line_height + 10 : 2 * line_height);
        // The layout must not leave a forced break behind, whether the paragraph was moved or not.
        EXPECT_EQ(doc->doc_info.forced_break, 0);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

namespace {

int64_t progress_calls = 0;

void counting_progress(galley_rec*, int64_t verb, int64_t done, int64_t total)
{
    EXPECT_EQ(verb, 0);
    EXPECT_LE(done, total);
    ++progress_calls;
}

// Text of `lines` one-line paragraphs, in blocks of the engine's usual size.
void fill_lines(GalleyTestDocument& doc, int lines)
{
    std::u16string text;
    // The last paragraph gets no paragraph end, as that would add an empty line and make the total
    // lines + 1.
    for (int i = 0; i < lines; ++i)
        text += i + 1 < lines ? u"line of text\r" : u"line of text";
    doc->globals->block_limit = 1000;
    doc.insert(text, 0);
    gal_normalise_blocks(doc.rec());
}

} // namespace

TEST(GalLineLayoutTest, FixedLineHeightLaysOutOnlyTheBlockAskedFor)
{
    GalleyTestDocument doc(gal_attr_single_line | gal_attr_line_counts, true);
    set_page(doc, 100000, 400);
    fill_lines(doc, 1000);
    ASSERT_GT(doc.block_count(), 5);
    doc->hooks.measure_line = counting_measure;
    measured_lines = 0;
    // Asking for the height does the layout itself. With one height for all lines, the blocks
    // before the last need only a line count, so the last block is the only one measured and block
    // 0 is still not valid.
    EXPECT_EQ(gal_total_height(doc.ref(), true), 1000 * line_height);
    const text_block* last = doc.block(doc.block_count() - 1);
    EXPECT_EQ(measured_lines, last->line_count);
    EXPECT_EQ(doc.block(0)->flags & gal_block_valid, 0);
    // A block laid out later lands where the count put it.
    const rectangle counted = doc.block(2)->bounds;
    gal_build_lines(doc.rec(), galley_record<text_block>(doc->text_blocks, 2), nullptr, false);
    EXPECT_EQ(doc.block(2)->bounds.top_left.v, counted.top_left.v);
    EXPECT_EQ(doc.block(2)->bounds.bot_right.v, counted.bot_right.v);
}

TEST(GalLineLayoutTest, AWhollyHiddenBlockIsOneEmptySegment)
{
    GalleyTestDocument doc(gal_attr_hide_hidden | gal_attr_hide_slot33 | gal_attr_line_counts, true);
    set_page(doc, 1000, 400);
    // The paragraphs hold 12, 31 and 12 characters. Two neighbours together make 43, over the
    // limit of 40, so each stays a block of its own.
    doc->globals->block_limit = 40;
    for (const char16_t* paragraph : {u"visible one\r", u"hidden words that make a block\r", u"visible two\r"}) {
        doc.append(paragraph);
        gal_normalise_blocks(doc.rec());
    }
    ASSERT_EQ(doc.block_count(), 3);
    ASSERT_EQ(doc.block(1)->begin, 12);
    const int64_t hidden_block = 1;
    const text_block* block = doc.block(hidden_block);
    style_info hidden = doc.style_with(10, 1);
    hidden.styles[33] = 1;
    doc.format_as(block->begin, block->end, hidden);
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    lay_out(doc);
    // Fetched again because the layout ran since the pointer was taken.
    block = doc.block(hidden_block);
    EXPECT_NE(block->flags & gal_block_hidden, 0);
    // The line array ends with a marker, so two entries mean a single segment.
    ASSERT_EQ(gal_get_memory_size(block->lines), 2);
    const point_start& only = galley_record<point_start>(block->lines)[0];
    EXPECT_EQ(only.flags, 0x0E02);
    EXPECT_EQ(only.bounds.top_left.v, only.bounds.bot_right.v);
    // The hidden block takes no height, so the third block starts where the first one ends.
    EXPECT_EQ(doc.block(hidden_block + 1)->bounds.top_left.v, doc.block(0)->bounds.bot_right.v);
    EXPECT_EQ(gal_line_count(doc.ref()), 3); // the empty line at the end counts
    EXPECT_EQ(block->line_count, 0);
    // Shown again, the block gets its lines back.
    doc->attributes &= ~(gal_attr_hide_hidden | gal_attr_hide_slot33);
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    lay_out(doc);
    EXPECT_EQ(doc.block(hidden_block)->flags & gal_block_hidden, 0);
    EXPECT_GT(doc.block(hidden_block)->line_count, 0);
}

TEST(GalLineLayoutTest, MovedBlocksKeepTheirLineBreaks)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 20 * line_height, 2 * ten_chars, 24);
    std::u16string text;
    // At 146 units a line holds 20 characters, so each paragraph breaks into "He walks on and on,
    // ", "never looking back " and "at the house.". That makes 240 lines and the empty one at the
    // end.
    for (int i = 0; i < 80; ++i)
        text += u"He walks on and on, never looking back at the house.\r";
    doc->globals->block_limit = 600;
    doc.insert(text, 0);
    gal_normalise_blocks(doc.rec());
    lay_out(doc);
    doc->hooks.measure_line = counting_measure;
    measured_lines = 0;
    // One line more at the top pushes one line over each page break, about a dozen in all, while
    // the breaks inside the other paragraphs stay as they are.
    doc.insert(u"One more line\r", 0);
    const std::vector<laid_line> lines = lay_out(doc);
    // The new paragraph, the line after it and the lines that change pages are measured; the
    // rest only move.
    EXPECT_LT(measured_lines, int64_t(lines.size()) / 3);
    EXPECT_GT(doc.block_count(), 5);
    GalleyTestDocument cold(0, true);
    set_page(cold, 20 * line_height, 2 * ten_chars, 24);
    cold.insert(doc.text(), 0);
    // The fresh document keeps its default block limit. The comparison still holds because the
    // segments are given in document offsets.
    EXPECT_EQ(lines, lay_out(cold));
}

TEST(GalLineLayoutTest, LineAndParagraphRanges)
{
    struct range_case {
        bool paragraphs;
        int64_t n;
        int64_t found;
        int64_t start;
        int64_t end;
    };
    // Lines: "aaaa bbbb " "cccc\r" "d\r" "" ; paragraphs: "aaaa bbbb cccc\r" "d\r" "".
    GalleyTestDocument doc(gal_attr_line_counts, true);
    set_page(doc, 1000, ten_chars);
    doc.insert(u"aaaa bbbb cccc\rd\r", 0);
    for (const range_case& c : {range_case{false, 1, 1, 0, 9}, range_case{false, 2, 1, 10, 14}, range_case{false, 3, 1, 15, 16},
             range_case{false, 4, 1, 17, 17}, range_case{false, 5, 0, -1, -1}, range_case{true, 1, 1, 0, 14},
             range_case{true, 2, 1, 15, 16}, range_case{true, 0, 0, -1, -1}}) {
        int64_t start = -1;
        int64_t end = -1;
        const int64_t found = c.paragraphs ? gal_paragraph_range(doc.ref(), c.n, &start, &end)
                                           : gal_line_range(doc.ref(), c.n, &start, &end);
        // Numbers start at 1. The end is the offset of the blank or paragraph end that closes the
        // line, 9 for the first and 14 for the second, and the empty last line gives 17 to 17. A
        // number out of range finds nothing, and both outputs still read -1.
        EXPECT_EQ(found, c.found) << c.paragraphs << " " << c.n;
        EXPECT_EQ(start, c.start) << c.paragraphs << " " << c.n;
        EXPECT_EQ(end, c.end) << c.paragraphs << " " << c.n;
    }
    EXPECT_EQ(gal_paragraph_number(doc.ref(), 12), 1);
    EXPECT_EQ(gal_paragraph_number(doc.ref(), 15), 2);
    doc->attributes &= ~gal_attr_line_counts;
    EXPECT_EQ(gal_line_range(doc.ref(), 1, nullptr, nullptr), 0);
}

TEST(GalLineLayoutTest, DisplayLineOfAnOffsetAndRebuildingAtAnOffset)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, ten_chars);
    doc.insert(u"aaaa bbbb cccc\rd", 0);
    EXPECT_NE(doc.block(0)->flags & gal_block_rebuild, 0);
    gal_rebuild_lines_at(doc.rec(), 3, false);
    EXPECT_EQ(doc.block(0)->flags & gal_block_rebuild, 0);
    for (const auto& [offset, start, end] : {std::tuple<int64_t, int64_t, int64_t>{3, 0, 10}, {10, 10, 15}, {14, 10, 15}, {16, 15, 16}}) {
        int64_t from = -1;
        int64_t to = -1;
        // Here the end is where the next line starts: 10 for the first line, where gal_line_range
        // would give 9. An offset on a boundary belongs to the line it starts, and 16, the end of
        // the text, belongs to the last line.
        gal_char_info_at(doc.ref(), offset, &from, &to);
        EXPECT_EQ(from, start) << offset;
        EXPECT_EQ(to, end) << offset;
    }
    // The lookup with the rebuild flag brings the block's lines up to date.
    doc.insert(u"xx", 0);
    int64_t index = -1;
    const text_block* block = gal_find_text_block(doc.rec(), 5, &index, true, true);
    EXPECT_EQ(index, 0);
    EXPECT_NE(block->flags & gal_block_valid, 0);
    EXPECT_EQ(block->flags & gal_block_rebuild, 0);
    // The lookup leaves the block table locked, so it is released here, after the last use of
    // block.
    gal_unlock_memory(doc->text_blocks);
}

TEST(GalLineLayoutTest, LongFirstLayoutsReportProgress)
{
    struct progress_case {
        int lines;
        bool reported;
    };
    // Between 20 and 50 paragraphs, or 260 and 650 characters, the layout becomes long enough to
    // report, and it then calls the hook twice.
    for (const progress_case& c : {progress_case{20, false}, progress_case{50, true}}) {
        GalleyTestDocument doc(0, true);
        set_page(doc, 100000, 400);
        std::u16string text;
        for (int i = 0; i < c.lines; ++i)
            text += u"line of text\r";
        doc.insert(text, 0);
        doc->hooks.progress = counting_progress;
        progress_calls = 0;
        lay_out(doc);
        EXPECT_EQ(progress_calls, c.reported ? 2 : 0) << c.lines;
    }
}

TEST(GalLineLayoutTest, ConvertingTheResolutionRescalesAreasAndFormats)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 720, 360);
    const rectangle figure{{10, 20}, {30, 40}};
    gal_set_shape(doc->exclusion_area, &figure);
    doc.insert(u"abc\rdef", 0);
    par_info indented = doc.plain_par();
    indented.left_indent = 36;
    // The range covers just the first paragraph, which is why the indent is read back through the
    // format index at offset 0.
    doc.format_pars_as(0, 4, indented);
    lay_out(doc);
    struct resolution_case {
        int64_t to;
        int64_t from;
        bool page;
        int64_t page_right;
        int64_t figure_right;
        int64_t indent;
    };
    // The cases run in order on one document, each starting from the result of the one before.
    // Equal resolutions, or a source of 0, change nothing. From 72 to 144 the figure goes from 40
    // to 80 and the indent from 36 to 72, while the page keeps 360 because its flag is false. The
    // way back halves all three, so the page ends at 180.
    for (const resolution_case& c : {resolution_case{72, 72, true, 360, 40, 36}, resolution_case{144, 0, true, 360, 40, 36},
             resolution_case{144, 72, false, 360, 80, 72}, resolution_case{72, 144, true, 180, 40, 36}}) {
        gal_convert_resolution(doc.rec(), c.to, c.from, c.page);
        rectangle page;
        rectangle excluded;
        gal_shape_bounds(doc->page_area, &page);
        gal_shape_bounds(doc->exclusion_area, &excluded);
        EXPECT_EQ(page.bot_right.h, c.page_right) << c.to << "/" << c.from;
        EXPECT_EQ(doc->doc_bounds.bot_right.h, c.page_right);
        EXPECT_EQ(excluded.bot_right.h, c.figure_right) << c.to << "/" << c.from;
        EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(0))->left_indent, c.indent);
        if (c.to != c.from && c.from != 0) {
            EXPECT_NE(doc.block(0)->flags & gal_block_rebuild, 0);
        }
        // Clears the rebuild flag, so that the check in the next case sees what that conversion
        // did and not what an earlier one left.
        lay_out(doc);
    }
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}
