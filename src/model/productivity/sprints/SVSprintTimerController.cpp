/*
 * Carries a sprint from its start through pauses to its end, completion or ceiling, and builds the
 * completion and share texts from the result. PostEnded sends mResultSeconds, so each way of
 * finishing sets what it has measured before posting. EndTimer drops the clock at once, while a
 * completion or a ceiling keeps it so that the dialog can show the finished state. When the dialog
 * goes away, a clock that is no longer active moves to mFinishing.
 */
#include "model/productivity/sprints/SVSprintTimerController.h"

#include "core/db/SVWritingSprintMessages.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/strings/SVDateTime.h"
#include "model/app/SVWebLinks.h"

#include <cmath>

namespace {

constexpr const char* kTimeMark = "#TIME#";
constexpr const char* kAccountKey = "SprintShareAccount";
constexpr const char* kSprintPageKey = "WritingSprintLink";

std::string Setting(const char* key) {
    const SVWebLinks::Holder& links = SVWebLinks::GetInstance();
    return links ? links->GetSetting(key) : std::string();
}

void ReplaceAll(std::string& text, const std::string& mark, const std::string& by) {
    // The search goes on behind the inserted text, so a replacement that itself contained the mark
    // could not cause an endless loop.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

} // namespace

// The clocks are destroyed only after this body, so their pointers to the controller are cleared
// while it is still whole.
SVSprintTimerController::~SVSprintTimerController() {
    if (mClock)
        mClock->SetListener(nullptr);
    if (mFinishing)
        mFinishing->SetListener(nullptr);
}

void SVSprintTimerController::StatusChanged() {
    SVNotificationCenter::GetInstance().PostNotification(kUpdateStatusBar);
}

void SVSprintTimerController::PostEnded() const {
    const SVWritingSprintEndedMessage message(mResultSeconds);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
}

void SVSprintTimerController::StartTimer(int seconds) {
    SVSprintController::StartTimer(seconds);
    const SVWritingSprintStartedMessage message(seconds);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
    mTargetSeconds = seconds;
    mFinishing.reset();
    if (mClock) {
        // The replaced clock is silenced first, so it cannot report into the new sprint.
        mClock->SetListener(nullptr);
        mClock.reset();
    }
    mClock = MakeClock(seconds);
    mKind = seconds == -1 ? kStopwatch : kCountdown;
    if (mClock)
        mClock->SetListener(this);
    StatusChanged();
}

void SVSprintTimerController::EndTimer() {
    // Without a clock nothing is posted, so a second call does not announce the same end twice.
    if (!mClock)
        return;
    double elapsed = 0.0;
    if (mKind == kStopwatch)
        elapsed = mClock->GetDuration();
    else
        elapsed = mTargetSeconds - mClock->NewTimeWithPauseState(mPaused) + 1.0;
    mResultSeconds = static_cast<int>(elapsed);
    // End empties a countdown, so the listener goes first to keep that from being heard as a
    // completion.
    mClock->SetListener(nullptr);
    mClock->End();
    mClock.reset();
    // Without a clock IsTimerActive returns this flag, so it must be false before the status
    // observers are told.
    mPaused = false;
    StatusChanged();
    PostEnded();
}

void SVSprintTimerController::TimerCompleted() {
    // A countdown that ran out lasted its full target, so no clock reading is needed.
    if (mKind == kCountdown)
        mResultSeconds = mTargetSeconds;
    PostEnded();
    SVSprintController::TimerCompleted();
    StatusChanged();
}

// Unlike TimerCompleted, this reports no usage event and shows neither notice nor dialog.
void SVSprintTimerController::ClockReachedCeiling() {
    mResultSeconds = SVSprintClock::kMaxStopwatchSeconds;
    PostEnded();
    StatusChanged();
}

bool SVSprintTimerController::IsTimerActive() {
    if (!mClock)
        return mPaused;
    if (mKind == kStopwatch)
        return true;
    // The last second is the extra one: at 1.0 the countdown still counts as active, at 0.9 the
    // target has already run.
    return mClock->NewTimeWithPauseState(mPaused) >= 1.0;
}

void SVSprintTimerController::PauseTimer() {
    if (!mClock)
        return;
    mClock->Pause();
    // Later readings pass this flag to the clock, which then answers with the value last read.
    mPaused = true;
}

void SVSprintTimerController::ResumeTimer() {
    if (!mClock)
        return;
    mClock->Resume();
    mPaused = false;
}

SVSprintTimerController::DialogView SVSprintTimerController::GetDialogView() {
    DialogView view;
    view.stopwatch = mKind == kStopwatch;
    if (!mClock)
        return view;
    const double time = mClock->NewTimeWithPauseState(mPaused);
    // A countdown with 0.5 seconds left is still running here, although IsTimerActive already says
    // false.
    if ((mKind == kCountdown && time <= 0.0) || (mKind == kStopwatch && time >= SVSprintClock::kMaxStopwatchSeconds)) {
        view.state = DialogState::kFinished;
        view.time = mClock->GetDuration();
    } else {
        view.state = mPaused ? DialogState::kPaused : DialogState::kRunning;
        view.time = time;
    }
    return view;
}

void SVSprintTimerController::DialogDidDisappear() {
    if (mClock && !IsTimerActive()) {
        std::unique_ptr<SVSprintClock> clock = std::move(mClock);
        ReleaseClock(std::move(clock));
    }
}

// The listener stays set, so a countdown in its last second can still reach zero and call
// TimerCompleted.
void SVSprintTimerController::ReleaseClock(std::unique_ptr<SVSprintClock> clock) { mFinishing = std::move(clock); }

std::string SVSprintTimerController::GetSprintCompletedMessage() const {
    std::string message = "You completed ";
    if (mKind == kStopwatch) {
        message += "a";
        if (mResultSeconds != -1)
            message += " " + sv::FormatHMS(mResultSeconds);
    } else {
        // Whole minutes only: a target of 1530 seconds reads as 25.
        const int minutes = mTargetSeconds / 60;
        message += sv::ArticleFor(minutes) + " " + std::to_string(minutes) + "-minute";
    }
    return message + " writing sprint.";
}

std::string SVSprintTimerController::DefaultShareTemplate(const std::string& account) {
    return std::string("I just completed ") + kTimeMark + " writing sprint on Scrivora! #WritingSprint " + account;
}

// The two texts differ only in the capitals of the hashtag; both are needed because
// GetShareRequest compares exactly.
std::string SVSprintTimerController::EarlierShareTemplate(const std::string& account, int which) {
    return std::string("I just completed a ") + kTimeMark +
           (which == 0 ? " minute writing sprint on Scrivora! #writingsprint "
                       : " minute writing sprint on Scrivora! #WritingSprint ") +
           account;
}

SVSprintShareRequest SVSprintTimerController::GetShareRequest(int service) {
    if (service != 0)
        return SVSprintShareRequest(service, {}, {});
    const std::string account = Setting(kAccountKey);
    const std::string standard = DefaultShareTemplate(account);
    SVPreferences prefs;
    std::string text;
    prefs.GetString(kShareTemplateKey, text);
    // An unset or earlier template is replaced and saved back, while a text the writer changed is
    // kept.
    if (text.empty() || text == EarlierShareTemplate(account, 0) || text == EarlierShareTemplate(account, 1)) {
        text = standard;
        prefs.SetString(kShareTemplateKey, text);
    }
    // Decided before the mark is replaced, since the text no longer equals the template
    // afterwards. Only the default is localized, with the duration already in it.
    const bool isDefault = text == standard;
    ReplaceAll(text, kTimeMark, sv::FormatDurationPhrase(mResultSeconds < 1 ? 0 : mResultSeconds));
    if (isDefault)
        LocalizeText(text);
    return SVSprintShareRequest(0, std::move(text), Setting(kSprintPageKey));
}
