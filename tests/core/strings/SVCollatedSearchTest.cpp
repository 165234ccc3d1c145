/*
 * Builds searchers over fixed patterns and checks where each first matches, with start -1 for a
 * text that holds no match.
 */
#include "core/strings/SVCollatedSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One searcher serves many texts; positions and lengths are in UTF-16 units.
TEST(SVCollatedSearch, FindsTheFirstMatchOfItsPatternInEachText)
{
    const SVCollatedSearch search(u" (CONT'D)");
    struct Case {
        std::u16string text;
        int start;
        int length;
    };
    // The emoji row starts at 2 because the emoji takes two units, and its second (CONT'D) is
    // passed over. A space after the match stays outside the length of 9.
    const std::vector<Case> cases = {
        {u"JOHN (CONT'D)", 4, 9},
        {u"JOHN", -1, 0},
        {u"", -1, 0},
        {u"\U0001F600 (CONT'D) (CONT'D)", 2, 9},
        {u"MARY (CONT'D) ", 4, 9},
        {u"JOHN (CONTD)", -1, 0},
        {u"MARY (O.S.)", -1, 0},
    };
    for (const Case& c : cases) {
        const SVCollatedSearch::Match match = search.Find(c.text);
        EXPECT_EQ(match.start, c.start);
        EXPECT_EQ(match.length, c.length);
    }
}

TEST(SVCollatedSearch, AnEmptyPatternFindsNothing)
{
    const SVCollatedSearch search(u"");
    EXPECT_EQ(search.Find(u"JOHN").start, -1);
}

TEST(SVCollatedSearch, TypographicPattern)
{
    // The text (O.S.) shares the pattern's opening space and bracket, which is not enough for a
    // match.
    const SVCollatedSearch search(u" (CONT\u2019D)");
    EXPECT_EQ(search.Find(u"MARY (O.S.)").start, -1);
    EXPECT_EQ(search.Find(u"MARY (CONT\u2019D)").start, 4);
}
