/*
 * Drives the sprint timer controller with a clock whose reading the test sets, so no test waits
 * for real time. The test starts a sprint, moves the reading and then ends the sprint or calls the
 * clock's listener methods, as a running clock would. A log observing the notification center
 * records the posted messages in order, while the controller subclass counts dialogs and collects
 * notices. The later tests follow a finished sprint into its share text and on to the link opened
 * for it.
 */
#include "model/productivity/sprints/SVSprintTimerController.h"

#include "core/db/SVWritingSprintMessages.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/app/SVWebLinks.h"
#include "model/productivity/sprints/SVSprintDialogFactory.h"
#include "model/productivity/sprints/SVSprintMgr.h"
#include "support/recording/SVRecordingLauncher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A clock the test sets by hand: the reading is what the test says, frozen while paused.
class HandClock : public SVSprintClock {
public:
    // The target starts equal to the reading; only the reading is moved afterwards.
    HandClock(bool stopwatch, double start) : stopwatch(stopwatch), reading(start), target(start) {}
    bool IsStopwatch() const override { return stopwatch; }
    double NewTimeWithPauseState(bool) override { return reading; }
    // A stopwatch has no target, so its duration is whatever it has counted so far.
    double GetDuration() const override { return stopwatch ? reading : target; }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    void End() override { ended = true; }
    void SetListener(Listener* to) override { listener = to; }

    bool stopwatch;
    double reading;
    double target;
    int pauses = 0;
    int resumes = 0;
    bool ended = false;
    Listener* listener = nullptr;
};

// The controller over hand clocks, counting its dialogs and notices.
class HandController : public SVSprintTimerController {
public:
    void ShowDialog() override { ++dialogs; }
    void CloseDialog() override {}
    void NotifyUserOfCompletion() override { notices.push_back(GetSprintCompletedMessage()); }
    // Gives null when the controller holds no clock, so it may be dereferenced only between the
    // start of a sprint and the release of its clock.
    HandClock* Clock() const { return dynamic_cast<HandClock*>(GetClock()); }
    using SVSprintTimerController::GetShareRequest;

    int dialogs = 0;
    std::vector<std::string> notices;

protected:
    // -1 asks for a stopwatch starting at 0. A countdown starts one second above its length: 1500
    // gives a reading of 1501.
    std::unique_ptr<SVSprintClock> MakeClock(int seconds) override {
        return std::make_unique<HandClock>(seconds == -1, seconds == -1 ? 0.0 : seconds + 1.0);
    }
};

// The sprint messages and status-bar posts, in order: "start 1500", "end 600", "bar".
class SprintLog : public SVObserver {
public:
    SprintLog() {
        auto& center = SVNotificationCenter::GetInstance();
        for (const char* name : {"Writing Sprint Started", "Writing Sprint Ended", SVSprintTimerController::kUpdateStatusBar})
            center.AddObserver(this, name);
    }
    // The notification center outlives the log, so the log has to leave it before it is destroyed.
    ~SprintLog() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    // The message type and not the notification name decides the entry; the status-bar post
    // carries neither sprint message and falls through to "bar".
    void Notify(const SVNotification& notification) override {
        if (const auto* started = dynamic_cast<const SVWritingSprintStartedMessage*>(notification.GetMessage()))
            entries.push_back("start " + std::to_string(started->GetSeconds()));
        else if (const auto* ended = dynamic_cast<const SVWritingSprintEndedMessage*>(notification.GetMessage()))
            entries.push_back("end " + std::to_string(ended->GetSeconds()));
        else
            entries.push_back("bar");
    }
    std::vector<std::string> entries;
};

using Entries = std::vector<std::string>;
using State = SVSprintTimerController::DialogState;

} // namespace

TEST(SprintTimerControllerTest, ACountdownPausedAndEndedPostsTheSecondsItRan) {
    SprintLog log;
    HandController controller;
    controller.StartTimer(1500);
    EXPECT_EQ(controller.Clock()->reading, 1501.0);
    EXPECT_EQ(controller.Clock()->listener, &controller);
    EXPECT_TRUE(controller.IsTimerActive());
    // The ran time is counted from the raised start: 1501 - 901 = 600.
    controller.Clock()->reading = 901.0; // 600 seconds counted
    controller.PauseTimer();
    EXPECT_TRUE(controller.IsPaused());
    EXPECT_EQ(controller.GetDialogView().state, State::kPaused);
    controller.EndTimer();
    // One "bar" belongs to the start and one to the pause; ending by hand posts none after "end
    // 600".
    EXPECT_EQ(log.entries, (Entries{"start 1500", "bar", "bar", "end 600"}));
    EXPECT_EQ(controller.GetClock(), nullptr);
    EXPECT_FALSE(controller.IsPaused());
    EXPECT_FALSE(controller.IsTimerActive());
    EXPECT_EQ(controller.GetDialogView().state, State::kInactive);
    // Ending again, without a clock, does nothing.
    controller.EndTimer();
    EXPECT_EQ(log.entries.size(), 4u);
}

TEST(SprintTimerControllerTest, ACompletedCountdownPostsItsTargetNoticesTheWriterAndOpensTheDialog) {
    SprintLog log;
    HandController controller;
    controller.StartTimer(480);
    controller.Clock()->reading = 0.0;
    // Called through the listener pointer, which also proves that the controller registered itself
    // with the clock.
    controller.Clock()->listener->ClockDidComplete();
    // The sprint ends with the 480 seconds asked for, not with the clock's start of 481, and a
    // completed sprint does post a "bar" after its end.
    EXPECT_EQ(log.entries, (Entries{"start 480", "bar", "end 480", "bar"}));
    EXPECT_EQ(controller.notices, (Entries{"You completed an 8-minute writing sprint."}));
    EXPECT_EQ(controller.dialogs, 1);
    // The stopped clock stays for the finished dialog; it goes when the dialog does.
    ASSERT_NE(controller.GetClock(), nullptr);
    EXPECT_FALSE(controller.IsTimerActive());
    EXPECT_EQ(controller.GetDialogView().state, State::kFinished);
    controller.DialogDidDisappear();
    EXPECT_EQ(controller.GetClock(), nullptr);
}

TEST(SprintTimerControllerTest, AStopwatchAtItsCeilingEndsItsSprintWithTheCeiling) {
    SprintLog log;
    HandController controller;
    controller.StartTimer(-1);
    EXPECT_EQ(controller.GetSprintKind(), SVSprintTimerController::kStopwatch);
    // The ceiling is 215999 seconds, or 59 * 3600 + 59 * 60 + 59, the last value that fits
    // 59:59:59.
    controller.Clock()->reading = SVSprintClock::kMaxStopwatchSeconds;
    controller.Clock()->listener->ClockReachedCeiling();
    EXPECT_EQ(log.entries, (Entries{"start -1", "bar", "end 215999", "bar"}));
    // Unlike a completed countdown, a stopwatch at its ceiling still counts as active although the
    // dialog shows it as finished.
    EXPECT_TRUE(controller.IsTimerActive());
    EXPECT_EQ(controller.GetDialogView().state, State::kFinished);
    EXPECT_EQ(controller.GetSprintCompletedMessage(), "You completed a 59:59:59 writing sprint.");
}

TEST(SprintTimerControllerTest, TheQuitEndsARunningSprintOnceRegistered) {
    SprintLog log;
    HandController controller;
    // Has to come before the posts below; it is what lets the controller hear the quit and the
    // progress message.
    controller.RegisterSprintNotifications();
    controller.StartTimer(-1);
    controller.Clock()->reading = 754.0;
    SVNotificationCenter::GetInstance().PostNotification("App Session Will End");
    EXPECT_EQ(log.entries.back(), "end 754");
    // 754 seconds are 12 * 60 + 34, hence 00:12:34. The message is still available after the
    // sprint has ended.
    EXPECT_EQ(controller.GetSprintCompletedMessage(), "You completed a 00:12:34 writing sprint.");
    // A completed progress message completes the sprint.
    const SVSprintProgressMessage progress("", true);
    // The notification carries only a pointer to the message, so the message must live until
    // Dispatch() returns.
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&progress, nullptr));
    EXPECT_EQ(controller.dialogs, 1);
}

TEST(SprintTimerControllerTest, CompletionMessagesNameTheSprint) {
    struct Case {
        int seconds;
        int result;
        const char* message;
    };
    // The article follows the spoken number: "a" before 25, but "an" before 8 and 11.
    for (const Case& c : {Case{1500, 1500, "You completed a 25-minute writing sprint."},
                          Case{480, 480, "You completed an 8-minute writing sprint."},
                          Case{660, 660, "You completed an 11-minute writing sprint."}}) {
        HandController controller;
        controller.StartTimer(c.seconds);
        controller.Clock()->reading = 0.0;
        controller.ClockDidComplete();
        EXPECT_EQ(controller.GetSprintCompletedMessage(), c.message);
    }
    HandController fresh;
    fresh.StartTimer(-1);
    // A stopwatch that has only been started has no result yet, so the message names no length.
    EXPECT_EQ(fresh.GetSprintCompletedMessage(), "You completed a writing sprint.");
}

TEST(SprintTimerControllerTest, TheShareTextPutsTheLengthInTheTemplateAndRenewsEarlierTemplates) {
    // The links of the program's resources, whatever another test installed.
    SVWebLinks::GetInstance(std::make_unique<SVWebLinks>());
    SVPreferences prefs;
    std::string kept;
    // The template lives in the preferences and not in the controller, so the value found here is
    // put back at the end.
    prefs.GetString(SVSprintTimerController::kShareTemplateKey, kept);
    // A new controller for each share, so that nothing but the preference carries over from one to
    // the next.
    const auto shareAfter = [](int ran) {
        HandController controller;
        controller.StartTimer(-1);
        controller.Clock()->reading = ran;
        controller.EndTimer();
        return controller.GetShareRequest(0);
    };
    prefs.SetString(SVSprintTimerController::kShareTemplateKey, "");
    // 4800 seconds are 1.33 hours and are shared as "1.5-hour".
    SVSprintShareRequest request = shareAfter(4800);
    EXPECT_EQ(request.GetStatus(), 0);
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(request.GetMessage().rfind("I just completed a 1.5-hour writing sprint on Scrivora! #WritingSprint", 0), 0u);
    EXPECT_EQ(request.GetLink().substr(request.GetLink().rfind('/')), "/writingsprint");
    std::string stored;
    prefs.GetString(SVSprintTimerController::kShareTemplateKey, stored);
    // The preference keeps the placeholder, not the filled-in text, so the next sprint can put in
    // its own length.
    EXPECT_NE(stored.find("#TIME#"), std::string::npos);

    // An earlier template is replaced by the default; the writer's own is kept.
    const std::string account = stored.substr(stored.rfind(' ') + 1);
    prefs.SetString(SVSprintTimerController::kShareTemplateKey, SVSprintTimerController::EarlierShareTemplate(account, 0));
    // 28800 / 3600 = 8. The article "an" comes with the length and is not part of the template.
    EXPECT_EQ(shareAfter(28800).GetMessage(),
              "I just completed an 8-hour writing sprint on Scrivora! #WritingSprint " + account);
    prefs.SetString(SVSprintTimerController::kShareTemplateKey, "Done: #TIME# and #TIME#");
    // Every placeholder is replaced, not just the first, and each one receives its own article.
    EXPECT_EQ(shareAfter(0).GetMessage(), "Done: a 0-minute and a 0-minute");
    HandController other;
    // A status other than 0 is passed on unchanged, with an empty message.
    EXPECT_EQ(other.GetShareRequest(3).GetStatus(), 3);
    EXPECT_TRUE(other.GetShareRequest(3).GetMessage().empty());
    prefs.SetString(SVSprintTimerController::kShareTemplateKey, kept);
}

TEST(SprintTimerControllerTest, SharingAFinishedSprintOpensThePostPageWithTheTextEncoded) {
    // The manager's controller, made by a factory of hand controllers.
    class HandFactory : public SVSprintDialogFactory {
    public:
        std::shared_ptr<SVSprintController> CreateSprintController() override { return std::make_shared<HandController>(); }
    };
    // Installed before the dialog is shown, since that is when the manager gets its controller
    // from the factory; the cast below gives null for a controller of another type.
    SVSprintDialogFactory::GetInstance(std::make_unique<HandFactory>());
    SVWebLinks::GetInstance(std::make_unique<SVWebLinks>());
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher(opened);
    SVPreferences prefs;
    std::string kept;
    prefs.GetString(SVSprintTimerController::kShareTemplateKey, kept);
    prefs.SetString(SVSprintTimerController::kShareTemplateKey, "Done: #TIME# & more #sprint");
    SVSprintMgr& manager = SVSprintMgr::GetInstance();
    manager.ShowSprintDialog();
    auto controller = std::dynamic_pointer_cast<HandController>(manager.GetController());
    ASSERT_NE(controller, nullptr);
    controller->StartTimer(1500);
    controller->Clock()->reading = 0.0;
    controller->ClockDidComplete();
    manager.ShareSprint(0);
    // Fatal on failure, because the next lines read opened[0].
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].substr(0, opened[0].find('?')), "https://twitter.com/intent/tweet");
    // An unencoded "&" would end the text parameter and an unencoded "#" would turn the rest into
    // a fragment, so both must be escaped. The link follows the message after an encoded space.
    EXPECT_NE(opened[0].find("?text=Done%3A%20a%2025-minute%20%26%20more%20%23sprint%20https%3A%2F%2F"), std::string::npos)
        << opened[0];
    manager.ShareSprint(3); // another service: nothing to open
    EXPECT_EQ(opened.size(), 1u);
    // The manager is shared by the whole process, so it is reset before the ordinary factory and
    // the kept template are put back for later tests.
    manager.Reset();
    SVSprintDialogFactory::GetInstance(std::make_unique<SVSprintDialogFactory>());
    prefs.SetString(SVSprintTimerController::kShareTemplateKey, kept);
}
