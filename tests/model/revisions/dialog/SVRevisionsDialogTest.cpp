/*
 * Exercises the revisions dialog against a small script and checks what reaches the script's own
 * revision manager, tracked marks, deletion points and undo manager. The dialog edits a working
 * copy of the sets, so the tests drive it by row and then compare the copy with the script before
 * and after ApplyChanges. Where an apply changes something, undo and redo are run as well, to show
 * that sets, marks and deletion points travel together in one step. Alerts go to a recording
 * factory whose preset answer stands for the user's click. A separate test at the end feeds the
 * dialog's usage analytics to a recording counter.
 */
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/undo/SVUndoMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/revisions/dialog/SVRevDlgAnalytics.h"
#include "model/revisions/dialog/SVRevisionsDialog.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// "Walks home." / "JOHN" with sets A (ID 1), B (ID 2) and C (ID 3), A active, undo recorded.
class SVRevisionsDialogTest : public GalleyEngineFixture {
protected:
    SVRevisionsDialogTest()
    {
        // Without an undo manager on the text, the undo checks would have nothing to look at. It
        // is attached before the sets are filled in directly, which leaves no undo step behind.
        Text().SetOwnerUndoMgr(&undo);
        // Sets the manager starts with would shift the rows, and the tests count on A, B and C at
        // rows 0, 1 and 2. Rows start at 0 but IDs at 1, so row 1 is the set with ID 2.
        Revisions().GetRevisions().clear();
        for (const auto& [name, id] : std::vector<std::pair<std::string, int>>{{"A", 1}, {"B", 2}, {"C", 3}})
            Revisions().GetRevisions().push_back(Set(name, id));
        Revisions().SetActiveRevisionIndex(0);
    }

    static SVRevisionObject Set(const std::string& name, int id)
    {
        SVRevisionObject set;
        set.SetName(name);
        set.SetID(id);
        return set;
    }
    // The names of the sets in order, the active one starred.
    static std::string Names(SVRevisionMgr& manager)
    {
        std::string names;
        const int active = manager.GetActiveRevisionIndex();
        for (int row = 0; row < manager.GetRevisionCount(); ++row)
            names += (row ? " " : "") + manager.GetRevisions()[static_cast<std::size_t>(row)].GetName() +
                     (row == active ? "*" : "");
        return names;
    }
    // A run reads position first and ID second, the reverse of AddDeletion's arguments:
    // AddDeletion(1, 3) shows up here as {3, 1}.
    std::vector<SVDeletionRun> Deletions() const { return Script().GetDeletionMgr()->GetRuns(); }

    SVSPText& Text() const { return script.Text(); }
    SVScript& Script() const { return script.Script(); }
    SVRevisionMgr& Revisions() const { return Text().GetRevisionMgr(); }
    std::string Dump() const { return TrackedChangeBuilder::Dump(Text()); }

    SVScopedDialogFactory<> alerts;
    // Declared before the script so that it is destroyed after it, since the script's text is
    // given a pointer to this manager.
    SVUndoMgr undo;
    ScriptBuilder script{{{"A", "Walks home."}, {"C", "JOHN"}}};
};

TEST_F(SVRevisionsDialogTest, ActivatingAndMovingKeepTheSameSetActive)
{
    SVRevisionsDialog dialog(Text());
    EXPECT_FALSE(dialog.ActivateRevision(-1));
    EXPECT_FALSE(dialog.ActivateRevision(3));
    EXPECT_FALSE(dialog.ActivatePreviousRevision());
    EXPECT_TRUE(dialog.ActivateRevision(1));
    struct Case {
        int source;
        int drop;
        int newRow;
        std::string names;
    };
    // The drop is a gap between rows, counted before the moved row is taken out, so a downward
    // move lands one lower: source 0 into gap 3 ends at row 2. Gaps 2 and 3 both leave row 2 where
    // it is. The moves add up on one dialog, each case starting from the order the previous one
    // left, so the cases can't be reordered on their own.
    for (const Case& c : std::vector<Case>{{2, 3, 2, "A B* C"},
                                           {2, 2, 2, "A B* C"},
                                           {0, 3, 2, "B* C A"},
                                           {2, 0, 0, "A B* C"},
                                           {1, 0, 0, "B* A C"}}) {
        EXPECT_EQ(dialog.MoveRevision(c.source, c.drop), c.newRow) << c.source << "->" << c.drop;
        SVRevisionMgr copy(dialog.GetWorkingCopy());
        EXPECT_EQ(Names(copy), c.names) << c.source << "->" << c.drop;
    }
    // The last move left B active at row 0 of three, so two steps forward succeed and the third
    // has no row to go to.
    EXPECT_TRUE(dialog.ActivateNextRevision());
    EXPECT_TRUE(dialog.ActivateNextRevision());
    EXPECT_FALSE(dialog.ActivateNextRevision());
    EXPECT_EQ(dialog.GetActiveRevisionIndex(), 2);
    EXPECT_EQ(Names(Revisions()), "A* B C") << "the script is untouched until applied";
}

TEST_F(SVRevisionsDialogTest, AddedSetsHaveUniqueNamesAndNeverReuseAnIDOfTheDialog)
{
    SVRevisionsDialog dialog(Text());
    dialog.GetRevisions()[0].SetName("Revision");
    dialog.GetRevisions()[1].SetName("Revision1");
    dialog.GetRevisions()[2].SetName("Revision2");
    ASSERT_TRUE(dialog.ActivateRevision(2));
    // The return value is the new set's ID, not its row: IDs 1 to 3 are taken, so 4 comes back for
    // the set at row 3. The name takes the first free number after Revision, Revision1 and
    // Revision2.
    EXPECT_EQ(dialog.AddRevision(), 4);
    EXPECT_EQ(dialog.GetRevisions().back().GetName(), "Revision3");
    EXPECT_EQ(dialog.GetRevisions().back().GetMark(), "*");
    EXPECT_EQ(dialog.GetActiveRevisionIndex(), 2);
    // Row 3 lies after the active row 2 and leaves the index alone; deleting row 0 before it pulls
    // the index down to 1. The deleted IDs are kept in order of deletion, hence 4 before 1.
    ASSERT_TRUE(dialog.DeleteRevision(3));
    ASSERT_TRUE(dialog.DeleteRevision(0));
    EXPECT_EQ(dialog.GetActiveRevisionIndex(), 1) << "the same set stays active";
    EXPECT_EQ(dialog.AddRevision(), 5) << "IDs 1 and 4 were deleted in this dialog";
    EXPECT_EQ(dialog.GetDeletedIDs(), (std::vector<std::int32_t>{4, 1}));
}

TEST_F(SVRevisionsDialogTest, TheTwoHundredAndFirstSetIsRefused)
{
    SVRevisionsDialog dialog(Text());
    // The assertion leaves the test at the first refusal; otherwise the count would stop growing
    // and the loop would never end.
    while (dialog.GetRevisionCount() < SVRevisionsDialog::kMaxRevisionID)
        ASSERT_GT(dialog.AddRevision(), 0);
    EXPECT_EQ(dialog.AddRevision(), -1);
    EXPECT_EQ(dialog.GetRevisionCount(), SVRevisionsDialog::kMaxRevisionID);
    for (const SVRevisionObject& set : dialog.GetRevisions())
        EXPECT_TRUE(SVRevisionObject::IsValidID(set.GetID()));
}

TEST_F(SVRevisionsDialogTest, DeletingAsksOnlyForSetsUsedInTheScriptAndRefusesTheActiveOne)
{
    // B is used by revised text and C only by a deletion point at 8, so both kinds of use must
    // bring up the question.
    TrackedChangeBuilder::Revise(Text(), 0, 5, 2);
    Script().GetDeletionMgr()->AddDeletion(3, 8);
    struct Case {
        int row;
        int answer; // 0 "Delete", 1 "Don't Delete"
        bool deleted;
        std::vector<std::string> buttons; // the alert's first title, or none
    };
    for (const Case& c : std::vector<Case>{{0, 0, false, {"OK"}},
                                           {1, 1, false, {"Delete", "Don't Delete"}},
                                           {1, 0, true, {"Delete", "Don't Delete"}},
                                           {2, 0, true, {"Delete", "Don't Delete"}}}) {
        // Each case gets a fresh dialog that is dropped without applying, so the script still
        // holds all three sets and their uses for the next case.
        SVRevisionsDialog dialog(Text());
        if (c.row == 2) {
            // This deletion raises an alert too, and it is answered with the value left by the
            // case before, which is 0 for "Delete". A case with answer 1 placed just ahead of this
            // one would make the assertion fail.
            ASSERT_TRUE(dialog.DeleteRevision(1)) << "B first, so that C, used only by a deletion point, is at row 1";
        }
        // Drops the alert from deleting B, so that the count of one below covers only the deletion
        // under test.
        alerts->alerts.clear();
        alerts->answer = c.answer;
        EXPECT_EQ(dialog.DeleteRevision(c.row == 2 ? 1 : c.row), c.deleted) << c.row;
        ASSERT_EQ(alerts->alerts.size(), 1u) << c.row;
        EXPECT_EQ(alerts->alerts[0].firstTitle, c.buttons[0]);
        if (c.buttons.size() > 1) {
            EXPECT_EQ(alerts->alerts[0].secondTitle, c.buttons[1]);
        }
    }
    SVRevisionsDialog dialog(Text());
    // Only rows 0 to 2 exist here, so row 3 throws; after AddRevision the same row is the new set
    // and can be deleted.
    EXPECT_THROW(dialog.DeleteRevision(3), std::out_of_range);
    EXPECT_EQ(dialog.AddRevision(), 4);
    alerts->alerts.clear();
    EXPECT_TRUE(dialog.DeleteRevision(3));
    EXPECT_TRUE(alerts->alerts.empty()) << "a set added in the dialog is used nowhere";
}

// Deleting a used set changes nothing in the script until the dialog is applied: dropping the
// dialog keeps the marks and the deletion points; applying removes both, in one undo step.
TEST_F(SVRevisionsDialogTest, ADeletedSetLeavesTheScriptOnlyWhenApplied)
{
    TrackedChangeBuilder::Revise(Text(), 0, 5, 2);
    Script().GetDeletionMgr()->AddDeletion(2, 8);
    Script().GetDeletionMgr()->AddDeletion(1, 3);
    const std::vector<SVDeletionRun> before = Deletions();
    {
        SVRevisionsDialog cancelled(Text());
        ASSERT_TRUE(cancelled.DeleteRevision(1));
    }
    EXPECT_EQ(Deletions(), before);
    EXPECT_EQ(Dump(), "{r2:Walks} home./JOHN");

    SVRevisionsDialog dialog(Text());
    // No answer is set in this test, so the deletion goes through on the recording factory's
    // default answer.
    ASSERT_TRUE(dialog.DeleteRevision(1));
    dialog.ApplyChanges();
    EXPECT_EQ(Names(Revisions()), "A* C");
    EXPECT_EQ(Dump(), "Walks home./JOHN");
    // B's mark and its point at 8 are gone, while A's point at 3 stays, as only the deleted set's
    // ID is cleaned up.
    EXPECT_EQ(Deletions(), (std::vector<SVDeletionRun>{{3, 1}}));
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_FALSE(undo.CanUndo()) << "one step";
    EXPECT_EQ(Names(Revisions()), "A* B C");
    EXPECT_EQ(Dump(), "{r2:Walks} home./JOHN");
    EXPECT_EQ(Deletions(), before);
    undo.Redo();
    EXPECT_EQ(Names(Revisions()), "A* C");
    EXPECT_EQ(Dump(), "Walks home./JOHN");
    EXPECT_EQ(Deletions(), (std::vector<SVDeletionRun>{{3, 1}}));
}

// Reordering A, B, C to B, C, A and activating B keeps the active index at 0, yet the active set
// changed: the apply is one step, and undoing it brings back the order and A as the active set.
TEST_F(SVRevisionsDialogTest, ReorderAndActivateIsOneUndoStepThatRestoresTheActiveSet)
{
    TrackedChangeBuilder::Revise(Text(), 0, 5, 1);
    SVRevisionsDialog dialog(Text());
    // A is still active after this move, now at row 2, so activating row 0 is what hands over to
    // B. The mark on "Walks" keeps ID 1 throughout, because text refers to sets by ID and not by
    // row.
    ASSERT_EQ(dialog.MoveRevision(0, 3), 2);
    ASSERT_TRUE(dialog.ActivateRevision(0));
    dialog.SetLocation(500);
    dialog.ApplyChanges();
    EXPECT_EQ(Names(Revisions()), "B* C A");
    EXPECT_EQ(Revisions().GetLocation(), 500);
    ASSERT_TRUE(undo.CanUndo());
    // The Edit menu names the step both ways.
    EXPECT_EQ(undo.GetUndoTitle(), "Undo Revisions");
    undo.Undo();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.GetRedoTitle(), "Redo Revisions");
    EXPECT_EQ(Names(Revisions()), "A* B C");
    EXPECT_EQ(Revisions().GetLocation(), SVRevisionMgr::kDefaultLocation);
    EXPECT_EQ(Dump(), "{r1:Walks} home./JOHN");
    undo.Redo();
    EXPECT_EQ(undo.GetUndoTitle(), "Undo Revisions");
    EXPECT_EQ(Names(Revisions()), "B* C A");
    undo.Undo();
    EXPECT_EQ(Names(Revisions()), "A* B C");
}

TEST_F(SVRevisionsDialogTest, AnUnchangedCopyAppliesNothing)
{
    SVRevisionsDialog dialog(Text());
    // Going to B and back to A leaves the copy equal to the script, so what counts for an undo
    // step is the net difference and not the number of actions.
    ASSERT_TRUE(dialog.ActivateRevision(1));
    ASSERT_TRUE(dialog.ActivateRevision(0));
    dialog.ApplyChanges();
    EXPECT_FALSE(undo.CanUndo());
}

// Deletion points whose ID names no set go on apply, also those of a set deleted earlier that
// had no revised text, so a later set given that ID does not inherit them.
TEST_F(SVRevisionsDialogTest, DeletionPointsOfUnknownSetsGoOnApply)
{
    Script().GetDeletionMgr()->AddDeletion(9, 2);
    Script().GetDeletionMgr()->AddDeletion(3, 4);
    Script().GetDeletionMgr()->AddDeletion(1, 6);
    SVRevisionsDialog dialog(Text());
    ASSERT_TRUE(dialog.DeleteRevision(2)) << "C is used by its deletion point";
    EXPECT_EQ(alerts->alerts.size(), 1u);
    dialog.ApplyChanges();
    // ID 9 never had a set and ID 3 lost its set in this dialog, so only A's point at 6 remains.
    EXPECT_EQ(Deletions(), (std::vector<SVDeletionRun>{{6, 1}}));
}

// A second view of the script links its manager to the script's: both show the applied sets and
// settings, and both go back on undo.
TEST_F(SVRevisionsDialogTest, ALinkedManagerAgreesAfterApplyAndUndo)
{
    SVRevisionMgr second;
    Revisions().SetLinkedManager(&second);
    second.SetLinkedManager(&Revisions());
    {
        SVRevisionsDialog dialog(Text());
        dialog.AddRevision();
        ASSERT_TRUE(dialog.ActivateRevision(3));
        dialog.SetRevisionMode(true);
        dialog.ApplyChanges();
        EXPECT_EQ(Names(second), "A B C Revision*");
        EXPECT_TRUE(second.GetRevisionMode());
        undo.Undo();
        EXPECT_EQ(Names(second), "A* B C");
        EXPECT_FALSE(second.GetRevisionMode());
    }
    // The local manager dies at the end of this test, before the fixture's script does, so both
    // links are cut first to leave no pointer to it.
    Revisions().SetLinkedManager(nullptr);
    second.SetLinkedManager(nullptr);
}

class SVRecordingUsage : public SVUsageEventCounter {
public:
    void Record(const std::string& event, const std::string& label, const std::string&) override
    {
        events.push_back(event + "/" + label);
    }
    std::vector<std::string> events;
};

TEST(SVRevDlgAnalyticsTest, ReportsEachKnownCodeOnceInAscendingOrderAndEmpties)
{
    auto counter = std::make_unique<SVRecordingUsage>();
    // Ownership of the counter moves into the singleton on the next line, so this plain pointer is
    // the way to read the events, and only until Reset.
    SVRecordingUsage* usage = counter.get();
    SVUsageEventCounter::GetInstance(std::move(counter));
    SVRevDlgAnalytics analytics;
    // The repeated 14 and the unknown codes must add no events: five codes and two display options
    // come down to three.
    for (const int code : {23, 14, 14, 99, -1})
        analytics.Add(code);
    analytics.AddDisplayOption(3);
    analytics.AddDisplayOption(5);
    analytics.Report();
    EXPECT_EQ(usage->events, (std::vector<std::string>{"TMAllAfterFull/Revisions Dialog", "DragReorderSet/Revisions Dialog",
                                                       "EditMark/RevisionsEditDialog"}));
    EXPECT_TRUE(analytics.GetCodes().empty());
    SVUsageEventCounter::Reset();
}

} // namespace
