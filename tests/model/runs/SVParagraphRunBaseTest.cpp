/*
 * Checks what paragraph runs have in common, mainly through SVTextParagraphRun: how edits shift
 * the offsets kept in a run's user data, what copies, assignments and clones share, and how range
 * questions are answered. Tests that look into user data first create a ScopedOffsetUserData, so
 * that the runs made after it carry OffsetUserData with a plain list to compare. Offsets in that
 * list count from the start of the run, edit positions from the start of the text.
 */
#include "model/galleytext/pages/SVTextParagraphRun.h"
#include "model/runs/SVSPParagraphRun.h"
#include "SVRunsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

using runs_test::OffsetUserData;
using runs_test::ScopedOffsetUserData;

namespace {

using Offsets = std::vector<std::optional<int>>;

// Needs a ScopedOffsetUserData that was alive when the run's collection was made; for a collection
// of another class the reference cast throws std::bad_cast. The result is the run's own
// collection, so writing to it also changes what runs sharing it see.
OffsetUserData& UserDataOf(const SVAbstractParagraphRun& run)
{
    return dynamic_cast<OffsetUserData&>(*run.GetUserData());
}

} // namespace

TEST(SVParagraphRunBaseTest, EditsMoveAndRemoveTheOffsetsOfTheUserData)
{
    // The range is the one after the edit: {100, 113} with a delta of 3 stands for a run that had
    // length 10 before 3 characters came in.
    struct Case {
        const char* what;
        SVGenericRange<int> runAfterEdit;
        int delta;
        int position;
        Offsets before;
        Offsets after;
    };
    // In a run starting at 100, offset 5 is position 105. Inserting 3 at 102 makes it 8, inserting
    // at 106 leaves it. Deleting 4 at 102 covers 102 to 106 and drops it. Deleting 2 at 107 drops
    // offsets 7 and 9, the ends of the span, while the old end 10 becomes 8. An offset pushed past
    // the new length goes as well: 3 + 1 = 4 in a run of length 3.
    const std::vector<Case> cases = {
        {"insertion before the offset moves it", {100, 113}, 3, 102, {5}, {8}},
        {"insertion after the offset leaves it", {100, 113}, 3, 106, {5}, {5}},
        {"deletion spanning the offset removes it", {100, 106}, -4, 102, {5}, {std::nullopt}},
        {"deletion after the offset leaves it", {100, 108}, -2, 107, {5}, {5}},
        {"deletion before the end pulls the end offset back", {100, 108}, -2, 107, {10}, {8}},
        {"the deleted span's ends count as inside", {100, 108}, -2, 107, {9, 7}, {std::nullopt, std::nullopt}},
        {"an offset moved beyond the new length goes", {100, 103}, 1, 100, {3}, {std::nullopt}},
        {"an edit before the run changes nothing", {100, 113}, 3, 99, {5}, {5}},
        {"an edit after the run changes nothing", {100, 113}, -3, 114, {5}, {5}},
        {"nodes without an offset stay without", {100, 113}, 3, 100, {std::nullopt, 2}, {std::nullopt, 5}},
    };
    ScopedOffsetUserData userData;
    for (const Case& c : cases) {
        SVTextParagraphRun run(c.runAfterEdit);
        UserDataOf(run).offsets = c.before;
        run.AdjustForEdit(c.delta, c.position);
        EXPECT_EQ(UserDataOf(run).offsets, c.after) << c.what;
    }
}

TEST(SVParagraphRunBaseTest, CopiesAndAssignShareTheUserDataAndClonesDoNot)
{
    ScopedOffsetUserData userData;
    SVTextParagraphRun live({0, 10});
    UserDataOf(live).offsets = {4};
    // Set on the source so that the copy's flag of 0 below shows that copying a run does not take
    // the flag over.
    live.SetStateFlag(1);

    const SVTextParagraphRun copy(live);
    SVTextParagraphRun assigned;
    assigned.SetStateFlag(1);
    const SVAbstractParagraphRun& base = live;
    assigned.Assign(base);
    const SVTextParagraphRun snapshot = live.Clone();

    EXPECT_EQ(copy.GetUserData(), live.GetUserData());
    EXPECT_EQ(assigned.GetUserData(), live.GetUserData());
    EXPECT_NE(snapshot.GetUserData(), live.GetUserData());
    EXPECT_EQ(copy.GetStateFlag(), 0);
    EXPECT_EQ(assigned.GetStateFlag(), 1); // Assign leaves the state flag alone
    EXPECT_EQ(assigned.GetRange(), (SVGenericRange<int>{0, 10}));

    // An edit of the live run reaches its copies but not the snapshot an undo step would hold.
    live.AdjustForEdit(2, 0);
    // Offset 4 lies after the insertion of 2 at position 0 and becomes 6, still within the run's
    // length of 10. The braces build a list holding the one value 6, not six empty elements.
    EXPECT_EQ(UserDataOf(copy).offsets, Offsets{6});
    EXPECT_EQ(UserDataOf(assigned).offsets, Offsets{6});
    EXPECT_EQ(UserDataOf(snapshot).offsets, Offsets{4});

    // Runs of another class are refused.
    SVSPParagraphRun scriptRun;
    EXPECT_THROW(assigned.Assign(static_cast<const SVAbstractParagraphRun&>(scriptRun)), std::bad_cast);
    EXPECT_THROW(scriptRun.Assign(base), std::bad_cast);
}

TEST(SVParagraphRunBaseTest, RunsStartUnresolvedWithEmptyUserDataOfTheirOwn)
{
    const SVTextParagraphRun first;
    const SVTextParagraphRun second;
    EXPECT_EQ(first.GetRange(), (SVGenericRange<int>{kUnresolvedRangeStart, 0, false}));
    ASSERT_TRUE(first.GetUserData());
    EXPECT_TRUE(first.GetUserData()->IsEmpty());
    // Each run makes its own collection; with one shared default, an edit of the first run's user
    // data would show up in the second.
    EXPECT_NE(first.GetUserData(), second.GetUserData());
    EXPECT_TRUE(first.IsEmpty());
}

TEST(SVParagraphRunBaseTest, RangeHelpersAnswerForEmptyRunsEndsAndLockedRuns)
{
    using Range = SVGenericRange<int>;
    using Run = SVTextParagraphRun;
    struct Case {
        const char* what;
        Range run;
        int stateFlag;
        std::function<bool(Run&)> holds;
    };
    // For a run with text, IsPositionBeforeEnd looks at the end alone, so 3 passes for 10..20; an
    // empty or inverted run accepts just its start. IsRemovedBy takes the edit position, then the
    // deletion's start and end. A run lying within the deletion goes unless its state flag is 1,
    // with two exceptions: 10..20 stays when the edit position is 20, the end of both, and an
    // empty run at the end of a deletion with text stays.
    const std::vector<Case> cases = {
        {"a position inside is before the end", {10, 20}, 0, [](Run& r) { return r.IsPositionBeforeEnd(10); }},
        {"the last offset is not before the end", {10, 20}, 0, [](Run& r) { return !r.IsPositionBeforeEnd(20); }},
        {"a position before the run is before the end", {10, 20}, 0, [](Run& r) { return r.IsPositionBeforeEnd(3); }},
        {"an empty run answers at its start", {10, 10}, 0, [](Run& r) { return r.IsPositionBeforeEnd(10); }},
        {"an empty run refuses any other position", {10, 10}, 0,
         [](Run& r) { return !r.IsPositionBeforeEnd(9) && !r.IsPositionBeforeEnd(11); }},
        {"an inverted run counts as empty", {12, 10}, 0,
         [](Run& r) { return r.IsPositionBeforeEnd(12) && !r.IsPositionBeforeEnd(11); }},

        {"moving shifts both ends and clears the range flag", {10, 20, true}, 0,
         [](Run& r) { r.MoveBy(-4); return r.GetRange() == Range{6, 16, false}; }},
        {"moving an empty run keeps it empty", {10, 10}, 0,
         [](Run& r) { r.MoveBy(5); return r.GetRange() == Range{15, 15, false}; }},

        {"the same ends are the same range whatever the flags", {10, 20}, 1,
         [](Run& r) { return r.HasSameRange(Run(Range{10, 20, true})); }},
        {"another end is another range", {10, 20}, 0,
         [](Run& r) { return !r.HasSameRange(Run(Range{10, 21})) && !r.HasSameRange(Run(Range{11, 20})); }},

        {"a run inside the deletion goes", {10, 20}, 0, [](Run& r) { return r.IsRemovedBy(5, 5, 25); }},
        {"a run exactly the deletion goes", {10, 20}, 0, [](Run& r) { return r.IsRemovedBy(10, 10, 20); }},
        {"a run sticking out of the deletion stays", {10, 20}, 0,
         [](Run& r) { return !r.IsRemovedBy(11, 11, 25) && !r.IsRemovedBy(5, 5, 19); }},
        {"a locked run stays", {10, 20}, 1, [](Run& r) { return !r.IsRemovedBy(5, 5, 25); }},
        {"a deletion reported at the run's end which is its end keeps the run", {10, 20}, 0,
         [](Run& r) { return !r.IsRemovedBy(20, 10, 20); }},
        {"an empty run at the deletion's end stays", {20, 20}, 0, [](Run& r) { return !r.IsRemovedBy(12, 10, 20); }},
        {"an empty run inside the deletion goes", {15, 15}, 0, [](Run& r) { return r.IsRemovedBy(12, 10, 20); }},
        {"an empty deletion removes only an empty run at its place", {20, 20}, 0,
         [](Run& r) { return r.IsRemovedBy(20, 20, 20); }},
        {"an empty deletion keeps a run with text", {10, 20}, 0, [](Run& r) { return !r.IsRemovedBy(15, 15, 15); }},
    };
    for (const Case& c : cases) {
        Run run(c.run);
        run.SetStateFlag(c.stateFlag);
        EXPECT_TRUE(c.holds(run)) << c.what;
    }

    struct Removal {
        int position, start, end, expected;
    };
    // A position after the deletion drops by its length, 25 - (20 - 10) = 15; one from its start
    // to its end lands on the start. With start equal to end the length is 0, so 25 stays 25.
    const std::vector<Removal> removals = {
        {3, 10, 20, 3},   // before the deletion
        {10, 10, 20, 10}, // at its start
        {15, 10, 20, 10}, // inside
        {20, 10, 20, 10}, // at its end
        {25, 10, 20, 15}, // after it
        {25, 10, 10, 25}, // an empty deletion moves nothing
    };
    for (const Removal& r : removals)
        EXPECT_EQ(AdjustPositionForRemoval(r.position, r.start, r.end), r.expected)
            << r.position << " removing " << r.start << ".." << r.end;
}
