/*
 * Builds small scripts from rows in which bars mark the selection's ends, and checks what
 * SVScriptRangeInfo reports about a range and how it changes one. The first test runs the delete
 * adjustment over a table of cases and compares a single dumped string that holds both text and
 * selection. The second asks about ranges in one fixed script by character offset, then trims and
 * extends them.
 */
#include "model/ScriptBuilder.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVScriptRangeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The selection after the Delete key's adjustment, shown with the text.
std::string Adjusted(const std::vector<ScriptRow>& rows) {
    ScriptBuilder built(rows);
    SVScriptRangeInfo info(built.Text());
    // This can already remove text, not only move the range, so the dump has to come after it.
    info.AdjustDeleteRange();
    // The adjusted range is held by info; selecting it in the text makes the dump's bars show it.
    built.Text().SetSelection(SVRangeSpec(info.GetRange().start, info.GetRange().end), false);
    return built.Dump(true);
}

} // namespace

TEST(SVScriptRangeInfoTest, DeletingAcrossASpeechKeepsItsParagraphsApart) {
    struct Case {
        const char* label;
        std::vector<ScriptRow> rows;
        // The first bar in each paragraph parts the element from its text; later bars are the
        // selection's ends, and " / " parts paragraphs.
        const char* after;
    };
    // In the first case the selection is 2 to 8: "Hel" is removed at once and the range shrinks to
    // 2 to 4, the "HN" before the cue's break.
    const Case cases[] = {
        {"cue into dialogue: the dialogue part goes at once, the key takes the rest of the cue",
         {{"C", "JO|HN"}, {"D", "Hel|lo there."}}, "C|JO|HN| / D|lo there."},
        {"from the cue's start: the selection keeps to the dialogue",
         {{"C", "|JOHN"}, {"D", "Hel|lo."}}, "C|JOHN / D||Hel|lo."},
        {"ending on a break: unchanged", {{"C", "JO|HN"}, {"D", "|Hello."}}, "C|JO|HN / D||Hello."},
        {"from an action: unchanged", {{"A", "Wal|ks."}, {"D", "Hel|lo."}}, "A|Wal|ks. / D|Hel|lo."},
        {"a parenthetical keeps its closing parenthesis", {{"P", "(qu|ietly)|"}, {"D", "Hi."}},
         "P|(qu|ietly|) / D|Hi."},
        {"a parenthetical keeps its opening parenthesis", {{"P", "|(quiet|ly)"}, {"D", "Hi."}},
         "P|(|quiet|ly) / D|Hi."},
        {"a whole parenthetical goes", {{"P", "|(quietly)|"}, {"D", "Hi."}}, "P||(quietly)| / D|Hi."},
        {"cue into a parenthetical: its '(' stays",
         {{"C", "JO|HN"}, {"P", "(qu|ietly)"}, {"D", "Hello."}}, "C|JO|HN| / P|(ietly) / D|Hello."},
        {"cue to the end of a parenthetical before dialogue",
         {{"C", "JO|HN"}, {"P", "(quietly)|"}, {"D", "Hello."}}, "C|JO|HN| / P|( / D|Hello."},
        {"parenthetical into dialogue", {{"P", "(qu|ietly)"}, {"D", "Hel|lo."}}, "P|(qu|ietly|) / D|lo."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Adjusted(c.rows), c.after) << c.label;
}

TEST(SVScriptRangeInfoTest, EndsBreaksAndElementsOfTheRange) {
    // Offsets, one break after each paragraph but the last: heading 0, cue 7, dialogue 12, action
    // 19. The bars select 9 to 22.
    ScriptBuilder built({{"SH", "INT. A"}, {"C", "JO|HN"}, {"D", "Hello."}, {"A", "Wal|ks."}});
    SVScriptRangeInfo info(built.Text());
    EXPECT_FALSE(info.IsAtDocumentStart());
    EXPECT_FALSE(info.StartsWithBreak());
    EXPECT_FALSE(info.EndsWithBreak());
    EXPECT_TRUE(info.EndsInLastParagraph());
    EXPECT_EQ(info.GetStartElement(), built.Element("C"));
    EXPECT_EQ(info.GetEndElement(), built.Element("A"));
    EXPECT_EQ(info.GetElementAfterEnd(), nullptr);
    EXPECT_TRUE(info.StartsInCueOrParenthetical());
    EXPECT_TRUE(info.ContainsDialogue());
    EXPECT_FALSE(info.ContainsSceneHeading());
    // The paragraph's range takes in its break at 11, so it ends at 12.
    EXPECT_EQ(info.GetStartParagraph(), SVGenericRange<int>(7, 12));

    // A range from a cue's break to the start of the next paragraph.
    const int cueBreak = built.ParagraphStart(2) - 1;
    // This is 11 to 19. The end is already the action's first offset, yet the end element is the
    // dialogue whose break closes the range.
    SVScriptRangeInfo breaks(built.Text(), SVRangeSpec(cueBreak, built.ParagraphStart(3)));
    EXPECT_TRUE(breaks.StartsWithBreak());
    EXPECT_TRUE(breaks.EndsWithBreak());
    EXPECT_FALSE(breaks.StartsInCueOrParenthetical());
    EXPECT_EQ(breaks.GetEndElement(), built.Element("D"));
    EXPECT_EQ(breaks.GetElementAfterEnd(), nullptr);
    // Drops the break at either end, leaving 12 to 18, the dialogue's text alone.
    breaks.TrimToParagraphBreaks();
    EXPECT_EQ(breaks.GetRange().start, built.ParagraphStart(2));
    EXPECT_EQ(breaks.GetRange().end, built.ParagraphStart(3) - 1);

    SVScriptRangeInfo first(built.Text(), SVRangeSpec(2, 9));
    EXPECT_TRUE(first.ContainsSceneHeading());
    EXPECT_EQ(first.GetElementAfterEnd(), built.Element("D"));
    // The first call moves the start from 2 to 0 and returns false; the second finds it at 0 and
    // returns true.
    EXPECT_FALSE(first.ExtendStartToParagraph(true));
    EXPECT_EQ(first.GetRange().start, 0);
    EXPECT_TRUE(first.ExtendStartToParagraph(true));
    SVScriptRangeInfo cue(built.Text(), SVRangeSpec(9, 9));
    cue.ExtendStartToParagraph(true);
    // The start goes past the cue's first character at 7 to take in the heading's break at 6.
    EXPECT_EQ(cue.GetRange().start, 6);
}
