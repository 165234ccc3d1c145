// The sprint dialog as the writer meets it: a popup at the status bar's sprint button, driven by
// clicks and keys while the monotonic clock is moved by hand.
#include "ui/productivity/SCSprintDialogViewController.h"

#include "core/db/SVWritingSprintMessages.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/productivity/sprints/SVSprintMgr.h"
#include "model/productivity/sprints/SVSprintTimerCommand.h"
#include "model/productivity/tracking/ProductivityTrackingFixture.h"
#include "model/productivity/tracking/SVProductivityMgrFactory.h"
#include "support/runtime/SVManualClock.h"
#include "ui/productivity/SCSprintTimer.h"
#include "ui/productivity/SCSprintTimerButton.h"
#include "ui/productivity/SCSprintTimerController.h"
#include "ui/productivity/SCUserNotifier.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Entries = std::vector<std::string>;

// The notices the desktop would show.
class RecordingNotifier : public SCUserNotifier {
public:
    // Keeps a reference, not a copy, so the vector passed in must outlive this notifier. The
    // fixture's destructor swaps the notifier out while its vector still exists.
    explicit RecordingNotifier(Entries& into) : notices(into) {}
    bool Notify(const std::string& title, const std::string& body) override {
        notices.push_back(title + " | " + body);
        return true;
    }
    Entries& notices;
};

// The sprint rows' messages, in order.
class SprintMessages : public SVObserver {
public:
    // One observer is registered under both names, so starts and ends land in one list and their
    // order can be compared.
    SprintMessages() {
        SVNotificationCenter::GetInstance().AddObserver(this, "Writing Sprint Started");
        SVNotificationCenter::GetInstance().AddObserver(this, "Writing Sprint Ended");
    }
    // The notification centre is a singleton that outlives each test, and it was given this
    // object's address, so the observer has to leave before it is destroyed.
    ~SprintMessages() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    void Notify(const SVNotification& notification) override {
        // The message's type, not the notification's name, decides the entry. A message of neither
        // type adds nothing. A 25-minute start is recorded as "start 1500".
        if (const auto* started = dynamic_cast<const SVWritingSprintStartedMessage*>(notification.GetMessage()))
            entries.push_back("start " + std::to_string(started->GetSeconds()));
        else if (const auto* ended = dynamic_cast<const SVWritingSprintEndedMessage*>(notification.GetMessage()))
            entries.push_back("end " + std::to_string(ended->GetSeconds()));
    }
    Entries entries;
};

// A window whose status bar holds the sprint button, and the program's controller behind it.
class SprintDialogTest : public testing::Test {
protected:
    // The members are built before this body runs, so the manual clock is already in place when
    // the widgets and the dialog factory are set up.
    SprintDialogTest() {
        SCUserNotifier::GetInstance(std::make_unique<RecordingNotifier>(notices));
        auto* layout = new QVBoxLayout(&window);
        // The empty widget takes all the stretch and pushes the status bar to the bottom of the
        // window, which leaves space above the button for the popup.
        layout->addWidget(new QWidget(&window), 1);
        auto* bar = new QStatusBar(&window);
        button = new SCSprintTimerButton(bar);
        bar->addPermanentWidget(button);
        layout->addWidget(bar);
        window.resize(500, 300);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowExposed(&window);
        // ShowSprintDialog in Open gets its dialog through this global factory, so it is installed
        // before a test body can call it.
        SVSprintDialogFactory::GetInstance(std::make_unique<SCSprintDialogFactory>());
    }
    // Undoes the global changes while the members still exist: the dialog is hidden first, then
    // the fixture's share of the controller is dropped, then the manager is reset and the
    // factories are replaced.
    ~SprintDialogTest() override {
        if (controller)
            if (SCSprintDialogViewController* dialog = controller->GetDialog())
                dialog->hide();
        controller.reset();
        SVSprintMgr::GetInstance().Reset();
        SVSprintDialogFactory::GetInstance(std::make_unique<SVSprintDialogFactory>());
        // Replaces the recorder, which refers to the notices member, before that member is
        // destroyed.
        SCUserNotifier::GetInstance(SCUserNotifier::CreateInstance());
        // The statistics of the writing run asked for a manager: it goes with the test.
        SVAbstractSingleton<SVProductivityMgrFactory>::GetInstance(std::make_unique<SVProductivityMgrFactory>());
    }

    // The dialog as the sprint button's command opens it.
    SCSprintDialogViewController& Open() {
        SVSprintMgr::GetInstance().ShowSprintDialog();
        // The cast gives null if the manager's controller is of another type. The result is shared
        // ownership, which the destructor gives up before resetting the manager.
        controller = std::dynamic_pointer_cast<SCSprintTimerController>(SVSprintMgr::GetInstance().GetController());
        EXPECT_NE(controller, nullptr);
        SCSprintDialogViewController* dialog = controller ? controller->GetDialog() : nullptr;
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog && dialog->isVisible());
        return *dialog;
    }
    // Moves the clock on and lets the sprint's clock tick once.
    void Tick(std::chrono::seconds by) {
        // The clock moves before the update because the timer has to see the new time. A step of
        // 600 s brings a single update, so the expected texts hold only if time is read from the
        // clock and not counted in ticks.
        clock.Advance(by);
        if (auto* timer = dynamic_cast<SCSprintTimer*>(controller->GetClock()))
            timer->Update();
    }
    static std::string Text(const QAbstractButton* button) { return button->text().toStdString(); }

    // Declared first and so destroyed last: the window, the observer and the controller all go
    // while the manual clock still stands.
    SVScopedManualClock clock;
    Entries notices;
    SprintMessages messages;
    QWidget window;
    SCSprintTimerButton* button = nullptr;
    // Null until Open has run, so Tick must not be called before it. The destructor allows for a
    // test that never opened the dialog.
    std::shared_ptr<SCSprintTimerController> controller;
};

} // namespace

// Follows one countdown by clicks alone: 600 s run, a 300 s pause, then an early end. The two
// buttons change their meaning with the state, so the order of the clicks matters.
TEST_F(SprintDialogTest, ACountdownStartsPausesResumesAndEndsWithTheSecondsItRan) {
    SCSprintDialogViewController& dialog = Open();
    EXPECT_EQ(dialog.GetDurationField()->text(), "25");
    EXPECT_FALSE(dialog.GetTypeSwitch()->isChecked());
    EXPECT_EQ(Text(dialog.GetLeftButton()), "Start Sprint");
    EXPECT_FALSE(dialog.GetRightButton()->isEnabled());
    // Placed at the button: the popup stands above it.
    EXPECT_LT(dialog.frameGeometry().bottom(), button->mapToGlobal(QPoint(0, 0)).y());

    QTest::mouseClick(dialog.GetLeftButton(), Qt::LeftButton);
    EXPECT_EQ(messages.entries, (Entries{"start 1500"}));
    // A running countdown shows one second more than remains: 1500 s left reads 25:01, and after
    // 600 s the remaining 900 s read 15:01.
    EXPECT_EQ(dialog.GetDurationField()->text(), "25:01");
    EXPECT_EQ(Text(dialog.GetLeftButton()), "Pause");
    EXPECT_EQ(Text(dialog.GetRightButton()), "End Sprint");
    EXPECT_FALSE(dialog.GetTypeSwitch()->isEnabled());
    EXPECT_TRUE(button->isChecked()); // the status bar shows the sprint running
    Tick(600s);
    EXPECT_EQ(dialog.GetDurationField()->text(), "15:01");

    QTest::mouseClick(dialog.GetLeftButton(), Qt::LeftButton);
    EXPECT_EQ(Text(dialog.GetLeftButton()), "Resume");
    clock.Advance(300s); // paused: not counted
    QTest::mouseClick(dialog.GetLeftButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetDurationField()->text(), "15:01");
    QTest::mouseClick(dialog.GetRightButton(), Qt::LeftButton);
    // The end message carries the 600 s that ran, not the 900 s that passed on the clock nor the
    // 1500 s planned.
    EXPECT_EQ(messages.entries, (Entries{"start 1500", "end 600"}));
    EXPECT_EQ(Text(dialog.GetLeftButton()), "Start Sprint");
    EXPECT_EQ(dialog.GetDurationField()->text(), "25");
    // Ending a countdown early goes straight back to the setup state, with no finished view and no
    // notice.
    EXPECT_TRUE(dialog.GetSprintEndedView()->isHidden());
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(notices.empty());
}

TEST_F(SprintDialogTest, ACountdownThatRunsOutNoticesTheWriterAndShowsTheFinishedState) {
    SCSprintDialogViewController& dialog = Open();
    QLineEdit* field = dialog.GetDurationField();
    // Selecting the default "25" makes the typed digit replace it instead of joining it.
    field->selectAll();
    QTest::keyClicks(field, "1");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(messages.entries, (Entries{"start 60"}));
    Tick(30s);
    EXPECT_EQ(field->text(), "00:31");
    // Brings the total to 61 s, one past the length, yet the end message reports 60.
    Tick(31s);
    EXPECT_EQ(messages.entries, (Entries{"start 60", "end 60"}));
    EXPECT_EQ(notices, (Entries{"Great Work! \U0001F389 | You completed a 1-minute writing sprint."}));
    EXPECT_FALSE(dialog.GetSprintEndedView()->isHidden());
    EXPECT_EQ(dialog.GetEndedSubtitle()->text(), "You completed a 1-minute writing sprint.");
    EXPECT_EQ(Text(dialog.GetLeftButton()), "Reset");
    EXPECT_EQ(SCSprintDialogViewController::RoleOf(*dialog.GetRightButton()), SVActionBtn::kTwitterImg);
    EXPECT_EQ(dialog.GetLeftButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dialog.GetRightButton()->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(dialog.GetLeftButton(), Qt::LeftButton);
    EXPECT_EQ(Text(dialog.GetLeftButton()), "Start Sprint");
    EXPECT_TRUE(dialog.GetSprintEndedView()->isHidden());
}

TEST_F(SprintDialogTest, AStopwatchEndsIntoTheFinishedStateAndStopsAtItsCeiling) {
    SCSprintDialogViewController& dialog = Open();
    // Without a point QTest clicks a widget's centre; here the click lands 6 pixels from the left
    // edge at half height.
    QTest::mouseClick(dialog.GetTypeSwitch(), Qt::LeftButton, Qt::NoModifier, QPoint(6, dialog.GetTypeSwitch()->height() / 2));
    EXPECT_EQ(dialog.GetDurationField()->text(), "00:00:00");
    EXPECT_TRUE(dialog.GetUnitLabel()->isHidden());
    EXPECT_EQ(dialog.GetDurationField()->width(), 175);
    // A stopwatch may start from zero, whereas a countdown of 0 minutes keeps the button disabled.
    EXPECT_TRUE(dialog.GetLeftButton()->isEnabled());
    QTest::mouseClick(dialog.GetLeftButton(), Qt::LeftButton);
    Tick(754s);
    // 754 s is 12 × 60 + 34. The stopwatch shows the elapsed time without the countdown's extra
    // second.
    EXPECT_EQ(dialog.GetDurationField()->text(), "00:12:34");
    QTest::mouseClick(dialog.GetRightButton(), Qt::LeftButton);
    // A stopwatch has no planned length, and its start message carries -1 instead.
    EXPECT_EQ(messages.entries, (Entries{"start -1", "end 754"}));
    EXPECT_EQ(dialog.GetEndedSubtitle()->text(), "You completed a 00:12:34 writing sprint.");
    // Unlike a countdown, a stopwatch ended by hand does reach the finished state.
    EXPECT_FALSE(dialog.GetSprintEndedView()->isHidden());

    // Again, left running to the ceiling: it ends itself with the ceiling's seconds.
    QTest::mouseClick(dialog.GetLeftButton(), Qt::LeftButton); // Reset
    EXPECT_TRUE(dialog.GetTypeSwitch()->isChecked());
    QTest::mouseClick(dialog.GetLeftButton(), Qt::LeftButton); // Start Sprint
    // The ceiling is 59 × 3600 + 59 × 60 + 59 = 215999 s, reached here in one tick.
    Tick(215999s);
    EXPECT_EQ(messages.entries.back(), "end 215999");
    EXPECT_FALSE(dialog.GetSprintEndedView()->isHidden());
    EXPECT_EQ(dialog.GetEndedSubtitle()->text(), "You completed a 59:59:59 writing sprint.");
}

TEST_F(SprintDialogTest, TheLengthFieldTakesOneToThreeDigitsAndTheArrowsStepWithinRange) {
    SCSprintDialogViewController& dialog = Open();
    QLineEdit* field = dialog.GetDurationField();
    field->selectAll();
    // The letter and the point are refused, and the last 9 would be a fourth digit, so 999
    // remains.
    QTest::keyClicks(field, "9a99.9");
    EXPECT_EQ(field->text(), "999");
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->text(), "999");
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->text(), "998");
    field->selectAll();
    // An empty field counts as 0 minutes: the start button is disabled and Return sends no start
    // message.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(dialog.GetLeftButton()->isEnabled()); // 0 minutes is no sprint
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(messages.entries.empty());
    QTest::keyClicks(field, "1");
    // The lower end of the range is 1, so Down leaves it unchanged, as Up did at 999.
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->text(), "1");
    EXPECT_TRUE(dialog.GetLeftButton()->isEnabled());

    // The statistics fold open from anywhere on their header.
    EXPECT_TRUE(dialog.GetStatsView()->isHidden());
    QTest::mouseClick(dialog.GetShowHideStatsView(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 5));
    EXPECT_FALSE(dialog.GetStatsView()->isHidden());
    EXPECT_EQ(Text(dialog.GetShowHideStatsTitleButton()), "Hide Stats");
    EXPECT_EQ(dialog.GetShowHideStatsView()->toolTip(), "Hide current session stats");
}

TEST_F(SprintDialogTest, TheDialogOpensOnceAndAgainInTheStateOfTheRunningSprint) {
    SCSprintDialogViewController& dialog = Open();
    SVSprintMgr::GetInstance().ShowSprintDialog();
    // Comparing addresses shows that the second request kept the open dialog and did not build
    // another.
    EXPECT_EQ(controller->GetDialog(), &dialog);
    QTest::mouseClick(dialog.GetLeftButton(), Qt::LeftButton);
    Tick(100s);
    QTest::mouseClick(dialog.GetLeftButton(), Qt::LeftButton); // Pause
    dialog.hide();
    // Pending events run before the check that the controller has let go of the hidden dialog.
    // From here on the test uses the reference from the second Open.
    QApplication::processEvents();
    EXPECT_EQ(controller->GetDialog(), nullptr);
    EXPECT_NE(controller->GetClock(), nullptr); // a paused sprint keeps its clock
    SCSprintDialogViewController& again = Open();
    EXPECT_EQ(Text(again.GetLeftButton()), "Resume");
    // 1500 − 100 = 1400 s remain, which is 23:20, shown with the extra second as 23:21.
    EXPECT_EQ(again.GetDurationField()->text(), "23:21");
}
