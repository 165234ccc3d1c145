/*
 * Drives text editing through the public calls: inserting keys, data and bytes, deleting, moving
 * the caret and flushing waiting keys. Most tests build a small document, place a caret or
 * selection, make one call and compare the text, the caret and the document's soundness. Insertion
 * with offset -1 goes to the caret or replaces the selection; any other offset names the place.
 * Hooks report through file-level variables, so a test sets or clears those before it relies on
 * them.
 */
#include "galley/memory/gal_frame.h"
#include "galley/selection/GalSelectionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char16_t key_backspace = 8;
constexpr char16_t left = 28;
constexpr char16_t right = 29;
constexpr char16_t up = 30;
constexpr char16_t down = 31;
constexpr char16_t key_del = 127;

// Keys typed at the caret, one call for all of them, without drawing.
int64_t type(SelectionDocument& doc, const std::u16string& keys, int16_t modifiers = 0, int64_t mode = gal_insert_key,
    int16_t draw_mode = 0)
{
    // The offset -1 sends the keys to the current selection, and the call's answer is passed on: 1
    // when something was done, 0 when the keys were refused or are still waiting.
    return gal_insert(doc.ref(), keys.data(), int64_t(keys.size()), -1, mode, modifiers, draw_mode);
}

void place_caret(SelectionDocument& doc, int64_t offset) { gal_set_selection(doc.ref(), offset, offset, 0, 0); }

int64_t caret(const SelectionDocument& doc) { return doc.point(0).offset; }

// Collects the amount of each text shift the hook reports. It outlives a single test, so it is
// cleared before each measured insertion.
std::vector<int64_t> shifts;
void record_shift(galley_rec*, int64_t, int64_t amount, int64_t) { shifts.push_back(amount); }

// The hook returns this at the moment it is asked, so a test can switch between more keys coming
// and none without installing the hook again.
int64_t editing_more_keys_answer = 0;
int64_t editing_more_keys(galley_rec*, const char16_t*, int64_t) { return editing_more_keys_answer; }

TEST(GalEditingTest, LongDataGoesInPiecesOfABlockAndReadsBackUnchanged)
{
    SelectionDocument doc(u"");
    doc->hooks.text_shift = record_shift;
    shifts.clear();
    std::u16string text;
    // The text has a paragraph end at index 60, 121 and so on, and letters that cycle by 26. The
    // two periods differ, so a piece that is lost, repeated or swapped would show in the
    // comparison.
    for (int i = 0; text.size() < 25000; ++i)
        text += (i % 61 == 60) ? u'\r' : char16_t(u'a' + i % 26);
    text.resize(25000);

    EXPECT_EQ(gal_insert(doc.ref(), text.data(), int64_t(text.size()), 0, gal_insert_data, 0, 0), 1);
    // 25000 units go in as 10240 + 10240 + 4520, and the hook hears of each piece once.
    EXPECT_EQ(shifts, (std::vector<int64_t>{10240, 10240, 4520}));
    EXPECT_EQ(doc.text(), text);
    for (int64_t i = 0; i < doc.block_count(); ++i)
        EXPECT_LE(doc.block(i)->end - doc.block(i)->begin, 10240);
    // 25000 units at no more than 10240 a block need at least three blocks.
    EXPECT_GT(doc.block_count(), 2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Again in the middle of that text, drawn by the engine's choice.
    shifts.clear();
    // Offset 100 lies inside an existing block, so that block has to be split or refilled while
    // the same three pieces go in.
    EXPECT_EQ(gal_insert(doc.ref(), text.data(), int64_t(text.size()), 100, gal_insert_data, 0, gal_draw_choose), 1);
    EXPECT_EQ(shifts.size(), 3u);
    EXPECT_EQ(doc.text(), text.substr(0, 100) + text + text.substr(100));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalEditingTest, NothingToInsertChangesNothing)
{
    SelectionDocument doc(u"abc");
    // Taken before the refused calls and compared after them: a call that inserts nothing must not
    // count as a change either.
    const int64_t changes = gal_get_change_count(doc.ref());
    EXPECT_EQ(gal_insert(doc.ref(), u"x", 0, -1, gal_insert_key, 0, 1), 0);
    EXPECT_EQ(gal_insert(doc.ref(), u"x", 0, 1, gal_insert_data, 0, 1), 0);
    // A null pointer is turned down even though the count says three units.
    EXPECT_EQ(gal_insert(doc.ref(), nullptr, 3, 1, gal_insert_data, 0, 1), 0);

    // A document that is another's guest takes no text; keys are refused with state bit 0x40000.
    doc->guest_of = doc.ref();
    EXPECT_EQ(gal_insert(doc.ref(), u"x", 1, 1, gal_insert_data, 0, 0), 0);
    doc->guest_of = nullptr;
    doc->state |= 0x40000;
    EXPECT_EQ(type(doc, u"x"), 0);
    doc->state &= ~int64_t(0x40000);

    EXPECT_EQ(doc.text(), u"abc");
    EXPECT_EQ(gal_get_change_count(doc.ref()), changes);
    // The same key that was refused above now goes in, which shows that the state bit was the
    // cause and that the refusals left nothing waiting in the key buffer.
    EXPECT_EQ(type(doc, u"x"), 1);
    EXPECT_EQ(doc.text(), u"xabc");
}

TEST(GalEditingTest, KeysWaitInTheBufferWhileMoreKeysAreComing)
{
    SelectionDocument doc(u"");
    doc->hooks.more_keys = editing_more_keys;
    editing_more_keys_answer = 1;
    // A return of 0 means the key was kept, not lost: the three calls leave the text empty and
    // three units in the key buffer.
    for (const char16_t* key : {u"a", u"b", u"c"})
        EXPECT_EQ(type(doc, key, 0, gal_insert_key, gal_draw_choose), 0);
    EXPECT_EQ(doc.text(), u"");
    EXPECT_EQ(gal_get_memory_size(doc->key_buffer), 3);
    // The drawing mode is remembered with the waiting keys and goes back to 0 once they are
    // inserted.
    EXPECT_EQ(doc->pending_key_mode, gal_draw_choose);

    // The next key while no more are waiting takes the buffer with it.
    editing_more_keys_answer = 0;
    EXPECT_EQ(type(doc, u"d", 0, gal_insert_key, gal_draw_choose), 1);
    EXPECT_EQ(doc.text(), u"abcd");
    EXPECT_EQ(caret(doc), 4);
    EXPECT_EQ(gal_get_memory_size(doc->key_buffer), 0);
    EXPECT_EQ(doc->pending_key_mode, 0);

    // Mode 1 always buffers; an editing key, modifiers, an explicit place or no drawing never
    // wait, and they insert what waits first.
    EXPECT_EQ(type(doc, u"ef", 0, gal_insert_key_buffered, gal_draw_choose), 0);
    // The waiting "ef" goes in first, giving "abcdef", and then the backspace takes the f. In the
    // other order the backspace would remove the d.
    EXPECT_EQ(type(doc, std::u16string(1, key_backspace), 0, gal_insert_key_buffered, gal_draw_choose), 1);
    EXPECT_EQ(doc.text(), u"abcde");
    EXPECT_EQ(type(doc, u"g", 0, gal_insert_key_buffered, gal_draw_none), 1);
    EXPECT_EQ(doc.text(), u"abcdeg");
    EXPECT_EQ(type(doc, u"h", 0, gal_insert_key_buffered, gal_draw_choose), 0);
    // The waiting h goes in at the caret, after the g, and only then does i go to offset 0. The
    // caret ends up behind the i, which is why the j typed next lands at offset 1.
    EXPECT_EQ(gal_insert(doc.ref(), u"i", 1, 0, gal_insert_key_buffered, 0, gal_draw_choose), 1);
    EXPECT_EQ(doc.text(), u"iabcdegh");

    // A flush, a data insertion and a deletion each take the waiting keys first.
    EXPECT_EQ(type(doc, u"j", 0, gal_insert_key_buffered, gal_draw_choose), 0);
    EXPECT_EQ(gal_flush_keys(doc.ref()), 1);
    // The first flush emptied the buffer, so a second has nothing to do and answers 0.
    EXPECT_EQ(gal_flush_keys(doc.ref()), 0);
    EXPECT_EQ(doc.text(), u"ijabcdegh");
    EXPECT_EQ(type(doc, u"k", 0, gal_insert_key_buffered, gal_draw_choose), 0);
    // The k is inserted at its caret, giving "ijkabcdegh", before the data goes to offset 0. The
    // caret moves along with the text, so the l below still follows the k.
    gal_insert(doc.ref(), u"_", 1, 0, gal_insert_data, 0, 0);
    EXPECT_EQ(doc.text(), u"_ijkabcdegh");
    EXPECT_EQ(type(doc, u"l", 0, gal_insert_key_buffered, gal_draw_choose), 0);
    const gal_select_pair first{0, 1};
    // The range is applied after the l has gone in: "_ijklabcdegh" loses its first unit, the
    // underscore.
    gal_delete(doc.ref(), &first, 0);
    EXPECT_EQ(doc.text(), u"ijklabcdegh");

    // The idle call inserts keys typed ahead and says so; with none waiting it says nothing.
    EXPECT_EQ(type(doc, u"m", 0, gal_insert_key_buffered, gal_draw_choose), 0);
    EXPECT_EQ(gal_idle(doc.ref()), 1);
    EXPECT_EQ(doc.text(), u"ijklmabcdegh");
    EXPECT_EQ(gal_idle(doc.ref()), 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// One key removes one cluster, however many units it has. In the surrogate pair sample, a
// backspace at 3 removes units 1 and 2 and leaves the caret at 1; half a pair must never stay
// behind. The first two cases press against the start and the end of the text and change nothing,
// and the last removes a paragraph end, joining two paragraphs.
TEST(GalEditingTest, BackspaceAndDeleteTakeWholeClusters)
{
    const std::u16string pair = u"a\U0001F600b";    // a, high and low surrogate, b
    const std::u16string marked = u"ae\u0301b";     // a, e with a combining acute, b
    const struct {
        std::u16string text;
        int64_t caret;
        char16_t key;
        std::u16string result;
        int64_t after;
    } cases[] = {
        {u"abc", 0, key_backspace, u"abc", 0},
        {u"abc", 3, key_del, u"abc", 3},
        {u"abc", 2, key_backspace, u"ac", 1},
        {u"abc", 1, key_del, u"ac", 1},
        {pair, 3, key_backspace, u"ab", 1},
        {pair, 1, key_del, u"ab", 1},
        {marked, 3, key_backspace, u"ab", 1},
        {marked, 1, key_del, u"ab", 1},
        {u"ab\rcd", 3, key_backspace, u"abcd", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " at " + std::to_string(c.caret));
        SelectionDocument doc(c.text);
        place_caret(doc, c.caret);
        type(doc, std::u16string(1, c.key));
        EXPECT_EQ(doc.text(), c.result);
        EXPECT_EQ(caret(doc), c.after);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalEditingTest, KeysNextToHiddenTextLeaveItAlone)
{
    const struct {
        bool hidden;
        int64_t caret;
        char16_t key;
        std::u16string result;
    } cases[] = {
        {true, 4, key_backspace, u"abHHcd"},
        {false, 4, key_backspace, u"abHcd"},
        {true, 2, key_del, u"abHHcd"},
        {false, 2, key_del, u"abHcd"},
        {true, 1, key_del, u"aHHcd"},      // the b goes, the hidden text after it stays
        {true, 5, key_backspace, u"abHHd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.caret) + (c.hidden ? " hidden" : " shown"));
        SelectionDocument doc(u"abHHcd");
        // The two H units get the style in both variants. Without the document attribute that
        // hides such text they are deleted like any others, so the style alone does not protect
        // them.
        doc.format_as(2, 4, doc.style_with(10));
        if (c.hidden)
            doc->attributes |= gal_attr_hide_hidden;
        place_caret(doc, c.caret);
        type(doc, std::u16string(1, c.key));
        EXPECT_EQ(doc.text(), c.result);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

// The shape of a quote depends on what stands before it: the start of the text, a blank or a
// paragraph end opens it, a letter closes it. A combining mark counts with its letter, so a quote
// after e and an acute closes. An apostrophe inside a word takes the closing form.
TEST(GalEditingTest, TypographicQuotesOpenAfterBlanksAndCloseAfterLetters)
{
    const struct {
        std::u16string before;
        std::u16string typed;
        std::u16string result;
        bool smart;
    } cases[] = {
        {u"say ", u"\"", u"say \u201C", true},
        {u"say", u"\"", u"say\u201D", true},
        {u"", u"\"", u"\u201C", true},
        {u"a\r", u"\"", u"a\r\u201C", true},
        {u"it ", u"'", u"it \u2018", true},
        {u"don", u"'t", u"don\u2019t", true},
        {u"e\u0301", u"\"", u"e\u0301\u201D", true},
        {u"say ", u"\"hi\" now", u"say \u201Chi\u201D now", true},
        {u"say ", u"\"", u"say \"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.result.begin(), c.result.end()));
        SelectionDocument doc(c.before);
        if (c.smart)
            doc->attributes |= gal_attr_smart_quotes;
        place_caret(doc, doc->text_size);
        // Some cases send several keys in one call, so the second quote of "hi" has to be judged
        // by the i inserted just before it, not by the text as it was before the call.
        type(doc, c.typed);
        EXPECT_EQ(doc.text(), c.result);
        // A quote is exchanged for one unit, so the caret still ends up at the end of the text.
        EXPECT_EQ(caret(doc), doc->text_size);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalEditingTest, TypingAndDataReplaceTheSelectedRange)
{
    SelectionDocument doc(u"hello world");
    gal_set_selection(doc.ref(), 0, 5, 0, 0);
    type(doc, u"X");
    EXPECT_EQ(doc.text(), u"X world");
    EXPECT_EQ(caret(doc), 1);
    EXPECT_EQ(doc->select_count, 0);

    // The selection is given backwards, from 7 to 1. A backspace takes just the range " world" and
    // not also the X before it.
    gal_set_selection(doc.ref(), 7, 1, 0, 0);
    type(doc, std::u16string(1, key_backspace));
    EXPECT_EQ(doc.text(), u"X");
    EXPECT_EQ(caret(doc), 1);

    gal_insert(doc.ref(), u"abc", 3, -1, gal_insert_data, 0, 0);
    gal_set_selection(doc.ref(), 1, 3, 0, 0);
    // Data replaces a selection as keys do: units 1 to 3 of "Xabc" give way to "yz", and the caret
    // stands behind it at 3.
    gal_insert(doc.ref(), u"yz", 2, -1, gal_insert_data, 0, 0);
    EXPECT_EQ(doc.text(), u"Xyzc");
    EXPECT_EQ(caret(doc), 3);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalEditingTest, DeleteTakesRangesInEitherOrderAndIgnoresRangesOutsideTheText)
{
    const struct {
        int64_t start, end;
        std::u16string result;
        int64_t after;
    } cases[] = {
        {1, 3, u"0345678", 3},
        {3, 1, u"0345678", 3},   // given end first: ordered, never a negative length
        {2, 100, u"01", 2},      // cut to the text
        {9, 12, u"012345678", 5},
        {10, 20, u"012345678", 5}, // starts beyond the text
        {-1, 4, u"012345678", 5},
        {4, -1, u"012345678", 5},
        {4, 4, u"012345678", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.end));
        SelectionDocument doc(u"012345678");
        // The caret starts at 5 so that its adjustment can be seen: deleting units 1 and 2 before
        // it moves it to 3, a deletion from 2 to the end pulls it back to 2, and an ignored range
        // leaves it at 5.
        place_caret(doc, 5);
        const gal_select_pair range{c.start, c.end};
        gal_delete(doc.ref(), &range, 0);
        EXPECT_EQ(doc.text(), c.result);
        EXPECT_EQ(caret(doc), c.after);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalEditingTest, DeleteWithoutARangeTakesEverySelectedRange)
{
    SelectionDocument doc(u"0123456789");
    // With neither a range nor a selection there is nothing to take, and the call is harmless.
    gal_delete(doc.ref(), nullptr, 0);
    EXPECT_EQ(doc.text(), u"0123456789");

    gal_set_selection(doc.ref(), 1, 3, 0, 0);
    gal_set_selection(doc.ref(), 8, 6, gal_mod_add_range, 0);
    // This range overlaps the first, so 1 to 3 and 2 to 4 together cover 1 to 4. With 6 to 8,
    // given backwards above, the digits 1, 2, 3, 6 and 7 go and "04589" stays, each unit deleted
    // once.
    gal_set_selection(doc.ref(), 2, 4, gal_mod_add_range, 0);
    gal_delete(doc.ref(), nullptr, 0);
    EXPECT_EQ(doc.text(), u"04589");
    EXPECT_EQ(doc->select_count, 0);
    EXPECT_EQ(caret(doc), 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Across blocks, block by block.
    std::u16string text(30000, u'x');
    gal_insert(doc.ref(), text.data(), int64_t(text.size()), 0, gal_insert_data, 0, 0);
    // The 30000 units span several blocks. Two remain before the range and 30000 - 29990 = 10
    // after it, which makes the 12 expected below.
    const gal_select_pair most{2, 29990};
    gal_delete(doc.ref(), &most, 0);
    EXPECT_EQ(doc.text(), std::u16string(12, u'x') + u"04589");
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalEditingTest, ArrowsMoveByClustersWordsAndLines)
{
    // Ten units a line: a, a surrogate pair, e and a combining mark, " efgh " and then "ijkl".
    const std::u16string text = u"a\U0001F600e\u0301 efgh ijkl";
    // Offsets: a at 0, the pair at 1 and 2, e and its mark at 3 and 4, "efgh" from 6, "ijkl" from
    // 11, the end at 15. The second line starts at 11, so going down from offset 3 keeps the
    // distance and lands on 11 + 3 = 14. Moves at either end of the text stay where they are, and
    // an extending move keeps its starting point as the anchor.
    const struct {
        int64_t from;
        char16_t key;
        int16_t modifiers;
        int64_t start, end;
    } cases[] = {
        {0, right, 0, 1, 1},
        {1, right, 0, 3, 3},
        {3, left, 0, 1, 1},
        {3, right, 0, 5, 5},
        {5, left, 0, 3, 3},
        {0, left, 0, 0, 0},
        {15, right, 0, 15, 15},
        {1, right, gal_key_extend, 1, 3},
        {6, right, gal_key_word, 11, 11},
        {13, left, gal_key_word, 11, 11},
        {3, down, 0, 14, 14},
        {14, up, 0, 3, 3},
        {3, down, gal_key_extend, 3, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key) + " mod " + std::to_string(c.modifiers));
        SelectionDocument doc(text);
        place_caret(doc, c.from);
        type(doc, std::u16string(1, c.key), c.modifiers);
        EXPECT_EQ(doc.range(), std::make_pair(c.start, c.end));
        EXPECT_EQ(doc.text(), text);
    }
}

TEST(GalEditingTest, MovesSkipHiddenTextAndALeftOrRightCollapsesARange)
{
    SelectionDocument doc(u"abHHcd");
    doc.format_as(2, 4, doc.style_with(10));
    doc->attributes |= gal_attr_hide_hidden;
    place_caret(doc, 1);
    // Past the b the caret would stand at 2, at the edge of the hidden run from 2 to 4, so it goes
    // on to 4. The way back from 4 passes the run and the b and ends at 1.
    EXPECT_EQ(gal_move_by_char(doc.rec(), 1, 0, true), 4);
    EXPECT_EQ(caret(doc), 4);
    EXPECT_EQ(gal_move_by_char(doc.rec(), -1, 0, true), 1);
    // Without drawing only the offset is answered.
    EXPECT_EQ(gal_move_by_char(doc.rec(), 1, 0, false), 4);
    EXPECT_EQ(caret(doc), 1);

    // A plain arrow on a range does not step by a character: it collapses the range to the edge on
    // its side, 5 for right and 1 for left.
    gal_set_selection(doc.ref(), 1, 5, 0, 0);
    type(doc, std::u16string(1, right));
    EXPECT_EQ(doc.range(), (std::pair<int64_t, int64_t>(5, 5)));
    gal_set_selection(doc.ref(), 1, 5, 0, 0);
    type(doc, std::u16string(1, left));
    EXPECT_EQ(doc.range(), (std::pair<int64_t, int64_t>(1, 1)));
}

// Repeats one deletion with memory running out at a later point on each pass. Whatever the point,
// the text must be either the old one or the fully deleted one, with style and paragraph runs that
// match it.
TEST(GalEditingTest, ADeletionThatFailsLeavesTheTextAsItWasOrDeletedAndSound)
{
    const std::u16string sample = u"Abc de\rFgh ij\rKl";
    const std::u16string deleted = u"Abc h ij\rKl";
    int64_t failures = 0;
    for (int64_t from = 1; from < 40; ++from) {
        SelectionDocument doc(sample);
        doc.format_as(1, 3, doc.style_with(0));
        // The range 4 to 9 swallows this style run whole and also takes the paragraph end at 6, so
        // the deletion has to change both the style runs and the paragraph runs.
        doc.format_as(5, 8, doc.style_with(1));
        par_info middle = doc.plain_par();
        middle.left_indent = 36;
        doc.format_pars_as(7, 9, middle);
        // Run lists without spare room: the runs the deletion gives back need new room.
        gal_compact_memory(doc->style_runs);
        gal_compact_memory(doc->par_runs);
        const gal_select_pair range{4, 9};
        int64_t raised = 0;
        {
            // The frame lives in its own block, so it is gone from the frame stack before the
            // document is examined.
            gal_frame outer(doc.globals()->manager);
            doc.engine().failing(from);
            try {
                gal_delete(doc.ref(), &range, 0);
            } catch (const gal_error& error) {
                raised = error.code();
            }
            // Reached with or without an error, so the soundness check and the document's
            // destruction run with memory available again.
            doc.engine().not_failing();
        }
        if (raised) {
            ++failures;
            EXPECT_EQ(raised, gal_err_out_of_memory);
            EXPECT_TRUE(doc.text() == sample || doc.text() == deleted) << from;
        } else {
            EXPECT_EQ(doc.text(), deleted) << from;
        }
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref()) << from;
    }
    // Without at least one real failure the loop would have shown nothing about recovery.
    EXPECT_GT(failures, 0);
}

// Raises in place of converting and so never returns a count. It finds the memory manager through
// the document it is handed.
int64_t bytes_failing(const uint8_t*, char16_t*, font_rec*, int64_t, galley_rec* doc)
{
    gal_raise_error(doc->globals->manager, gal_err_out_of_memory, nullptr);
}

TEST(GalEditingTest, BytesAreConvertedByTheTypingFormatAndFailuresAreRaisedAgain)
{
    SelectionDocument doc(u"ab");
    place_caret(doc, 1);
    const uint8_t bytes[] = {'x', 'y', 'z'};
    EXPECT_EQ(gal_insert_bytes(doc.ref(), bytes, 3, -1, gal_insert_data, 0, 0), 1);
    EXPECT_EQ(doc.text(), u"axyzb");

    // The procedure is replaced in each style record, so the conversion fails whichever style the
    // typing format comes from.
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i)
        galley_record<style_info>(doc->styles, i)->procs.bytes_to_unicode = bytes_failing;
    // The records were changed in place, behind the engine's back, so the format index is dropped
    // before they are used again.
    gal_forget_format_index(doc.rec());
    // The baseline is taken after the preparations. An equal count after the error shows that the
    // temporary memory of the failed insertion was released.
    const int64_t refs = doc.engine().live_refs();
    int64_t raised = 0;
    {
        gal_frame outer(doc.globals()->manager);
        try {
            gal_insert_bytes(doc.ref(), bytes, 3, -1, gal_insert_data, 0, 0);
        } catch (const gal_error& error) {
            raised = error.code();
        }
    }
    EXPECT_EQ(raised, gal_err_out_of_memory);
    EXPECT_EQ(doc.engine().live_refs(), refs);
    EXPECT_EQ(doc.text(), u"axyzb");
    // The inner frames were unwound by the error and the outer one by leaving its block, so the
    // stack is empty again.
    EXPECT_EQ(doc.globals()->manager->frame_stack, nullptr);
}

} // namespace
