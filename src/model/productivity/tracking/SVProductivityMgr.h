#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/notify/SVObserver.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class SVDBWritingSprint;
class SVPeriodicActionInvoker;
class SVProductivityDashboardController;
class SVProductivityDatabaseMgr;
class SVProductivityGoal;
class SVProductivitySession;
class SVSPText;

// Records how the writer works, without being asked. Activity ("Log Productivity Event", posted by
// the platform's input filter) makes the manager active; while active, writing sessions of the
// front script are kept with the pages and words added and deleted, measured over the whole text
// whenever it was paginated and when a session ends. A session ends when the writer has been idle
// for "Productivity Time Out Interval" seconds (it then ends at the last activity), when the local
// hour or the offset from UTC changes, when another document becomes active, when a sprint starts
// or ends, when tracking is switched off and when the application session ends. Sessions open only
// while the writer is active: what would open one while idle waits for the next activity.
//
// The writing run is the stretch of activity the running totals cover; it survives document
// switches and sprints and ends when the writer goes idle or the hour turns.
//
// The manager also stores the application session, the rows of writing sprints and the writer's
// goals, and owns the statistics dashboard while it is shown. Its timer (every 0.5 seconds) is
// stopped while the writer is idle and started again by the next activity. Times come from the
// productivity clock (SVProductivityClock). Main thread only.
class SVProductivityMgr : public SVObserver, public SVPeriodicAction {
public:
    using GoalMap = std::map<int, std::shared_ptr<SVProductivityGoal>>;

    enum ActivityState : int { kActive = 0, kIdle = 1 };

    static constexpr const char* kLogProductivityEvent = "Log Productivity Event";
    static constexpr const char* kUpdateStatusBar = "Update Productivity Status Bar";
    static constexpr const char* kWritingActivity = "Writing Activity";

    // The manager over the database (the process's productivity database when none is given),
    // with its goals loaded from it.
    SVProductivityMgr();
    explicit SVProductivityMgr(SVProductivityDatabaseMgr& database);
    ~SVProductivityMgr() override;
    SVProductivityMgr(const SVProductivityMgr&) = delete;
    SVProductivityMgr& operator=(const SVProductivityMgr&) = delete;

    void Notify(const SVNotification& notification) override;
    void TakeAction() override;
    virtual std::shared_ptr<SVProductivityDashboardController> GetDashboardController() const;
    // Installs a new goal set: goals without a row (id -1) end the active row of their type and
    // are stored; the active row of every type missing from the set is ended too.
    virtual void SetGoals(GoalMap goals);
    virtual void ReplaceGoals(GoalMap&& goals);
    virtual GoalMap GetGoals() const;
    // The goal of the type (0 to 2) when its frequency is the one asked (0 to 3); else empty.
    virtual std::shared_ptr<SVProductivityGoal> GetGoal(int frequency, int type) const;
    virtual void RegisterForNotifications();

    std::shared_ptr<SVProductivitySession> GetCurrentSession() const { return mCurrentSession; }
    // The running totals of the run: 0 without a run (seconds also while tracking is off).
    std::int64_t GetSessionSeconds();
    float GetSessionPages();
    float GetSessionWords();
    std::int64_t GetFirstSessionDate() const { return mFirstSessionDate; }
    int GetActivityState() const { return mActivityState; }
    std::int64_t GetRunStart() const { return mRunStart; }
    // The minutes the writer may choose as the inactivity time-out: 3, 5, 10, 15, 30, 60.
    static const std::set<int>& GetInactivityThresholdOptions();

    // close 0: brings the dashboard to the front, or makes one through the dashboard factory
    // (showing its first-use page once); otherwise closes it.
    void ShowHideDashboard(int close);
    // The dashboard's window has closed.
    void ReleaseDashboard();
    // The database was emptied: the session in progress, the sprint and the goals are dropped, the
    // application session is stored anew and, while the writer is active, a new session opens.
    void DatabaseWasReset();

    SVProductivityDatabaseMgr& GetDatabase() const { return mDatabase; }

private:
    void SetActivityState(int state);
    bool HasHourChanged(std::int64_t localNow, std::int64_t offsetNow) const;
    void StartSession();
    // Ends the session in progress at the UTC moment (now when negative).
    void EndSession(std::int64_t endUTC = -1);
    void TakeBaseline(const SVSPText& text);
    void UpdateCounts();
    void StartAppSession();
    void EndAppSession();
    void StartSprint(int targetSeconds);
    void EndSprint(int actualSeconds);
    // Ends the open sprint row with the seconds since its start.
    void EndOpenSprint();
    void LoadGoals();
    void StopTimer();
    void StartTimer();
    bool IsTracking() const;
    int MeasureWords(const SVSPText& text);

    SVProductivityDatabaseMgr& mDatabase;
    std::unique_ptr<SVPeriodicActionInvoker> mPeriodicInvoker;
    float mLastPageCount = 0.0f;
    std::int32_t mLastWordCount = 0;
    std::int64_t mLastActivityTime = 0; // UTC seconds
    int mActivityState = kIdle;
    std::int64_t mRunStart = -1;
    std::shared_ptr<SVProductivitySession> mCurrentSession;
    std::int64_t mAppSessionId = -1;
    std::shared_ptr<SVDBWritingSprint> mCurrentSprint;
    std::shared_ptr<SVProductivityDashboardController> mDashboard;
    GoalMap mGoals;
    std::int64_t mFirstSessionDate = 0;
    bool mCountingEnabled = true;
    bool mAppSessionEnded = false;
    bool mDestroying = false;
    // The word count of the text at a change count of its document, recounted only after a change.
    SVUUID mCountedText;
    std::int64_t mCountedChanges = -1;
    int mCountedWords = 0;
};
