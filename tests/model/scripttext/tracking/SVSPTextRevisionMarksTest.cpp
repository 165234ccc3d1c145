/*
 * Checks how revision marks on a script's text relate to the list of revision sets: querying and
 * setting marks over a range, clearing marks whose set is gone, and telling whether a set or page
 * is in use. Tests mostly place marks directly through the builder, then call the text and compare
 * a dump in which {r2:...} encloses characters marked with ID 2. Some calls take a set's ID and
 * others its index in the list, which here is one less.
 */
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/undo/SVSPTextUndoMgrDelegate.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// "Walks home." / "JOHN" with revision sets of IDs 1, 2 and 3.
class SVSPTextRevisionMarksTest : public GalleyEngineFixture {
protected:
    SVSPTextRevisionMarksTest()
    {
        Text().SetOwnerUndoMgr(&undo);
        SVRevisionMgr& revisions = Text().GetRevisionMgr();
        // Emptied first so that indexes 0, 1 and 2 hold exactly the IDs 1, 2 and 3.
        revisions.GetRevisions().clear();
        for (const int id : {1, 2, 3}) {
            SVRevisionObject set;
            set.SetID(id);
            revisions.GetRevisions().push_back(set);
        }
        revisions.SetActiveRevisionIndex(0);
    }

    SVSPText& Text() const { return script.Text(); }
    std::string Dump() const { return TrackedChangeBuilder::Dump(Text()); }

    // Declared before the script so that it is destroyed after the text that points to it.
    SVUndoMgr undo;
    ScriptBuilder script{{{"A", "Walks home."}, {"C", "JOHN"}}};
};

TEST_F(SVSPTextRevisionMarksTest, TheRevisionOfARangeIsItsHighestIDAndWhetherOneIDCoversIt)
{
    TrackedChangeBuilder::Revise(Text(), 0, 5, 2);
    TrackedChangeBuilder::Revise(Text(), 6, 8, 3);
    struct Case {
        int start;
        int end;
        bool uniform;
        int revision;
    };
    // "Walks" has 2, the space at 5 has none and "ho" has 3. So 3 to 7 covers 2, 0 and 3: mixed,
    // with 3 the highest. Unmarked text counts as uniform with revision 0.
    for (const Case& c : std::vector<Case>{{0, 5, true, 2}, {1, 3, true, 2}, {6, 8, true, 3}, {8, 10, true, 0},
                                           {0, 8, false, 3}, {3, 7, false, 3}}) {
        // Reset for each case to a value no case expects, so an answer left unwritten shows up.
        int revision = -1;
        EXPECT_EQ(Text().GetRevision(revision, SVRangeSpec(c.start, c.end)), c.uniform) << c.start << "-" << c.end;
        EXPECT_EQ(revision, c.revision) << c.start << "-" << c.end;
    }
}

TEST_F(SVSPTextRevisionMarksTest, SettingTheRevisionARangeHasChangesNothingAndRecordsNoStep)
{
    TrackedChangeBuilder::Revise(Text(), 0, 5, 2);
    Text().SetRevision(2, SVRangeSpec(0, 5));
    // Also shows that marks placed by the builder record no undo step, so the step undone below
    // can only come from SetRevision.
    EXPECT_FALSE(undo.CanUndo());
    Text().SetRevision(3, SVRangeSpec(0, 3));
    EXPECT_EQ(Dump(), "{r3:Wal}{r2:ks} home./JOHN");
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(Dump(), "{r2:Walks} home./JOHN");
    // Revision 0 takes marks off; 0 to 11 is the first paragraph without its mark.
    Text().SetRevision(0, SVRangeSpec(0, 11));
    EXPECT_EQ(Dump(), "Walks home./JOHN");
}

// After a set is deleted its marks are cleared, once, with one "Doc Modified"; the other sets'
// marks stay.
TEST_F(SVSPTextRevisionMarksTest, MarksOfADeletedSetAreRemoved)
{
    TrackedChangeBuilder::Revise(Text(), 0, 2, 2);
    TrackedChangeBuilder::Revise(Text(), 2, 5, 3);
    TrackedChangeBuilder::Revise(Text(), 6, 10, 2);
    // No set ever had ID 7, so this mark on "JO" must go as well, not just those of the deleted
    // set.
    TrackedChangeBuilder::Revise(Text(), 12, 14, 7);
    std::vector<SVRevisionObject>& sets = Text().GetRevisionMgr().GetRevisions();
    // Removes ID 2 from the manager's own list, leaving IDs 1 and 3.
    sets.erase(sets.begin() + 1);
    SVRecordingObserver::Log log;
    SVRecordingObserver observer;
    observer.SetTag("text", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, SVSPTextUndoMgrDelegate::kDocModified, &Text());
    Text().RemoveUnknownRevisions();
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
    EXPECT_EQ(Dump(), "Wa{r3:lks} home./JOHN");
    // Three separate runs are cleared, yet the notification is sent once for the whole call.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const SVDelivery& delivery) { return delivery.name == SVSPTextUndoMgrDelegate::kDocModified; }),
              1);
}

TEST_F(SVSPTextRevisionMarksTest, ASetIsUsedWhileTextCarriesItsIDAndAPageWhileItHoldsTheActiveOrALaterSet)
{
    TrackedChangeBuilder::Revise(Text(), 6, 8, 2);
    EXPECT_FALSE(Text().IsRevisionUsed(0));
    // The argument is an index: 1 is the set with ID 2. Index 7, past the end of the list, answers
    // false.
    EXPECT_TRUE(Text().IsRevisionUsed(1));
    EXPECT_FALSE(Text().IsRevisionUsed(2));
    EXPECT_FALSE(Text().IsRevisionUsed(7));
    Text().SetPageView();
    const SVGenericRange<int> page = Text().GetRange(SVPageRangeSpec(0));
    // An empty page would make the later false answer meaningless.
    ASSERT_LT(page.start, page.end) << page.start << " " << page.end;
    // The active set is ID 1, and the page's mark of 2 belongs to a later one.
    EXPECT_TRUE(Text().IsPageRevised(0));
    Text().GetRevisionMgr().SetActiveRevisionIndex(2);
    EXPECT_FALSE(Text().IsPageRevised(0)) << "set 2 comes before the active set";
}

TEST_F(SVSPTextRevisionMarksTest, TheRevisionDrawingCachesTheSetItLooksUp)
{
    EXPECT_EQ(Text().GetCachedRevisionID(), -1);
    EXPECT_EQ(Text().LookUpRevisionID(9), -1) << "no such set";
    // The failed lookup of 9 left nothing cached, so 2 is looked up afresh and kept.
    EXPECT_EQ(Text().LookUpRevisionID(2), 2);
    EXPECT_EQ(Text().LookUpRevisionID(3), 2) << "the cached set still exists";
    // A changed request empties the cache, which lets the next lookup find 3.
    Text().SetRevisionRequest(5);
    EXPECT_EQ(Text().GetCachedRevisionID(), -1);
    EXPECT_EQ(Text().LookUpRevisionID(3), 3);
    Text().SetRevisionRequest(5);
    EXPECT_EQ(Text().GetCachedRevisionID(), 3) << "the same request keeps the cache";
    Text().SetCurrentRevisionID(4);
    EXPECT_EQ(Text().GetCurrentRevisionID(), 4);
    EXPECT_FALSE(Text().GetComparison());
    Text().SetComparison();
    EXPECT_TRUE(Text().GetComparison());
}

} // namespace
