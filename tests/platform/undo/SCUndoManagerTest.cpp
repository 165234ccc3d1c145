/*
 * Tests the bridge that presents two undo histories as one: the core's undo manager and a Qt undo
 * stack for the platform's own steps. Both kinds of step write to a shared log, so the tests can
 * tell which history acted and in what order. Titles and menu actions are checked against the same
 * histories.
 */
#include "platform/undo/SCUndoManager.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoObject.h"

#include <QAction>
#include <QMenu>
#include <QUndoCommand>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A core step that records its undo and redo in the log.
std::shared_ptr<SVUndoObject> CoreStep(const std::string& name, std::vector<std::string>& log) {
    auto step = std::make_shared<SVUndoObject>(name);
    // Undoing fills in the inverse step, whose own action then logs the redo. The name is copied
    // into the actions but the log is held by reference, so the log must outlive the steps.
    step->SetAction([&log, name](SVUndoObject&, SVUndoObject& inverse) {
        log.push_back("core undo " + name);
        inverse.SetAction([&log, name](SVUndoObject&, SVUndoObject&) { log.push_back("core redo " + name); });
    });
    return step;
}

// A step of the platform's own stack.
class PlatformStep : public QUndoCommand {
public:
    PlatformStep(const QString& text, std::vector<std::string>& log) : QUndoCommand(text), mLog(log) {}
    void undo() override { mLog.push_back("platform undo " + text().toStdString()); }
    // QUndoStack also calls this when a command is pushed, not just on a later redo.
    void redo() override { mLog.push_back("platform redo " + text().toStdString()); }

private:
    std::vector<std::string>& mLog;
};

using Log = std::vector<std::string>;

} // namespace

TEST(SCUndoManagerTest, WithNothingToUndoTheTitlesSaySo) {
    SVUndoMgr core;
    SCUndoManager bridge(&core);
    EXPECT_FALSE(bridge.CanUndo());
    EXPECT_FALSE(bridge.CanRedo());
    EXPECT_EQ(bridge.UndoMenuItemTitle(), "Can\u2019t Undo");
    EXPECT_EQ(bridge.RedoMenuItemTitle(), "Can\u2019t Redo");
    bridge.Undo(); // nothing happens
}

TEST(SCUndoManagerTest, TheCoresStepsAreNamedAndUndoneThroughTheBridge) {
    Log log;
    SVUndoMgr core;
    core.AddUndoObject(CoreStep("Typing", log));
    SCUndoManager bridge(&core);
    EXPECT_TRUE(bridge.CanUndo());
    EXPECT_EQ(bridge.UndoMenuItemTitle(), "Undo Typing");
    bridge.Undo();
    EXPECT_EQ(bridge.RedoMenuItemTitle(), "Redo Typing");
    bridge.Redo();
    EXPECT_EQ(log, (Log{"core undo Typing", "core redo Typing"}));
}

TEST(SCUndoManagerTest, ThePlatformsOwnStepsComeFirst) {
    Log log;
    SVUndoMgr core;
    core.AddUndoObject(CoreStep("Typing", log));
    SCUndoManager bridge(&core);
    // The stack takes ownership of the command and runs its redo() at once, so the log is cleared
    // next to leave only what the undo calls write.
    bridge.GetStack().push(new PlatformStep(QStringLiteral("Header Text"), log));
    log.clear();

    EXPECT_EQ(bridge.UndoMenuItemTitle(), "Undo Header Text");
    bridge.Undo();
    EXPECT_EQ(log, (Log{"platform undo Header Text"}));
    // The platform can redo its step; the core's step is next for Undo.
    EXPECT_EQ(bridge.RedoMenuItemTitle(), "Redo Header Text");
    EXPECT_EQ(bridge.UndoMenuItemTitle(), "Undo Typing");
    bridge.Undo();
    EXPECT_EQ(log, (Log{"platform undo Header Text", "core undo Typing"}));
    bridge.Redo(); // the platform's redo first
    EXPECT_EQ(log.back(), "platform redo Header Text");
}

TEST(SCUndoManagerTest, EditMenuActionsFollowTheHistories) {
    Log log;
    SVUndoMgr core;
    SCUndoManager bridge(&core);
    QMenu edit;
    bridge.AddActionsTo(edit);
    ASSERT_EQ(edit.actions().size(), 2);
    QAction* undo = edit.actions()[0];
    QAction* redo = edit.actions()[1];
    EXPECT_EQ(undo->text(), "Can\u2019t Undo");
    EXPECT_FALSE(undo->isEnabled());

    core.AddUndoObject(CoreStep("Typing", log));
    // Emitting the signal stands in for opening the menu, which is when the actions catch up with
    // the step added to the core.
    Q_EMIT edit.aboutToShow();
    EXPECT_EQ(undo->text(), "Undo Typing");
    EXPECT_TRUE(undo->isEnabled());

    // A disabled action ignores trigger(), so this relies on the refresh above. The titles and
    // states must then change without the menu being opened again.
    undo->trigger();
    EXPECT_EQ(log, (Log{"core undo Typing"}));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), "Redo Typing");
    EXPECT_TRUE(redo->isEnabled());

    // A platform step refreshes the actions at once.
    bridge.GetStack().push(new PlatformStep(QStringLiteral("Bold"), log));
    EXPECT_EQ(undo->text(), "Undo Bold");
}
