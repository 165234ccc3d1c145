#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/productivity/SVSprintShareRequest.h"

// The controller of writing sprints: at most one sprint at a time, its dialog, the messages at
// its start and end (which the productivity manager turns into sprint rows), the notice at its
// completion and the text the writer may share. SVSprintTimerController holds the sprint's
// state; the platform adds its clock, dialog and notices. Main thread only.
class SVSprintController : public SVObserver {
public:
    static constexpr const char* kUsageCategory = "Productivity";
    static constexpr const char* kAppSessionWillEnd = "App Session Will End";
    static constexpr const char* kSprintProgress = "Sprint Progress Updated Message";

    SVSprintController() = default;
    // Removes every registration of the controller; posts nothing.
    ~SVSprintController() override;
    SVSprintController(const SVSprintController&) = delete;
    SVSprintController& operator=(const SVSprintController&) = delete;

    // A completed "Sprint Progress Updated Message" completes the sprint; "App Session Will End"
    // ends the sprint in progress.
    void Notify(const SVNotification& notification) override;

    virtual void ShowDialog() = 0;
    virtual void CloseDialog() = 0;
    // Seconds of a countdown, -1 for a stopwatch: reports "StartSprint" for 25 minutes, else
    // "EditSprint".
    virtual void StartTimer(int seconds);
    virtual void EndTimer() = 0;
    // A countdown ran out: "CompleteSprint", the writer's notice, the dialog.
    virtual void TimerCompleted();
    virtual void NotifyUserOfCompletion() = 0;
    virtual bool ShouldNotifyUser() { return true; }
    virtual SVSprintShareRequest GetShareRequest(int service) = 0;
    // Registers for "Sprint Progress Updated Message" and "App Session Will End".
    void RegisterSprintNotifications();
    virtual bool IsTimerActive() = 0;
};
