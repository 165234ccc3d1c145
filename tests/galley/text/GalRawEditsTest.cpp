/*
 * Tests raw insertion and deletion on a GalleyTestDocument: what an edit does to the text, the
 * format runs and their records, the selection, links, offset entries, highlight pairs and
 * measuring caches. Most cases make a few edits whose offsets build on the edits before, then run
 * the document checker. Callbacks write what they hear into one shared list, which a test clears
 * before the edit it watches. The long tests at the end repeat their edits on a plain model, or on
 * a second document changed by the general road, and compare after every step.
 */
#include "galley/memory/gal_frame.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

using runs = std::vector<std::pair<int64_t, int64_t>>;

// The left indent serves as a label: record indexes can move down when the tidy-up removes unused
// records, but the indent still tells which format a paragraph has.
par_info indented(const GalleyTestDocument& doc, int64_t amount)
{
    par_info par = doc.plain_par();
    par.left_indent = amount;
    return par;
}

// One call of a callback. What a, b and c hold depends on the callback: offset, amount and extra
// for a shift; start, end and verb for deleted text; verb and start for a link.
struct heard_call {
    std::string what;
    int64_t a;
    int64_t b;
    int64_t c;
};
// At file scope because the callbacks are plain functions with no place for a context. It outlives
// a test, so a test that counts calls clears it first.
std::vector<heard_call> heard;

void record_shift(galley_rec*, int64_t offset, int64_t amount, int64_t extra) { heard.push_back({"shift", offset, amount, extra}); }
void record_delete_text(galley_rec*, style_info*, int64_t start, int64_t end, int64_t verb)
{
    heard.push_back({"delete_text", start, end, verb});
}
// The verb goes first here, unlike in the delete_text record, so a test reads a link's verb from
// a.
void record_link(galley_rec*, link_rec*, int64_t verb, int64_t start, const char16_t*) { heard.push_back({"link", verb, start, 0}); }

link_rec* add_link(GalleyTestDocument& doc, int64_t start, int64_t end)
{
    // Links are kept in order of their ends, the terminator last.
    memory_ref list = doc->source_links;
    int64_t position = 0;
    // Stopping one short of the size keeps the new link in front of the terminator. With a link
    // ending at 4 and the terminator in the list, a link ending at 9 passes the first and goes in
    // at position 1. A link with an equal end goes behind the ones already there.
    while (position + 1 < gal_get_memory_size(list) && galley_record<link_rec>(list, position)->end <= end)
        ++position;
    auto* link = static_cast<link_rec*>(gal_insert_memory(list, position, 1));
    gal_unlock_memory(list);
    *link = link_rec{};
    link->start = start;
    link->end = end;
    link->procedure = record_link;
    return link;
}

// The rows form one chain: each works on the text the row before it left, so a row can't be moved
// or dropped without changing the results after it.
TEST(GalRawEditsTest, EveryEditKeepsTheDocumentSound)
{
    GalleyTestDocument doc;
    struct edit {
        bool insert;
        const char16_t* text;
        int64_t at;
        int64_t end;
        const char16_t* result;
    };
    // The deletion from 3 to 8 takes "lo", the paragraph end, the space and "w", which joins "hel"
    // and "orld" across the paragraph end. The last row deletes all 11 units, so the chain also
    // covers emptying a document.
    for (const edit& e : {edit{true, u"hello", 0, 0, u"hello"}, edit{true, u" world", 5, 0, u"hello world"},
             edit{true, u"\r", 5, 0, u"hello\r world"}, edit{true, u"X", 0, 0, u"Xhello\r world"},
             edit{false, nullptr, 0, 1, u"hello\r world"}, edit{false, nullptr, 3, 8, u"helorld"},
             edit{true, u"p\rq\r", 7, 0, u"helorldp\rq\r"}, edit{false, nullptr, 0, 11, u""}}) {
        if (e.insert)
            doc.insert(e.text, e.at);
        else
            doc.remove(e.at, e.end);
        EXPECT_EQ(doc.text(), e.result);
        EXPECT_EQ(doc->text_size, int64_t(std::u16string(e.result).size()));
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
    // An emptied document still has one block.
    EXPECT_EQ(doc.block_count(), 1);
}

// In turn: no document, no text, no length and a negative position. The deletions then have their
// end before their start, the first of them starting right at the end of the text.
TEST(GalRawEditsTest, BadArgumentsChangeNothing)
{
    GalleyTestDocument doc;
    doc.insert(u"abc", 0);
    const char16_t text[] = u"x";
    EXPECT_EQ(gal_insert_raw(nullptr, text, 1, 0, nullptr, 0), 0);
    EXPECT_EQ(gal_insert_raw(doc.rec(), nullptr, 1, 0, nullptr, 0), 0);
    EXPECT_EQ(gal_insert_raw(doc.rec(), text, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(gal_insert_raw(doc.rec(), text, 1, -1, nullptr, 0), 0);
    // The end is passed by pointer, so it needs a variable, which is set again before the next
    // call.
    int64_t end = 2;
    EXPECT_EQ(gal_delete_raw(doc.rec(), 3, &end, 0, nullptr), 0);
    end = 1;
    EXPECT_EQ(gal_delete_raw(doc.rec(), 2, &end, 0, nullptr), 0) << "an end before the start deletes nothing";
    EXPECT_EQ(doc.text(), u"abc");
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// Position 1000 in a text of 3 units is taken as 3.
TEST(GalRawEditsTest, APositionPastTheTextAppends)
{
    GalleyTestDocument doc;
    doc.insert(u"abc", 0);
    doc.insert(u"def", 1000);
    EXPECT_EQ(doc.text(), u"abcdef");
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalRawEditsTest, TheNullCharacterGoesInOnlyAsData)
{
    GalleyTestDocument doc;
    const char16_t nulls[2] = {0, 0};
    // With a last argument of 0 the null character is refused; the 2 in the second call lets the
    // same character in.
    EXPECT_EQ(gal_insert_raw(doc.rec(), nulls, 1, 0, nullptr, 0), 0);
    EXPECT_EQ(doc->text_size, 0);
    gal_insert_raw(doc.rec(), nulls, 1, 0, nullptr, 2);
    EXPECT_EQ(doc->text_size, 1);
    // Adds two units to the one already there, which makes the three nulls expected below.
    gal_insert_null_pair(doc.rec(), 0, false);
    EXPECT_EQ(doc.text(), std::u16string(3, u'\0'));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalRawEditsTest, SelectionPointsMoveWithTheText)
{
    GalleyTestDocument doc;
    doc.insert(u"0123456789", 0);
    // The record holds both ends of the selection next to each other: points[0] is its start and
    // points[1] its end.
    t_select* points = galley_record<t_select>(doc->selection, 0);
    doc->select_count = 1;
    points[0].offset = 2;
    points[1].offset = 6;
    // The selection runs from 2 to 6. Two units at 4 leave the start alone and take the end to 8.
    doc.insert(u"ab", 4);
    EXPECT_EQ(points[0].offset, 2);
    EXPECT_EQ(points[1].offset, 8) << "an insertion before the end moves it";
    doc.insert(u"cd", 9);
    EXPECT_EQ(points[1].offset, 8) << "an insertion after it does not";
    doc.insert(u"ef", 8);
    EXPECT_EQ(points[1].offset, 10) << "an insertion at it does";
    EXPECT_NE(points[1].flags & gal_select_stale, 0);
    // Four units go. The start at 2 lies inside and falls back to 1; the end at 10 lies behind and
    // moves to 6.
    doc.remove(1, 5);
    EXPECT_EQ(points[0].offset, 1) << "a point inside the deletion goes to its start";
    EXPECT_EQ(points[1].offset, 6);
    // Now there is no selection and both points stand at 1, so one character put in at 1 has to
    // take the caret along to 2.
    doc->select_count = 0;
    points[1].offset = points[0].offset;
    doc.insert(u"!", 1);
    EXPECT_EQ(doc->caret_offset, 2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalRawEditsTest, TextInsertedAtARunStartContinuesTheRunBefore)
{
    GalleyTestDocument doc;
    doc.insert(u"aaabbb", 0);
    const int64_t bold = doc.format_as(3, 6, doc.style_with(0));
    doc.set_caret(0);
    // With no typing format set, the insertion at 0, where the caret is, has to continue a run
    // like the others.
    doc->insert_style = gal_no_style;
    doc.insert(u"x", 3);
    EXPECT_EQ(doc.style_runs(), (runs{{0, 0}, {4, bold}}));
    // No run comes before offset 0, so the text joins the first run, and the bold run moves from 4
    // to 5.
    doc.insert(u"y", 0);
    EXPECT_EQ(doc.style_runs(), (runs{{0, 0}, {5, bold}}));
    // Offset 8 is the end of the text by now, so this continues the bold run and adds none.
    doc.insert(u"z", 8);
    EXPECT_EQ(doc.style_runs(), (runs{{0, 0}, {5, bold}}));
    EXPECT_EQ(doc.text(), u"yaaaxbbbz");
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalRawEditsTest, TypingAtTheCaretTakesTheTypingFormat)
{
    GalleyTestDocument doc;
    doc.insert(u"ab", 0);
    const int64_t italic = doc.format_as(0, 2, doc.style_with(1));
    style_info bold = doc.style_with(0);
    gal_set_typing_style(doc.ref(), &bold, nullptr);
    // Read back from the document because the index of the record is chosen when the typing style
    // is set.
    const int64_t typing = doc->insert_style;
    doc.set_caret(2);
    doc.insert(u"cd", 2);
    EXPECT_EQ(doc.style_runs(), (runs{{0, italic}, {2, typing}}));
    // The caret is not at 0, so the typing format must not be used here.
    doc.insert(u"e", 0);
    EXPECT_EQ(doc.style_index_at(0), italic) << "away from the caret the text continues its run";
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // One character of the font that clusters across characters lays the whole block out again.
    font_rec font;
    gal_fill_font_info(&font, 0);
    // The first unit of the name is its length, the second its one character.
    font.font_name[0] = 1;
    font.font_name[1] = u'D';
    font.font_class = 136;
    doc->hooks.font_init = nullptr; // keeps the class given here for a family no font has
    style_info clustering = doc.plain_style();
    gal_set_typing_style(doc.ref(), &clustering, &font);
    doc.set_caret(5);
    // Leaves just the valid flag, so that a rebuild-all flag found afterwards was set by the
    // insertion.
    const_cast<text_block*>(doc.block(0))->flags = gal_block_valid;
    doc.insert(u"f", 5);
    EXPECT_NE(doc.block(0)->flags & gal_block_rebuild_all, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// Each case starts from a fresh document of three paragraphs, with left indents 0, 10 and 20, and
// makes one deletion.
TEST(GalRawEditsTest, DeletingAParagraphEndJoinsTheParagraphsInTheFirstOnesFormat)
{
    struct join_case {
        const char* name;
        int64_t start;
        int64_t end;
        const char16_t* text;
        runs expected; // indexes 0, 1 and 2 stand for the three paragraphs' formats
    };
    // In the text, A is at 0, B at 2, C at 4 and the paragraph ends are at 1 and 3. Deleting 1 to
    // 3 leaves the second paragraph's end behind A, yet the joined paragraph keeps the first
    // format. Deleting 0 to 2 leaves nothing of the first paragraph, so B keeps its own. When
    // everything goes, the last paragraph's format remains.
    for (const join_case& c : {
             join_case{"paragraph end and the next paragraph", 1, 3, u"A\rC", {{0, 0}, {2, 2}}},
             join_case{"just the paragraph end", 1, 2, u"AB\rC", {{0, 0}, {3, 2}}},
             join_case{"a whole middle paragraph", 2, 4, u"A\rC", {{0, 0}, {2, 2}}},
             join_case{"a whole first paragraph", 0, 2, u"B\rC", {{0, 1}, {2, 2}}},
             join_case{"the start of a paragraph", 2, 3, u"A\r\rC", {{0, 0}, {2, 1}, {3, 2}}},
             join_case{"everything", 0, 5, u"", {{0, 2}}},
         }) {
        GalleyTestDocument doc;
        doc.insert(u"A\rB\rC", 0);
        const int64_t second = doc.format_pars_as(2, 3, indented(doc, 10));
        const int64_t third = doc.format_pars_as(4, 5, indented(doc, 20));
        ASSERT_EQ(doc.par_runs(), (runs{{0, 0}, {2, second}, {4, third}}));
        doc.remove(c.start, c.end);
        EXPECT_EQ(doc.text(), c.text) << c.name;
        runs expected = c.expected;
        // Turns the 1 and 2 of the table into the record indexes this document really gave the
        // formats.
        for (auto& run : expected)
            run.second = run.second == 0 ? 0 : (run.second == 1 ? second : third);
        // Turned back into the indexes from before the deletion by way of the indents. If the
        // second paragraph's record goes, the third format may have a lower index, but its indent
        // of 20 still maps to the old one.
        runs actual = doc.par_runs();
        for (auto& run : actual) // the indexes may have moved down when records went
            run.second = galley_record<par_info>(doc->pars, run.second)->left_indent == 0
                ? 0
                : (galley_record<par_info>(doc->pars, run.second)->left_indent == 10 ? second : third);
        EXPECT_EQ(actual, expected) << c.name;
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalRawEditsTest, DeletionKeepsTheFormatOfTheTextAfterIt)
{
    GalleyTestDocument doc;
    doc.insert(u"aabbcc", 0);
    const int64_t bold = doc.format_as(2, 4, doc.style_with(0));
    const int64_t italic = doc.format_as(4, 6, doc.style_with(1));
    // Leaves the first "a" and the last "c". The removed text starts in the plain run, covers the
    // whole bold run and ends inside the italic one, whose rest now starts at 1.
    doc.remove(1, 5);
    EXPECT_EQ(doc.text(), u"ac");
    // The italic index drops by one if the bold record was in front of it: with bold at 1 and
    // italic at 2, italic becomes 1.
    EXPECT_EQ(doc.style_runs(), (runs{{0, 0}, {1, italic - (bold < italic ? 1 : 0)}}));
    EXPECT_EQ(doc->insert_style, 0) << "typing goes on with the format of the first deleted character";
    EXPECT_EQ(gal_get_memory_size(doc->styles), 2) << "the bold record went with its text";
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalRawEditsTest, EditsAreAnnouncedAndFormatsSeeTheirTextGo)
{
    GalleyTestDocument doc;
    heard.clear();
    doc->hooks.text_shift = record_shift;
    doc.insert(u"abcdef", 0);
    style_info watched = doc.plain_style();
    watched.class_bits = 0x200;
    watched.procs.delete_text = record_delete_text;
    doc.format_as(2, 4, watched);
    // Drops whatever the set-up made the hooks report, so that just the deletion's calls are
    // counted.
    heard.clear();
    int64_t end = 5;
    // Called directly instead of through remove() so that the 7 can be passed and found again in
    // the announcement.
    gal_delete_raw(doc.rec(), 1, &end, 7, nullptr);
    ASSERT_EQ(heard.size(), 2u);
    // The format hears first, and just about its own part: the deletion covers 1 to 5, the watched
    // run 2 to 4. The shift then reports the whole deletion as -4 at offset 1.
    EXPECT_EQ(heard[0].what, "delete_text");
    EXPECT_EQ(heard[0].a, 2);
    EXPECT_EQ(heard[0].b, 4);
    EXPECT_EQ(heard[0].c, 13);
    EXPECT_EQ(heard[1].what, "shift");
    EXPECT_EQ(heard[1].a, 1);
    EXPECT_EQ(heard[1].b, -4);
    EXPECT_EQ(heard[1].c, 7);
    EXPECT_NE(doc->attributes & gal_attr_recalc, 0);
}

// The links start as 2 to 4 and 6 to 9. After "x" at 2 they are 3 to 5 and 7 to 10; after "y" at 5
// the first is unchanged and the second is 8 to 11.
TEST(GalRawEditsTest, LinksMoveAndGoWithTheirText)
{
    GalleyTestDocument doc;
    doc.insert(u"0123456789", 0);
    add_link(doc, 2, 4);
    add_link(doc, 6, 9);
    heard.clear();
    doc.insert(u"x", 2);
    EXPECT_EQ(galley_record<link_rec>(doc->source_links, 0)->start, 3) << "typing where a link starts moves it";
    doc.insert(u"y", 5);
    EXPECT_EQ(galley_record<link_rec>(doc->source_links, 0)->end, 5) << "typing at its end does not extend it";
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    // The second link's start at 8 falls back to 7 and its end moves from 11 to 9; the first link
    // lies before the deletion and stays.
    doc.remove(7, 9); // the start of the second link and the text before it
    const link_rec* second = galley_record<link_rec>(doc->source_links, 1);
    EXPECT_EQ(second->start, 7) << "a start inside the deletion goes to the deletion point";
    EXPECT_EQ(second->end, 9);
    doc.remove(2, 6); // the whole first link
    // The second link and the terminator.
    EXPECT_EQ(gal_get_memory_size(doc->source_links), 2);
    ASSERT_EQ(heard.size(), 1u);
    // This is the verb, as the link callback stores it first.
    EXPECT_EQ(heard[0].a, 3) << "its procedure heard it go";
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalRawEditsTest, OffsetListAndHighlightPairsMoveWithTheText)
{
    GalleyTestDocument doc;
    doc.insert(u"0123456789", 0);
    // Appended in ascending order, the order the list has to keep.
    for (int64_t offset : {2, 5, 8}) {
        auto* entry = static_cast<gal_offset_entry*>(gal_append_memory(doc->offset_list, 1, true));
        gal_unlock_memory(doc->offset_list);
        entry->offset = offset;
    }
    // One record of 16 bytes holds the start and the end of the pair, 8 bytes each.
    doc->highlight_pairs = gal_alloc_memory(doc.engine().get(), 16, 1, 0, true);
    galley_record<int64_t>(doc->highlight_pairs, 0)[0] = 4;
    galley_record<int64_t>(doc->highlight_pairs, 0)[1] = 7;
    // The entry at 5, where the text goes in, moves too: 2, 5, 8 become 2, 7, 10. The pair 4 to 7
    // becomes 4 to 9.
    doc.insert(u"ab", 5);
    int64_t remaining = 0;
    // The lookup answers the first entry from offset 3 on, which is the one at 7, and counts 2
    // left with it: 7 and 10.
    EXPECT_EQ(gal_offset_list_entry(doc.rec(), 3, &remaining)->offset, 7);
    EXPECT_EQ(remaining, 2);
    // The entry at 7 is inside and goes, and 10 becomes 6. The pair's start, right at the deletion
    // point, stays at 4, while its end moves from 9 to 5.
    doc.remove(4, 8);
    EXPECT_EQ(gal_get_memory_size(doc->offset_list), 2) << "the entry inside the deletion goes";
    EXPECT_EQ(gal_offset_list_entry(doc.rec(), 3, nullptr)->offset, 6);
    EXPECT_EQ(gal_offset_list_entry(doc.rec(), 7, &remaining), nullptr);
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(galley_record<int64_t>(doc->highlight_pairs, 0)[0], 4);
    EXPECT_EQ(galley_record<int64_t>(doc->highlight_pairs, 0)[1], 5);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// The bit has to be worked out again after deletions as well as insertions: removing "c" brings
// the paragraph end back to the end of the text, and an empty text has the bit clear.
TEST(GalRawEditsTest, TheEndOfTextParagraphBitFollowsTheLastCharacter)
{
    GalleyTestDocument doc;
    doc.insert(u"ab\r", 0);
    EXPECT_NE(doc->attributes & 0x1000000, 0);
    doc.insert(u"c", 3);
    EXPECT_EQ(doc->attributes & 0x1000000, 0);
    doc.remove(3, 4);
    EXPECT_NE(doc->attributes & 0x1000000, 0);
    doc.remove(0, 3);
    EXPECT_EQ(doc->attributes & 0x1000000, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// Answers yes to whatever bits are asked for, so under this procedure even a plain letter has the
// paragraph bit.
int64_t every_class(galley_rec*, style_walk*, const char16_t*, int64_t, int64_t, int64_t, int64_t, int64_t mask)
{
    return mask;
}

// The end-of-text paragraph bit after an insertion at the end is the paragraph bit of the last
// character's class, as a walk to it answers, for every kind of last character and format: plain,
// soft paragraph ends, characters of two units, hidden slot-33 text and a classification of its
// own.
TEST(GalRawEditsTest, TheEndOfTextParagraphBitIsTheClassOfTheLastCharacter)
{
    const std::u16string lasts[] = {u"a", u"\r", u" ", u"\t", u"\n", u"\x0b", u"\x0c", u"\x2029", u"\x7f", u"Z"};
    for (int kind = 0; kind < 5; ++kind) {
        for (const std::u16string& last : lasts) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(int(last[0])));
            // Hiding is an attribute of the whole document, so it is given when the document is
            // made.
            GalleyTestDocument doc(kind == 3 ? gal_attr_hide_slot33 : 0);
            doc.insert(u"ab\rcd", 0);
            style_info style = doc.plain_style();
            // For kinds 1 and 2 the test classifier answers by position within the character, and
            // none of those answers has 0x100, even for a carriage return.
            if (kind == 1)
                style.class_bits |= 0x100;
            else if (kind == 2)
                style.char_bytes = 1;
            else if (kind == 3)
                style.styles[33] = 1;
            else if (kind == 4)
                style.procs.char_info = every_class;
            // Formats the "d" at the end of the text. The caret then goes to 0, so the appended
            // character continues this run instead of taking a typing format.
            doc.format_as(4, 5, style);
            doc.set_caret(0);
            doc.append(last);
            const int64_t size = doc->text_size;
            const std::u16string text = doc.text();
            style_walk walk{};
            // Asks for the class through a walk set up afresh at the last character, which gives
            // an answer that does not depend on the insertion's own work.
            gal_prepare_style_walk(doc.rec(), size - 1, &walk, false);
            const int64_t cold = gal_walk_char_class(doc.rec(), &walk, text.data(), 0, size, size - 1, 0x100);
            gal_prepare_style_walk(doc.rec(), 0, nullptr, false);
            EXPECT_EQ((doc->attributes & 0x1000000) != 0, (cold & 0x100) != 0);
            // The document checker knows the default classification only.
            if (kind != 4) {
                EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
            }
        }
    }
}

TEST(GalRawEditsTest, MeasuringCachesFollowTheirBlocks)
{
    GalleyTestDocument doc;
    // Set before the text goes in, so that 16 units need at least two blocks once normalised.
    doc->globals->block_limit = 8;
    doc->state |= 0x1000;
    doc.insert(u"0123456789abcdef", 0);
    gal_normalise_blocks(doc.rec());
    ASSERT_GE(doc.block_count(), 2);
    gal_measure_cache* caches = doc->globals->caches;
    // Keeps the cache's own buffers and makes it look filled for the first block of this document;
    // the next line does the same for the second.
    caches[0] = gal_measure_cache{caches[0].positions, caches[0].classes, doc.block(0)->begin, doc.block(0)->end, doc->memory_id, 0};
    caches[1] = gal_measure_cache{caches[1].positions, caches[1].classes, doc.block(1)->begin, doc.block(1)->end, doc->memory_id, 0};
    // Taken before the insertion, which moves the block along with its cache.
    const int64_t second_begin = doc.block(1)->begin;
    // Offset 1 is in the first block, so the first cache has to be dropped, while the second still
    // fits its text and just moves by 3.
    doc.insert(u"xyz", 1);
    EXPECT_EQ(caches[0].begin, -1) << "the edited block's positions no longer hold";
    EXPECT_EQ(caches[1].begin, second_begin + 3);
}

TEST(GalRawEditsTest, DrawInformationAsksForTheChangedText)
{
    GalleyTestDocument doc;
    doc.insert(u"abcdef", 0);
    gal_draw_info info{};
    const char16_t text[] = u"x";
    // The 0 is not a refusal as it is for bad arguments: the text does go in, as the last offset
    // of 7 shows.
    EXPECT_EQ(gal_insert_raw(doc.rec(), text, 1, 3, &info, 0), 0) << "lines not laid out: the block from its start";
    EXPECT_EQ(info.first, 0);
    EXPECT_EQ(info.last, 7);
    int64_t end = 4;
    gal_delete_raw(doc.rec(), 2, &end, 0, &info);
    // Two of the seven units are gone.
    EXPECT_EQ(info.last, 5);
}

} // namespace

namespace {

TEST(GalRawEditsTest, MixedEditsKeepTheDocumentSound)
{
    // A fixed sequence of insertions, deletions and format changes over small blocks, checked
    // against a plain string after every step.
    GalleyTestDocument doc;
    // Small enough that the pieces put in soon need several blocks, so edits also fall on block
    // borders.
    doc->globals->block_limit = 16;
    std::u16string model;
    uint32_t seed = 12345;
    // A fixed generator gives the same numbers for a seed on every run. The arithmetic wraps at 32
    // bits, and the low 8 bits are dropped because they repeat after short periods. A range of 0
    // answers 0 but still moves the seed on.
    const auto next = [&](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return range == 0 ? 0u : (seed >> 8) % range;
    };
    const char16_t pieces[][12] = {u"ab", u"word ", u"\r", u"x\ry", u"long text", u"-", u"\r\r"};
    for (int step = 0; step < 400; ++step) {
        const uint32_t size = uint32_t(model.size());
        // Four of the eight values insert and one deletes, so the text tends to grow over the 400
        // steps.
        switch (next(8)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const std::u16string piece = pieces[next(7)];
            // The size itself is a possible position, so appending is covered, and so is inserting
            // into an empty text.
            const uint32_t at = next(size + 1);
            doc.insert(piece, at);
            model.insert(at, piece);
            break;
        }
        case 4: {
            const uint32_t start = next(size + 1);
            // Takes 0 to 12 units and stops at the end of the text: with 3 units left the length
            // is 0 to 3. An empty deletion is a valid step too.
            const uint32_t end = start + next(std::min<uint32_t>(size - start, 12) + 1);
            doc.remove(start, end);
            model.erase(start, end - start);
            break;
        }
        case 5: {
            if (size == 0)
                break;
            // The range has at least one character and ends at the text's end at the latest, which
            // is why an empty text is skipped.
            const uint32_t start = next(size);
            doc.format_as(start, start + 1 + next(size - start), doc.style_with(int(next(4))));
            break;
        }
        case 6: {
            if (size == 0)
                break;
            par_info par = doc.plain_par();
            // Three indents, 0, 10 and 20, so equal formats meet again and their records are
            // shared or dropped.
            par.left_indent = 10 * int64_t(next(3));
            doc.format_pars_as(next(size), size, par);
            break;
        }
        default:
            gal_normalise_blocks(doc.rec());
            break;
        }
        // Moves the caret about, so that some insertions fall on it and others away from it.
        doc.set_caret(next(uint32_t(model.size()) + 1));
        // Stops at the first difference, because later steps would start from a text that no
        // longer matches the model.
        ASSERT_EQ(doc.text(), model) << "step " << step;
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << "step " << step;
    }
}

} // namespace

namespace {

// The run lists, the record lists (their bytes) and the offset list of a document, as one value.
struct format_state {
    std::vector<std::string> lists;
    bool operator==(const format_state&) const = default;
};

// Compares by bytes, so lists of different record types fit one value, and a difference in any
// field of a record, its use count included, shows.
format_state state_of(const GalleyTestDocument& doc)
{
    format_state state;
    for (memory_ref list : {doc->style_runs, doc->par_runs, doc->styles, doc->pars, doc->offset_list}) {
        const auto* bytes = static_cast<const char*>(gal_get_memory_record(list, 0, false));
        state.lists.emplace_back(bytes, size_t(gal_get_byte_size(list)));
    }
    return state;
}

// Deletions find the runs and offset entries they remove by halving the lists, and the tidy-up
// after each leaves the formats as the whole tidy-up does: over a text of many paragraphs, each of
// its own format, with style runs and offset entries spread over it, every deletion leaves runs
// and records that a whole tidy-up then leaves as they are, the entries strictly inside the
// deleted text gone and the others moved, and each paragraph start's format what it was before.
TEST(GalRawEditsTest, DeletionsLeaveTheFormatsTheWholeTidyUpLeaves)
{
    GalleyTestDocument doc;
    std::u16string model;
    // The paragraphs have 7 to 13 units each, the first being "para x" and its end. The text
    // closes with a paragraph end.
    for (int i = 0; i < 60; ++i)
        model += u"para " + std::u16string(size_t(i % 7 + 1), u'x') + u"\r";
    doc.insert(model, 0);
    // Paragraph starts and their formats, told apart by the left indent.
    std::vector<std::pair<int64_t, int64_t>> starts;
    for (size_t i = 0; i < model.size(); ++i)
        if (i == 0 || model[i - 1] == u'\r')
            starts.push_back({int64_t(i), 0});
    for (size_t p = 0; p < starts.size(); ++p) {
        const int64_t end = p + 1 < starts.size() ? starts[p + 1].first : int64_t(model.size());
        // Indents 0, 5, 10 and so on make each format different, so no two paragraphs share a
        // record at the start.
        starts[p].second = 5 * int64_t(p);
        doc.format_pars_as(starts[p].first, end, indented(doc, starts[p].second));
        if (p % 3 == 0)
            doc.format_as(starts[p].first + 1, starts[p].first + 4, doc.style_with(int(p % 4)));
    }
    std::vector<int64_t> entries;
    // Offsets 3, 14, 25 and onwards, in ascending order as the halving search needs. The plain
    // vector beside it is the model of the list.
    for (int64_t offset = 3; offset < int64_t(model.size()); offset += 11) {
        auto* entry = static_cast<gal_offset_entry*>(gal_append_memory(doc->offset_list, 1, true));
        gal_unlock_memory(doc->offset_list);
        entry->offset = offset;
        entries.push_back(offset);
    }
    ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "");

    uint32_t seed = 777;
    const auto next = [&](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return range == 0 ? 0u : (seed >> 8) % range;
    };
    // Each step deletes a stretch: within a paragraph, across paragraph ends, or whole paragraphs.
    for (int step = 0; step < 120 && model.size() > 4; ++step) {
        const uint32_t size = uint32_t(model.size());
        uint32_t start = next(size);
        // Deletes at least one unit. Every third step may take up to 40, enough to cross several
        // paragraph ends.
        uint32_t end = std::min(size, start + 1 + next(step % 3 == 0 ? 40 : 8));
        // Every fifth step widens the stretch to whole paragraphs: in "ab\rcd\r", 4 to 5 becomes 3
        // to 6.
        if (step % 5 == 0) {
            while (start > 0 && model[start - 1] != u'\r')
                --start;
            while (end < size && model[end - 1] != u'\r')
                ++end;
        }
        // The format each paragraph start outside the deletion has before it.
        std::vector<std::pair<int64_t, par_info>> kept;
        // Starts exactly at either edge of the deletion are left out, because their format may
        // rightly change: text at the end edge can join the paragraph before it. The format is
        // copied by value, as the deletion may move or remove its record.
        for (int64_t at = 0; at < int64_t(size); ++at)
            if ((at == 0 || model[size_t(at - 1)] == u'\r') && (at < int64_t(start) || at > int64_t(end)))
                kept.push_back({at, *galley_record<par_info>(doc->pars, doc.par_index_at(at))});
        doc.remove(start, end);
        model.erase(start, end - start);
        const int64_t length = int64_t(end - start);
        std::vector<int64_t> moved;
        // For a deletion from 4 to 8, an entry at 4 stays, one at 6 goes and one at 8 moves to 4,
        // so two entries may come to share an offset.
        for (const int64_t offset : entries) {
            if (offset <= int64_t(start))
                moved.push_back(offset);
            else if (offset >= int64_t(end))
                moved.push_back(offset - length);
        }
        entries = moved;

        ASSERT_EQ(doc.text(), model) << "step " << step;
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << "step " << step;
        // Taken before the whole tidy-up, which should find nothing left to do.
        const format_state after = state_of(doc);
        gal_tidy_runs(doc.rec(), true, true);
        ASSERT_TRUE(state_of(doc) == after) << "step " << step << ": the whole tidy-up changed the formats";
        std::vector<int64_t> offsets;
        for (int64_t i = 0; i < gal_get_memory_size(doc->offset_list); ++i)
            offsets.push_back(galley_record<gal_offset_entry>(doc->offset_list, i)->offset);
        ASSERT_EQ(offsets, entries) << "step " << step;
        // The paragraphs before the deletion and those after it keep their formats.
        for (const auto& [at, par] : kept) {
            // Kept starts lie strictly outside the deletion, so those past its end move by the
            // full length and the others stay.
            const int64_t now = at > int64_t(end) ? at - length : at;
            EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(now))->left_indent, par.left_indent)
                << "step " << step << " at " << now;
        }
    }
}

// Text appended at the caret at the end of the text takes the typing format through a road of its
// own (the per-run procedure on the last run alone); it leaves the runs, the records and their use
// counts as the general change over the appended text and its tidy-up leave them. Two documents
// are built alike; in one the caret is at the end, in the other away from it, and the general
// change is made by hand after the insertion. Typing formats of every kind follow one another: a
// new record, the record of an earlier run, the record of the run before (nothing to do), a
// small-capitals format with its companion, and a copy of the last run's record that the per-run
// procedure finds equal to it.
TEST(GalRawEditsTest, TextAppendedAtTheCaretTakesTheTypingFormatAsTheGeneralChangeGivesIt)
{
    GalleyTestDocument fast;
    GalleyTestDocument general;
    enum class typing { fresh, earlier, same, small_caps, copy_of_last };
    const typing steps[] = {typing::fresh, typing::earlier, typing::same, typing::small_caps, typing::copy_of_last,
        typing::fresh, typing::small_caps, typing::earlier, typing::copy_of_last, typing::fresh};
    // Raw bytes of the run lists, so every field of a run is compared and not just the offset and
    // index that style_runs() gives.
    const auto run_bytes = [](const GalleyTestDocument& doc) {
        std::vector<std::string> lists;
        for (memory_ref list : {doc->style_runs, doc->par_runs}) {
            const auto* bytes = static_cast<const char*>(gal_get_memory_record(list, 0, false));
            lists.emplace_back(bytes, size_t(gal_get_byte_size(list)));
        }
        return lists;
    };
    // Takes the bytes in front of the procedures, then the use count on its own; the procedures
    // and the rest of the record are not compared.
    const auto records = [](const GalleyTestDocument& doc) {
        std::vector<std::pair<std::string, int64_t>> list;
        for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
            const style_info* style = galley_record<style_info>(doc->styles, i);
            list.emplace_back(std::string(reinterpret_cast<const char*>(style), offsetof(style_info, procs)), style->used_ctr);
        }
        return list;
    };
    for (GalleyTestDocument* doc : {&fast, &general}) {
        doc->insert(u"First line\rsecond", 0);
        // This run, from 2 to 5, is the one the "earlier" kind refers to through offset 3.
        doc->format_as(2, 5, doc->style_with(3));
    }
    int step = 0;
    for (const typing kind : steps) {
        for (GalleyTestDocument* doc : {&fast, &general}) {
            const int64_t end = (*doc)->text_size;
            doc->set_caret(end);
            const int64_t last = doc->style_index_at(end - 1);
            switch (kind) {
            case typing::fresh: {
                // Slot and value both follow the step, so the format is new each time: slot 0 with
                // 1 at step 0, slot 5 with 6 at step 5, slot 1 with 10 at step 9.
                style_info style = doc->style_with(step % 8, int16_t(step + 1));
                gal_set_typing_style(doc->ref(), &style, nullptr);
                break;
            }
            case typing::earlier:
                (*doc)->insert_style = static_cast<uint16_t>(doc->style_index_at(3));
                break;
            case typing::same:
                (*doc)->insert_style = static_cast<uint16_t>(last);
                break;
            case typing::small_caps: {
                style_info style = doc->style_with(17, 1);
                // Changes with the step, so the two small-capitals steps use different formats.
                style.styles[1] = int16_t(step);
                gal_set_typing_style(doc->ref(), &style, nullptr);
                break;
            }
            case typing::copy_of_last: {
                // A record equal to the last run's, appended behind the find-or-add index.
                auto* copy = static_cast<style_info*>(gal_append_memory((*doc)->styles, 1, false));
                gal_unlock_memory((*doc)->styles);
                *copy = *galley_record<style_info>((*doc)->styles, last);
                // No run uses the copy yet, so it must not inherit the count of the record it was
                // copied from.
                copy->used_ctr = 0;
                // The record was appended without the index knowing, so the index has to be
                // dropped before a search relies on it.
                gal_forget_format_index(doc->rec());
                (*doc)->insert_style = static_cast<uint16_t>(gal_get_memory_size((*doc)->styles) - 1);
                break;
            }
            }
        }
        const int64_t end = general->text_size;
        // Read before the caret moves and the text goes in, so that neither can change what is
        // compared later.
        const int64_t typed = general->insert_style;
        // Away from the end, so the insertion continues the last run and leaves the typing format
        // to the change below.
        general.set_caret(0);
        general.insert(u"more", end);
        // The change set_style_range makes, by hand.
        if (general.style_index_at(end - 1) != typed) {
            // A copy, because the change and its tidy-up may move or remove records while the
            // value is still needed.
            const style_info value = *galley_record<style_info>(general->styles, typed);
            style_info mask;
            // Filled with 0xFF so that the change takes over the whole style value and not a part
            // of it.
            gal_fill_style_info(&mask, 0xFF);
            gal_format_change change{};
            change.doc = general.rec();
            change.style_value = &value;
            change.style_mask = &mask;
            change.start = end;
            change.end = end + 4;
            change.near = 1;
            gal_change_runs(general->style_runs, &change, gal_style_change_proc, end, end + 4);
            gal_tidy_change(general.rec(), &change);
        }
        // Here the caret is still at the end, so this one call has to do what the insertion and
        // the change above did together.
        fast.insert(u"more", end);
        ASSERT_EQ(fast.text(), general.text());
        EXPECT_EQ(fast.style_runs(), general.style_runs()) << "step " << step;
        EXPECT_EQ(run_bytes(fast), run_bytes(general)) << "step " << step;
        EXPECT_EQ(records(fast), records(general)) << "step " << step;
        EXPECT_EQ(fast->insert_style, general->insert_style) << "step " << step;
        EXPECT_EQ(gal_get_memory_extra(fast->style_runs), gal_get_memory_extra(general->style_runs)) << "step " << step;
        EXPECT_GALLEY_DOCUMENT_SOUND(fast.ref());
        EXPECT_GALLEY_DOCUMENT_SOUND(general.ref());
        // A paragraph end now and then, as a read appends it.
        if (step % 3 == 2) {
            fast.set_caret(fast->text_size);
            fast.insert(u"\r", fast->text_size);
            general.set_caret(general->text_size);
            general.insert(u"\r", general->text_size);
        }
        // Moves on after both documents have had the step, so that both get the same formats.
        ++step;
    }
}

} // namespace
