/*
 * Drives the search engine through StringWalker, a walker over a plain string, so matching,
 * stepping, wrapping and replacing are checked without a document or window. A test usually
 * selects a caret, calls Reset to start from it, then searches or replaces and reads back the
 * selection, the text and the walker's counters. That state carries over between calls, so a fresh
 * search needs a new Select and Reset. Offsets are counted in UTF-16 units, not bytes.
 */
#include "model/find/StringWalker.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Finds forward from the start of the text (the walker reset on a caret at 0).
bool FindFrom(StringWalker& walker, int caret, const std::string& pattern, bool matchCase, bool wholeWords,
              SV::Direction direction = SV::kForward, bool noWrap = true)
{
    walker.Select(caret, caret);
    walker.Reset();
    return walker.Find(pattern, matchCase, wholeWords, false, direction, noWrap);
}

TEST(SVFindReplaceTest, ShiftTableHoldsTheDistanceOfEachUnitsLastOccurrenceToThePatternEnd)
{
    StringWalker walker("xx");
    walker.Reset();
    // The text is shorter than the pattern, so the answer is -1, yet the table is filled all the
    // same. The last index of ABCAB is 4: A last stands at 3 and gives 4 - 3 = 1, B at 4 gives 0,
    // C at 2 gives 2, and a unit the pattern lacks reads as -1.
    EXPECT_EQ(walker.FindString("ABCAB", true, SV::kForward), -1);
    EXPECT_EQ(walker.GetShift(u'A'), 1);
    EXPECT_EQ(walker.GetShift(u'B'), 0);
    EXPECT_EQ(walker.GetShift(u'C'), 2);
    EXPECT_EQ(walker.GetShift(u'Z'), -1);
    // A later pattern leaves nothing of the one before.
    walker.Reset();
    walker.FindString("Q", true, SV::kForward);
    EXPECT_EQ(walker.GetShift(u'A'), -1);
    EXPECT_EQ(walker.GetShift(u'Q'), 0);
}

TEST(SVFindReplaceTest, TheBadCharacterRuleSkipsPositionsAndStillFindsEveryKindOfMismatch)
{
    // A mismatch against a unit of the pattern (C), against one it lacks (Z), and inside the
    // pattern against B (a shift of 1).
    struct Case {
        const char* text;
        int expected;
    };
    for (const Case& c : {Case{"ZZZZZZZZZZABCAB", 10}, Case{"ABCACABCAB", 5}, Case{"XABCBABCAB", 5},
                          Case{"ZZZZZZZZZZZZZZZZZZZZ", -1}, Case{"ABCA", -1}}) {
        StringWalker walker(c.text);
        walker.Reset();
        EXPECT_EQ(walker.FindString("ABCAB", true, SV::kForward), c.expected) << c.text;
    }
    StringWalker miss("ZZZZZZZZZZZZZZZZZZZZ");
    miss.Reset();
    // Cleared after Reset so the count covers the search alone. Z is not in the pattern, so a look
    // moves the window by five: units 4, 9, 14 and 19 are read, and the text of 20 is used up.
    miss.reads = 0;
    miss.FindString("ABCAB", true, SV::kForward);
    EXPECT_LE(miss.reads, 4); // one look every five units
}

TEST(SVFindReplaceTest, QuotesAndCaseFoldBothWays)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matchCase;
        // Where the match begins in UTF-16 units, or -1 for no match. In the row with U+1D401 the
        // a and the space take one unit each and U+1D400 takes two, so the match starts at 4.
        int start;
    };
    const Case cases[] = {
        {"It\u2019s late", "it's", false, 0},
        {"It's late", "IT\u2019S", false, 0},
        {"say \u201Chi\u201D now", "\"hi\"", true, 4},
        {"say \"hi\" now", "\u201Chi\u201D", true, 4},
        {"the cat", "CAT", false, 4},
        {"the cat", "CAT", true, -1},
        {"Die Stra\u00DFe hier", "STRA\u00DFE", false, 4},
        {"Die Stra\u00DFe hier", "stra\u00DFe", false, 4},
        {"a \U0001D400\U0001D401 b", "\U0001D401", false, 4},
        {"\u0101 \U00010428x", "\U00010400X", false, 2}, // Deseret small letter, found by its capital
    };
    for (const Case& c : cases) {
        for (const SV::Direction direction : {SV::kForward, SV::kBackward}) {
            StringWalker walker(c.text);
            // A backward search starts from the end of the text, which must be measured in units:
            // the first row has 9 units but 11 bytes.
            const int caret = direction == SV::kForward ? 0 : static_cast<int>(sv::ToUTF16(c.text).size());
            const bool found = FindFrom(walker, caret, c.pattern, c.matchCase, false, direction);
            EXPECT_EQ(found, c.start >= 0) << c.text << " / " << c.pattern << " " << direction;
            if (found) {
                EXPECT_EQ(walker.selection.start, c.start) << c.text << " " << direction;
                EXPECT_EQ(walker.selection.end - walker.selection.start, sv::UTF16Length(c.pattern));
            }
        }
    }
}

TEST(SVFindReplaceTest, AWholeWordSearchSkipsEachRejectedCandidateWhole)
{
    // The pattern stands at 1, 3 and 7. The first two lie inside banana, so a whole-word search
    // lands on 7, while a plain one takes 1.
    StringWalker walker("banana an");
    EXPECT_TRUE(FindFrom(walker, 0, "an", true, true));
    EXPECT_EQ(walker.selection.start, 7);
    EXPECT_FALSE(walker.Find("an", true, true, false, SV::kForward, true));
    EXPECT_TRUE(FindFrom(walker, 0, "an", true, false));
    EXPECT_EQ(walker.selection.start, 1);
}

TEST(SVFindReplaceTest, SearchingAgainContinuesAfterTheSelectedMatchAndBackwardBeforeIt)
{
    // Matches stand at 0, 4 and 8. After the first search there is no Reset, so Find goes on from
    // the match selected before it. With wrapping off, stepping back from 0 fails.
    StringWalker walker("cat cat cat");
    EXPECT_TRUE(FindFrom(walker, 0, "cat", true, false));
    EXPECT_EQ(walker.selection.start, 0);
    EXPECT_TRUE(walker.Find("cat", true, false, false, SV::kForward, true));
    EXPECT_EQ(walker.selection.start, 4);
    EXPECT_TRUE(walker.Find("cat", true, false, false, SV::kForward, true));
    EXPECT_EQ(walker.selection.start, 8);
    EXPECT_TRUE(walker.Find("cat", true, false, false, SV::kBackward, true));
    EXPECT_EQ(walker.selection.start, 4);
    EXPECT_TRUE(walker.Find("cat", true, false, false, SV::kBackward, true));
    EXPECT_EQ(walker.selection.start, 0);
    EXPECT_FALSE(walker.Find("cat", true, false, false, SV::kBackward, true));
}

TEST(SVFindReplaceTest, AFailedSearchAsksOnceAndWrapsAtMostOnce)
{
    struct Case {
        bool wrap;
        bool noWrap;
        bool found;
        int questions;
    };
    // The first search, from caret 5, takes the dog at 8, so the next one runs off the end. The
    // answer to the wrap question then decides: yes finds the dog at 0, no fails. With noWrap set
    // the question is not put at all, even though wrapOnEnd is true.
    for (const Case& c : {Case{true, false, true, 1}, Case{false, false, false, 1}, Case{true, true, false, 0}}) {
        StringWalker walker("dog cat dog");
        walker.wrapOnEnd = c.wrap;
        EXPECT_EQ(FindFrom(walker, 5, "dog", true, false, SV::kForward, c.noWrap) && walker.selection.start == 8, true);
        EXPECT_EQ(walker.Find("dog", true, false, false, SV::kForward, c.noWrap), c.found);
        if (c.found) {
            EXPECT_EQ(walker.selection.start, 0);
        }
        EXPECT_EQ(walker.endQuestions, c.questions);
    }
    // Nothing anywhere: the wrapped search fails without a second question.
    StringWalker none("dog dog");
    none.wrapOnEnd = true;
    EXPECT_FALSE(FindFrom(none, 3, "cat", true, false, SV::kForward, false));
    EXPECT_EQ(none.endQuestions, 1);
    EXPECT_FALSE(FindFrom(none, 3, "cat", true, false, SV::kBackward, false));
    EXPECT_EQ(none.startQuestions, 1);
}

TEST(SVFindReplaceTest, EmptySearchTextsChangeNothing)
{
    StringWalker walker("cat");
    walker.Select(1, 2);
    walker.Reset();
    EXPECT_FALSE(walker.Find("", false, false, false, SV::kForward, false));
    EXPECT_FALSE(walker.Replace("", "dog"));
    EXPECT_EQ(walker.ReplaceAll("", "dog", false, false), 0);
    EXPECT_EQ(walker.Text(), "cat");
    EXPECT_EQ(walker.selection.start, 1);
    // ReplaceAll gives up on an empty search text before it opens a batch.
    EXPECT_EQ(walker.batchesBegun, 0);
}

TEST(SVFindReplaceTest, ReplaceCountsOnlyWhatItReplaced)
{
    StringWalker walker("cat dog");
    EXPECT_TRUE(FindFrom(walker, 0, "cat", true, false));
    EXPECT_TRUE(walker.Replace("cat", "lion"));
    EXPECT_EQ(walker.Text(), "lion dog");
    EXPECT_EQ(walker.GetReplaceCount(), 1);
    // The walker stands after the inserted lion, at 0 + 4, and the end bound grows with the text
    // from 7 to 8.
    EXPECT_EQ(walker.GetPosition(), 4);
    EXPECT_EQ(walker.GetEndBound(), 8);
    // The selection no longer holds the search text.
    walker.Select(5, 8);
    EXPECT_FALSE(walker.Replace("cat", "lion"));
    // The count belongs to the latest Replace: 1 after the success, back to 0 after a refusal.
    EXPECT_EQ(walker.GetReplaceCount(), 0);
    EXPECT_EQ(walker.Text(), "lion dog");
}

TEST(SVFindReplaceTest, ReplaceAllDoesNotSearchWhatItInsertedAndMovesTheCaretByTheChange)
{
    struct Case {
        int caret;
        int after;
    };
    // Both matches start before caret 5 and each replacement adds one unit, so the caret ends at 5
    // + 2 = 7. At caret 0 nothing before it changes.
    for (const Case& c : {Case{5, 7}, Case{0, 0}}) {
        StringWalker walker("cat cat");
        walker.Select(c.caret, c.caret);
        walker.Reset();
        EXPECT_EQ(walker.ReplaceAll("cat", "cats", true, false), 2);
        EXPECT_EQ(walker.Text(), "cats cats");
        EXPECT_EQ(walker.selection.start, c.after);
        EXPECT_EQ(walker.selection.end, c.after);
        EXPECT_EQ(walker.batchesBegun, 1);
        EXPECT_EQ(walker.batchesEnded, 1);
        EXPECT_TRUE(walker.IsFromTop());
    }
    StringWalker miss("dog dog");
    miss.Select(5, 5);
    miss.Reset();
    EXPECT_EQ(miss.ReplaceAll("cat", "cats", true, false), 0);
    EXPECT_EQ(miss.selection.start, 0);
    EXPECT_EQ(miss.selection.end, 0);
}

TEST(SVFindReplaceTest, ReplaceAllWithAReplacementHoldingThePatternEnds)
{
    StringWalker walker("JOHN and JOHN");
    walker.Reset();
    // The search goes on after the inserted text. Were it to resume where the replacement starts,
    // it would meet JOHN there again and never finish.
    EXPECT_EQ(walker.ReplaceAll("JOHN", "JOHN SMITH", true, true), 2);
    EXPECT_EQ(walker.Text(), "JOHN SMITH and JOHN SMITH");
}

// Throws from the replacement step, which lets a test leave ReplaceAll in the middle of its batch.
class ThrowingWalker : public StringWalker {
public:
    using StringWalker::StringWalker;
    bool ReplaceSelection(const std::string&, const std::string&) override { throw std::runtime_error("refused"); }
};

TEST(SVFindReplaceTest, AThrowInsideReplaceAllStillEndsTheBatch)
{
    ThrowingWalker walker("cat cat");
    walker.Reset();
    const SVGenericRange<int> before = walker.GetSearchRange();
    EXPECT_THROW(walker.ReplaceAll("cat", "dog", true, false), std::runtime_error);
    EXPECT_EQ(walker.batchesBegun, 1);
    EXPECT_EQ(walker.batchesEnded, 1);
    EXPECT_EQ(walker.GetSearchRange().start, before.start);
    EXPECT_EQ(walker.GetSearchRange().end, before.end);
    // The processors are held no longer: a second replace-all runs (and throws) the same way.
    EXPECT_THROW(walker.ReplaceAll("cat", "dog", true, false), std::runtime_error);
    EXPECT_EQ(walker.batchesEnded, 2);
}

} // namespace
