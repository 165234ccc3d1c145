/*
 * Checks that modal dialogs, popups and explicit scopes mark the typing state as modal for as long
 * as they last, and that a plain window does not. The tests read both the gate and the typing
 * state, and the dialog test also counts the runs of a real periodic timer.
 */
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/loop/SVTypingState.h"
#include "platform/QtTestLoop.h"
#include "platform/loop/SCModalGate.h"
#include "platform/loop/SCPeriodicActionFactory.h"
#include "support/recording/SVCountingAction.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using sv::test::Spin;
using sv::test::SpinUntil;

class SCModalGateTest : public testing::Test {
protected:
    void SetUp() override { sv::platform::InstallPeriodicActionFactory(); }
    void TearDown() override { SVPeriodicActionFactory::Reset(); }

    // Declared before the gate, so it exists when the gate is built and is destroyed after it.
    SVScopedTypingState typing;
    SCModalGate gate;
};

} // namespace

TEST_F(SCModalGateTest, ARunningModalDialogHoldsPeriodicActionsBack) {
    SVCountingAction action(true); // even actions that run while typing wait
    auto invoker = SVPeriodicActionFactory::GetInstance()->CreateRepeatingInvoker(&action, 10);
    ASSERT_TRUE(SpinUntil([&] { return action.runs > 0; }));

    QDialog dialog;
    // No run count can equal -1, so the comparison below fails if the timer's callback never ran.
    int runsWhileModal = -1;
    bool heldWhileModal = false;
    // exec() blocks in its own event loop, so the state under the dialog has to be sampled from a
    // timer. By 150 ms a 10 ms action that was not held back would have had time for about 15
    // runs.
    QTimer::singleShot(150, &dialog, [&] {
        heldWhileModal = gate.IsHolding() && typing->IsModal();
        runsWhileModal = action.runs;
        dialog.accept();
    });
    const int runsBefore = action.runs;
    dialog.exec();
    EXPECT_TRUE(heldWhileModal);
    EXPECT_EQ(runsWhileModal, runsBefore);
    EXPECT_FALSE(gate.IsHolding());
    EXPECT_FALSE(typing->IsModal());
    EXPECT_TRUE(SpinUntil([&] { return action.runs > runsBefore; }));
}

TEST_F(SCModalGateTest, PopupsHoldUntilHiddenOrDeletedAndPlainWindowsNever) {
    QWidget plain;
    plain.show();
    Spin(10);
    EXPECT_FALSE(gate.IsHolding());

    auto menu = std::make_unique<QMenu>();
    menu->addAction("Item");
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(SpinUntil([&] { return gate.IsHolding(); }));
    EXPECT_TRUE(typing->IsModal());
    menu->hide();
    // No loop turn comes before this check, so the hold has to end within hide() itself, and
    // likewise within the deletion below.
    EXPECT_FALSE(gate.IsHolding());
    EXPECT_FALSE(typing->IsModal());

    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(SpinUntil([&] { return gate.IsHolding(); }));
    menu.reset(); // deleted while shown
    EXPECT_FALSE(gate.IsHolding());
    EXPECT_FALSE(typing->IsModal());
}

TEST_F(SCModalGateTest, AScopeHoldsForItsLifetime) {
    {
        SCModalScope scope;
        EXPECT_TRUE(typing->IsModal());
    }
    EXPECT_FALSE(typing->IsModal());
}
