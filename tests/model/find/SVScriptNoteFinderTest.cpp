/*
 * Checks that SVScriptNoteFinder walks the places where notes are anchored, in text order, and
 * beeps at either end. The fixture fills the script's note runs and keeps the expected order in a
 * vector, against which the tests compare the display's selection after each step. The finder
 * works from the current selection, so a test can walk on from the last result or start anew by
 * selecting. A recording liaison counts the beeps.
 */
#include "model/find/SVScriptNoteFinder.h"

#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingUserLiason.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Range = SVGenericRange<int>;

// A script with notes anchored, in text order, on a word of the heading, on the caret place
// before the action, twice on the start of the action (a word and the whole paragraph), and one
// note without a place in the text.
class SVScriptNoteFinderTest : public GalleyEngineFixture {
protected:
    SVScriptNoteFinderTest()
    {
        SVScriptNoteRunsMgr& runs = *script.Text().GetScriptNoteRunsMgr();
        const int action = script.ParagraphStart(1);
        // This is the order the finder has to follow: by start, and for an equal start by end. The
        // three anchors at the action's start thus run from the empty range to the range of 3 and
        // then to the range of 12.
        anchors = {{4, 9, false}, {action, action, false}, {action, action + 3, false}, {action, action + 12, false}};
        // Added out of order: the finder goes by the ranges.
        runs.AddRun(anchors[3], 1);
        // A negative range stands for the note without a place. The walks must pass over it in
        // both directions, and it must not count as an anchor before the first one.
        runs.AddRun({-2, -2, false}, 2);
        runs.AddRun(anchors[0], 3);
        runs.AddRun(anchors[2], 4);
        runs.AddRun(anchors[1], 5);
    }

    ScriptBuilder script{{{"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters the room."}}};
    FindTestDisplay display{script.Text()};
    SVScriptNoteFinder finder;
    SVScopedRecordingUserLiason alerts;
    std::vector<Range> anchors;
};

TEST_F(SVScriptNoteFinderTest, NextAndPreviousWalkTheAnchorsAndStopAtTheEnds)
{
    display.Select(0, 0);
    for (const Range& anchor : anchors) {
        finder.FindNext(SVFinder::kNext, &display.pane, {});
        EXPECT_EQ(display.Selection(), anchor);
    }
    EXPECT_EQ(alerts->beeps, 0);
    // The selection is already on the last anchor, so this step beeps and stays, without wrapping
    // to the first.
    finder.FindNext(SVFinder::kNext, &display.pane, {});
    EXPECT_EQ(alerts->beeps, 1);
    EXPECT_EQ(display.Selection(), anchors.back());
    // Starts at the last anchor but one, index 2 of 0 to 3, because the selection still rests on
    // the last.
    for (int i = static_cast<int>(anchors.size()) - 2; i >= 0; --i) {
        finder.FindNext(SVFinder::kPrevious, &display.pane, {});
        EXPECT_EQ(display.Selection(), anchors[i]) << i;
    }
    finder.FindNext(SVFinder::kPrevious, &display.pane, {});
    EXPECT_EQ(alerts->beeps, 2);
    EXPECT_EQ(display.Selection(), anchors.front());
}

TEST_F(SVScriptNoteFinderTest, ACaretInsideAnAnchorStepsFromItsPlace)
{
    struct Case {
        int caret;
        int direction;
        Range expected;
    };
    const int action = script.ParagraphStart(1);
    // Offset 6 lies within the anchor 4 to 9: next leaves it for the following anchor, while
    // previous selects that very anchor since it starts before the caret. From two characters into
    // the action, previous gives the longest anchor there, the last in order. A caret at the
    // action's start equals the empty anchor, so next goes to the range of 3.
    for (const Case& c : std::vector<Case>{{6, SVFinder::kNext, anchors[1]},
                                           {6, SVFinder::kPrevious, anchors[0]},
                                           {action + 2, SVFinder::kPrevious, anchors[3]},
                                           {action, SVFinder::kNext, anchors[2]}}) {
        display.Select(c.caret, c.caret);
        finder.FindNext(c.direction, &display.pane, {});
        EXPECT_EQ(display.Selection(), c.expected) << c.caret << " " << c.direction;
    }
}

TEST_F(SVScriptNoteFinderTest, ATextWithoutNotesBeepsAndATextOfAnotherKindDoesNothing)
{
    ScriptBuilder bare{{{"A", "No notes here."}}};
    // Loops over a copy of the list, because RemoveRun changes the manager's own list during the
    // loop.
    for (const auto& run : std::vector<SVScriptNoteRunsMgr::RunPtr>(bare.Text().GetScriptNoteRunsMgr()->GetRuns()))
        bare.Text().GetScriptNoteRunsMgr()->RemoveRun(run->GetNoteID());
    TestTextPane pane(bare.Text());
    finder.FindNext(SVFinder::kNext, &pane, {});
    EXPECT_EQ(alerts->beeps, 1);

    // Neither a galley text that is no script nor a null pane may beep, so the count stays at the
    // 1 from the script without notes.
    SVGalleyText plain;
    TestTextPane other(plain);
    finder.FindNext(SVFinder::kNext, &other, {});
    finder.FindNext(SVFinder::kNext, nullptr, {});
    EXPECT_EQ(alerts->beeps, 1);
}

} // namespace
