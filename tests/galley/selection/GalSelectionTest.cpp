/*
 * Drives the selection calls on small laid-out documents and compares the stored points, the
 * reported ranges and the flags with expected offsets. A selection is kept as pairs of points: an
 * insertion point has a count of 0 but still owns one pair, and a pair may be stored end first,
 * though it is reported in order. Most cases run as tables, where a reset inside the loop makes a
 * case independent and its absence makes the steps build on each other. After most changes the
 * whole document is also checked for consistency.
 */
#include "galley/selection/GalSelectionFixture.h"
#include "galley/selection/gal_select_internal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Wide enough for each paragraph of the fox text to stay on one line: the longer has 24
// characters, 24 x 7.25 = 174. The default width of ten characters would wrap them and change the
// results for lines.
constexpr int64_t wide = 1000;
const std::u16string fox = u"The quick brown fox\rjumps over the lazy dog.";

TEST(GalSelectionTest, SetSelectionStoresOneRangeAndReadsItOrdered)
{
    const struct {
        int64_t start, end;
        int16_t count;
        int64_t low, high, past_end;
        int64_t first_point;
    } cases[] = {
        {10, 10, 0, 10, 10, 0, 10},
        {10, 11, 1, 10, 11, 0, 10},
        {30, 20, 1, 20, 30, 0, 30}, // stored in the order given
        {5, 100, 1, 5, 44, 1, 5},   // clipped to the text, flagged
        {-1, 7, 1, 5, 7, 0, 5},     // -1 is the current selection start
    };
    SelectionDocument doc(fox, wide);
    // The case that passes -1 reads its start from the current selection, so the caret is put at 5
    // here and again at the end of each round.
    doc.select(5, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        doc.select(c.start, c.end);
        EXPECT_EQ(gal_selection_count(doc.ref()), c.count);
        // The last two outputs start at -1, a value no case expects, so an output left unwritten
        // fails the test.
        int64_t low = 0, high = 0, past = -1, deferred = -1;
        gal_get_selection(doc.ref(), &low, &high, &past, &deferred);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
        EXPECT_EQ(past, c.past_end);
        EXPECT_EQ(deferred, 0);
        EXPECT_EQ(doc.point(0).offset, c.first_point);
        // Locating the points for drawing keeps what gal_get_selection reports.
        gal_rebuild_highlight(doc.rec());
        gal_get_selection(doc.ref(), nullptr, nullptr, &past, nullptr);
        EXPECT_EQ(past, c.past_end);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        doc.select(5, 5);
    }
}

TEST(GalSelectionTest, AddedRangesKeepExactlyTwoPointsPerRange)
{
    SelectionDocument doc(fox, wide);
    doc.select(3, 3);
    const struct {
        int64_t start, end;
        int16_t modifiers;
        int16_t count;
        int64_t low, high;
    } steps[] = {
        {10, 12, gal_mod_add_range, 1, 10, 12}, // replaces the insertion point's pair
        {20, 25, gal_mod_add_range, 2, 10, 25},
        {30, 30, gal_mod_add_range, 3, 10, 30}, // an empty range counts too
        {8, 8, 0, 0, 8, 8},
    };
    // There is no reset between steps: each adds to the ranges before it, until the last one,
    // without the modifier, drops them all for a caret.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.start);
        doc.select(s.start, s.end, s.modifiers);
        EXPECT_EQ(doc->select_count, s.count);
        // The caret's own pair explains the lower limit: counts of 0 and 1 both have two points, a
        // count of 3 has six.
        EXPECT_EQ(doc.points(), 2 * std::max<int64_t>(s.count, 1));
        // With several ranges this is the span from the lowest to the highest end, so 10-12 and
        // 20-25 read as 10 to 25.
        EXPECT_EQ(doc.range(), std::make_pair(s.low, s.high));
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalSelectionTest, UnitModifiersExtendBothEnds)
{
    SelectionDocument doc(fox, wide);
    style_info other = doc.plain_style();
    other.styles[1] = 1;
    // The run covers "quick" without the blank after it. That makes the unit chosen visible: a
    // word ends at 10, the style run at 9.
    doc.format_as(4, 9, other);
    const struct {
        const char* name;
        int64_t start, end;
        int16_t modifiers;
        int64_t low, high;
    } cases[] = {
        {"word", 6, 6, gal_mod_word, 4, 10}, // the end takes the blanks after the word
        {"word beats style run", 6, 6, gal_mod_word | gal_mod_style_run, 4, 10},
        {"paragraph", 6, 6, gal_mod_paragraph, 0, 20},
        {"paragraph of a range", 6, 25, gal_mod_paragraph, 0, 44},
        {"line", 6, 6, gal_mod_line, 0, 19},
        {"style run", 6, 6, gal_mod_style_run, 4, 9},
        {"caret end kept", -1, 12, gal_mod_keep_caret_unit | gal_mod_word, 7, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Offset 7 is what -1 stands for in the last case. Its start stays at 7, inside a word,
        // while the end at 12 grows to 16, past "brown" and its blank.
        doc.select(7, 7);
        doc.select(c.start, c.end, c.modifiers);
        EXPECT_EQ(doc.range(), std::make_pair(c.low, c.high));
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
    // Selecting by a unit marks both points of the pair, not just the one that moved.
    doc.select(6, 6, gal_mod_word);
    EXPECT_NE(doc.point(0).flags & gal_select_unit_end, 0);
    EXPECT_NE(doc.point(1).flags & gal_select_unit_end, 0);
}

TEST(GalSelectionTest, SelectionRangesReplaceAndReadBack)
{
    SelectionDocument doc(fox, wide);
    memory_ref pairs = gal_alloc_memory(doc.globals()->manager, sizeof(gal_select_pair), 2, 0, true);
    *galley_record<gal_select_pair>(pairs, 0) = {1, 3};
    *galley_record<gal_select_pair>(pairs, 1) = {8, 5};
    // The third argument is added to each offset: {1, 3} becomes 11 and 13, {8, 5} becomes 18 and
    // 15. The points keep the order given, so the last one is 15.
    gal_set_selection_ranges(doc.ref(), pairs, 10, 0);
    EXPECT_EQ(doc->select_count, 2);
    ASSERT_EQ(doc.points(), 4);
    EXPECT_EQ(doc.point(0).offset, 11);
    EXPECT_EQ(doc.point(3).offset, 15);
    EXPECT_NE(doc.point(2).flags & gal_select_stale, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // The list read back belongs to the caller, as do the other lists read below, and each is
    // disposed here. The list passed in also stays with the caller, which resizes and reuses it.
    memory_ref read = gal_selection_ranges(doc.ref(), 0);
    ASSERT_EQ(gal_get_memory_size(read), 2);
    EXPECT_EQ(galley_record<gal_select_pair>(read, 1)->start, 15); // smaller offset first
    EXPECT_EQ(galley_record<gal_select_pair>(read, 1)->end, 18);
    gal_dispose_memory(read);

    // An empty list makes an insertion point of the first pair; a null list changes nothing.
    gal_set_memory_size(pairs, 0);
    // The added offset is 0 this time, yet the caret lands on 11, where the first range of the
    // earlier call began, and not on 1.
    gal_set_selection_ranges(doc.ref(), pairs, 0, 0);
    EXPECT_EQ(doc->select_count, 0);
    EXPECT_EQ(doc.point(0).offset, 11);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    gal_set_selection_ranges(doc.ref(), nullptr, 0, 0);
    EXPECT_EQ(doc.point(0).offset, 11);
    // The last argument decides how a lone insertion point is read: with 0 it gives one pair, with
    // 1 an empty list.
    memory_ref caret = gal_selection_ranges(doc.ref(), 0);
    EXPECT_EQ(gal_get_memory_size(caret), 1);
    gal_dispose_memory(caret);
    memory_ref none = gal_selection_ranges(doc.ref(), 1);
    EXPECT_EQ(gal_get_memory_size(none), 0);
    gal_dispose_memory(none);
    gal_dispose_memory(pairs);
}

TEST(GalSelectionTest, ExtendingNeverStopsInsideAClusterAndKeepsTheAnchor)
{
    // Offsets count UTF-16 units. An emoji outside the basic plane takes two, so in "ab", emoji,
    // "cd" it fills 2 to 4, and one unit back from 4 would land at 3, between its halves. The
    // joined family takes 2 + 1 + 2 = 5 units.
    const struct {
        const char* name;
        std::u16string text;
        int64_t caret, delta;
        int64_t low, high;
    } cases[] = {
        {"back over a surrogate pair", u"ab\U0001F600cd", 4, -1, 2, 4},
        {"forward over a surrogate pair", u"ab\U0001F600cd", 2, 1, 2, 4},
        {"forward over a combining mark", u"e\u0301x", 0, 1, 0, 2},
        {"back over a combining mark", u"xe\u0301", 3, -1, 1, 3},
        {"forward over a joined family", u"\U0001F468\u200D\U0001F469!", 0, 1, 0, 5},
        {"back over a joined family", u"\U0001F468\u200D\U0001F469!", 5, -1, 0, 5},
        {"forward over a variation selector", u"a\u2764\uFE0Fb", 1, 1, 1, 3},
        {"past the end", u"abc", 1, 9, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionDocument doc(c.text, wide);
        doc.select(c.caret, c.caret);
        // The delta is a minimum rather than an exact distance: a landing place inside a cluster
        // moves on in the same direction to its edge. Beyond the text it is clipped, so 1 + 9
        // stops at 3.
        gal_extend_selection(doc.ref(), c.delta, 0, 0);
        EXPECT_EQ(doc.range(), std::make_pair(c.low, c.high));
        EXPECT_EQ(doc->anchor, c.low); // a plain extension makes the new start the anchor
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }

    // With 0x4000 the anchor stays and the end away from it moves, across the anchor too.
    SelectionDocument doc(fox, wide);
    doc.select(10, 10);
    gal_extend_selection(doc.ref(), 3, gal_mod_keep_anchor, 0);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(10), int64_t(13)));
    // The moving end goes from 13 to 13 - 5 = 8 and passes the anchor at 10, so the anchor, which
    // was the low end, becomes the high one.
    gal_extend_selection(doc.ref(), -5, gal_mod_keep_anchor, 0);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(8), int64_t(10)));
    EXPECT_EQ(doc->anchor, 10);
    EXPECT_EQ(doc->state & gal_state_no_cursor, 0);
}

// Turning hidden text off from view moves carets and range ends in it to its end; ranges that
// then meet become one.
TEST(GalSelectionTest, HidingTextMovesTheSelectionOutOfIt)
{
    {
        // The hidden run is 2 to 5, so a caret at 3 must come out at 5.
        SelectionDocument doc(u"abHHHcd");
        doc.format_as(2, 5, doc.style_with(10));
        gal_set_selection(doc.ref(), 3, 3, 0, 0);
        EXPECT_EQ(gal_set_attributes(doc.ref(), doc->attributes | gal_attr_hide_hidden), 1);
        EXPECT_EQ(doc->select_count, 0);
        EXPECT_EQ(doc.point(0).offset, 5);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
    {
        SelectionDocument doc(u"abHHHcd");
        doc.format_as(2, 5, doc.style_with(10));
        memory_ref pairs = gal_alloc_memory(doc.globals()->manager, sizeof(gal_select_pair), 2, 0, true);
        *galley_record<gal_select_pair>(pairs, 0) = {0, 3};
        *galley_record<gal_select_pair>(pairs, 1) = {4, 6};
        // The ends inside the hidden run, 3 and 4, both move to 5. The ranges become 0-5 and 5-6,
        // which touch, and so join into 0-6 with a count of 1.
        gal_set_selection_ranges(doc.ref(), pairs, 0, 0);
        gal_dispose_memory(pairs);
        gal_set_attributes(doc.ref(), doc->attributes | gal_attr_hide_hidden);
        EXPECT_EQ(doc->select_count, 1);
        int64_t start = -1, end = -1;
        gal_get_selection_range(doc.ref(), &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 6);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

// Works on bare text without a document. The sign of the step picks the edge of the cluster:
// offset 3 in the five-unit family goes to 5 forward and to 0 backward, while an offset already
// between clusters stays.
TEST(GalSelectionTest, SkippingJoinersLeavesCaretsBetweenClusters)
{
    const struct {
        std::u16string text;
        int64_t offset, step, expected;
    } cases[] = {
        {u"a\U0001F600b", 2, 1, 3},
        {u"a\U0001F600b", 2, -1, 1},
        {u"a\U0001F600b", 1, 1, 1}, // already between characters
        {u"\U0001F468\u200D\U0001F469", 3, 1, 5},
        {u"\U0001F468\u200D\U0001F469", 3, -1, 0},
        {u"a\u200D\u2640\uFE0F", 2, 1, 4}, // a joined symbol and its selector are one cluster
        {u"x\uFE0F", 1, -1, 0},
        {u"\U0001F600", 7, 1, 2}, // kept inside the text
    };
    for (const auto& c : cases) {
        // The offset is changed in place, so it is copied out of the constant case first.
        int64_t at = c.offset;
        gal_skip_joiners(c.text.data(), &at, c.step, int64_t(c.text.size()));
        EXPECT_EQ(at, c.expected) << c.offset << " step " << c.step;
    }
}

TEST(GalSelectionTest, LocatingPlacesCaretsOnTheirLines)
{
    // At the default width "hello " fills the first line and "world" with its carriage return the
    // second, so offset 6 is both the end of one line and the start of the next.
    SelectionDocument doc(u"hello world\rxy");
    // A point built here, not one of the selection's, shows that locating works from the offset
    // and flags it is given.
    t_select point{};
    point.offset = 3;
    point.flags = gal_select_stale;
    gal_locate_select(doc.rec(), &point);
    EXPECT_EQ(point.line_index, 0);
    EXPECT_EQ(point.primary_h, 22); // 3 x 7.25, rounded
    EXPECT_EQ(point.secondary_h, 22);
    EXPECT_EQ(point.flags & gal_select_stale, 0);

    // Where "hello " wraps, the caret starts the next line unless it belongs to the end of this one.
    point = t_select{};
    point.offset = 6;
    gal_locate_select(doc.rec(), &point);
    EXPECT_EQ(point.line_index, 1);
    EXPECT_EQ(point.primary_h, 0);
    EXPECT_EQ(point.segment_start, 6);
    // The same offset now belongs to the first line's end, 6 x 7.25 = 43.5, rounded to 44. The
    // flag has to survive locating, or the next pass would move the caret down a line.
    point.flags = gal_select_line_end;
    gal_locate_select(doc.rec(), &point);
    EXPECT_EQ(point.line_index, 0);
    EXPECT_EQ(point.primary_h, 44);
    EXPECT_NE(point.flags & gal_select_line_end, 0);

    int64_t line = 1;
    int64_t start = 0, end = 0;
    EXPECT_EQ(gal_line_segment_range(doc.rec(), const_cast<text_block*>(doc.block(0)), &line, &start, &end), 1);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 12);
}

TEST(GalSelectionTest, SelectionFontsReadWhatRunsShareAndApplyThroughMasks)
{
    SelectionDocument doc(fox, wide);
    // Copies font 0 and replaces only the name, so fonts made here differ from it in nothing else.
    // The name is stored behind its length: "Beta" becomes 4, B, e, t, a. Clearing the field first
    // leaves no tail of a longer old name.
    const auto named = [&](const char16_t* name) {
        font_rec font{};
        gal_get_font_record(doc.ref(), 0, &font);
        std::memset(font.font_name, 0, sizeof(font.font_name));
        font.font_name[0] = char16_t(std::char_traits<char16_t>::length(name));
        std::memcpy(font.font_name + 1, name, font.font_name[0] * sizeof(char16_t));
        return font;
    };
    font_rec alpha = named(u"Alpha");
    style_info in_alpha = doc.plain_style();
    in_alpha.font_index = static_cast<int16_t>(gal_find_or_add_font(doc.rec(), &alpha));
    doc.format_as(0, 4, in_alpha);

    // The selection spans the Alpha run, 0 to 4, and plain text from 4 to 10. The font returned
    // carries the first run's name, and the mask tells which fields hold for both runs.
    doc.select(0, 10);
    font_rec font{};
    font_rec mask{};
    EXPECT_EQ(gal_get_font_info(doc.ref(), nullptr, 0, &font, &mask), 0);
    EXPECT_EQ(std::u16string(font.font_name + 1, font.font_name[0]), u"Alpha");
    EXPECT_EQ(mask.font_name[0], 0); // the two runs' names differ
    EXPECT_NE(mask.font_flags, 0);   // their other fields agree

    const int64_t fonts_before = gal_get_memory_size(doc->fonts);
    font_rec beta = named(u"Beta");
    // All other mask fields are zero, so only the name is applied and each run keeps the rest of
    // its own font.
    font_rec name_only{};
    name_only.font_name[0] = 0xFFFF;
    gal_set_font_info(doc.ref(), nullptr, &beta, &name_only, 0);
    // One new font serves both runs. Alpha and font 0 differed only in name, so renaming either
    // gives the same record.
    EXPECT_EQ(gal_get_memory_size(doc->fonts), fonts_before + 1);
    const int64_t first = galley_record<style_info>(doc->styles, doc.style_index_at(0))->font_index;
    EXPECT_EQ(first, galley_record<style_info>(doc->styles, doc.style_index_at(7))->font_index);
    font_rec applied{};
    gal_get_font_record(doc.ref(), first, &applied);
    EXPECT_EQ(std::u16string(applied.font_name + 1, applied.font_name[0]), u"Beta");
    // The selection's end is exclusive: offset 10 is the first character after it and keeps font
    // 0.
    EXPECT_EQ(galley_record<style_info>(doc->styles, doc.style_index_at(10))->font_index, 0); // outside the selection
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Everything selected now shares the name: accumulating against Beta selects it.
    font = beta;
    gal_get_font_info(doc.ref(), nullptr, 1, &font, &mask);
    EXPECT_NE(mask.font_name[0], 0);
    // Looking up a font of a document in that same document has to give back its own index.
    EXPECT_EQ(gal_find_font_in(doc.ref(), doc.ref(), first), first);
}

TEST(GalSelectionTest, LinesAndParagraphsAreSelectedByNumber)
{
    SelectionDocument doc(u"aaaa bbbb cccc dddd\rxy");
    doc->attributes |= gal_attr_line_counts;
    const struct {
        bool paragraph;
        int64_t number, extra;
        int64_t low, high;
    } cases[] = {
        {false, 1, 0, 0, 9}, // a line ends before its last character
        {false, 1, 1, 0, 10},
        {false, 2, 0, 10, 19},
        {false, 3, 0, 20, 22},
        {true, 1, 0, 0, 19},
        {true, 2, 0, 20, 22},
    };
    for (const auto& c : cases) {
        if (c.paragraph)
            gal_select_paragraph(doc.ref(), c.number, 0, 0, c.extra);
        else
            gal_select_line(doc.ref(), c.number, 0, 0, c.extra);
        EXPECT_EQ(doc.range(), std::make_pair(c.low, c.high)) << c.number;
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalSelectionTest, InsertionPointsAndInvalidationMarkPointsForLocating)
{
    SelectionDocument doc(fox, wide);
    doc.select(2, 9);
    // The range 2-9 collapses into a caret: the count falls to 0, but both points remain, each at
    // offset 7.
    gal_set_insertion_point(doc.rec(), 7);
    EXPECT_EQ(doc->select_count, 0);
    EXPECT_EQ(doc.points(), 2);
    EXPECT_EQ(doc.point(1).offset, 7);
    EXPECT_NE(doc.point(0).flags & gal_select_stale, 0);
    // Locating clears the stale flag, which lets the invalidation below prove that it sets the
    // flag again.
    gal_locate_select(doc.rec(), galley_record<t_select>(doc->selection, 0));
    EXPECT_EQ(doc.point(0).flags & gal_select_stale, 0);
    gal_invalidate_selection(doc.rec(), false);
    EXPECT_NE(doc.point(0).flags & gal_select_stale, 0);
    EXPECT_NE(doc->attributes & gal_attr_recalc, 0);
    EXPECT_EQ(gal_last_select_pair(doc.rec())->offset, 7);
    // The call above hands out a pointer into the selection's memory, so the unlock comes after
    // the offset has been read through it.
    gal_unlock_memory(doc->selection);

    // Extending by nothing leaves a range as it is.
    doc.select(3, 8);
    gal_extend_selection(doc.ref(), 0, 0, 0);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(3), int64_t(8)));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// Two roads to one typing format: a caret put through gal_set_selection, whose answer nobody
// reads, settles the typing format and the style list as a caret put that answers, at every
// offset of a text with a hidden run (whose insert procedure shows typed text again while hidden
// text is hidden) and a bold one, with hidden text hidden and shown; the unanswered road answers 0.
TEST(GalSelectionTest, ACaretPutWithoutItsAnswerSettlesTheTypingFormatAsOneWithIt)
{
    // Both documents get the same edits in the same order, so their style indexes can be compared
    // directly. The runs are "cd" hidden, "ef" bold and the final "h" hidden, which puts hidden
    // text in the middle and at the very end.
    const auto build = [](GalleyTestDocument& doc) {
        doc.insert(u"ab\rcdef\rgh", 0);
        doc.format_as(3, 5, doc.style_with(10));
        doc.format_as(5, 7, doc.style_with(0));
        doc.format_as(9, 10, doc.style_with(10));
    };
    for (const int64_t attributes : {int64_t(0), int64_t(gal_attr_hide_hidden)}) {
        // The text has 10 characters, so 0 to 10 takes in every caret place, including the one
        // after the last character.
        for (int64_t caret = 0; caret <= 10; ++caret) {
            SCOPED_TRACE(testing::Message() << "attributes " << attributes << ", caret " << caret);
            // A new pair for each caret, because placing one may add to the style list and would
            // otherwise affect the next comparison.
            GalleyTestDocument unanswered(attributes);
            GalleyTestDocument answered(attributes);
            build(unanswered);
            build(answered);
            unanswered.set_caret(0);
            answered.set_caret(0);
            gal_set_selection(unanswered.ref(), caret, caret, 0, 0);
            // The last argument asks for the answer. The public call above goes without it, and
            // the two must still leave the same state.
            gal_select_internal::set_selection(answered.rec(), caret, caret, 0, 0, true, true);
            EXPECT_EQ(unanswered->insert_style, answered->insert_style);
            // The typing format is an index into the style list, so equal indexes mean little
            // unless the lists match too. The sizes must agree before the bytes are compared,
            // since the length is taken from one list and read in both.
            ASSERT_EQ(gal_get_memory_size(unanswered->styles), gal_get_memory_size(answered->styles));
            const size_t bytes = size_t(gal_get_memory_size(answered->styles)) * sizeof(style_info);
            EXPECT_EQ(
                std::memcmp(galley_record<style_info>(unanswered->styles), galley_record<style_info>(answered->styles), bytes),
                0);
            // Putting the caret where it already is must not disturb the typing format, and
            // without a request for the answer the result is 0.
            EXPECT_EQ(gal_select_internal::set_selection(unanswered.rec(), caret, caret, 0, 0, true, false), 0);
            EXPECT_EQ(unanswered->insert_style, answered->insert_style);
            EXPECT_GALLEY_DOCUMENT_SOUND(unanswered.ref());
        }
    }
}

} // namespace
