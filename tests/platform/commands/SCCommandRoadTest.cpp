/*
 * Drives menu, toolbar, shortcut and segment commands through a road that finds the first
 * responder implementing an item's action, lets it validate the item and then runs it. The fixture
 * builds a real window whose responder chain starts at the focus and ends at the application and
 * its delegate. Its validators write to one shared log, so tests compare exact sequences of who
 * validated, ran or was told of a veto. Ids in app.blocked are vetoed before a validator is asked.
 * Tests that count calls clear the log once their setup has settled.
 */
#include "core/services/notify/SVNotificationCenter.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandValidation.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCControlledView.h"
#include "platform/commands/SCResponder.h"
#include "platform/commands/SCSelfValidatingToolbarItem.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "platform/QtTestLoop.h"
#include "support/SVShortcutClick.h"

#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A responder that validates and runs "performCommand" for the ids it enables, recording what it
// was asked under its name.
class Validator : public SCResponder, public SCCommandValidator {
public:
    // Each validator implements "performCommand", whatever ids it enables. The nearest one in the
    // chain therefore becomes the target, even for an id that only a later one would enable.
    Validator(std::string name, std::vector<std::string>& log, std::set<int> enables = {}, bool handledFlag = false)
        : mName(std::move(name)), mLog(log), mEnables(std::move(enables)) {
        // Without this flag the validator's silence about an unknown id is final and the item
        // stays disabled.
        if (handledFlag)
            UseHandledFlag();
        AddAction("performCommand", [this](SVCommandUIObject& sender) {
            mLog.push_back(mName + " runs " + std::to_string(sender.GetCommandID()));
            return true;
        });
    }
    void UpdateCommand(SVCommandUIObject& item) override {
        mLog.push_back(mName + " validates " + std::to_string(item.GetCommandID()));
        // An id is known if it is listed in either set. For one in mDisables the item is reported
        // as handled but not enabled, which is a deliberate "no"; for one in neither set, the
        // handled flag leaves the answer to the road.
        const bool known = mEnables.count(item.GetCommandID()) > 0 || mDisables.count(item.GetCommandID()) > 0;
        SetCommandHandled(known);
        if (mEnables.count(item.GetCommandID())) {
            item.SetEnabled(true);
            item.SetTitle("Titled by " + mName);
            // State 1 shows as a check on a checkable item, which the click and segment tests rely
            // on.
            item.SetState(1);
        }
    }
    void CommandWasValidated(SVCommandUIObject& item) override {
        // The base class is called first, so its own reaction to a veto is kept.
        SCResponder::CommandWasValidated(item);
        mLog.push_back(mName + " told of veto " + std::to_string(item.GetCommandID()));
    }

    // Ids this validator knows and leaves disabled; tests fill it after construction.
    std::set<int> mDisables;

private:
    std::string mName;
    // A reference to the fixture's log, so entries of several validators stand in the order of the
    // calls.
    std::vector<std::string>& mLog;
    std::set<int> mEnables;
};

// A focusable view that validates commands itself, as text views do.
class TextView : public QLineEdit, public Validator {
public:
    using Validator::Validator;
};

// A window that is a responder, linked to its controller.
class Window : public QWidget, public SCResponder {
public:
    Window() = default;
};

// Builds the chain view, view controller, window, window controller, document, application,
// delegate, and gives the focus to a line edit inside the view. The line edit is not a responder,
// so the chain begins at the view around it.
class CommandRoad : public ::testing::Test {
protected:
    CommandRoad() {
        road.SetApplicationResponder(&application);
        road.SetDelegateResponder(&delegate);
        // The window passes on to its controller, and the controller to the document; the road
        // adds application and delegate from the two setters above.
        window.SetNextResponder(&windowController);
        windowController.SetNextResponder(&document);
        auto* layout = new QVBoxLayout(&window);
        view = new SCControlledView;
        view->SetViewController(&viewController);
        auto* inner = new QVBoxLayout(view);
        edit = new QLineEdit;
        inner->addWidget(edit);
        // The layout makes the window the parent of the view, which deletes it together with the
        // line edit.
        layout->addWidget(view);
        menuBar = new QMenuBar(&window);
        editMenu = menuBar->addMenu(QStringLiteral("&Edit"));
        road.AttachMenu(editMenu);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        // Focus is given only in an active window, and both may arrive some event turns later.
        // Without these waits the chain could start elsewhere and the tests would fail at random.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        EXPECT_TRUE(sv::test::SpinUntil([this] { return QApplication::focusWidget() == edit; }));
    }

    // Registers an action with the road and shows it in the Edit menu, which is already attached.
    // With the plain fixture its target is the view controller, which enables 10 and no other id.
    QAction* Add(int id, const char* shortcut = "") {
        QAction* action = road.GetRegistry().AddAction(id, QStringLiteral("Item"), "performCommand",
                                                       QString::fromLatin1(shortcut));
        editMenu->addAction(action);
        return action;
    }

    SVFakeApp app;
    // Declared before the validators because they keep a reference to it.
    std::vector<std::string> log;
    SCCommandRoad road;
    Validator application{"application", log, {10, 20}, true};
    Validator delegate{"delegate", log, {30}};
    Validator document{"document", log, {40}, true};
    Validator windowController{"window controller", log, {20}};
    Validator viewController{"view controller", log, {10}};
    // Declared after the responders, so the window and its view go first, while the responders
    // they are linked to still exist.
    Window window;
    SCControlledView* view = nullptr;
    QLineEdit* edit = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* editMenu = nullptr;
};

} // namespace

TEST_F(CommandRoad, ChainRunsFromTheFocusThroughControllersToTheApplication) {
    // The delegate comes last, after the application.
    std::vector<SCResponder*> expected{view, &viewController, &window, &windowController, &document, &application,
                                       &delegate};
    EXPECT_EQ(road.GetResponderChain(), expected);
    // The controller answers before the window and the application, which would also enable it.
    QAction* action = Add(10);
    // Both the view controller and the application enable 10; the title and the single log entry
    // show that the search stops at the first.
    EXPECT_TRUE(road.ValidateAction(action));
    EXPECT_EQ(action->text(), QStringLiteral("Titled by view controller"));
    EXPECT_EQ(log, (std::vector<std::string>{"view controller validates 10"}));
    log.clear();
    EXPECT_TRUE(road.PerformCommandWithID(10));
    // Performing a command validates it again before running it, even right after a validation.
    EXPECT_EQ(log, (std::vector<std::string>{"view controller validates 10", "view controller runs 10"}));
}

TEST_F(CommandRoad, FirstResponderDecidesAndTheHandledFlagFallsBack) {
    // Nobody enables 99: the view controller is the target and leaves it disabled.
    EXPECT_FALSE(road.ValidateAction(Add(99)));

    // A target with the handled flag that does not know the id falls back to the platform's
    // answer (enabled: it implements the action); one that knows it decides.
    SCResponder plain;
    plain.AddAction("openHelp", [](SVCommandUIObject&) { return true; });
    road.SetDelegateResponder(&plain);
    QAction* help = road.GetRegistry().AddAction(77, QStringLiteral("Help"), "openHelp");
    EXPECT_TRUE(road.ValidateAction(help));

    // Only the application implements this action, so it is the target for both 55 and 56, past
    // all the nearer responders.
    application.AddAction("newDocument", [](SVCommandUIObject&) { return true; });
    QAction* unknown = road.GetRegistry().AddAction(55, QStringLiteral("New"), "newDocument");
    EXPECT_TRUE(road.ValidateAction(unknown));
    // 56 is now known but not enabled, so the application reports it as handled and the item stays
    // disabled. 55 is in neither set, is reported as not handled and falls back to enabled.
    application.mDisables.insert(56);
    QAction* known = road.GetRegistry().AddAction(56, QStringLiteral("New"), "newDocument");
    EXPECT_FALSE(road.ValidateAction(known));

    // No responder implements the action: disabled.
    QAction* orphan = road.GetRegistry().AddAction(57, QStringLiteral("Orphan"), "nobodyRunsThis");
    EXPECT_FALSE(road.ValidateAction(orphan));
    EXPECT_FALSE(road.PerformCommandWithID(57));
}

TEST_F(CommandRoad, VetoDisablesBeforeAnyValidatorAndTellsTheTarget) {
    app.blocked = {10};
    QAction* action = Add(10);
    EXPECT_FALSE(road.ValidateAction(action));
    EXPECT_FALSE(action->isEnabled());
    // There is no "validates" entry: the veto comes before the validator, which only learns of the
    // outcome.
    EXPECT_EQ(log, (std::vector<std::string>{"view controller told of veto 10"}));

    // The direct road of one validator asks the veto as well.
    std::shared_ptr<SVRecordingCommandUIObject> recorder;
    // Make fills recorder with the object behind the item, so the test can read what was set on
    // it.
    SVCommandUIObject item = SVRecordingCommandUIObject::Make(10, recorder);
    EXPECT_FALSE(sv::platform::ValidateUserInterfaceItem(item, viewController));
    EXPECT_EQ(recorder->enabled, false);
    app.blocked.clear();
    EXPECT_TRUE(sv::platform::ValidateUserInterfaceItem(item, viewController));
    EXPECT_EQ(recorder->title, "Titled by view controller");
    EXPECT_EQ(recorder->state, 1);
}

TEST_F(CommandRoad, AVetoedClickOnACheckableItemLeavesItsCheckAsItWas) {
    QAction* action = Add(10, "Ctrl+Shift+K");
    action->setCheckable(true);
    app.blocked = {10};
    // Qt flips a checkable action before it tells of the click, so the road has to flip it back
    // when the click is vetoed. Both starting values are needed to tell a restored check from one
    // that is merely cleared.
    for (const bool before : {false, true}) {
        // Enabled as the last validation left it, vetoed since.
        action->setEnabled(true);
        action->setChecked(before);
        action->trigger();
        EXPECT_EQ(action->isChecked(), before) << "clicked";
        // The vetoed click has disabled the action, and a disabled action would not answer its
        // shortcut.
        action->setEnabled(true);
        ClickShortcut(edit, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(action->isChecked(), before) << "by its shortcut";
    }
    // Run from the program (no click): nothing turned it, nothing turns it back.
    action->setChecked(true);
    // Running by id does not flip the action first, so restoring here would wrongly clear the
    // check.
    EXPECT_FALSE(road.PerformCommandWithID(10));
    EXPECT_TRUE(action->isChecked());
    // Covers the whole test so far: two clicks, two shortcuts and the run from the program.
    EXPECT_EQ(std::count(log.begin(), log.end(), "view controller runs 10"), 0);

    // Allowed (validated again, as its menu opening does), the click runs it and validation gives the check.
    app.blocked.clear();
    // Needed because the vetoes left the action disabled, and trigger does nothing on a disabled
    // action.
    ASSERT_TRUE(road.ValidateAction(action));
    // The click turns this check off; the validation before the run sets state 1, which turns it
    // on again. Ending checked thus shows that validation has the last word.
    action->setChecked(true);
    action->trigger();
    EXPECT_EQ(log.back(), "view controller runs 10");
    EXPECT_TRUE(action->isChecked());
}

TEST_F(CommandRoad, AShortcutVetoedSinceTheLastValidationRunsNothing) {
    QAction* action = Add(10, "Ctrl+Shift+K");
    // The pass reaches this action because it has a shortcut, and enables it as the view
    // controller knows 10.
    road.RunValidationPass();
    ASSERT_TRUE(action->isEnabled());
    ClickShortcut(edit, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(log.back(), "view controller runs 10");

    log.clear();
    app.blocked = {10};
    ASSERT_TRUE(action->isEnabled());  // still as the last validation left it
    ClickShortcut(edit, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // The key press asks the veto anew: neither a validation nor a run follows, although the
    // action was still enabled when the key came.
    EXPECT_EQ(log, (std::vector<std::string>{"view controller told of veto 10"}));
    EXPECT_FALSE(action->isEnabled());
}

TEST_F(CommandRoad, MenusValidateOnShowingButNeverASubMenuParent) {
    QAction* night = Add(1001);
    QMenu* recent = editMenu->addMenu(QStringLiteral("Open Recent"));
    // The submenu's parent gets the same id and action name as the item above, so it looks like a
    // command. One log entry instead of two shows that the road passes over it.
    recent->menuAction()->setData(1001);
    recent->menuAction()->setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("performCommand"));
    // Emitting the signal stands in for opening the menu, without showing it on screen.
    Q_EMIT editMenu->aboutToShow();
    EXPECT_EQ(log, (std::vector<std::string>{"view controller validates 1001"}));
    // No validator enables 1001, so a validated item ends disabled, while the untouched parent
    // keeps its enabled state.
    EXPECT_FALSE(night->isEnabled());
    EXPECT_TRUE(recent->menuAction()->isEnabled());

    // An item of the menu's own (a colour of a colour menu) is validated and run by the road.
    log.clear();
    // This action does not come from the registry and is added after the menu was attached; its
    // data and property are what make it a command.
    QAction* colour = editMenu->addAction(QStringLiteral("Pink"));
    colour->setData(10);
    colour->setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("performCommand"));
    colour->trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"view controller validates 10", "view controller runs 10"}));
}

TEST_F(CommandRoad, OnePassPerTurnOverToolbarsAndShortcuts) {
    QAction* withKey = Add(10, "Ctrl+Shift+J");
    Add(20);  // no shortcut: validated only when its menu opens
    QToolBar toolbar(&window);
    QAction* tool = toolbar.addAction(QStringLiteral("Split"));
    tool->setData(30);
    tool->setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("performCommand"));
    road.AttachToolbar(&toolbar);
    // Lets work already queued by the setup run out, so it cannot write to the log after the
    // clearing below.
    sv::test::Spin(0);
    log.clear();

    // Three requests in one turn, one direct and two by notification, must end in a single pass.
    // The empty log below shows that none of them validates at once.
    road.ScheduleValidationPass();
    SVNotificationCenter::GetInstance().PostNotification("Selection Changed");
    SVNotificationCenter::GetInstance().PostNotification("Undo Redo Changed");
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(sv::test::SpinUntil([this] { return !road.IsValidationPassPending(); }));
    // The toolbar's 30 comes before the shortcut's 10, and each appears once. 20 has neither
    // toolbar nor shortcut and is left out.
    EXPECT_EQ(log, (std::vector<std::string>{"view controller validates 30", "view controller validates 10"}));
    EXPECT_TRUE(withKey->isEnabled());
    // The delegate would enable 30, but the view controller implements the action earlier in the
    // chain and is the one asked.
    EXPECT_FALSE(tool->isEnabled());  // the view controller leaves 30 disabled

    // A toolbar click is validated again and refused while disabled.
    log.clear();
    // Enabled by hand, since Qt would otherwise drop the click before it reached the road.
    tool->setEnabled(true);
    tool->trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"view controller validates 30"}));
}

// A toolbar control of its own, counting the passes that reached it.
class SelfValidatingItem : public QWidgetAction, public SCSelfValidatingToolbarItem {
public:
    explicit SelfValidatingItem(QObject* parent) : QWidgetAction(parent) {}
    // Counts instead of deciding anything, so a test can tell one pass from two.
    void Validate() override { ++validations; }
    int validations = 0;
};

TEST_F(CommandRoad, ThePassReachesTheToolbarsControlsAndTheSharedActionsItShowsWithoutShortcut) {
    // Without a shortcut this action is reached by a pass just because a toolbar shows it.
    QAction* shared = Add(20);  // no shortcut, shown in the toolbar
    QToolBar toolbar(&window);
    toolbar.addAction(shared);
    // The toolbar is the parent and deletes the control.
    auto* control = new SelfValidatingItem(&toolbar);
    toolbar.addAction(control);
    QToolBar second(&window);
    second.addAction(shared);  // shown twice, validated once
    road.AttachToolbar(&toolbar);
    road.AttachToolbar(&second);
    sv::test::Spin(0);
    log.clear();
    // Attaching may already have led to a pass; the count starts anew so that it covers the one
    // below.
    control->validations = 0;

    road.RunValidationPass();
    EXPECT_EQ(control->validations, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"view controller validates 20"}));
    // The window controller and the application enable 20, but the view controller comes first and
    // does not.
    EXPECT_FALSE(shared->isEnabled());
}

TEST_F(CommandRoad, SegmentsAreValidatedByTheFirstResponderWhenItValidates) {
    QButtonGroup group;
    QToolButton page, speed;
    page.setCheckable(true);
    speed.setCheckable(true);
    // The button ids in the group are the command ids of the segments.
    group.addButton(&page, 10);
    group.addButton(&speed, 11);
    // The first responder here (the controlled view) validates nothing: the segments stay.
    road.ValidateSegments(&group);
    EXPECT_TRUE(log.empty());

    // A line edit that is also a validator: with the focus on it, it stands first in the chain,
    // ahead of the controlled view. Adding it to the layout gives it to the window.
    auto* text = new TextView("text view", log, {10});
    window.layout()->addWidget(text);
    text->setFocus();
    ASSERT_TRUE(sv::test::SpinUntil([text] { return QApplication::focusWidget() == text; }));
    road.ValidateSegments(&group, {10, 11});
    EXPECT_EQ(log, (std::vector<std::string>{"text view validates 10", "text view validates 11"}));
    // State 1 for command 10 selects its segment.
    EXPECT_TRUE(page.isChecked());
    // The text view does not enable 11, yet the second segment ends enabled as well, so a single
    // segment is not greyed out on its own.
    EXPECT_TRUE(page.isEnabled() && speed.isEnabled());

    // A veto of the first command disables the whole control and asks nobody.
    log.clear();
    // Blocking only 10, the first id, is enough to disable the segment of 11 too.
    app.blocked = {10};
    road.ValidateSegments(&group);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(page.isEnabled() || speed.isEnabled());
}

TEST(SCControlledViewTest, SplicingKeepsTheControllerDirectlyAfterTheView) {
    // Declared before the view, so they outlive the links it holds to them.
    SCResponder before, controller, other, replacement;
    SCControlledView view;
    view.SetNextResponder(&before);
    // The controller is put between the view and its old successor: view, controller, before.
    view.SetViewController(&controller);
    EXPECT_EQ(view.GetNextResponder(), &controller);
    EXPECT_EQ(controller.GetNextResponder(), &before);
    // With a controller in place, a new successor is hung behind the controller and not directly
    // behind the view.
    view.SetNextResponder(&other);
    EXPECT_EQ(view.GetNextResponder(), &controller);
    EXPECT_EQ(controller.GetNextResponder(), &other);
    view.SetViewController(&replacement);
    EXPECT_EQ(view.GetNextResponder(), &replacement);
    EXPECT_EQ(replacement.GetNextResponder(), &other);
    // The controller that was replaced loses its link, so it cannot lead a later search into this
    // chain.
    EXPECT_EQ(controller.GetNextResponder(), nullptr);
    view.SetViewController(nullptr);
    // Without a controller the view takes over the successor it had spliced away.
    EXPECT_EQ(view.GetNextResponder(), &other);
    EXPECT_EQ(replacement.GetNextResponder(), nullptr);
}

TEST(SCCommandRoadWithoutApplicationTest, EveryItemValidatesAsDisabled) {
    // The test depends on no application object being left over from another test.
    ASSERT_EQ(SVApp::GetInstance(), nullptr);
    SCCommandRoad road;
    SCResponder application;
    application.AddAction("performCommand", [](SVCommandUIObject&) { return true; });
    road.SetApplicationResponder(&application);
    QAction* action = road.GetRegistry().AddAction(13, QStringLiteral("&Copy"), "performCommand");
    // The responder implements the action and has no validator, which would otherwise mean
    // enabled. The missing application object is therefore what disables the item.
    EXPECT_FALSE(road.ValidateAction(action));
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(road.PerformCommandWithID(13));
}
