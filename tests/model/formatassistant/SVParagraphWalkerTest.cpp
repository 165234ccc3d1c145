/*
 * Checks how SVParagraphWalker moves from paragraph to paragraph, keeps ignored ranges and copies
 * the current paragraph. Most tests create a display first and then a walker that finds it without
 * being handed a pane. The walker works from the display's selection, so its moves and the test's
 * own selections act on the same place.
 */
#include "model/formatassistant/SVParagraphWalker.h"

#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

namespace {

class SVParagraphWalkerTest : public GalleyEngineFixture {};

TEST_F(SVParagraphWalkerTest, MovesWrapAroundTheTextEnds)
{
    // The caret is in the last paragraph, so the move forward wraps to 0. The move back from there
    // wraps to paragraph 2, and one more reaches paragraph 1.
    ScriptBuilder script({{"SH", "INT. HOUSE"}, {"A", "He goes."}, {"A", "|End."}});
    FindTestDisplay display(script.Text());
    SVParagraphWalker walker;
    ASSERT_TRUE(walker.HasDisplay());
    EXPECT_EQ(walker.MoveToParagraph(true).start, 0);
    EXPECT_EQ(walker.MoveToParagraph(false).start, script.ParagraphStart(2));
    EXPECT_EQ(walker.MoveToParagraph(false).start, script.ParagraphStart(1));
    EXPECT_EQ(walker.GetElementType(), 3);
}

TEST_F(SVParagraphWalkerTest, AllHiddenParagraphsStopAfterOneRound)
{
    ScriptBuilder script({{"N", "|One note."}, {"N", "Another."}});
    // Hiding has to be on before the walker selects, since the test needs a text in which no
    // paragraph can be shown.
    script.Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
    FindTestDisplay display(script.Text());
    SVParagraphWalker walker;
    // Ends (on a note) instead of walking round for ever.
    const SVGenericRange<int> selected = walker.SelectCurrentParagraph();
    EXPECT_TRUE(selected.start == 0 || selected.start == script.ParagraphStart(1)) << selected.start;
    // Type 0 is expected here, where the action in the wrapping test gave 3.
    EXPECT_EQ(walker.GetElementType(), 0);
}

TEST_F(SVParagraphWalkerTest, IgnoredRangesCoverOnlyWhatTheyHoldWhole)
{
    // Works without a display, as ignored ranges are kept by key and offsets alone. With 10 to 20
    // ignored, 12 to 18 is covered, but 15 to 25 reaches past the end and is not. A key of its
    // own, "q", shares nothing with "p".
    SVParagraphWalker walker(nullptr);
    walker.Ignore("p", {10, 20});
    walker.Ignore("p", {30, 40});
    EXPECT_TRUE(walker.IsIgnored("p", {10, 20}));
    EXPECT_TRUE(walker.IsIgnored("p", {12, 18}));
    EXPECT_FALSE(walker.IsIgnored("p", {15, 25}));
    EXPECT_FALSE(walker.IsIgnored("q", {10, 20}));
}

TEST_F(SVParagraphWalkerTest, TheEmptyLastParagraphHasNoCopy)
{
    ScriptBuilder script({{"A", "He goes."}, {"A", "|"}});
    FindTestDisplay display(script.Text());
    SVParagraphWalker walker;
    // States the premise: the empty last paragraph starts where the text ends, so there are no
    // characters to copy and the result is null.
    ASSERT_EQ(script.ParagraphStart(1), script.Text().GetTextSize());
    EXPECT_EQ(walker.CopyCurrentParagraph(), nullptr);
    // The same walker then copies the first paragraph, since it reads the selection at the time of
    // the call.
    display.Select(0, 0);
    EXPECT_NE(walker.CopyCurrentParagraph(), nullptr);
}

} // namespace
