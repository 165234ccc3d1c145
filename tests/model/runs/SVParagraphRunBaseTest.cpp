#include "model/galleytext/pages/SVTextParagraphRun.h"
#include "model/runs/SVSPParagraphRun.h"
#include "SVRunsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <typeinfo>
#include <vector>

using runs_test::OffsetUserData;
using runs_test::ScopedOffsetUserData;

namespace {

using Offsets = std::vector<std::optional<int>>;

OffsetUserData& UserDataOf(const SVAbstractParagraphRun& run)
{
    return dynamic_cast<OffsetUserData&>(*run.GetUserData());
}

} // namespace

TEST(SVParagraphRunBaseTest, EditsMoveAndRemoveTheOffsetsOfTheUserData)
{
    struct Case {
        const char* what;
        SVGenericRange<int> runAfterEdit;
        int delta;
        int position;
        Offsets before;
        Offsets after;
    };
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
    EXPECT_NE(first.GetUserData(), second.GetUserData());
    EXPECT_TRUE(first.IsEmpty());
}
