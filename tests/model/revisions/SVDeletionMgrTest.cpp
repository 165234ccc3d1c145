/*
 * Exercises a list of deletion points, each a position with a revision ID, that is kept in
 * position order while points are added, shifted and removed. Small cases are compared with tables
 * written by hand; larger random lists are compared with plain walks and sorts that apply the same
 * rules one point at a time. Queries for the last deletion also need a revision manager, because
 * the index in its list decides which revision is later. The fixture at the end attaches a text,
 * whose length changes the answer for a range that reaches the text's end.
 */
#include "model/revisions/SVDeletionMgr.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "model/revisions/SVRevisionMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>; // (position, revision ID)

// Points go in through AddDeletion, so repeated pairs are dropped here as well. Note the swap: a
// pair has the position first, AddDeletion takes the ID first.
SVDeletionMgr Make(const Points& points) {
    SVDeletionMgr manager;
    for (const auto& [position, id] : points)
        manager.AddDeletion(id, position);
    return manager;
}

// The points come out in list order, so comparing the result checks the order as well as the
// content.
Points PointsOf(const SVDeletionMgr& manager) {
    Points points;
    for (const SVDeletionRun& run : manager.GetRuns())
        points.emplace_back(run.GetPosition(), run.GetRevisionID());
    return points;
}

std::vector<int> Positions(const SVDeletionMgr& manager) {
    std::vector<int> positions;
    for (const SVDeletionRun& run : manager.GetRuns())
        positions.push_back(run.GetPosition());
    return positions;
}

SVRevisionMgr ThreeSets() {
    // List order 3, 1, 2: the list index, not the ID, says which revision is later.
    SVRevisionMgr revisions;
    // ID 3 gets index 0, ID 1 index 1 and ID 2 index 2, so a test that mixed up IDs and indexes
    // would fail.
    for (const std::int32_t id : {3, 1, 2}) {
        SVRevisionObject set;
        set.SetID(id);
        revisions.GetRevisions().push_back(set);
    }
    return revisions;
}

} // namespace

TEST(SVDeletionMgr, AddingKeepsOnePointPerPositionAndRevisionInPositionOrder) {
    SVDeletionMgr manager = Make({{10, 2}, {10, 2}});
    EXPECT_EQ(PointsOf(manager), (Points{{10, 2}}));
    manager.AddDeletion(3, 10);
    manager.AddDeletion(2, 4);
    manager.AddDeletion(2, 30);
    manager.AddDeletion(2, 30);
    manager.AddDeletion(3, 10);
    // The repeated (30, 2) and (10, 3) appear once. Points of one position stay in the order they
    // came, so (10, 2) is ahead of (10, 3).
    EXPECT_EQ(PointsOf(manager), (Points{{4, 2}, {10, 2}, {10, 3}, {30, 2}}));
}

TEST(SVDeletionMgr, ShiftsMovePointsAfterTheChangeAndCollapseDeletedOnes) {
    struct Case {
        const char* what;
        int change, position;
        std::vector<int> after;
    };
    // Points at 10, 12, 20 and 40 before each change.
    const std::vector<Case> cases = {
        {"delete 5 at 10", -5, 10, {10, 10, 15, 35}},
        {"insert 3 at 10", 3, 10, {10, 15, 23, 43}},
        {"insert at the end", 4, 40, {10, 12, 20, 40}},
        {"delete swallowing three points", -30, 9, {9, 9, 9, 10}},
        {"delete up to a point", -10, 10, {10, 10, 10, 30}},
        {"delete of everything after 0", -100, 0, {0, 0, 0, 0}},
        {"nothing changes", 0, 0, {10, 12, 20, 40}},
    };
    for (const Case& c : cases) {
        SVDeletionMgr manager = Make({{10, 1}, {12, 1}, {20, 2}, {40, 1}});
        // Shifting does not merge points. After deleting 5 at 10, both points of revision 1 stand
        // at 10, and the table expects both.
        manager.ShiftDeletions(c.change, c.position);
        EXPECT_EQ(Positions(manager), c.after) << c.what;
    }

    // A deletion in revision mode: shift first, then the new point does not duplicate one that
    // collapsed onto the same place for the same revision.
    SVDeletionMgr manager = Make({{12, 1}, {14, 2}});
    // The deletion spans 10 to 15, so both points land on 10. Adding (10, 1) afterwards finds its
    // pair present. Added before the shift, it would have had no equal at 12, and two equal points
    // would be left.
    manager.ShiftDeletions(-5, 10);
    manager.AddDeletion(1, 10);
    EXPECT_EQ(PointsOf(manager), (Points{{10, 1}, {10, 2}}));
}

TEST(SVDeletionMgr, RemovingAndFindingByRangeAndRevision) {
    // The positions sit on both sides of the limits of the range 10 to 20: just before the start,
    // on it, last inside, and on the end.
    const Points points = {{9, 1}, {10, 1}, {10, 2}, {19, 2}, {20, 1}};
    struct RemoveCase {
        int revision;
        SVGenericRange<int> range;
        bool removed;
        Points left;
    };
    // Revision -1 matches every revision, and the end is exclusive: 10 to 20 takes both points at
    // 10 and the one at 19 but leaves 20. The return value says whether anything was removed.
    const std::vector<RemoveCase> removals = {
        {-1, {10, 20}, true, {{9, 1}, {20, 1}}},
        {2, {10, 20}, true, {{9, 1}, {10, 1}, {20, 1}}},
        {3, {0, 100}, false, points},
        {-1, {21, 30}, false, points},
    };
    for (const RemoveCase& c : removals) {
        SVDeletionMgr manager = Make(points);
        EXPECT_EQ(manager.RemoveDeletionsInRange(c.revision, c.range), c.removed);
        EXPECT_EQ(PointsOf(manager), c.left) << c.revision << " " << c.range.start;
    }
    SVDeletionMgr closed = Make(points);
    // The closed form includes its end, so the point at 20 goes too, whatever its revision.
    closed.RemoveDeletionsInClosedRange({10, 20});
    EXPECT_EQ(PointsOf(closed), (Points{{9, 1}}));

    struct FindCase {
        int revision;
        SVGenericRange<int> range;
        bool found;
        int id, position;
    };
    // An empty range such as 10 to 10 still finds a point standing exactly there. Where several
    // points match, the first in the list is returned: at 10 that is ID 1, unless revision 2 is
    // asked for.
    const std::vector<FindCase> finds = {
        {-1, {10, 10}, true, 1, 10}, {-1, {10, 11}, true, 1, 10}, {2, {10, 11}, true, 2, 10},
        {-1, {11, 19}, false, 0, 0}, {2, {11, 20}, true, 2, 19},  {1, {11, 20}, false, 0, 0},
        {-1, {15, 15}, false, 0, 0},
    };
    const SVDeletionMgr manager = Make(points);
    for (const FindCase& c : finds) {
        // Starting from zero matters for the misses: the table expects 0 for both values there, so
        // a failed search must not leave anything else in them.
        std::int32_t id = 0;
        std::int32_t position = 0;
        EXPECT_EQ(manager.FindDeletion(c.revision, c.range, id, position), c.found) << c.range.start << "-" << c.range.end;
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(position, c.position);
    }

    // The highest ID as a number, both ends included.
    const SVDeletionMgr numbered = Make({{5, 7}, {10, 30}, {15, 4}});
    EXPECT_EQ(numbered.GetHighestRevisionIDInRange({5, 15}), 30);
    EXPECT_EQ(numbered.GetHighestRevisionIDInRange({11, 15}), 4);
    EXPECT_EQ(numbered.GetHighestRevisionIDInRange({15, 15}), 4);
    // Nothing lies in this range, and -1 stands for no revision.
    EXPECT_EQ(numbered.GetHighestRevisionIDInRange({16, 99}), -1);
}

TEST(SVDeletionMgr, AddingManyPointsOrdersThemAsAStableSortOfTheNewOnesDoes) {
    // Few positions and revisions, so that points repeat and share positions; the reference keeps
    // each new point once and sorts the list by position, points of one position as they came.
    std::mt19937 random(7);
    SVDeletionMgr manager;
    Points reference;
    for (int i = 0; i < 2000; ++i) {
        // Every third point falls on 0 to 39, the others on multiples of 5 up to 195, which crowds
        // the low positions while keeping gaps above.
        const int position = static_cast<int>(random() % 40) * (i % 3 == 0 ? 1 : 5);
        const int id = static_cast<int>(random() % 4) + 1;
        manager.AddDeletion(id, position);
        if (std::find(reference.begin(), reference.end(), std::pair{position, id}) == reference.end())
            reference.emplace_back(position, id);
        // The new point was appended, so a stable sort puts it behind the points already at its
        // position. That is the order AddDeletion has to reproduce by insertion.
        std::stable_sort(reference.begin(), reference.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (i % 100 == 99) {
            ASSERT_EQ(PointsOf(manager), reference) << "after " << i + 1 << " points";
        }
    }
    // Shifts and removals in between leave the order the adds after them rely on.
    manager.ShiftDeletions(-30, 50);
    manager.RemoveDeletionsInRange(2, SVGenericRange<int>(0, 20));
    for (const auto& [position, id] : Points{{50, 9}, {0, 9}, {50, 1}, {199, 3}, {100, 9}})
        manager.AddDeletion(id, position);
    EXPECT_TRUE(std::is_sorted(manager.GetRuns().begin(), manager.GetRuns().end()));
}

TEST(SVDeletionMgr, DuplicatesAreRemovedWhereverTheyStandAmongOnePosition) {
    // (12, 1) collapses onto 10 beside (10, 1), with (10, 2) between them in the list.
    SVDeletionMgr manager = Make({{10, 1}, {10, 2}, {12, 1}, {20, 3}});
    manager.ShiftDeletions(-5, 10);
    EXPECT_EQ(manager.GetRuns().size(), 4u);
    // After the shift the list reads (10, 1), (10, 2), (10, 1), (15, 3). The equal points are not
    // neighbours, so comparing each point with the one before it would miss them.
    manager.RemoveDuplicateDeletions();
    EXPECT_EQ(PointsOf(manager), (Points{{10, 1}, {10, 2}, {15, 3}}));
}

TEST(SVDeletionMgr, SearchesByHalvesAnswerAsAWalkOverEveryPointDoes) {
    // Many points on few positions, so that ranges start and end on points, between them and
    // among points of one position.
    std::mt19937 random(42);
    SVDeletionMgr manager;
    for (int i = 0; i < 300; ++i)
        manager.AddDeletion(1 + static_cast<int>(random() % 5), static_cast<int>(random() % 60));
    const SVRevisionMgr revisions = ThreeSets();
    const SVDeletionMgr::Runs& runs = manager.GetRuns();
    ASSERT_TRUE(std::is_sorted(runs.begin(), runs.end()));

    for (int start = -1; start <= 61; ++start) {
        // Positions run from 0 to 59, so the ranges reach beyond both ends. The first end is one
        // below the start, and such a reversed range must yield nothing.
        for (int end = start - 1; end <= 62; end += 3) {
            const SVGenericRange<int> range{start, end};
            for (const int revision : {-1, 1, 4}) {
                const SVDeletionRun* expected = nullptr;
                for (const SVDeletionRun& r : runs) {
                    const int p = r.GetPosition();
                    const bool inside = (p >= start && p < end) || (p == start && start == end);
                    if (inside && (revision == -1 || r.GetRevisionID() == revision)) {
                        // The first match in list order is the expected one, so the walk stops
                        // here. The pointer stays good because the manager is not changed while
                        // the ranges are tried.
                        expected = &r;
                        break;
                    }
                }
                std::int32_t id = 0;
                std::int32_t position = 0;
                ASSERT_EQ(manager.FindDeletion(revision, range, id, position), expected != nullptr) << start << "-" << end;
                if (expected) {
                    EXPECT_EQ(id, expected->GetRevisionID());
                    EXPECT_EQ(position, expected->GetPosition());
                }
            }
            // The two queries treat the end differently: the highest ID includes a point on it,
            // the last deletion does not. IDs 4 and 5 are not in the revision list, so their index
            // of -1 never raises lastIndex.
            int highestID = -1;
            int lastIndex = -1;
            for (const SVDeletionRun& r : runs) {
                if (r.GetPosition() >= start && r.GetPosition() <= end)
                    highestID = std::max(highestID, r.GetRevisionID());
                if (r.GetPosition() >= start && r.GetPosition() < end)
                    lastIndex = std::max(lastIndex, revisions.IndexOfRevisionID(r.GetRevisionID()));
            }
            EXPECT_EQ(manager.GetHighestRevisionIDInRange(range), highestID) << start << "-" << end;
            EXPECT_EQ(manager.GetLastDeletion(revisions, range), lastIndex) << start << "-" << end;
        }
    }

    // Shifting agrees with moving every point by the rule one by one.
    for (const auto& [change, position] : {std::pair{-7, 20}, std::pair{5, 33}, std::pair{-100, 0}}) {
        std::vector<int> expected;
        for (const SVDeletionRun& r : runs) {
            int p = r.GetPosition();
            // For -7 at 20, points 21 to 26 lie in the deleted span and become 20, 27 arrives
            // there by the plain move, and 30 becomes 23.
            if (p > position)
                p = (change < 0 && p < position - change) ? position : p + change;
            expected.push_back(p);
        }
        std::sort(expected.begin(), expected.end());
        // Shifting a copy keeps the original list, which runs refers to, unchanged for the next
        // case.
        SVDeletionMgr shifted = manager;
        shifted.ShiftDeletions(change, position);
        EXPECT_EQ(Positions(shifted), expected) << change << " at " << position;
    }
}

// Holds a text of 20 characters, so a point at 20 stands behind the last one. The text is a member
// and thus outlives the managers that the test points at it.
class SVDeletionMgrTextTest : public GalleyEngineFixture {
protected:
    SVDeletionMgrTextTest() { wrappertest::Insert(text, u"0123456789abcdefghij"); } // 20 characters

    SVGalleyText text;
    const SVRevisionMgr revisions = ThreeSets();
};

TEST_F(SVDeletionMgrTextTest, RangeWalksCountAPointAtTheEndOfTheTextForItsLastRange) {
    // Set 3 at 5, set 2 at 12, set 1 at the very end of the text; an unlisted set at 8.
    SVDeletionMgr manager = Make({{5, 3}, {8, 9}, {12, 2}, {20, 1}});
    struct Case {
        const char* what;
        bool withText;
        SVGenericRange<int> range;
        int last;
    };
    // The expected values are list indexes. For the whole text, 2 comes from set 2 at 12. For 15
    // to 20, the only candidate is the point at 20, on the exclusive end: it counts with a text
    // attached and gives index 1, and without a text the answer is -1.
    const std::vector<Case> cases = {
        {"the whole text", true, {0, 20}, 2},
        {"the last page of the text", true, {15, 20}, 1},
        {"the last page without a text", false, {15, 20}, -1},
        {"a range that ends before the end of the text", true, {15, 19}, -1},
        {"a page in the middle", true, {0, 10}, 0},
        {"an unlisted set only", true, {6, 10}, -1},
        {"a point on the range's end", true, {0, 12}, 0},
        {"nothing there", true, {13, 15}, -1},
    };
    for (const Case& c : cases) {
        manager.SetText(c.withText ? &text : nullptr);
        EXPECT_EQ(manager.GetLastDeletion(revisions, c.range), c.last) << c.what;
    }

    // A point at the end of the text counts only when no point follows it in the list (here a
    // stale one past the end).
    manager.SetText(&text);
    // Were the point at 20 counted, set 2 would give index 2. Since the point at 25 follows it,
    // only set 1 at 18 is left, with index 1.
    SVDeletionMgr stale = Make({{18, 1}, {20, 2}, {25, 3}});
    stale.SetText(&text);
    EXPECT_EQ(stale.GetLastDeletion(revisions, {15, 20}), 1);

    // The last argument is a list index, not an ID: 1 means set 1 at the end of the text and 0
    // means set 3 at 5. Index 2 fails below because set 2 stands at 12, outside 0 to 10.
    EXPECT_TRUE(manager.DeletionForRangeInRevision(revisions, {15, 20}, 1));
    EXPECT_TRUE(manager.DeletionForRangeInRevision(revisions, {0, 20}, 0));
    EXPECT_TRUE(manager.DeletionForRangeInRevision(revisions, {0, 20}, -1)); // the unlisted set at 8
    EXPECT_FALSE(manager.DeletionForRangeInRevision(revisions, {0, 10}, 2));
    EXPECT_FALSE(manager.DeletionForRangeInRevision(revisions, {15, 19}, 1));
}
