/*
 * Checks caret and selection moves made by arrow keys on a small laid-out document. Each case
 * selects a range, runs gal_do_arrow_key or gal_arrow_line, and compares the resulting range; many
 * also check that the document is still sound. In three_lines the lines cover offsets 0 to 10, 10
 * to 20 and 20 to 22, with the return at 19. Offset 10 therefore belongs to two lines, and a flag
 * on the selection point tells them apart.
 */
#include "galley/selection/GalSelectionFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lines of ten characters: "aaaa bbbb " (wrapped), "cccc dddd\r", "xy".
const std::u16string three_lines = u"aaaa bbbb cccc dddd\rxy";

std::vector<int64_t> port_verbs;
// Notes the verb and then passes the call on to gal_port_proc, so the move still gets a working
// port.
void recording_port(galley_rec* doc, int64_t verb, gal_port* port, const color_value* background)
{
    port_verbs.push_back(verb);
    gal_port_proc(doc, verb, port, background);
}

// start and end are the selection before the move, low and high the one expected after it; equal
// values mean a caret.
struct arrow_case {
    const char* name;
    int64_t verb;
    int64_t start, end;
    int64_t low, high;
};

void run_cases(const std::u16string& text, const std::vector<arrow_case>& cases)
{
    for (const arrow_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document per case keeps one move's selection state from affecting the next.
        SelectionDocument doc(text);
        doc.select(c.start, c.end);
        gal_do_arrow_key(doc.ref(), c.verb, 0);
        EXPECT_EQ(doc.range(), std::make_pair(c.low, c.high));
        // A caret counts as no selection, a range as one.
        EXPECT_EQ(doc->select_count, c.low == c.high ? 0 : 1);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalArrowKeysTest, DocumentAndLineMoves)
{
    const int64_t x = gal_arrow_extend;
    run_cases(three_lines, {
        {"start", gal_arrow_doc_start, 15, 15, 0, 0},
        {"start extending", x | gal_arrow_doc_start, 15, 15, 0, 15},
        {"end", gal_arrow_doc_end, 3, 3, 22, 22},
        {"end extending", x | gal_arrow_doc_end, 15, 15, 15, 22},
        {"end extending at the end", x | gal_arrow_doc_end, 22, 22, 22, 22},
        {"line start", gal_arrow_line_start, 15, 15, 10, 10},
        {"line start of a range", gal_arrow_line_start, 3, 15, 0, 0},
        {"line end before the return", gal_arrow_line_end, 12, 12, 19, 19},
        {"line end of a wrapped line", gal_arrow_line_end, 2, 2, 10, 10},
        {"line end of the last line", gal_arrow_line_end, 20, 20, 22, 22},
        {"line end extending", x | gal_arrow_line_end, 2, 2, 2, 10},
        {"unknown move", 7, 4, 6, 4, 6},
    });
}

TEST(GalArrowKeysTest, LineEndOfAWrappedLineKeepsTheCaretOnIt)
{
    SelectionDocument doc(three_lines);
    doc.select(2, 2);
    gal_do_arrow_key(doc.ref(), gal_arrow_line_end, 0);
    const t_select caret = doc.point(0);
    EXPECT_EQ(caret.offset, 10);
    EXPECT_NE(caret.flags & gal_select_line_end, 0);
    EXPECT_EQ(caret.line_index, 0);
    EXPECT_GE(caret.primary_h, 72); // at the line's right end
    EXPECT_EQ(doc.point(1).primary_h, caret.primary_h);

    // Here the line ends before its return, at 19, an offset that no other line shares, so no flag
    // is needed.
    doc.select(12, 12);
    gal_do_arrow_key(doc.ref(), gal_arrow_line_end, 0);
    EXPECT_EQ(doc.point(0).flags & gal_select_line_end, 0);
}

TEST(GalArrowKeysTest, RepeatedExtensionsWalkOneLinePerCall)
{
    SelectionDocument doc(three_lines);
    doc.select(15, 15);
    // The moving end is the start of the range: 15 goes to its line's start at 10, then to the
    // previous line's start at 0, and stays there.
    const std::vector<std::pair<int64_t, int64_t>> up = {{10, 15}, {0, 15}, {0, 15}};
    for (const auto& expected : up) {
        gal_do_arrow_key(doc.ref(), gal_arrow_extend | gal_arrow_line_start, 0);
        EXPECT_EQ(doc.range(), expected);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
    doc.select(2, 2);
    // The second step starts at 10, already a line end, and so goes on to the next line's end at
    // 19 instead of stopping.
    const std::vector<std::pair<int64_t, int64_t>> down = {{2, 10}, {2, 19}, {2, 22}, {2, 22}};
    for (const auto& expected : down) {
        gal_do_arrow_key(doc.ref(), gal_arrow_extend | gal_arrow_line_end, 0);
        EXPECT_EQ(doc.range(), expected);
    }
}

// A return is a stop of its own: from 17 the move ends at 19, and another one is needed to reach
// 20. In the second text each wide character takes two units, so their word covers 3 to 7 and "cd"
// starts at 8.
TEST(GalArrowKeysTest, WordMoves)
{
    const int64_t x = gal_arrow_extend;
    run_cases(three_lines, {
        {"next from a word start", gal_arrow_next_word, 0, 0, 5, 5},
        {"next from inside a word", gal_arrow_next_word, 2, 2, 5, 5},
        {"next before a return stops at its word's end", gal_arrow_next_word, 17, 17, 19, 19},
        {"next over a return", gal_arrow_next_word, 19, 19, 20, 20},
        {"next at the end", gal_arrow_next_word, 22, 22, 22, 22},
        {"previous from inside a word", gal_arrow_prev_word, 8, 8, 5, 5},
        {"previous over a return", gal_arrow_prev_word, 20, 20, 15, 15},
        {"previous at a paragraph's first character", gal_arrow_prev_word, 21, 21, 20, 20},
        {"previous at the start", gal_arrow_prev_word, 0, 0, 0, 0},
        {"next extending", x | gal_arrow_next_word, 0, 0, 0, 5},
        {"previous extending", x | gal_arrow_prev_word, 8, 8, 5, 8},
    });
    // Words of characters outside the basic plane move whole.
    run_cases(u"ab \U0001F600\U0001F600 cd", {
        {"next over a word of wide characters", gal_arrow_next_word, 2, 2, 8, 8},
        {"previous from between wide characters", gal_arrow_prev_word, 5, 5, 3, 3},
        {"next from a wide character", gal_arrow_next_word, 3, 3, 8, 8},
        {"previous to a wide character", gal_arrow_prev_word, 8, 8, 3, 3},
    });
}

TEST(GalArrowKeysTest, EveryMovePreparesAndReleasesThePort)
{
    SelectionDocument doc(three_lines);
    doc->hooks.port_proc = recording_port;
    // 7 is no known move, yet it must prepare and release the port like the others: verb 0 comes
    // first and verb 1 last.
    for (const int64_t verb : {int64_t(7), gal_arrow_line_end, gal_arrow_extend | gal_arrow_next_word}) {
        // Cleared for each move, so that front and back belong to this call alone.
        port_verbs.clear();
        gal_do_arrow_key(doc.ref(), verb, 0);
        ASSERT_FALSE(port_verbs.empty());
        EXPECT_EQ(port_verbs.front(), 0);
        EXPECT_EQ(port_verbs.back(), 1);
    }
}

TEST(GalArrowKeysTest, VerticalMovesKeepTheCaretsColumn)
{
    // For gal_arrow_line a modifier of 1 extends the selection, and gal_arrow_extend passed as the
    // direction means up. Without extending, a range first becomes a caret at the end facing the
    // move: 1 to 3 going down starts from 3 and lands on 13.
    const struct {
        const char* name;
        int64_t start, end;
        int16_t modifiers;
        int64_t direction;
        int64_t low, high;
    } cases[] = {
        {"down", 2, 2, 0, 1, 12, 12},
        {"up", 12, 12, 0, gal_arrow_extend, 2, 2},
        {"up on the first line stays on it", 2, 2, 0, gal_arrow_extend, 2, 2},
        {"down on the last line stays on it", 21, 21, 0, 1, 21, 21},
        {"down to a shorter line", 9, 9, 0, 1, 19, 19},
        {"down extending", 2, 2, 1, 1, 2, 12},
        {"down collapses a range to its end first", 1, 3, 0, 1, 13, 13},
        {"up collapses a range to its start first", 12, 14, 0, gal_arrow_extend, 2, 2},
        {"up extending the start of a range", 12, 14, 1, gal_arrow_extend, 2, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionDocument doc(three_lines);
        doc.select(c.start, c.end);
        gal_arrow_line(doc.ref(), c.modifiers, c.direction);
        EXPECT_EQ(doc.range(), std::make_pair(c.low, c.high));
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

} // namespace
