#include "model/notes/NotesTestSupport.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

std::string Describe(const Range& range)
{
    return "[" + std::to_string(range.start) + "," + std::to_string(range.end) + (range.flag ? "]f" : "]");
}

// The runs' note IDs and ranges in run order.
std::string Describe(const SVScriptNoteRunsMgr& runs)
{
    std::string out;
    for (const auto& run : runs.GetRuns())
        out += std::to_string(run->GetNoteID()) + Describe(run->GetRange()) + " ";
    return out;
}

class NoteRuns : public NotesFixture {
protected:
    NoteRuns() : NotesFixture({{"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters the kitchen and looks around slowly."}}) {}
};

} // namespace

TEST(NoteRunShifts, EditsMoveWidenShrinkAndCollapseARun)
{
    struct Case {
        Range run;
        int position;
        int count; // > 0 inserted, < 0 deleted
        Range expected;
    };
    const std::vector<Case> cases = {
        {{10, 20, true}, 15, 3, {10, 23, true}},  // typed inside: wider
        {{10, 20, true}, 10, 3, {13, 23, true}},  // at its start: moved
        {{10, 20, true}, 20, 3, {10, 20, true}},  // at its end: unchanged
        {{10, 20, true}, 25, 3, {10, 20, true}},  // after it
        {{10, 10, false}, 10, 2, {10, 10, false}}, // empty run, insertion at it
        {{10, 10, false}, 4, 2, {12, 12, false}},  // empty run, insertion before it
        {{10, 20, true}, 2, -5, {5, 15, true}},    // deleted before it
        {{10, 20, true}, 10, -10, {10, 10, false}}, // exactly its text: empty, flag cleared
        {{10, 20, true}, 8, -14, {8, 8, false}},   // swallowed
        {{10, 20, true}, 12, -5, {10, 15, true}},  // inside it
        {{10, 20, true}, 15, -10, {10, 15, true}}, // over its end
        {{10, 20, true}, 5, -10, {5, 10, true}},   // over its start
        {{10, 20, true}, 20, -3, {10, 20, true}},  // after it
    };
    for (const Case& c : cases) {
        SVScriptNoteRun run(nullptr, 1, c.run);
        if (c.count > 0)
            run.TextInserted(c.position, c.count);
        else
            run.TextDeleted(c.position, -c.count);
        EXPECT_EQ(Describe(run.GetRange()), Describe(c.expected))
            << Describe(c.run) << " at " << c.position << " by " << c.count;
    }
}

TEST_F(NoteRuns, ShiftsKeepTheRunsInOrderAndLeaveUnanchoredAndExcludedRunsAlone)
{
    SVScriptNoteRunsMgr& runs = Runs();
    runs.AddRun({12, 30, false}, 1);
    runs.AddRun({14, 16, false}, 2);
    runs.AddRun({-2, -2, false}, 3);
    EXPECT_EQ(Describe(runs), "3[-2,-2] 1[12,30] 2[14,16] ");
    // Deleting [10, 15) gives [10, 25] and [10, 11]: the shorter run now comes first.
    runs.ShiftRuns(10, -5);
    EXPECT_EQ(Describe(runs), "3[-2,-2] 2[10,11] 1[10,25] ");
    EXPECT_EQ(runs.GetNotesInRange({10, 10, false}, false).size(), 2u);

    runs.AddExcludedRange({10, 10, false});
    runs.ShiftRuns(0, 4);
    EXPECT_EQ(Describe(runs), "3[-2,-2] 2[10,11] 1[10,25] ");
    runs.ClearExcludedRanges();
    runs.ShiftRuns(0, 4);
    EXPECT_EQ(Describe(runs), "3[-2,-2] 2[14,15] 1[14,29] ");

    // The script text shifts the runs of its own edits.
    Text().InsertText("Oh. ", SVRangeSpec(0, 0), false, false);
    EXPECT_EQ(Describe(runs), "3[-2,-2] 2[18,19] 1[18,33] ");
}

TEST_F(NoteRuns, RunsMeetRangesByTheirStartAndTheEndOfTheText)
{
    const SVScriptNoteRunsMgr& runs = Runs();
    const int end = Text().GetTextSize();
    const Range lastParagraph = Text().GetParagraphRange(end);
    struct Case {
        Range run;
        Range query;
        bool endRule;
        bool containment;
        bool meets;
    };
    const std::vector<Case> cases = {
        {{5, 9}, {5, 5}, false, false, true},     // a caret meets the run starting there
        {{5, 9}, {6, 6}, false, false, false},
        {{5, 9}, {3, 6}, false, false, true},     // starts inside
        {{5, 9}, {6, 12}, false, false, false},   // starts before
        {{5, 9}, {3, 8}, false, true, false},     // contained: not when it ends after the query
        {{5, 9}, {3, 9}, false, true, true},
        {{20, end}, {30, end}, false, false, true},  // ends at the text's end with the query
        {{20, end}, {30, end}, true, false, false},  // end rule: only for the last paragraph
        {{lastParagraph.start, end}, lastParagraph, true, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runs.Meets(c.run, c.query, c.endRule, c.containment), c.meets)
            << Describe(c.run) << " in " << Describe(c.query) << " rule " << c.endRule << " contained " << c.containment;
}

TEST_F(NoteRuns, EqualRangesAreOrderedByCreationAndWalkedRoundInEitherDirection)
{
    const int younger = Register(-1, {3, 6, false});
    const int older = Register(-1, {3, 6, false});
    Notes().GetScriptNote(younger)->SetCreated(boost::posix_time::time_from_string("2026-02-01 10:00:00"));
    Notes().GetScriptNote(older)->SetCreated(boost::posix_time::time_from_string("2026-01-01 10:00:00"));
    const int last = Register(-1, {8, 9, false});
    Runs().ShiftRuns(40, 1); // re-sorts after the times changed
    ASSERT_EQ(Runs().GetRunCount(), 3u);
    EXPECT_EQ(Runs().GetRuns()[0]->GetNoteID(), older);
    EXPECT_EQ(Runs().GetRuns()[1]->GetNoteID(), younger);
    EXPECT_EQ(Notes().GetFirstNoteInText()->GetID(), older);
    EXPECT_EQ(Notes().GetNextNoteID(*Notes().GetScriptNote(last)), older);
    EXPECT_EQ(Notes().GetPreviousNoteID(*Notes().GetScriptNote(older)), last);
    EXPECT_EQ(Runs().GetRunAtRange({3, 6, false})->GetNoteID(), older);
    EXPECT_EQ(Runs().GetNoteAtRunIndex(3), nullptr);
    EXPECT_EQ(Runs().GetContainedRuns({0, 7, false}).size(), 2u);
}

TEST_F(NoteRuns, ARestoreThatDropsARunTakesItsNoteOutOfTheManager)
{
    const int kept = Register(-1, {3, 6, false});
    const SVScriptNoteRunsMgr::Snapshot before = Runs().TakeSnapshot();
    // A paste brought a note; undoing it restores the runs from before the paste.
    SVScriptNote pasted(-1);
    const int brought = Notes().PasteScriptNote(pasted, {10, 12, false}, true);
    Runs().ShiftRuns(0, 2);
    ASSERT_NE(Notes().GetScriptNote(brought), nullptr);
    Runs().RestoreSnapshot(before);
    EXPECT_EQ(Runs().GetRun(brought), nullptr);
    EXPECT_EQ(Notes().GetScriptNote(brought), nullptr);
    EXPECT_EQ(Describe(Runs().GetRun(kept)->GetRange()), "[3,6]");

    // The undo form of the same: the step's snapshot is shared, and a foreign one is refused.
    const SVSPTextSnapshotPart::SnapshotPtr shared = Runs().TakeUndoSnapshot();
    EXPECT_EQ(Runs().TakeUndoSnapshot(), shared);
    Runs().ShiftRuns(0, 5);
    EXPECT_NE(Runs().TakeUndoSnapshot(), shared);
    Runs().RestoreUndoSnapshot(shared);
    EXPECT_EQ(Describe(Runs().GetRun(kept)->GetRange()), "[3,6]");
    EXPECT_THROW(Runs().RestoreUndoSnapshot(Notes().TakeUndoSnapshot()), std::invalid_argument);
}

TEST_F(NoteRuns, DeletedNotesLoseTheirRunAndAShownDialogSelectsTheAnchor)
{
    const int id = Register(-1, {3, 6, false});
    const SVDidShowScriptNoteDialogMessage shown(id);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&shown, &Text()));
    const Range selected = Text().GetRange(sv::textinterface::range::SELECTION);
    EXPECT_EQ(selected.start, 3);
    EXPECT_EQ(selected.end, 6);
    Notes().DeleteScriptNote(id);
    EXPECT_EQ(Runs().GetRun(id), nullptr);
    EXPECT_EQ(Notes().GetScriptNote(id), nullptr);
}
