/*
 * Turns notifications and timer ticks into rows of the productivity database. Notify receives the
 * events: activity opens a session through SetActivityState, pagination feeds UpdateCounts, and
 * document, sprint and tracking changes close or open sessions. TakeAction, run by the timer,
 * closes the session once the writer falls idle. Counts are kept as differences against a baseline
 * taken in StartSession, so text that was there before is not credited. The running totals add the
 * rows stored since mRunStart to the session still in memory. EndAppSession has to store session
 * and sprint before it closes the database.
 */
#include "model/productivity/tracking/SVProductivityMgr.h"

#include "core/db/SVDBWritingSprint.h"
#include "core/db/SVWritingSprintMessages.h"
#include "core/files/SVFileSpec.h"
#include "core/services/app/SVApp.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/loop/SVRestartableInvoker.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/productivity/SVProductivityClock.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/SVProductivitySession.h"
#include "model/productivity/tracking/SVProductivityDashboardController.h"
#include "model/productivity/tracking/SVProductivityDashboardFactory.h"
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

constexpr double kTicksPerSecond = 2.0;
// LoadGoals and SetGoals walk this list, so a type missing here would be neither loaded nor ended.
constexpr int kGoalTypes[] = {1, 0, 2};

// Notify compares these strings with the notification's name; a name also has to stand in
// ObservedNames, or the manager is not registered for it.
constexpr const char* kActiveDocumentChanged = "Active Document Changed";
constexpr const char* kAppSessionStarted = "App Session Started";
constexpr const char* kAppSessionWillEnd = "App Session Will End";
constexpr const char* kSprintStarted = "Writing Sprint Started";
constexpr const char* kSprintEnded = "Writing Sprint Ended";
constexpr const char* kPaginated = "Buffered Document was Paginated";
constexpr const char* kTrackingToggled = "Track Productivity Stats Toggle";
constexpr const char* kPauseCounting = "Pause Pagination Productivity Tracking";
constexpr const char* kResumeCounting = "Resume Pagination Productivity Tracking";
constexpr const char* kSavedAs = "did save document as";

// The script text of the front script window; null without one.
SVSPText* ActiveScriptText() {
    auto& display = SVDisplayMgr::GetInstance();
    if (!display)
        return nullptr;
    SVScript* script = display->GetFrontScript();
    return script ? script->GetText() : nullptr;
}

// Nil without a script in front, which Notify takes as a reason to end the session.
SVUUID ActiveDocumentUUID() {
    const SVSPText* text = ActiveScriptText();
    return text ? text->GetUUID() : SVUUID::Nil();
}

// The file of the application's active document when it exists; else empty.
std::string ActiveDocumentPath() {
    SVApp* app = SVApp::GetInstance();
    SVDocument* document = app ? app->GetActiveDocument() : nullptr;
    if (!document)
        return {};
    const SVFileSpec spec = document->GetFileSpec();
    return spec.Exists() ? spec.GetPath() : std::string();
}

// True for a front document that is not a script as well, so ActiveDocumentUUID can still be nil
// when this holds.
bool HasActiveDocument() {
    auto& display = SVDisplayMgr::GetInstance();
    return display && (display->GetFrontScript() || display->GetFrontDocument());
}

// "%f" of the pages, written the same in every locale.
std::string FormatPages(float pages) {
    // The largest float has 39 digits before the point; with sign, point and 6 decimals that makes
    // 47 characters, so 64 are enough. 1.5 gives "1.500000".
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(pages),
                                      std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

const std::vector<std::string>& ObservedNames() {
    static const std::vector<std::string> names{
        SVProductivityMgr::kLogProductivityEvent, kActiveDocumentChanged, kAppSessionStarted, kAppSessionWillEnd,
        kSprintStarted, kSprintEnded, kPaginated, kTrackingToggled, kPauseCounting, kResumeCounting, kSavedAs};
    return names;
}

} // namespace

SVProductivityMgr::SVProductivityMgr() : SVProductivityMgr(SVProductivityDatabaseMgr::GetInstance()) {}

SVProductivityMgr::SVProductivityMgr(SVProductivityDatabaseMgr& database) : mDatabase(database) {
    mLastActivityTime = SVProductivityClock::GetCurrent().GetUTCSeconds();
    if (auto& factory = SVPeriodicActionFactory::GetInstance())
        mPeriodicInvoker = factory->CreateRepeatingInvoker(this, kTicksPerSecond);
    StopTimer(); // idle until the first activity
    // The function is virtual, but during construction the call runs this class's version, not an
    // override.
    RegisterForNotifications();
    LoadGoals();
}

SVProductivityMgr::~SVProductivityMgr() {
    // Set before EndSession, which still stores the session but then dispatches no activity
    // message from a manager being destroyed.
    mDestroying = true;
    EndSession();
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
    mPeriodicInvoker.reset();
}

void SVProductivityMgr::RegisterForNotifications() {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    for (const std::string& name : ObservedNames())
        center.AddObserver(this, name);
}

bool SVProductivityMgr::IsTracking() const {
    const auto& prefs = SVAppPrefs::GetInstance();
    return prefs && prefs->GetTrackWritingStats();
}

void SVProductivityMgr::StopTimer() {
    // Without an invoker, or with one that can't be restarted, the cast gives null and nothing
    // happens; ticks that still arrive while idle are turned away in TakeAction.
    if (auto* restartable = dynamic_cast<SVRestartableInvoker*>(mPeriodicInvoker.get()))
        restartable->Stop();
}

void SVProductivityMgr::StartTimer() {
    if (auto* restartable = dynamic_cast<SVRestartableInvoker*>(mPeriodicInvoker.get()))
        restartable->Restart();
}

// Activity while already active just moves the last activity time, unless no session is open: then
// each activity tries again to open one, for example after a script came to the front.
void SVProductivityMgr::SetActivityState(int state) {
    const std::int64_t now = SVProductivityClock::GetCurrent().GetUTCSeconds();
    const bool wasIdle = mActivityState == kIdle;
    // This moves on the change to idle too, so a caller that needs the real last activity has to
    // read it beforehand.
    mLastActivityTime = now;
    mActivityState = state;
    if (state == kActive && wasIdle) {
        StartTimer();
        // A session left over from before the idle time is stored first, since StartSession
        // overwrites the pointer.
        if (mCurrentSession)
            EndSession();
        StartSession();
    } else if (state == kActive && !mCurrentSession) {
        StartSession();
    } else if (state == kIdle) {
        StopTimer();
    }
}

void SVProductivityMgr::TakeAction() {
    if (mActivityState == kIdle)
        return;
    if (!IsTracking())
        return;
    const SVProductivityClock& clock = SVProductivityClock::GetCurrent();
    const std::int64_t utc = clock.GetUTCSeconds();
    std::int64_t local = 0;
    std::int64_t offset = 0;
    SVProductivityClock::ToLocal(utc, local, offset);
    const auto& prefs = SVAppPrefs::GetInstance();
    // The interval is in seconds; the fallback of 180 is the 3 minutes of the smallest threshold
    // option.
    const std::int64_t timeOut = prefs ? prefs->GetProductivityTimeOutInterval() : 180;
    // With a time-out of 180 and the last activity at 1000, the tick at 1180 ends the session at
    // 1000, not at 1180. A turn of the hour takes the same path, so the next activity opens a
    // session that lies in the new hour and begins a new run.
    if (utc - mLastActivityTime >= timeOut || HasHourChanged(local, offset)) {
        // The time after the last activity is no writing: the session ends there.
        const std::int64_t lastActivity = mLastActivityTime;
        SetActivityState(kIdle);
        EndSession(lastActivity);
        mRunStart = -1;
    }
    SVNotificationCenter::GetInstance().PostNotification(kUpdateStatusBar);
}

bool SVProductivityMgr::HasHourChanged(std::int64_t localNow, std::int64_t offsetNow) const {
    if (!mCurrentSession)
        return false;
    using sv::productivity::FloorDiv;
    using sv::productivity::kSecondsPerHour;
    // Both dates are local seconds: a start at 35990 lies in hour 9 and a present of 36000 in hour
    // 10, so the hour has changed. The offset is compared as well because a clock change can leave
    // the hour number the same.
    return FloorDiv(mCurrentSession->GetStartDate(), kSecondsPerHour) != FloorDiv(localNow, kSecondsPerHour) ||
           mCurrentSession->GetGMTOffset() != offsetNow;
}

void SVProductivityMgr::StartSession() {
    // The guard for every caller: Notify and DatabaseWasReset may call this while idle, and
    // nothing opens. After EndAppSession the flag keeps a late notification from writing to the
    // closed database.
    if (!IsTracking() || mActivityState != kActive || mAppSessionEnded)
        return;
    const SVSPText* text = ActiveScriptText();
    if (!text || text->GetUUID().is_nil())
        return;
    std::int64_t local = 0;
    std::int64_t offset = 0;
    SVProductivityClock::GetCurrent().GetLocalNow(local, offset);
    const std::string path = ActiveDocumentPath();
    std::string storedId;
    // A document is looked up by its file path; one without an existing file has an empty path,
    // skips the search and gets a new row.
    std::int64_t index = path.empty() ? -1 : mDatabase.FindDocument(path, storedId);
    if (index == -1)
        index = mDatabase.InsertDocument(text->GetUUID(), path);
    mCurrentSession = std::make_shared<SVProductivitySession>(text->GetUUID(), index, local, offset);
    mCurrentSession->SetSessionId(mDatabase.InsertSession(mCurrentSession));
    // Has to follow the creation of the session, as TakeBaseline does nothing without one.
    TakeBaseline(*text);
    // Set only when no run is going, so a session opened after a document switch or a sprint
    // continues the run.
    if (mRunStart == -1)
        mRunStart = local;
}

int SVProductivityMgr::MeasureWords(const SVSPText& text) {
    const std::int64_t changes = gal_get_change_count(text.GetGalleyRef());
    // Both keys are needed, since two documents can have the same change count. The initial -1
    // stands for no count taken yet.
    if (changes != mCountedChanges || text.GetUUID() != mCountedText) {
        mCountedWords = SVScriptUtils::CountWordsInText(text.GetText(SVDocumentRangeSpec(), 0, 0, 0, 0));
        mCountedChanges = changes;
        mCountedText = text.GetUUID();
    }
    return mCountedWords;
}

void SVProductivityMgr::TakeBaseline(const SVSPText& text) {
    if (!mCurrentSession)
        return;
    mLastPageCount = SVScriptUtils::CalcPageLengthOfRange({0, text.GetTextSize()}, text);
    mLastWordCount = MeasureWords(text);
}

void SVProductivityMgr::UpdateCounts() {
    if (!mCurrentSession)
        return;
    const SVSPText* text = ActiveScriptText();
    // With another script in front, its length must not be measured against this session's
    // baseline, or the difference between two documents would be credited as writing.
    if (!text || text->GetUUID() != mCurrentSession->GetDocumentUUID())
        return;
    const float pages = SVScriptUtils::CalcPageLengthOfRange({0, text->GetTextSize()}, *text);
    // The difference is signed: a baseline of 12.25 pages and a length of 12.75 add 0.5, while a
    // cut back to 12.0 adds -0.25. The baseline moves even while counting is off, so the same
    // change is not credited later.
    if (pages != mLastPageCount) {
        if (mCountingEnabled)
            mCurrentSession->AddPages(pages - mLastPageCount);
        mLastPageCount = pages;
    }
    const int words = MeasureWords(*text);
    if (words != mLastWordCount) {
        if (mCountingEnabled)
            mCurrentSession->AddWords(words - mLastWordCount);
        mLastWordCount = words;
    }
}

void SVProductivityMgr::EndSession(std::int64_t endUTC) {
    if (!mCurrentSession)
        return;
    const std::int64_t utc = endUTC >= 0 ? endUTC : SVProductivityClock::GetCurrent().GetUTCSeconds();
    // The last counts have to be taken while mCurrentSession is still set, because UpdateCounts
    // returns at once without it.
    UpdateCounts();
    // The field is emptied before the row is updated and the message sent, so an observer that
    // asks for the running totals gets this session from the database and not from memory as well.
    const std::shared_ptr<SVProductivitySession> ended = std::move(mCurrentSession);
    mCurrentSession.reset();
    ended->SetEndDate(ended->EndDateAt(utc));
    mDatabase.UpdateSession(ended);
    // With tracking off the run is over; otherwise it stays open, and TakeAction ends it
    // separately when the writer goes idle.
    if (!IsTracking())
        mRunStart = -1;
    // The pages are those of the ended session, reported under its own document.
    if (ended->GetPagesAdded() != 0.0f && !mDestroying) {
        const SVAnalyticsMessage message(kWritingActivity, "", ended->GetDocumentUUID().ToString(), "Pages",
                                         FormatPages(ended->GetPagesAdded()));
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
    }
}

void SVProductivityMgr::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kLogProductivityEvent) {
        SetActivityState(kActive);
    } else if (name == kActiveDocumentChanged) {
        // With nothing in front at all, the session in progress is left running.
        if (!HasActiveDocument())
            return;
        if (!mCurrentSession) {
            StartSession();
        } else {
            const SVUUID active = ActiveDocumentUUID();
            // Coming back to the same script keeps its session; a front document without script
            // text ends it, and StartSession then opens none.
            if (active.is_nil() || active != mCurrentSession->GetDocumentUUID()) {
                EndSession();
                StartSession();
            }
        }
    } else if (name == kSprintStarted || name == kSprintEnded) {
        // The session is split at both ends of a sprint, so no session reaches across a sprint's
        // start or end.
        if (mCurrentSession)
            EndSession();
        StartSession();
        // The type of the message decides between start and end, not the name; a notification
        // without either message splits the session and leaves the sprint row alone.
        if (const auto* started = dynamic_cast<const SVWritingSprintStartedMessage*>(notification.GetMessage()))
            StartSprint(started->GetSeconds());
        else if (const auto* ended = dynamic_cast<const SVWritingSprintEndedMessage*>(notification.GetMessage()))
            EndSprint(ended->GetSeconds());
    } else if (name == kTrackingToggled) {
        if (IsTracking())
            StartSession();
        else
            EndSession();
    } else if (name == kAppSessionStarted) {
        StartAppSession();
    } else if (name == kAppSessionWillEnd) {
        EndAppSession();
    } else if (name == kPaginated) {
        UpdateCounts();
    } else if (name == kPauseCounting) {
        mCountingEnabled = false;
    } else if (name == kResumeCounting) {
        // What changed while paused moves the baseline without being credited.
        mCountingEnabled = false;
        UpdateCounts();
        mCountingEnabled = true;
    } else if (name == kSavedAs) {
        const auto* saved = dynamic_cast<const SVDidSaveDocMessage*>(notification.GetMessage());
        // The path is updated only for the document of the session in progress, so that a later
        // StartSession finds the same row under the new path.
        if (saved && IsTracking() && mCurrentSession && saved->GetDocumentID() == mCurrentSession->GetDocumentUUID())
            mDatabase.UpdateDocumentPath(saved->GetDestination(), mCurrentSession->GetDocumentIndex());
    }
}

void SVProductivityMgr::StartAppSession() {
    mAppSessionEnded = false;
    mAppSessionId = mDatabase.InsertAppSession();
    mFirstSessionDate = mDatabase.GetFirstSessionStart();
}

void SVProductivityMgr::EndAppSession() {
    // Session, sprint and application session are stored in turn before the database closes. The
    // id of -1 then tells DatabaseWasReset that there is no application session to store again.
    EndSession();
    // A sprint still running at the quit ends now, with the seconds it ran.
    EndOpenSprint();
    mDatabase.EndAppSession(mAppSessionId);
    mAppSessionId = -1;
    mAppSessionEnded = true;
    mDatabase.Close();
}

void SVProductivityMgr::EndOpenSprint() {
    if (!mCurrentSprint)
        return;
    // Start and present are local times, so a clock set back can make the difference negative: a
    // start at 7200 and a present of 3900 give -3300, which is stored as 0.
    const std::int64_t ran = SVProductivityClock::GetCurrent().GetLocalNow() - mCurrentSprint->GetStartDate();
    EndSprint(static_cast<int>(std::max<std::int64_t>(ran, 0)));
}

void SVProductivityMgr::StartSprint(int targetSeconds) {
    // A row still open (its end never reported) ends before the new one.
    EndOpenSprint();
    std::int64_t local = 0;
    std::int64_t offset = 0;
    SVProductivityClock::GetCurrent().GetLocalNow(local, offset);
    mCurrentSprint = std::make_shared<SVDBWritingSprint>(local, offset, -1, -1);
    mCurrentSprint->SetSecondsGoal(targetSeconds);
    mCurrentSprint->SetSessionId(mDatabase.InsertSprint(mCurrentSprint));
}

void SVProductivityMgr::EndSprint(int actualSeconds) {
    // A second report of the same end finds no open sprint and changes nothing.
    if (!mCurrentSprint)
        return;
    mCurrentSprint->SetEndDate(SVProductivityClock::GetCurrent().GetLocalNow());
    mCurrentSprint->SetActualSeconds(actualSeconds);
    mDatabase.UpdateSprint(mCurrentSprint);
    mCurrentSprint.reset();
}

std::int64_t SVProductivityMgr::GetSessionSeconds() {
    if (mRunStart == -1 || !IsTracking())
        return 0;
    // Sessions of the run that ended come from the database, the open one from memory: 600 stored
    // seconds and 120 in progress give 720.
    return mDatabase.GetSecondsSince(mRunStart) + (mCurrentSession ? mCurrentSession->GetDuration() : 0);
}

float SVProductivityMgr::GetSessionPages() {
    if (mRunStart == -1)
        return 0.0f;
    return mDatabase.GetPagesAddedSince(mRunStart) + (mCurrentSession ? mCurrentSession->GetPagesAdded() : 0.0f);
}

float SVProductivityMgr::GetSessionWords() {
    if (mRunStart == -1)
        return 0.0f;
    return mDatabase.GetWordsAddedSince(mRunStart) +
           (mCurrentSession ? static_cast<float>(mCurrentSession->GetWordsAdded()) : 0.0f);
}

const std::set<int>& SVProductivityMgr::GetInactivityThresholdOptions() {
    static const std::set<int> options{3, 5, 10, 15, 30, 60};
    return options;
}

void SVProductivityMgr::LoadGoals() {
    for (const int type : kGoalTypes) {
        // A type without an active goal gets no entry, so GetGoal finds nothing for it.
        if (auto goal = mDatabase.GetActiveGoal(type))
            mGoals[type] = std::move(goal);
    }
}

void SVProductivityMgr::SetGoals(GoalMap goals) {
    std::int64_t local = 0;
    std::int64_t offset = 0;
    SVProductivityClock::GetCurrent().GetLocalNow(local, offset);
    // The local time is read once, so all goals ended by one call carry the same end date.
    const auto endActive = [this, local](int type) {
        if (auto active = mDatabase.GetActiveGoal(type)) {
            active->SetEndDate(local);
            mDatabase.EndGoal(active);
        }
    };
    for (auto& [type, goal] : goals) {
        if (!goal || goal->GetGoalId() != -1)
            continue;
        // The old row ends before the new one is inserted; the other way round, the search for the
        // active goal could find the new row. With a new goal for type 0, a stored one for type 1
        // and none for type 2, the first is replaced, the second stays untouched and the third is
        // ended below.
        endActive(type);
        // The goal is shared with the caller's map, so the caller sees the id too and passing the
        // same goal again stores no second row.
        goal->SetGoalId(mDatabase.InsertGoal(goal));
    }
    // A type left out of the set is no goal any more, at the next launch too.
    for (const int type : kGoalTypes) {
        if (goals.find(type) == goals.end())
            endActive(type);
    }
    // Comes after both loops, since the move empties the local set they read.
    ReplaceGoals(std::move(goals));
    if (mDashboard)
        mDashboard->RefreshGoals();
}

// Changes the set in memory alone and writes nothing to the database.
void SVProductivityMgr::ReplaceGoals(GoalMap&& goals) { mGoals = std::move(goals); }

// The map is a copy, but the goals in it are the manager's own objects.
SVProductivityMgr::GoalMap SVProductivityMgr::GetGoals() const { return mGoals; }

std::shared_ptr<SVProductivityGoal> SVProductivityMgr::GetGoal(int frequency, int type) const {
    if (type < 0 || type > 2 || frequency < 0 || frequency > 3)
        return {};
    const auto found = mGoals.find(type);
    // A type has one goal at a time, so the frequency has to match: a goal of type 0 with
    // frequency 1 is returned for (1, 0), while (3, 0) gives an empty pointer.
    if (found == mGoals.end() || !found->second || found->second->GetGoalFrequency() != frequency)
        return {};
    return found->second;
}

std::shared_ptr<SVProductivityDashboardController> SVProductivityMgr::GetDashboardController() const {
    return mDashboard;
}

void SVProductivityMgr::ShowHideDashboard(int close) {
    if (close != 0) {
        // The pointer is not dropped here; ReleaseDashboard does that.
        if (mDashboard)
            mDashboard->CloseDashboard();
        return;
    }
    if (mDashboard) {
        mDashboard->BringToFront();
        return;
    }
    auto& factory = SVProductivityDashboardFactory::GetInstance();
    if (!factory)
        return;
    mDashboard = factory->Create(*this);
    auto& prefs = SVAppPrefs::GetInstance();
    // The first-run flag is cleared only once a dashboard exists, so a factory that makes none
    // leaves the first-use page for a later call.
    if (mDashboard && prefs && prefs->GetFirstRunWritingStats()) {
        mDashboard->ShowSplashPage();
        prefs->SetFirstRunWritingStats(false);
    }
}

void SVProductivityMgr::ReleaseDashboard() { mDashboard.reset(); }

void SVProductivityMgr::DatabaseWasReset() {
    // Dropped without EndSession or EndSprint, since the rows those would update went with the
    // emptied database.
    mCurrentSession.reset();
    mCurrentSprint.reset();
    mGoals.clear();
    // Has to be cleared before StartSession, which sets a new run start only when it finds -1.
    mRunStart = -1;
    if (mAppSessionId != -1)
        mAppSessionId = mDatabase.InsertAppSession();
    mFirstSessionDate = mDatabase.GetFirstSessionStart();
    StartSession();
    if (mDashboard)
        mDashboard->RefreshGoals();
}
