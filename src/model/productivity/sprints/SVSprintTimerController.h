#pragma once

#include "model/productivity/sprints/SVSprintClock.h"
#include "model/productivity/sprints/SVSprintController.h"

#include <cstdint>
#include <memory>
#include <string>

// The state of writing sprints and its rules, over a clock the platform makes (MakeClock): the
// kind and target of the last start, the measured result of the last end, the paused flag, the
// completion message and the share text. Every change of the running state posts
// "Update Sprint Timer Status Bar Message", on which the script windows refresh their sprint
// button; a start posts "Writing Sprint Started" with the target seconds (-1 for a stopwatch) and
// an end, a completion and a stopwatch's ceiling post "Writing Sprint Ended" with the seconds run.
class SVSprintTimerController : public SVSprintController, public SVSprintClock::Listener {
public:
    static constexpr const char* kUpdateStatusBar = "Update Sprint Timer Status Bar Message";
    static constexpr const char* kShareTemplateKey = "Sprint Timer Twitter Msg";
    static constexpr int kCountdown = 0;
    static constexpr int kStopwatch = 1;

    // What the dialog shows for the sprint as it is now.
    enum class DialogState { kInactive, kRunning, kPaused, kFinished };
    struct DialogView {
        DialogState state = DialogState::kInactive;
        bool stopwatch = false;
        double time = 0.0;
    };

    SVSprintTimerController() = default;
    // Stops a clock that still ticks without posting anything.
    ~SVSprintTimerController() override;

    void StartTimer(int seconds) override;
    void EndTimer() override;
    void TimerCompleted() override;
    bool IsTimerActive() override;
    virtual void PauseTimer();
    virtual void ResumeTimer();
    // Service 0 (the post): the writer's template with the sprint's length in place of "#TIME#";
    // any other service: an empty request.
    SVSprintShareRequest GetShareRequest(int service) override;
    // The platform's translation of the default share text (unchanged here).
    virtual void LocalizeText(std::string& text) { (void)text; }

    // "You completed a 25-minute writing sprint.", "You completed a 00:12:34 writing sprint.".
    std::string GetSprintCompletedMessage() const;
    // The state the dialog opens in.
    DialogView GetDialogView();
    // The dialog went away: a clock that is no longer active is let go.
    void DialogDidDisappear();

    bool IsPaused() const { return mPaused; }
    int GetTargetSeconds() const { return mTargetSeconds; }
    int GetResultSeconds() const { return mResultSeconds; }
    int GetSprintKind() const { return mKind; }
    SVSprintClock* GetClock() const { return mClock.get(); }

    void ClockDidComplete() override { TimerCompleted(); }
    // The stopwatch ended itself at its ceiling: the sprint ends with the ceiling's seconds.
    void ClockReachedCeiling() override;

    // The default share template and the two earlier ones it replaces, over the account name.
    static std::string DefaultShareTemplate(const std::string& account);
    static std::string EarlierShareTemplate(const std::string& account, int which);

protected:
    // A new ticking clock: a countdown of the seconds, a stopwatch for -1.
    virtual std::unique_ptr<SVSprintClock> MakeClock(int seconds) = 0;
    // Lets go of a clock; a countdown in its last second still completes.
    virtual void ReleaseClock(std::unique_ptr<SVSprintClock> clock);
    // The sprint's state changed: the status-bar buttons refresh.
    virtual void StatusChanged();

private:
    void PostEnded() const;

    bool mPaused = false;
    int mTargetSeconds = -1;
    int mResultSeconds = -1;
    int mKind = kCountdown;
    std::unique_ptr<SVSprintClock> mClock;
    // A clock let go while it still ticked, kept until the next sprint.
    std::unique_ptr<SVSprintClock> mFinishing;
};
