/*
 * Formats reach a document by several roads here: over a given range, over the selection, into the
 * typing format at a caret, through procedure tables, and along with appended text. Most calls
 * take a value together with a mask that picks the fields to use from it. Several tests take two
 * roads in two documents and compare runs, records and use counts, so a change to one road has to
 * be matched in the other. Records are mostly looked up again by offset after a change, since
 * changes can add, merge or remove them.
 */
#include "galley/memory/gal_frame.h"
#include "galley/selection/GalSelectionFixture.h"
#include "galley/styling/gal_append_paragraph.h"
#include "galley/styling/gal_paragraph_formats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Serves as a value and as a mask. As a mask its zeros leave the fields out, so a test sets just
// the fields it wants to change.
style_info cleared_style()
{
    style_info style;
    gal_fill_style_info(&style, 0);
    return style;
}

// The paragraph counterpart of cleared_style, used in the same two ways.
par_info cleared_par()
{
    par_info par;
    gal_fill_par_info(&par, 0);
    return par;
}

// A value with one slot set and the mask of that slot only.
struct slot_change {
    style_info value = cleared_style();
    style_info mask = cleared_style();
    // The slot is masked in whatever `on` is, so slot_change(0, 0) does not mean "no change" but
    // takes bold away.
    explicit slot_change(int slot, int16_t on = -1)
    {
        value.styles[slot] = on;
        mask.styles[slot] = -1;
    }
};

int16_t slot_at(GalleyTestDocument& doc, int64_t offset, int slot)
{
    // Goes from the offset through the run to the record at each call, because a format change may
    // give the same character another record.
    return galley_record<style_info>(doc->styles, doc.style_index_at(offset))->styles[slot];
}

TEST(GalApplyFormatsTest, BoldOverTheMiddleSplitsIntoThreeRunsAndAgainChangesNothing)
{
    SelectionDocument doc(u"abc");
    const slot_change bold(0);
    // Given backwards on purpose: the end before the start still means the one character from 1 to
    // 2.
    const gal_select_pair middle{2, 1};
    // The answer counts the runs changed: 1 here, and 0 when the same call comes again.
    EXPECT_EQ(gal_set_style_info(doc.ref(), &middle, &bold.value, &bold.mask, 0), 1);
    const auto runs = doc.style_runs();
    ASSERT_EQ(runs.size(), 3u);
    // The plain text on both sides shares one record; splitting a run must not copy its format.
    EXPECT_EQ(runs[0].second, runs[2].second);
    EXPECT_EQ(slot_at(doc, 0, 0), 0);
    EXPECT_EQ(slot_at(doc, 1, 0), -1);
    EXPECT_EQ(slot_at(doc, 2, 0), 0);
    EXPECT_NE(gal_get_attributes(doc.ref()) & gal_attr_formats_changed, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // A call that finds the format already there must not count as a change, so the count is taken
    // before it is repeated.
    const int64_t changes = gal_get_change_count(doc.ref());
    EXPECT_EQ(gal_set_style_info(doc.ref(), &middle, &bold.value, &bold.mask, 0), 0);
    EXPECT_EQ(doc.style_runs(), runs);
    EXPECT_EQ(gal_get_change_count(doc.ref()), changes);

    // Plain again over everything: one run, and the bold record goes.
    const slot_change plain(0, 0);
    const gal_select_pair all{0, 3};
    // Only the middle run differs from plain, so 1 is counted. The three runs then join, and the
    // record nobody uses leaves the table.
    EXPECT_EQ(gal_set_style_info(doc.ref(), &all, &plain.value, &plain.mask, 0), 1);
    EXPECT_EQ(doc.style_runs().size(), 1u);
    EXPECT_EQ(gal_get_memory_size(doc->styles), 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalApplyFormatsTest, AParagraphFormatAppendedWithoutTextGoesToAnEmptyLastParagraphOnly)
{
    par_info centred = cleared_par();
    centred.justification = 1;
    // After a paragraph end the empty last paragraph takes it, and text appended next stays in it.
    SelectionDocument ended(u"ab\r");
    // The answer is the offset where the appended text begins, which is the text size of 3 even
    // though nothing but a format is given.
    EXPECT_EQ(gal_append_paragraph(ended.ref(), nullptr, 0, &centred, nullptr), 3);
    EXPECT_EQ(galley_record<par_info>(ended->pars, ended.par_index_at(3))->justification, 1);
    EXPECT_EQ(galley_record<par_info>(ended->pars, ended.par_index_at(0))->justification, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(ended.ref());
    gal_append_paragraph(ended.ref(), u"cd", 2, nullptr, nullptr);
    // In "ab\rcd" offset 4 lies in the second paragraph and 1 in the first, so the format given to
    // the empty paragraph has stayed where it was put.
    EXPECT_EQ(galley_record<par_info>(ended->pars, ended.par_index_at(4))->justification, 1);
    EXPECT_EQ(galley_record<par_info>(ended->pars, ended.par_index_at(1))->justification, 0);
    EXPECT_EQ(ended.par_runs().size(), 2u);
    EXPECT_GALLEY_DOCUMENT_SOUND(ended.ref());

    // A last paragraph with text keeps its format.
    SelectionDocument open(u"ab");
    // "ab" has no paragraph end, so its last paragraph is not empty and an append without text has
    // to leave its runs alone.
    const auto runs = open.par_runs();
    gal_append_paragraph(open.ref(), nullptr, 0, &centred, nullptr);
    EXPECT_EQ(open.par_runs(), runs);
    EXPECT_EQ(galley_record<par_info>(open->pars, open.par_index_at(2))->justification, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(open.ref());
}

// A paragraph end and the next paragraph's text appended in one insertion end as the three steps
// they replace: the end, the format on the empty paragraph after it, then the text. Text without
// a paragraph end ends as gal_append_paragraph with the format.
TEST(GalApplyFormatsTest, ANewParagraphAppendedInOneInsertionEndsAsItsSteps)
{
    par_info centred = cleared_par();
    centred.justification = 1;
    par_info indented = cleared_par();
    indented.left_indent = 36;
    struct before_case {
        const char* what;
        std::u16string text;
        bool empty_last_formatted;
    };
    const before_case befores[] = {
        {"text", u"ab", false},
        {"an empty text", u"", false},
        {"a formatted empty last paragraph", u"ab\r", true},
    };
    // A paragraph end with text, a paragraph end alone, text alone, and two paragraph ends.
    const std::u16string appendeds[] = {u"\rcd", u"\r", u"cd", u"\rc\rd"};
    for (const before_case& before : befores) {
        for (const std::u16string& appended : appendeds) {
            SCOPED_TRACE(std::string(before.what) + ", " + std::to_string(appended.size()) + " units");
            SelectionDocument stepped(before.text);
            SelectionDocument at_once(before.text);
            // Both documents get the indent before anything else, so the paragraph that the
            // appended text ends, or goes on with, has a format other than the plain one.
            for (SelectionDocument* doc : {&stepped, &at_once})
                if (before.empty_last_formatted)
                    gal_append_paragraph(doc->ref(), nullptr, 0, &indented, nullptr);
            const int64_t start = int64_t(stepped.text().size());
            // True for a single paragraph end at the very front, as in "\rcd" and "\r".
            if (appended[0] == u'\r' && appended.find(u'\r', 1) == std::u16string::npos) {
                gal_append_paragraph(stepped.ref(), u"\r", 1, nullptr, nullptr);
                gal_append_paragraph(stepped.ref(), nullptr, 0, &centred, nullptr);
                // "\r" alone is finished once the empty paragraph has its format; there is no text
                // left to append.
                if (appended.size() > 1)
                    gal_append_paragraph(stepped.ref(), appended.data() + 1, int64_t(appended.size()) - 1, nullptr, nullptr);
            } else if (appended[0] == u'\r') {
                // Two paragraph ends: the first paragraph between them keeps the format before.
                const std::size_t second = appended.find(u'\r', 1);
                // For "\rc\rd" `second` is 2, so the steps are "\rc", "\r", the format on the
                // empty paragraph, and then "d". Giving the format earlier would centre the c as
                // well.
                gal_append_paragraph(stepped.ref(), appended.data(), int64_t(second), nullptr, nullptr);
                gal_append_paragraph(stepped.ref(), u"\r", 1, nullptr, nullptr);
                gal_append_paragraph(stepped.ref(), nullptr, 0, &centred, nullptr);
                gal_append_paragraph(stepped.ref(), appended.data() + second + 1,
                    int64_t(appended.size() - second - 1), nullptr, nullptr);
            } else {
                gal_append_paragraph(stepped.ref(), appended.data(), int64_t(appended.size()), &centred, nullptr);
            }
            // Taken right before the append, so the comparison after it sees the effect of that
            // one call.
            const uint64_t revision = gal_get_revision(at_once.ref());
            // Answers the offset where the appended text starts, the size the text had before.
            EXPECT_EQ(gal_append_new_paragraph(at_once.ref(), appended.data(), int64_t(appended.size()), &centred), start);
            // The text changed: a copy kept by revision sees it.
            EXPECT_GT(gal_get_revision(at_once.ref()), revision);
            EXPECT_EQ(at_once.text(), stepped.text());
            EXPECT_EQ(at_once.par_runs(), stepped.par_runs());
            EXPECT_EQ(at_once.style_runs(), stepped.style_runs());
            // Has to hold before the loop below, which uses one index for both tables.
            ASSERT_EQ(gal_get_memory_size(at_once->pars), gal_get_memory_size(stepped->pars));
            for (int64_t i = 0; i < gal_get_memory_size(at_once->pars); ++i)
                EXPECT_EQ(std::memcmp(galley_record<par_info>(at_once->pars, i), galley_record<par_info>(stepped->pars, i),
                              size_t(gal_par_format_bytes)), 0) << "record " << i;
            const int64_t last = int64_t(at_once.text().size());
            // The end of the text lies in the last paragraph, and in all combinations that
            // paragraph ends up with the new format.
            EXPECT_EQ(galley_record<par_info>(at_once->pars, at_once.par_index_at(last))->justification, 1);
            EXPECT_GALLEY_DOCUMENT_SOUND(at_once.ref());
        }
    }
}

TEST(GalApplyFormatsTest, ReadingGivesTheCommonFormatOrWhereAValueOccurs)
{
    SelectionDocument doc(u"abcdef");
    doc.format_as(0, 3, doc.style_with(0));
    // Covers 1 and 2, which are bold, and 3 and 4, which are plain, so bold is the one slot in
    // which the two runs differ.
    const gal_select_pair both{1, 5};
    style_info value;
    style_info mask;
    // In mode 0 the mask is an answer: not 0 where all the runs read agree, 0 where they differ.
    // The value comes from the first run even in fields that are not common.
    EXPECT_EQ(gal_get_style_info(doc.ref(), &both, 0, &value, &mask), 1);
    EXPECT_EQ(value.styles[0], -1); // the first run's format
    EXPECT_EQ(mask.styles[0], 0);
    EXPECT_NE(mask.styles[1], 0);
    EXPECT_NE(mask.point, 0);

    // Mode 1: which units of a given value occur anywhere.
    style_info wanted = doc.plain_style();
    wanted.styles[0] = -1;
    wanted.styles[1] = -1;
    // Lies wholly in the plain text, so neither of the wanted slots occurs there.
    const gal_select_pair plain_part{4, 6};
    gal_get_style_info(doc.ref(), &plain_part, 1, &wanted, &mask);
    EXPECT_EQ(mask.styles[0], 0);
    EXPECT_EQ(mask.styles[1], 0);
    // The same question over both runs: bold occurs in the first, while italic occurs in neither.
    gal_get_style_info(doc.ref(), &both, 1, &wanted, &mask);
    EXPECT_NE(mask.styles[0], 0);
    EXPECT_EQ(mask.styles[1], 0);

    // The selection is read when no range is given; an insertion point reads the typing format.
    doc.select(4, 6);
    gal_get_style_info(doc.ref(), nullptr, 0, &value, &mask);
    EXPECT_EQ(value.styles[0], 0);
    EXPECT_NE(mask.styles[0], 0);
    // A caret after the second bold character; its typing format is therefore bold.
    doc.select(2, 2);
    gal_refresh_typing_style(doc.rec());
    // A caret answers 2, where the explicit range above answered 1.
    EXPECT_EQ(gal_get_style_info(doc.ref(), nullptr, 0, &value, &mask), 2);
    EXPECT_EQ(value.styles[0], -1);
}

TEST(GalApplyFormatsTest, AnInsertionPointChangesTheTypingFormatOnly)
{
    SelectionDocument doc(u"abc");
    doc.select(3, 3);
    const slot_change italic(1);
    const auto runs = doc.style_runs();
    // No run changes and 0 is the answer, but the format is not lost: it goes into the record that
    // insert_style points to.
    EXPECT_EQ(gal_set_style_info(doc.ref(), nullptr, &italic.value, &italic.mask, 0), 0);
    EXPECT_EQ(doc.style_runs(), runs);
    EXPECT_EQ(galley_record<style_info>(doc->styles, doc->insert_style)->styles[1], -1);
    // An explicit empty range away from the caret changes nothing.
    const int64_t typing = doc->insert_style;
    const slot_change bold(0);
    const gal_select_pair away{1, 1};
    // Only an insertion point that is the caret stands for the typing format. If an empty range
    // elsewhere did too, bold would turn up in what is typed next.
    gal_set_style_info(doc.ref(), &away, &bold.value, &bold.mask, 0);
    EXPECT_EQ(doc->insert_style, typing);
    EXPECT_EQ(doc.style_runs(), runs);
    // Typing takes the typing format.
    gal_insert(doc.ref(), u"d", 1, -1, gal_insert_data, 0, 0);
    EXPECT_EQ(slot_at(doc, 3, 1), -1);
    EXPECT_EQ(slot_at(doc, 2, 1), 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalApplyFormatsTest, AnEmptyDocumentsOnlyRunFollowsTheTypingFormat)
{
    SelectionDocument doc(u"");
    const slot_change bold(0);
    // There is no character to format, yet the empty text still has one run, and that run has to
    // name the same record as insert_style.
    gal_set_style_info(doc.ref(), nullptr, &bold.value, &bold.mask, 0);
    EXPECT_EQ(slot_at(doc, 0, 0), -1);
    EXPECT_EQ(doc.style_index_at(0), doc->insert_style);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalApplyFormatsTest, ParagraphFormatsCoverWholeParagraphs)
{
    SelectionDocument doc(u"ab\rcd\ref");
    par_info value = cleared_par();
    par_info mask = cleared_par();
    value.left_indent = 36;
    mask.left_indent = -1;
    // Starts inside "ab" and ends inside "cd". Both paragraphs take the indent whole, with their
    // paragraph ends at 2 and 5, and the third, from 6 on, stays as it was.
    const gal_select_pair two{1, 4};
    EXPECT_EQ(gal_set_par_info(doc.ref(), &two, &value, &mask, 0), 1);
    // Finds the record anew at each call, since setting a format may change which record an offset
    // uses.
    const auto indent_at = [&](int64_t offset) {
        return galley_record<par_info>(doc->pars, doc.par_index_at(offset))->left_indent;
    };
    EXPECT_EQ(indent_at(0), 36);
    EXPECT_EQ(indent_at(5), 36);
    EXPECT_EQ(indent_at(6), 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    par_info read;
    par_info common;
    const gal_select_pair all{0, 8};
    // Reads over indented and plain paragraphs: the value is the first paragraph's, and `common`
    // is 0 for the left indent, where they differ, but not for the right one.
    EXPECT_EQ(gal_get_par_info(doc.ref(), &all, 0, &read, &common), 0);
    EXPECT_EQ(read.left_indent, 36);
    EXPECT_EQ(common.left_indent, 0);
    EXPECT_NE(common.right_indent, 0);

    // A full mask copies the whole format, as pasting does; the caret's paragraph when no range.
    par_info full;
    // Filling with 0xFF gives every field a mask, so the value replaces the whole format instead
    // of a part of it.
    gal_fill_par_info(&full, 0xFF);
    // A copy and not a reference: its justification is changed next, and that must not reach the
    // record the first paragraph still uses.
    par_info copied = *galley_record<par_info>(doc->pars, doc.par_index_at(0));
    copied.justification = 1;
    doc.select(7, 7);
    // Offset 7 is in "ef", so that paragraph gets the indent of 36 along with the new
    // justification, and the first paragraph does not become centred.
    EXPECT_EQ(gal_set_par_info(doc.ref(), nullptr, &copied, &full, 0), 1);
    const par_info* last = galley_record<par_info>(doc->pars, doc.par_index_at(7));
    EXPECT_EQ(last->justification, 1);
    EXPECT_EQ(last->left_indent, 36);
    EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(0))->justification, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

std::vector<std::pair<int64_t, int64_t>> ranges_of(GalleyTestDocument& doc, const gal_select_pair* range, int64_t flags)
{
    // Owns the list and gives it back at the end of the function, after the pairs have been copied
    // out.
    gal_owned_ref list(gal_format_ranges(doc.rec(), range, flags));
    std::vector<std::pair<int64_t, int64_t>> out;
    // When there is nothing to format the list is null; that is tested before its size is asked
    // for, and the result is an empty vector.
    for (int64_t i = 0; list.get() && i < gal_get_memory_size(list.get()); ++i)
        out.emplace_back(galley_record<gal_select_pair>(list.get(), i)->start, galley_record<gal_select_pair>(list.get(), i)->end);
    return out;
}

using ranges = std::vector<std::pair<int64_t, int64_t>>;

TEST(GalApplyFormatsTest, FormatRangesAreOrderedDisjointTrimmedOrWholeParagraphs)
{
    SelectionDocument doc(u"abc  def\rghi");
    doc.select(2, 2);
    // A caret covers no characters, so there is no list at all rather than a list with an empty
    // range.
    EXPECT_EQ(gal_format_ranges(doc.rec(), nullptr, 0), nullptr);
    const gal_select_pair empty{5, 5};
    EXPECT_EQ(gal_format_ranges(doc.rec(), &empty, gal_ranges_trim), nullptr);
    // Asked for whole paragraphs, the same caret gives the one it stands in, with its paragraph
    // end: 0 to 9.
    EXPECT_EQ(ranges_of(doc, nullptr, gal_ranges_whole_pars), (ranges{{0, 9}}));
    const gal_select_pair backwards{10, 4};
    EXPECT_EQ(ranges_of(doc, &backwards, 0), (ranges{{4, 10}}));
    // From 4 to 10 touches both paragraphs, so the answer grows to the whole text of 12
    // characters.
    EXPECT_EQ(ranges_of(doc, &backwards, gal_ranges_whole_pars), (ranges{{0, 12}}));

    // Two selected ranges that overlap come out sorted and disjoint.
    doc.select(6, 11);
    gal_set_selection(doc.ref(), 1, 8, gal_mod_add_range, 0);
    // The selection holds 6 to 11 and 1 to 8. The shared part, 6 to 8, is given to the range that
    // starts first, and the other begins at 8, so no character is formatted twice.
    EXPECT_EQ(ranges_of(doc, nullptr, 0), (ranges{{1, 8}, {8, 11}}));

    // A range extended to a unit loses its trailing blanks, and only with trimming.
    doc.select(0, 5);
    // Point 1 is the end of the first range; the flag says that this end was reached by extending
    // to a unit.
    galley_record<t_select>(doc->selection, 1)->flags |= gal_select_unit_end;
    EXPECT_EQ(ranges_of(doc, nullptr, gal_ranges_trim), (ranges{{0, 3}}));
    EXPECT_EQ(ranges_of(doc, nullptr, 0), (ranges{{0, 5}}));
    // Both characters of this range are blanks. Trimming takes the one at 4 and stops there, so
    // that the range does not become empty.
    doc.select(3, 5);
    galley_record<t_select>(doc->selection, 1)->flags |= gal_select_unit_end;
    EXPECT_EQ(ranges_of(doc, nullptr, gal_ranges_trim), (ranges{{3, 4}})); // never its first character
}

// Two roads to one answer: a range given to the call comes out as the same range selected does,
// forwards or backwards, collapsed or not, whole paragraphs or as it is, anywhere in a text of
// an empty paragraph, a short one and one without a break at the end.
TEST(GalApplyFormatsTest, AGivenRangeGivesTheRangesOfTheSameRangeSelected)
{
    SelectionDocument doc(u"abc\r\rdefgh ij\rklm");
    const int64_t size = 16;
    for (int64_t start = 0; start <= size; ++start) {
        // Runs over all the ends, also those before the start, so each pair of different offsets
        // is tried in both directions.
        for (int64_t end = 0; end <= size; ++end) {
            for (const int64_t flags : {int64_t(0), gal_ranges_whole_pars}) {
                SCOPED_TRACE(std::to_string(start) + "-" + std::to_string(end) + " flags " + std::to_string(flags));
                // Selected first: a collapsed range counts as a caret only when the selection is one.
                doc.select(std::min(start, end), std::max(start, end));
                const gal_select_pair given{start, end};
                // For a caret without flags both sides are empty lists; with whole paragraphs both
                // give the caret's paragraph.
                EXPECT_EQ(ranges_of(doc, &given, flags), ranges_of(doc, nullptr, flags));
            }
        }
    }
}

TEST(GalApplyFormatsTest, AColumnSelectionFormatsThePartOfEachLineItCovers)
{
    SelectionDocument doc(u"aaaaaaaaaabbbbbbbbbbcccccccccc");
    // With lines of ten characters, 2 is column 2 of the first line and 24 is column 4 of the
    // third, so the column is two characters wide on three lines.
    doc.select(2, 24);
    // Both points of the range carry the flag.
    for (int64_t i = 0; i < 2; ++i)
        galley_record<t_select>(doc->selection, i)->flags |= gal_select_vertical;
    EXPECT_EQ(ranges_of(doc, nullptr, 0), (ranges{{2, 4}, {12, 14}, {22, 24}}));
    const slot_change bold(0);
    // Answers 3 because each line's part is a range of its own, though the text was one run
    // before.
    EXPECT_EQ(gal_set_style_info(doc.ref(), nullptr, &bold.value, &bold.mask, 0), 3);
    for (int64_t offset : {2, 3, 12, 13, 22, 23})
        EXPECT_EQ(slot_at(doc, offset, 0), -1) << offset;
    // The characters on either side of each part; bold there would mean that the selection was
    // taken as running text from 2 to 24.
    for (int64_t offset : {1, 4, 11, 14, 21, 24})
        EXPECT_EQ(slot_at(doc, offset, 0), 0) << offset;
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// Does nothing: the test only asks whether its address has arrived in a record.
void marking_activate(galley_rec*, style_info*, int64_t) {}

TEST(GalApplyFormatsTest, ProcedureTablesReachTheMatchingFormatsAndAlikeFormatsBecomeOne)
{
    SelectionDocument doc(u"abcdef");
    style_info first = doc.style_with(0);
    // The different user_id keeps the two bold formats apart, so the text starts with three runs.
    first.user_id = 1;
    style_info second = doc.style_with(0);
    second.user_id = 2;
    doc.format_as(0, 2, first);
    doc.format_as(2, 4, second);
    ASSERT_EQ(doc.style_runs().size(), 3u);

    // A copy of the table in use with one procedure exchanged, so the others stay as they were.
    gal_style_hooks procs = galley_record<style_info>(doc->styles, 0)->procs;
    procs.activate_proc = marking_activate;
    style_info key = doc.style_with(0);
    style_info mask;
    gal_fill_style_info(&mask, 0);
    // Only bold is compared, which lets the key match both bold records whatever their user_id,
    // and leaves out the plain one.
    mask.styles[0] = -1;
    // Two records match. Both receive the same procedures, user_data 7 and user_id 9, so nothing
    // tells them apart any more and their runs become one.
    EXPECT_EQ(gal_set_style_procs(doc.ref(), &procs, &key, &mask, nullptr, 7, 9, true, 0), 2);
    EXPECT_EQ(doc.style_runs().size(), 2u);
    const style_info* bold = galley_record<style_info>(doc->styles, doc.style_index_at(3));
    EXPECT_EQ(bold->procs.activate_proc, marking_activate);
    EXPECT_EQ(bold->user_data, 7u);
    EXPECT_EQ(bold->user_id, 9);
    EXPECT_NE(galley_record<style_info>(doc->styles, doc.style_index_at(5))->procs.activate_proc, marking_activate);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    par_info par_key = doc.plain_par();
    par_info par_mask;
    gal_fill_par_info(&par_mask, 0);
    // Compares the left indent alone; the document's single paragraph format has the plain one and
    // matches.
    par_mask.left_indent = -1;
    gal_par_hooks par_procs = galley_record<par_info>(doc->pars, 0)->par_procs;
    EXPECT_EQ(gal_set_par_procs(doc.ref(), &par_procs, &par_key, &par_mask, nullptr, 3, 4, false, 0), 1);
    EXPECT_EQ(galley_record<par_info>(doc->pars, 0)->par_user_data, 3);
    // No paragraph is indented by 5, so the same call now reaches nothing and answers 0.
    par_key.left_indent = 5;
    EXPECT_EQ(gal_set_par_procs(doc.ref(), &par_procs, &par_key, &par_mask, nullptr, 3, 4, false, 0), 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalApplyFormatsTest, IndentsAndTheTextWidthTheyLeave)
{
    SelectionDocument doc(u"ab\rcd", 200);
    const gal_indents indents{20, 30, -10};
    // The mask for all three indents; -1 in a field means that it is written.
    const gal_indents all{-1, -1, -1};
    const gal_select_pair first{0, 1};
    EXPECT_EQ(gal_set_indents(doc.ref(), &first, &indents, &all, 0), 1);
    gal_indents read{};
    gal_indents common{};
    int64_t left = -1;
    int64_t right = -1;
    gal_get_indents(doc.ref(), &first, &read, &common, &left, &right);
    EXPECT_EQ(read.left_indent, 20);
    EXPECT_EQ(read.right_indent, 30);
    EXPECT_EQ(read.first_indent, -10);
    EXPECT_EQ(common.first_indent, -1);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 200);
    // The first line starts 10 to the left of the left indent and so gains 10: 200 - 20 - 30 + 10
    // = 160.
    EXPECT_EQ(gal_par_text_width(doc.ref(), 1), 200 - 20 - 30 + 10);
    EXPECT_EQ(gal_par_text_width(doc.ref(), 4), 200);
    const gal_select_pair both{0, 5};
    // The second paragraph has no indents, so the left indent is no longer common to the range.
    gal_get_indents(doc.ref(), &both, &read, &common, nullptr, nullptr);
    EXPECT_EQ(common.left_indent, 0);

    // Only the masked indents are written; a first line left of the margin is kept at it.
    const gal_indents only_first{0, 0, -1};
    const gal_indents far_left{0, 0, -50};
    // The left indent stays at 20 because its mask is 0. The first line is asked to go 50 to the
    // left of it but can go only 20, back to the margin.
    gal_set_indents(doc.ref(), &both, &far_left, &only_first, 0);
    gal_get_indents(doc.ref(), &first, &read, nullptr, nullptr, nullptr);
    EXPECT_EQ(read.left_indent, 20);
    EXPECT_EQ(read.first_indent, -20);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    rectangle page;
    gal_page_rect_at(doc.rec(), 4, 15, &page);
    // The rectangle starts at the 15 passed in and is as wide as the document's text, 200, which
    // puts its right edge at 215.
    EXPECT_EQ(page.top_left.h, 15);
    EXPECT_EQ(page.bot_right.h, 215);
}

// The paragraph runs with the use count of each record, and the number of records.
struct par_side {
    std::vector<std::pair<int64_t, int64_t>> runs;
    std::vector<int64_t> uses;
    // Compares runs and counts together, so two documents are alike only if they also number their
    // records alike.
    bool operator==(const par_side&) const = default;

    static par_side of(GalleyTestDocument& doc)
    {
        par_side side{doc.par_runs(), {}};
        // One count per record, unused ones too; the length of `uses` is thus the number of
        // records.
        for (int64_t i = 0; i < gal_get_memory_size(doc->pars); ++i)
            side.uses.push_back(galley_record<par_info>(doc->pars, i)->par_used_ctr);
        return side;
    }
};

TEST(GalApplyFormatsTest, ParagraphFormatsUpToTheTextEndLeaveWhatTheWholeTidyUpWould)
{
    struct end_case {
        const char16_t* text;
        int64_t start;
        int64_t end;
    };
    // The ranges all reach the end of the text: as a caret in a last paragraph with text, as a
    // caret in an empty one, and from places before it.
    for (const end_case& c : {end_case{u"ab\rcd", 5, 5}, end_case{u"ab\rcd", 3, 5}, end_case{u"ab\rcd", 0, 5},
             end_case{u"ab\rcd\r", 6, 6}, end_case{u"ab\rcd\r", 4, 6}, end_case{u"ab\r\r", 4, 4},
             end_case{u"ab\r\r", 3, 4}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.start << ", " << c.end << ") of " << std::u16string(c.text).size()
                                        << " units");
        SelectionDocument doc(c.text);
        const gal_select_pair range{c.start, c.end};
        // An indent, then the plain format again, which leaves the indented record unused.
        for (const int64_t indent : {36, 0}) {
            par_info value = cleared_par();
            par_info mask = cleared_par();
            value.left_indent = indent;
            mask.left_indent = -1;
            // Tidies up after itself, but the question is whether it does so fully when the range
            // touches the text's end.
            gal_set_par_info(doc.ref(), &range, &value, &mask, 0);
            EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(c.start))->left_indent, indent);
            const par_side after = par_side::of(doc);
            // Runs the whole tidy-up on what the call left. If this still joins a run, drops a
            // record or corrects a use count, the call above stopped too early and the next check
            // fails.
            gal_tidy_runs(doc.rec(), false, true);
            EXPECT_EQ(par_side::of(doc), after) << "indent " << indent;
            EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        }
        // Back to the plain format, everything shares one record again, so the one with the indent
        // must not be left behind unused.
        EXPECT_EQ(gal_get_memory_size(doc->pars), 1) << "the indented record went";
    }
}

// An empty last paragraph given a format without text leaves the record it had as a change of
// that paragraph's format to the same format leaves it: kept for a change back while the new
// record carries its identity and the limit allows, else removed.
TEST(GalApplyFormatsTest, AFormatAppendedToTheEmptyLastParagraphLeavesItsRecordAsAFormatChangeThere)
{
    for (const int64_t limit : {0, 4}) {
        for (const bool sameIdentity : {true, false}) {
            SCOPED_TRACE(testing::Message() << "limit " << limit << (sameIdentity ? ", same" : ", other") << " identity");
            SelectionDocument appended(u"ab\r");
            SelectionDocument changed(u"ab\r");
            par_info own = cleared_par();
            // The field that makes up the identity in this test: 7 in the paragraph's own format,
            // and 9 in the next one when the identity is meant to differ.
            own.par_values8[0] = 7;
            own.left_indent = 36;
            for (SelectionDocument* doc : {&appended, &changed}) {
                // Set before any format is given, because the limit decides what becomes of the
                // records that later formats leave unused.
                gal_set_par_reuse_limit(doc->rec(), limit);
                // The empty last paragraph has a record of its own, which the next format leaves unused.
                gal_append_paragraph(doc->ref(), nullptr, 0, &own, nullptr);
            }
            par_info next = own;
            next.left_indent = 72;
            if (!sameIdentity)
                next.par_values8[0] = 9;
            // The first road: an append without text gives the empty last paragraph its second
            // format and leaves the record of the first one unused.
            gal_append_paragraph(appended.ref(), nullptr, 0, &next, nullptr);
            const gal_select_pair last{3, 3};
            par_info all;
            // The change road needs a full mask to take over the whole format, as the append does.
            gal_fill_par_info(&all, 0xFF);
            gal_set_par_info(changed.ref(), &last, &next, &all, 0);
            EXPECT_EQ(par_side::of(appended), par_side::of(changed));
            EXPECT_EQ(appended->pars_kept, changed->pars_kept);
            // Only a limit of 4 together with the same identity keeps the old record, giving 1;
            // the other three combinations remove it and give 0.
            EXPECT_EQ(appended->pars_kept, limit > 0 && sameIdentity ? 1 : 0);
            ASSERT_EQ(gal_get_memory_size(appended->pars), gal_get_memory_size(changed->pars));
            for (int64_t i = 0; i < gal_get_memory_size(appended->pars); ++i) {
                const par_info* a = galley_record<par_info>(appended->pars, i);
                const par_info* b = galley_record<par_info>(changed->pars, i);
                EXPECT_EQ(std::memcmp(a, b, size_t(gal_par_format_bytes)), 0) << "record " << i;
                // Whether a record is kept is not part of the format, so it is compared on its
                // own.
                EXPECT_EQ(a->par_maintenance & gal_par_kept_for_reuse, b->par_maintenance & gal_par_kept_for_reuse) << "record " << i;
            }
            EXPECT_EQ(galley_record<par_info>(appended->pars, appended.par_index_at(3))->left_indent, 72);
            EXPECT_GALLEY_DOCUMENT_SOUND(appended.ref());
        }
    }
}

// The whole state an append at the end leaves: text, runs, records with their use counts, the
// typing format and the selection's points.
std::string appended_state(GalleyTestDocument& doc)
{
    // Takes the text as raw bytes, two to a character, zeros included; the string is meant for
    // comparing and not for reading.
    std::string state(reinterpret_cast<const char*>(doc.text().data()), doc.text().size() * sizeof(char16_t));
    for (const auto& [offset, index] : doc.style_runs())
        state += " " + std::to_string(offset) + ":" + std::to_string(index);
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        const style_info* style = galley_record<style_info>(doc->styles, i);
        // The use count comes from outside the format part and is written first; then follow just
        // the bytes that make up the format.
        state += "|" + std::to_string(style->used_ctr) + std::string(reinterpret_cast<const char*>(style), gal_style_format_bytes);
    }
    state += " typing " + std::to_string(doc->insert_style) + " ranges " + std::to_string(doc->select_count);
    for (int64_t i = 0; i < gal_get_memory_size(doc->selection); ++i) {
        const t_select* point = galley_record<t_select>(doc->selection, i);
        state += " " + std::to_string(point->offset) + "/" + std::to_string(point->flags);
    }
    // The anchor and the caret are kept apart from the selection's points, so a road that moves
    // one without the other is noticed.
    return state + " anchor " + std::to_string(doc->anchor) + " caret " + std::to_string(doc->caret_offset);
}

TEST(GalApplyFormatsTest, TextAppendedKeepingTheTypingFormatEndsAsTextAppendedAndTheCaretPutAfterIt)
{
    // Where the typing format is plain and its procedure changes nothing, the append keeps it as the
    // caret's refresh leaves it, also after a plain last run of another format; every other case
    // is refused with nothing done.
    enum class shape { settled, other_last_run, object_last_run, caret_inside, range, paragraph_end, object_typing, own_bounds,
        empty };
    struct append_case {
        shape kind;
        const char16_t* text;
        bool kept;
    };
    for (const append_case& c : {append_case{shape::settled, u"de", true}, append_case{shape::settled, u"d", true},
             append_case{shape::other_last_run, u"de", true},
             append_case{shape::object_last_run, u"de", false}, append_case{shape::caret_inside, u"de", false},
             append_case{shape::range, u"de", false}, append_case{shape::paragraph_end, u"d\re", false},
             append_case{shape::object_typing, u"de", false}, append_case{shape::own_bounds, u"de", false},
             append_case{shape::empty, u"", false}}) {
        std::vector<std::string> states;
        // The document is built anew for each road: states[0] comes from the append that keeps the
        // typing format, states[1] from the ordinary one.
        for (const bool keeping : {true, false}) {
            SelectionDocument doc(u"ab\rc");
            // Makes the last character bold, so that the last run has a format of its own and is
            // not merely the plain text going on.
            doc.format_as(3, 4, doc.style_with(0));
            if (c.kind == shape::own_bounds)
                doc->hooks.par_bounds = [](galley_rec*, int64_t*) -> int64_t { return 0; };
            // The caret goes to the end, the only place from which such an append is accepted; the
            // shapes below move it away or change what it finds there.
            doc.select(doc->text_size, doc->text_size);
            const slot_change italic(1);
            // Changes only the typing format, to bold and italic, so it no longer agrees with the
            // last run, which is bold.
            if (c.kind == shape::other_last_run || c.kind == shape::object_last_run)
                gal_set_style_info(doc.ref(), nullptr, &italic.value, &italic.mask, 0);
            // This pointer is used again after the append. That works because the shape that needs
            // it is refused, so nothing moves the records in between.
            style_info* last = galley_record<style_info>(doc->styles, doc.style_index_at(doc->text_size - 1));
            if (c.kind == shape::object_last_run)
                last->embed_object = 1;
            if (c.kind == shape::object_typing)
                galley_record<style_info>(doc->styles, doc->insert_style)->embed_object = 1;
            if (c.kind == shape::caret_inside)
                gal_set_insertion_point(doc.rec(), 1);
            if (c.kind == shape::range)
                doc.select(0, 1);
            const std::u16string text = c.text;
            // Taken after the shape has been set up and right before the call, so a refusal can be
            // checked against the very state it found.
            const std::string before = appended_state(doc);
            if (keeping) {
                EXPECT_EQ(gal_append_keeping_typing(doc.ref(), text.data(), int64_t(text.size())), c.kept ? 1 : 0)
                    << "shape " << int(c.kind);
                if (!c.kept) {
                    EXPECT_EQ(appended_state(doc), before) << "shape " << int(c.kind) << ": refused, nothing done";
                }
            } else if (c.kept) {
                // The road to compare with appends the text and then sets the caret behind it,
                // which refreshes the typing format. Refused shapes skip it, as there is no result
                // to compare.
                gal_append_paragraph(doc.ref(), text.data(), int64_t(text.size()), nullptr, nullptr);
                gal_set_selection(doc.ref(), doc->text_size, doc->text_size, 0, gal_draw_none);
            }
            // The 1 written into embed_object is taken back before the state is recorded and while
            // the document still lives.
            if (c.kind == shape::object_typing)
                galley_record<style_info>(doc->styles, doc->insert_style)->embed_object = 0;
            if (c.kind == shape::object_last_run)
                last->embed_object = 0;
            states.push_back(appended_state(doc));
        }
        if (c.kept) {
            EXPECT_EQ(states[0], states[1]) << "shape " << int(c.kind);
        }
    }
}

// Two roads to one answer: changes over the whole text written into the paragraph records where
// they lie give every paragraph the format part the find-or-add road gives it, and the same count
// of runs changed, for masks of one field, of neighbouring fields, of the last field before the
// procedures, of the last procedure, of the tab count with a tab, of every unit, and for values
// the records hold already; two paragraphs share a record that the second change reaches twice.
TEST(GalApplyFormatsTest, ChangesWrittenWhereTheRecordsLieGiveTheFormatsOfTheFindOrAddRoad)
{
    struct mask_case {
        const char* name;
        // `current` is the record of the second paragraph, from which a case can take values that
        // are already in use.
        void (*set)(par_info& value, par_info& mask, const par_info& current);
    };
    const mask_case cases[] = {
        {"one field", [](par_info& value, par_info& mask, const par_info&) {
             value.left_indent = 36;
             mask.left_indent = -1;
         }},
        {"neighbouring fields", [](par_info& value, par_info& mask, const par_info&) {
             value.justification = 1;
             value.direction = 1;
             value.spacing_before = 4;
             value.spacing_after = 8;
             mask.justification = mask.direction = -1;
             mask.spacing_before = mask.spacing_after = -1;
         }},
        {"last field before the procedures", [](par_info& value, par_info& mask, const par_info&) {
             value.par_carried[11] = 7;
             mask.par_carried[11] = -1;
         }},
        {"tab count and a tab", [](par_info& value, par_info& mask, const par_info&) {
             value.num_tabs = 1;
             value.tabs[0].tab_kind = 1;
             value.tabs[0].tab_position = 50;
             mask.num_tabs = -1;
             // A tab has several fields, and filling its mask with 0xFF takes them all; the count
             // is masked as well, so that the new tab is within it.
             std::memset(&mask.tabs[0], 0xFF, sizeof(mask.tabs[0]));
         }},
        {"the last procedure", [](par_info& value, par_info& mask, const par_info& current) {
             // Copies the whole table, but only par_adjust_proc is masked below, so the other
             // procedures are not written.
             value.par_procs = current.par_procs;
             value.par_procs.par_adjust_proc = [](galley_rec*, par_info*) {};
             std::memset(&mask.par_procs.par_adjust_proc, 0xFF, sizeof(mask.par_procs.par_adjust_proc));
         }},
        {"every unit", [](par_info& value, par_info& mask, const par_info& current) {
             // With every unit masked the whole value is written, so it starts from the current
             // record; starting from a cleared one would wipe the procedures too.
             value = current;
             value.right_indent = 12;
             std::memset(&mask, 0xFF, sizeof(mask));
         }},
        {"values held already", [](par_info& value, par_info& mask, const par_info& current) {
             // The second and last paragraphs hold these values already, while the third, with its
             // indent of 10, still changes.
             value.left_indent = current.left_indent;
             value.justification = current.justification;
             mask.left_indent = mask.justification = -1;
         }},
    };
    const std::u16string text = u"ab\rcd\ref\rgh";
    // Where the four paragraphs of the text begin.
    const std::vector<int64_t> starts{0, 3, 6, 9};
    for (const mask_case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionDocument in_place(text, 200);
        SelectionDocument found(text, 200);
        // The first paragraph centred, the third indented, the second and last on one record.
        for (SelectionDocument* doc : {&in_place, &found}) {
            par_info value = cleared_par();
            par_info mask = cleared_par();
            value.justification = 1;
            mask.justification = -1;
            // An empty range is enough to format the whole first paragraph.
            const gal_select_pair first{0, 0};
            gal_set_par_info(doc->ref(), &first, &value, &mask, 0);
            // The value still says centred from the step before; clearing the mask keeps that from
            // reaching the third paragraph.
            mask = cleared_par();
            value.left_indent = 10;
            mask.left_indent = -1;
            const gal_select_pair third{6, 6};
            gal_set_par_info(doc->ref(), &third, &value, &mask, 0);
        }
        // The case of a shared record depends on this: if the second and last paragraphs had
        // records of their own, nothing would be reached twice.
        ASSERT_EQ(in_place.par_index_at(3), in_place.par_index_at(9));
        const par_info& current = *galley_record<par_info>(in_place->pars, in_place.par_index_at(3));
        par_info cue = cleared_par();
        par_info cue_mask = cleared_par();
        cue.justification = 2;
        cue_mask.justification = -1;
        par_info rest = cleared_par();
        par_info rest_mask = cleared_par();
        // Copies what it needs out of `current` now, before the change in place writes over that
        // same record.
        c.set(rest, rest_mask, current);
        // Each change holds from its offset up to the next one: the first covers only the
        // paragraph at 0, the second everything from 3 to the end.
        const gal_par_change_from changes[] = {{0, &cue, &cue_mask}, {3, &rest, &rest_mask}};
        // Counts the runs changed as the other road does, although a record shared by two of them
        // is written just once in effect.
        const int64_t changed = gal_set_par_infos_in_place(in_place.ref(), changes, 2);
        EXPECT_EQ(changed, gal_set_par_infos(found.ref(), changes, 2, 0));
        // At least the first paragraph changes in every case, since its justification goes from 1
        // to 2.
        EXPECT_GE(changed, 1);
        for (const int64_t start : starts) {
            const auto* here = galley_record<par_info>(in_place->pars, in_place.par_index_at(start));
            const auto* there = galley_record<par_info>(found->pars, found.par_index_at(start));
            // Compares what each paragraph's format holds and not its index, since the two roads
            // may leave their tables in different order.
            EXPECT_EQ(std::memcmp(here, there, size_t(gal_par_format_bytes)), 0) << "paragraph at " << start;
        }
        EXPECT_GALLEY_DOCUMENT_SOUND(in_place.ref());
    }
}

} // namespace
