/*
 * Checks stepping through the revised passages of a script with SVRevisionFinder, both directly
 * and through the script pane's commands. The tests mark ranges or deletion points with a revision
 * number, put the selection somewhere through the display, run one step and compare the selection
 * that results. The finder reports nothing itself, so the selection is both its starting place and
 * its answer, and successive steps chain through it. The fixture's script, display and finder are
 * shared by the helpers within one test.
 */
#include "model/find/SVRevisionFinder.h"

#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/find/FindTestScripts.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textpanes/TestTextPane.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/find/SVFindCommand.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/textcommands/SVScriptPaneCommandFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "Alpha beta gamma." / "Delta epsilon." with the revision sets Blue (1, active) and Pink (2).
class SVRevisionFinderTest : public GalleyEngineFixture {
protected:
    SVRevisionFinderTest()
    {
        // The sets must exist before a test marks text, since the tests name revisions by these
        // numbers and search by these names.
        findtest::SetRevisionSets(Text(), {{1, "Blue"}, {2, "Pink"}});
    }

    SVSPText& Text() const { return script.Text(); }
    int Second() const { return script.ParagraphStart(1); }
    // A deletion is a single position with a revision number, so a step that lands on one leaves
    // an empty range such as 6 to 6.
    void Delete(int revision, int position) { Text().GetScript()->GetDeletionMgr()->AddDeletion(revision, position); }
    // The selection after one step of the finder from the caret or range.
    SVGenericRange<int> Step(int direction, int start, int end, const std::string& set = {})
    {
        // The selection is set first because the finder takes its starting place from the pane. An
        // empty set name makes it search the active set, here Blue.
        display.Select(start, end);
        finder.FindNext(direction, &display.pane, set);
        return display.Selection();
    }

    // Declared before the display, which is built from this script's text and so has to be
    // constructed after it and destroyed before it.
    ScriptBuilder script{{{"A", "Alpha beta gamma."}, {"A", "Delta epsilon."}}};
    FindTestDisplay display{script.Text()};
    SVRevisionFinder finder;
};

TEST_F(SVRevisionFinderTest, NextAndPreviousStepBetweenPassagesOfTheSetAndStopAtTheEnds)
{
    // Offsets count from the start of the text: "Alpha" is 0 to 5, the space is 5, "beta" is 6 to
    // 10 and "gamma" is 11 to 16.
    Text().SetRevision(1, SVRangeSpec(6, 10));            // "beta"
    Text().SetRevision(2, SVRangeSpec(11, 16));           // "gamma", Pink
    Text().SetRevision(1, SVRangeSpec(Second(), Second() + 5)); // "Delta"
    const SVGenericRange<int> beta{6, 10, false};
    const SVGenericRange<int> delta{Second(), Second() + 5, false};
    const SVGenericRange<int> gamma{11, 16, false};
    EXPECT_EQ(Step(SVFinder::kNext, 0, 0), beta);
    // "gamma" lies between the two Blue passages but is Pink, so the step from "beta" passes over
    // it and lands on "Delta".
    EXPECT_EQ(Step(SVFinder::kNext, beta.start, beta.end), delta);
    EXPECT_EQ(Step(SVFinder::kNext, delta.start, delta.end), delta); // nothing further: no move
    EXPECT_EQ(Step(SVFinder::kPrevious, delta.start, delta.end), beta);
    // No Blue passage lies before offset 2, so the caret stays where it was. The step back does
    // not wrap round to "Delta".
    EXPECT_EQ(Step(SVFinder::kPrevious, 2, 2), (SVGenericRange<int>{2, 2, false}));
    EXPECT_EQ(Step(SVFinder::kNext, 0, 0, "Pink"), gamma);
    EXPECT_EQ(Step(SVFinder::kNext, 0, 0, "Green"), (SVGenericRange<int>{0, 0, false})); // no such set
}

TEST_F(SVRevisionFinderTest, APassageSplitIntoSeveralRunsIsSelectedWhole)
{
    Text().SetRevision(1, SVRangeSpec(6, 16));
    // Bold on 11 to 16 gives the second half of the passage another style, so the passage 6 to 16
    // is stored as more than one style run under a single revision.
    Text().SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(11, 16), false);
    int runs = 0;
    SVStyleWalker walker(Text(), SVRangeSpec(6, 16));
    while (walker.Next())
        ++runs;
    // Guards the premise of the test: with a single run the two checks below would pass without
    // showing that runs are joined.
    ASSERT_GT(runs, 1);
    EXPECT_EQ(Step(SVFinder::kNext, 0, 0), (SVGenericRange<int>{6, 16, false}));
    EXPECT_EQ(Step(SVFinder::kPrevious, Second(), Second()), (SVGenericRange<int>{6, 16, false}));
}

TEST_F(SVRevisionFinderTest, ADeletionPointIsAPassageAndWinsATie)
{
    Text().SetRevision(1, SVRangeSpec(6, 10));
    Delete(1, 6);
    // Belongs to Pink, so the search of the active set from 0 must pass offset 3 and stop at 6.
    Delete(2, 3);
    Delete(1, Second() + 2);
    // The deletion point and "beta" both begin at 6. The empty range comes first, and a second
    // step from that caret then selects the word, so neither hides the other.
    EXPECT_EQ(Step(SVFinder::kNext, 0, 0), (SVGenericRange<int>{6, 6, false}));
    EXPECT_EQ(Step(SVFinder::kNext, 6, 6), (SVGenericRange<int>{6, 10, false}));
    EXPECT_EQ(Step(SVFinder::kNext, 6, 10), (SVGenericRange<int>{Second() + 2, Second() + 2, false}));
    // Going back, the tie at 6 gives the whole word 6 to 10 and not the point at its start.
    EXPECT_EQ(Step(SVFinder::kPrevious, Second() + 2, Second() + 2), (SVGenericRange<int>{6, 10, false}));
}

// The script pane's 2205 and 2206 each run a revision finder of their own from the pane.
TEST_F(SVRevisionFinderTest, TheScriptPaneCommandsStepToTheNextAndPreviousPassage)
{
    Text().SetRevision(1, SVRangeSpec(6, 10));
    Text().SetRevision(1, SVRangeSpec(Second(), Second() + 5));
    SVScriptPaneCommandFactory factory;
    display.Select(0, 0);
    // Both commands are made while the caret is at 0, yet each run has to start from the selection
    // of that moment: two runs of next reach "beta" and then "Delta", and previous goes back from
    // there to "beta".
    const SVCommand next = factory.Create(SVFindCommand::kNextRevisionCommand, display.pane);
    const SVCommand previous = factory.Create(SVFindCommand::kPreviousRevisionCommand, display.pane);
    ASSERT_FALSE(next.IsEmpty());
    ASSERT_FALSE(previous.IsEmpty());
    EXPECT_TRUE(next.Execute());
    EXPECT_TRUE(next.Execute());
    EXPECT_EQ(display.Selection(), (SVGenericRange<int>{Second(), Second() + 5, false}));
    EXPECT_TRUE(previous.Execute());
    EXPECT_EQ(display.Selection(), (SVGenericRange<int>{6, 10, false}));
}

} // namespace
