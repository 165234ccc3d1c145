/*
 * Checks that a scope object switches revision mode off for its lifetime and puts it back at its
 * end, on the script's own revision manager and on one linked to it. The fixture holds a small
 * script and manual timers, and the tests read the mode before, inside and after a scope. They
 * cover a mode that was already off, a null script, nested scopes and leaving by an exception.
 */
#include "model/ScriptBuilder.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVRevisionModeSuspendScope.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

class RevisionModeSuspend : public ::testing::Test {
protected:
    SVRevisionMgr& Manager() { return built.Text().GetRevisionMgr(); }
    bool ModeOn() { return Manager().GetRevisionMode(); }

    // Declared before the script so that it is in place when the script is built and is destroyed
    // after it.
    ScopedManualPeriodicActionFactory timers;
    ScriptBuilder built{{{"SH", "INT. HOUSE - DAY"}, {"A", "Rain on the glass.|"}}};
};

} // namespace

TEST_F(RevisionModeSuspend, SwitchesOffOnlyWhatWasOnAndBackAtTheEnd)
{
    for (const bool on : {false, true}) {
        SVRevisionMgr linked;
        Manager().SetLinkedManager(&linked);
        Manager().SetRevisionMode(on);
        {
            SVRevisionModeSuspendScope scope(&built.Script());
            EXPECT_EQ(scope.WasOn(), on);
            EXPECT_FALSE(ModeOn()) << on;
            EXPECT_FALSE(linked.GetRevisionMode()) << on;
        }
        EXPECT_EQ(ModeOn(), on);
        EXPECT_EQ(linked.GetRevisionMode(), on);
        // The linked manager ends with this round, so the pointer to it is cleared first.
        Manager().SetLinkedManager(nullptr);
    }

    // No script: nothing to suspend.
    Manager().SetRevisionMode(true);
    {
        const SVRevisionModeSuspendScope scope(nullptr);
        EXPECT_FALSE(scope.WasOn());
        EXPECT_TRUE(ModeOn());
    }
    EXPECT_TRUE(ModeOn());
}

TEST_F(RevisionModeSuspend, OnlyTheOutermostOfNestedScopesSwitchesModeOnAgain)
{
    Manager().SetRevisionMode(true);
    {
        SVRevisionModeSuspendScope outer(&built.Script());
        {
            const auto inner = std::make_unique<SVRevisionModeSuspendScope>(&built.Script());
            // The outer scope has already switched the mode off, so the inner one finds nothing to
            // restore and its end leaves the mode off.
            EXPECT_FALSE(inner->WasOn());
            EXPECT_FALSE(ModeOn());
        }
        EXPECT_FALSE(ModeOn());
        EXPECT_TRUE(outer.WasOn());
    }
    EXPECT_TRUE(ModeOn());
}

TEST_F(RevisionModeSuspend, AnExceptionInsideTheScopeStillRestoresModeAndSelection)
{
    Manager().SetRevisionMode(true);
    const int before = built.Text().GetTextSize();
    EXPECT_THROW(
        {
            SVRevisionModeSuspendScope scope(&built.Script());
            built.SetRows({{"A", "Rain."}});
            throw std::runtime_error("the work failed");
        },
        std::runtime_error);
    EXPECT_TRUE(ModeOn());
    const int size = built.Text().GetTextSize();
    // The work inside the scope shortened the text. Only then do the checks below show that the
    // selection is kept within the new size, not put back at offsets past the end.
    ASSERT_LT(size, before);
    const SVGenericRange<int> selection = built.Text().GetSelectionRange();
    EXPECT_GE(selection.start, 0);
    EXPECT_LE(selection.end, size);
}
