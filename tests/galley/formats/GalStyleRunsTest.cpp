/*
 * Checks the list of character format runs of a document: pairs of an offset and an index into the
 * format records, closed by a terminator run that style_runs() leaves out. The tests insert text,
 * format ranges, and compare the resulting pairs with the expected ones. Formatting splits and
 * joins runs and moves use counts from one record to another; a tidy-up then drops records without
 * uses and renumbers whatever names the records above them. The typing format in insert_style is
 * an index into the same records, so it can keep a record alive and has to follow the renumbering.
 */
#include "galley/memory/gal_frame.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

namespace {

using runs = std::vector<std::pair<int64_t, int64_t>>;

// The list holds two runs even without text, and typing four characters and deleting them again
// must lead back to those two. For an empty text the terminator lies at offset 2, not at 0.
TEST(GalStyleRunsTest, AnEmptyDocumentHasItsFirstRunAndTheTerminator)
{
    GalleyTestDocument doc;
    EXPECT_EQ(gal_get_memory_size(doc->style_runs), 2);
    EXPECT_EQ(gal_get_memory_size(doc->par_runs), 2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    doc.insert(u"text", 0);
    doc.remove(0, 4);
    EXPECT_EQ(gal_get_memory_size(doc->style_runs), 2);
    EXPECT_EQ(galley_record<style_run>(doc->style_runs, 1)->offset, 2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// The runs start at 0, 4 and 8, so offset 7 still belongs to position 1 and offset 8 to position
// 2. Offsets outside the text are answered too: -3 gives the first run, and 40 gives position 2,
// the last real run, rather than the terminator at position 3.
TEST(GalStyleRunsTest, FindRunAnswersTheLastRunAtOrBeforeAnOffset)
{
    GalleyTestDocument doc;
    doc.insert(u"aaaabbbbcccc", 0);
    const int64_t b = doc.format_as(4, 8, doc.style_with(0));
    const int64_t c = doc.format_as(8, 12, doc.style_with(1));
    ASSERT_EQ(doc.style_runs(), (runs{{0, 0}, {4, b}, {8, c}}));
    struct find_case {
        int64_t offset;
        int64_t position;
    };
    for (const find_case& f : {find_case{0, 0}, find_case{3, 0}, find_case{4, 1}, find_case{7, 1}, find_case{8, 2},
             find_case{12, 2}, find_case{40, 2}, find_case{-3, 0}}) {
        // Starts at -1, which is no valid position, so a call that writes nothing shows up as a
        // failure.
        int64_t position = -1;
        gal_find_run(doc->style_runs, f.offset, &position);
        EXPECT_EQ(position, f.position) << "offset " << f.offset;
    }
    int64_t position = -1;
    // The record is handed back with the run list still locked; the caller has to unlock it, as
    // the lock count of 1 shows.
    EXPECT_EQ(gal_find_style_run(doc.rec(), 5, &position)->index, b);
    EXPECT_EQ(gal_get_lock_count(doc->style_runs), 1);
    gal_unlock_memory(doc->style_runs);
    // Here it is the list of format records that stays locked, so that is the one to unlock.
    EXPECT_EQ(gal_style_info_at(doc.rec(), 9), galley_record<style_info>(doc->styles, c));
    gal_unlock_memory(doc->styles);
    int64_t range[2] = {};
    // The range receives the start and end of the run around the offset: offset 5 lies in the run
    // from 4 to 8.
    EXPECT_EQ(gal_style_class_at(doc.ref(), 5, range), 0);
    EXPECT_EQ(range[0], 4);
    EXPECT_EQ(range[1], 8);
    gal_style_class_at(doc.ref(), 11, range);
    EXPECT_EQ(range[1], 12) << "not past the end of the text";
}

TEST(GalStyleRunsTest, FindRunAnswersAsAScanOfTheRunsAtEveryOffset)
{
    // Documents of one to seven runs, some one character long; every offset from before the text
    // to past its end, against a scan for the last run at or before it.
    for (int count = 1; count <= 7; ++count) {
        GalleyTestDocument doc;
        doc.insert(u"abcdefghijklmnopqrstu", 0);
        // Each format reaches to the end of the text at 21, so it splits the last run and adds one
        // more. The starts come out as 2, 6, 8, 12, 14 and 18, and the styles alternate, so that
        // no two neighbours are alike and join.
        for (int run = 1; run < count; ++run)
            doc.format_as(3 * run - (run % 2), 21, doc.style_with(run % 2));
        // The size counts the terminator, and positions count from 0, hence the 2: three runs give
        // a size of 4 and a last position of 2.
        const int64_t last = gal_get_memory_size(doc->style_runs) - 2;
        ASSERT_EQ(last, count - 1);
        for (int64_t offset = -2; offset <= 24; ++offset) {
            // Position 0 is the answer when no later run starts at or before the offset, which
            // also covers the offsets before the text.
            int64_t scanned = 0;
            for (int64_t position = 1; position <= last; ++position)
                if (galley_record<style_run>(doc->style_runs, position)->offset <= offset)
                    scanned = position;
            int64_t position = -1;
            gal_find_run(doc->style_runs, offset, &position);
            EXPECT_EQ(position, scanned) << count << " runs, offset " << offset;
        }
    }
}

// Formatting the middle of "abc" cuts the one run into three, and the tail gets a run of its own
// that names style 0 again. Use counts follow the runs, so a record's counter must agree with the
// runs that name it, plus the one standing reference to style 0.
TEST(GalStyleRunsTest, ChangingRunsSplitsAtTheRangeEdgesAndMovesUses)
{
    GalleyTestDocument doc;
    doc.insert(u"abc", 0);
    const int64_t bold = doc.format_as(1, 2, doc.style_with(0));
    EXPECT_EQ(doc.style_runs(), (runs{{0, 0}, {1, bold}, {2, 0}}));
    EXPECT_EQ(galley_record<style_info>(doc->styles, bold)->used_ctr, 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    // Giving a range the format it already has must neither split a run nor leave two equal
    // neighbours.
    doc.format(1, 2, bold);
    EXPECT_EQ(doc.style_runs(), (runs{{0, 0}, {1, bold}, {2, 0}}));
    // Covering the whole text swallows the three runs into one, which takes both runs' uses away
    // from style 0.
    doc.format(0, 3, bold);
    EXPECT_EQ(doc.style_runs(), (runs{{0, bold}}));
    EXPECT_EQ(galley_record<style_info>(doc->styles, 0)->used_ctr, 1) << "only the reference that keeps style 0";
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// Both characters end up with s1, so no run names s2 any longer. Its record goes in the plain
// case, leaving the records 0 and s1; it stays when the typing format names it or when the state
// bit set below asks for unused formats to be kept.
TEST(GalStyleRunsTest, TheTidyUpRemovesRecordsNoRunUses)
{
    struct tidy_case {
        const char* name;
        bool typing;
        bool keep_unused;
        bool removed;
    };
    for (const tidy_case& c : {tidy_case{"plain", false, false, true}, tidy_case{"typing format", true, false, false},
             tidy_case{"keep unused formats", false, true, false}}) {
        GalleyTestDocument doc;
        doc.insert(u"AB", 0);
        const int64_t s1 = doc.format_as(0, 1, doc.style_with(0));
        const int64_t s2 = doc.format_as(1, 2, doc.style_with(1));
        ASSERT_EQ(doc.style_runs(), (runs{{0, s1}, {1, s2}})) << c.name;
        // This must be set before the format call, because that call is what runs the tidy-up.
        doc->insert_style = static_cast<uint16_t>(c.typing ? s2 : 0);
        if (c.keep_unused)
            doc->state |= 0x1000;
        doc.format(1, 2, s1);
        EXPECT_EQ(doc.style_runs(), (runs{{0, s1}})) << c.name;
        EXPECT_EQ(gal_get_memory_size(doc->styles), c.removed ? 2 : 3) << c.name;
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

// Taking the last use of the first added record removes it from the middle of the list, so the
// records above it move down by one. Whatever holds such an index has to drop with them: the runs,
// the small capitals index inside a record, and insert_style. Index 0 lies below the gap and
// stays.
TEST(GalStyleRunsTest, RemovingARecordRenumbersRunsCompanionsAndTheTypingFormat)
{
    GalleyTestDocument doc;
    doc.insert(u"abcd", 0);
    doc.format_as(0, 1, doc.style_with(2));
    const int64_t caps_index = doc.format_as(1, 2, doc.style_with(17));
    const int64_t companion = galley_record<style_info>(doc->styles, caps_index)->small_caps_index;
    const int64_t bold = doc.format_as(2, 3, doc.style_with(0));
    doc->insert_style = static_cast<uint16_t>(bold);
    // Gives the first character style 0 again, which frees the record made with slot 2.
    doc.format(0, 1, 0);
    EXPECT_EQ(doc.style_runs(), (runs{{0, 0}, {1, caps_index - 1}, {2, bold - 1}, {3, 0}}));
    EXPECT_EQ(galley_record<style_info>(doc->styles, caps_index - 1)->small_caps_index, companion - 1);
    EXPECT_EQ(doc->insert_style, bold - 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // The single-removal renumbering: above goes down, an index past the new list names its last.
    memory_ref list = doc->style_runs;
    // The indexes written from here on are made up for the call, and 9 names no record of this
    // document, which is why the soundness check stands before them.
    galley_record<style_run>(list, 0)->index = 9;
    // 9 is above the removed index 2 and drops by exactly one, to 8, even though the new count
    // passed is 4.
    gal_renumber_runs(list, 2, 4);
    EXPECT_EQ(galley_record<style_run>(list, 0)->index, 8);
    galley_record<style_run>(list, 0)->index = 3;
    // 3 is the removed index itself and not above it; with 3 records left the last one is 2, so
    // the run names that.
    gal_renumber_runs(list, 3, 3);
    EXPECT_EQ(galley_record<style_run>(list, 0)->index, 2);
    galley_record<style_run>(list, 0)->index = gal_no_style;
    // The marker for no style is not an index and must come through unchanged, although 0 is
    // removed.
    gal_renumber_runs(list, 0, 3);
    EXPECT_EQ(galley_record<style_run>(list, 0)->index, gal_no_style);
}

// A record with small capitals names a second record in the same list. Keeping the typing format
// alive must therefore keep that companion as well, or small_caps_index would point at a different
// record or past the end.
TEST(GalStyleRunsTest, TheTypingFormatKeepsItsSmallCapitalsCompanion)
{
    GalleyTestDocument doc;
    doc.insert(u"abc", 0);
    style_info caps = doc.style_with(17);
    // Sizes are 16.16 fixed point: a size of 20 here gives the companion a size of 15, as checked
    // at the end.
    caps.point = 20 << 16;
    const int64_t typing = doc.add_style(caps);
    const int64_t companion = galley_record<style_info>(doc->styles, typing)->small_caps_index;
    doc->insert_style = static_cast<uint16_t>(typing);
    // No run uses either record; a tidy-up removes neither.
    const int64_t bold = doc.add_style(doc.style_with(0));
    doc.format(0, 3, bold);
    ASSERT_EQ(doc.style_runs(), (runs{{0, bold}}));
    // The four are style 0, the typing format, its companion and bold.
    EXPECT_EQ(gal_get_memory_size(doc->styles), 4);
    const style_info* kept = galley_record<style_info>(doc->styles, doc->insert_style);
    ASSERT_NE(kept->styles[17], 0);
    EXPECT_EQ(kept->small_caps_index, companion);
    EXPECT_EQ(galley_record<style_info>(doc->styles, companion)->point, 15 << 16);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalStyleRunsTest, ListsSharedWithAnotherDocumentKeepTheirRecords)
{
    GalleyTestDocument doc;
    doc.insert(u"ab", 0);
    doc.format_as(0, 1, doc.style_with(0));
    // The new document shares the format lists of the source, so the source's own runs no longer
    // tell whether a record is free.
    memory_ref derived_ref = gal_new_from(doc.ref(), false, nullptr, nullptr, nullptr, 0);
    {
        gal_locked<galley_rec> derived(derived_ref);
        const char16_t text[] = u"xy";
        // The count of 2 leaves out the closing zero of the array.
        gal_insert_raw(derived.get(), text, 2, 0, nullptr, 0);
        EXPECT_GALLEY_DOCUMENT_SOUND(derived_ref);
    }
    // The source document's last use of the record goes; the derived document's runs might name
    // it, so the record stays.
    doc.format(0, 1, 0);
    EXPECT_EQ(gal_get_memory_size(doc->styles), 2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    // No GalleyTestDocument owns the derived document, so it is disposed of by hand.
    gal_dispose(derived_ref);
}

// The engine's own paragraph bounds asked through another procedure, so that they are asked at
// every caret.
int64_t asked_bounds(galley_rec* doc, int64_t* pair) { return gal_default_par_bounds(doc, pair); }

// Two roads to one typing format: at every caret of texts whose runs begin and end at paragraph
// starts, at paragraph ends, inside paragraphs and at the text's end, the caret's format with the
// engine's own paragraph bounds is the one found by asking them at each caret.
TEST(GalStyleRunsTest, TheCaretsFormatIsTheOneAskingTheParagraphBoundsFinds)
{
    // A half-open range and the slot handed to style_with. The range {0, 3} of "ab\rcd\ref" takes
    // in the paragraph end at offset 2.
    struct Span {
        int64_t start, end;
        int slot;
    };
    struct TextCase {
        const char* what;
        std::u16string text;
        std::vector<Span> spans;
    };
    const TextCase cases[] = {
        {"one run", u"ab\rcd", {}},
        {"a run from a paragraph start", u"ab\rcd\ref", {{3, 5, 0}}},
        {"a run ending with its paragraph", u"ab\rcd\ref", {{0, 3, 0}, {3, 6, 1}}},
        {"empty paragraphs between runs", u"ab\r\r\rcd", {{2, 4, 0}, {4, 5, 1}}},
        {"a run to the end after a paragraph end", u"ab\rcd\r", {{4, 7, 1}}},
        {"runs of one character", u"abcdef", {{1, 2, 0}, {2, 3, 1}, {4, 5, 0}}},
    };
    for (const TextCase& c : cases) {
        GalleyTestDocument doc;
        doc.insert(c.text, 0);
        for (const Span& span : c.spans)
            doc.format_as(span.start, span.end, doc.style_with(span.slot));
        // The caret may also stand after the last character, so the text size itself is included:
        // "ab\rcd" has carets 0 to 5.
        for (int64_t caret = 0; caret <= doc->text_size; ++caret) {
            SCOPED_TRACE(testing::Message() << c.what << ", caret at " << caret);
            doc.set_caret(caret);
            // Just the hook differs between the two calls; it is put back before the second one,
            // and the next caret starts from the engine's own procedure again.
            doc->hooks.par_bounds = asked_bounds;
            const int64_t asked = gal_typing_style_at_caret(doc.rec());
            doc->hooks.par_bounds = gal_default_par_bounds;
            EXPECT_EQ(gal_typing_style_at_caret(doc.rec()), asked);
        }
    }
}

// The caret normally takes the format of the character before it, as at 5. At the start of a
// paragraph there is none in that paragraph, so caret 3 takes italic from the character after it
// and not bold from the paragraph end at offset 2.
TEST(GalStyleRunsTest, TheTypingFormatFollowsTheCaret)
{
    GalleyTestDocument doc;
    doc.insert(u"ab\rcd", 0);
    const int64_t bold = doc.format_as(0, 3, doc.style_with(0));
    const int64_t italic = doc.format_as(3, 5, doc.style_with(1));
    struct caret_case {
        int64_t caret;
        int64_t typing;
    };
    for (const caret_case& c : {caret_case{0, bold}, caret_case{2, bold}, caret_case{3, italic}, caret_case{4, italic},
             caret_case{5, italic}}) {
        doc.set_caret(c.caret);
        gal_refresh_typing_style(doc.rec());
        EXPECT_EQ(doc->insert_style, c.typing) << "caret at " << c.caret;
    }
    // Typing after hidden text is visible: the insert procedure makes a new typing format.
    doc.format_as(3, 5, doc.style_with(10));
    doc->attributes |= gal_attr_hide_hidden;
    doc.set_caret(5);
    gal_refresh_typing_style(doc.rec());
    const style_info* typing = galley_record<style_info>(doc->styles, doc->insert_style);
    EXPECT_EQ(typing->styles[10], 0);
    EXPECT_EQ(doc->insert_style, 0) << "without the hidden slot it is the plain format";
    doc->select_count = 1;
    // 77 names no record of this document, so it can be told apart from whatever a refresh would
    // have stored; it is set back to 0 below.
    doc->insert_style = 77;
    gal_refresh_typing_style(doc.rec());
    EXPECT_EQ(doc->insert_style, 77) << "a selected range leaves the typing format alone";
    doc->select_count = 0;
    doc->insert_style = 0;
}

// The typing format gets a record of its own whose font_index names the entry made for the font
// passed beside it. Passing null for both leaves the typing format as it was.
TEST(GalStyleRunsTest, SettingTheTypingFormatPutsItsFontIntoTheList)
{
    GalleyTestDocument doc;
    style_info bold = doc.style_with(0);
    font_rec font;
    gal_fill_font_info(&font, 0);
    // The name carries its length in the first element, followed by the four characters.
    font.font_name[0] = 4;
    font.font_name[1] = u'M';
    font.font_name[2] = u'o';
    font.font_name[3] = u'n';
    font.font_name[4] = u'o';
    gal_set_typing_style(doc.ref(), &bold, &font);
    const style_info* typing = galley_record<style_info>(doc->styles, doc->insert_style);
    EXPECT_EQ(typing->styles[0], -1);
    EXPECT_EQ(typing->font_index, 1);
    EXPECT_EQ(gal_get_memory_size(doc->fonts), 2);
    const int64_t before = doc->insert_style;
    gal_set_typing_style(doc.ref(), nullptr, nullptr);
    EXPECT_EQ(doc->insert_style, before);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// The last argument decides whether the lookup also counts as a use: with 0 the counter stays at
// 1, with 1 it rises to 2.
TEST(GalStyleRunsTest, UsesAtAnOffsetAreCountedWhenAsked)
{
    GalleyTestDocument doc;
    doc.insert(u"ab", 0);
    const int64_t bold = doc.format_as(1, 2, doc.style_with(0));
    int64_t style = -1;
    int64_t par = -1;
    EXPECT_EQ(gal_use_runs_at(doc.rec(), 1, &style, &par, 0), bold);
    EXPECT_EQ(par, 0);
    EXPECT_EQ(galley_record<style_info>(doc->styles, bold)->used_ctr, 1);
    gal_use_runs_at(doc.rec(), 1, &style, &par, 1);
    EXPECT_EQ(galley_record<style_info>(doc->styles, bold)->used_ctr, 2);
    gal_format_change change{};
    change.doc = doc.rec();
    change.style_value = galley_record<style_info>(doc->styles, 0);
    // These two moves to gal_no_style give back the uses counted above, first bold and then index
    // 0, the value found in par. Without them the counters would exceed what the runs account for
    // when the document is checked.
    gal_move_use(&change, bold, gal_no_style);
    change.style_value = nullptr;
    gal_move_use(&change, 0, gal_no_style);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

} // namespace
