/*
 * Tests stepping between paragraphs of one element and searching for a paragraph's starting text.
 * The fixture swaps in a recording user liaison so that a beep, the sign of a failed step, can be
 * counted. Both tests run a chain of searches in which each starts from the selection the one
 * before it left, so the order of calls matters.
 */
#include "model/find/SVParagraphFinder.h"

#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingUserLiason.h"

#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SVParagraphFinderTest : public GalleyEngineFixture {
protected:
    SVParagraphFinderTest()
    {
        auto liaison = std::make_unique<SVRecordingUserLiason>();
        // The raw pointer has to be taken before the move hands over ownership; it stays usable
        // until the destructor resets the liaison.
        alerts = liaison.get();
        SVUserLiason::GetInstance(std::move(liaison));
    }
    ~SVParagraphFinderTest() override { SVUserLiason::Reset(); }

    SVGenericRange<int> Paragraph(int index) const
    {
        return script.Text().GetParagraphRange(script.ParagraphStart(index));
    }

    ScriptBuilder script{{{"A", "A key."}, {"O1", "Act one key"}, {"C", "JOHN"}, {"D", "The key."}, {"C", "MARY"}}};
    FindTestDisplay display{script.Text()};
    SVParagraphFinder finder;
    SVRecordingUserLiason* alerts = nullptr;
};

TEST_F(SVParagraphFinderTest, NextAndPreviousElementParagraphsAndAHiddenElementShownFirst)
{
    // The Outline 1 paragraph is hidden at first, so the step has to turn hidden text on before it
    // can select it.
    script.Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
    display.Select(0, 0);
    finder.FindNext(SVFinder::kNext, &display.pane, "Outline 1");
    EXPECT_TRUE(script.Text().ShouldDisplayHiddenText());
    EXPECT_EQ(display.Selection(), Paragraph(1));
    finder.FindNext(SVFinder::kNext, &display.pane, "Character");
    EXPECT_EQ(display.Selection(), Paragraph(2));
    finder.FindNext(SVFinder::kNext, &display.pane, "Character");
    EXPECT_EQ(display.Selection(), Paragraph(4));
    finder.FindNext(SVFinder::kNext, &display.pane, "Character");
    EXPECT_EQ(alerts->beeps, 1);
    // Gives paragraph 2, the cue before MARY, which shows that the failed step left the selection
    // on paragraph 4.
    finder.FindNext(SVFinder::kPrevious, &display.pane, "Character");
    EXPECT_EQ(display.Selection(), Paragraph(2));
    finder.FindNext(SVFinder::kNext, &display.pane, "No Such Element");
    EXPECT_EQ(display.Selection(), Paragraph(2));
}

TEST_F(SVParagraphFinderTest, AStartingTextIsSearchedAnywhereCaseSensitiveUpToTheEnd)
{
    display.Select(0, 0);
    finder.Reset();
    const int dialogue = script.ParagraphStart(3);
    // The matches lie in an Action, an Outline 1 and a Dialogue paragraph, so the element passed
    // does not limit the search. The last position is expected twice: a fourth search finds
    // nothing further, does not wrap to offset 2 and leaves the selection.
    for (const int expected : {2, script.ParagraphStart(1) + 8, dialogue + 4, dialogue + 4}) {
        finder.FindText(SVFinder::kNext, &display.pane, "Dialogue", "key");
        EXPECT_EQ(display.Selection().start, expected);
    }
    finder.FindText(SVFinder::kNext, &display.pane, "Dialogue", "KEY");
    EXPECT_EQ(display.Selection().start, dialogue + 4);
}

} // namespace
