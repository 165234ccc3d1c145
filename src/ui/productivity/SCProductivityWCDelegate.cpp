/*
 * Passes the calls of the statistics windows on to the dashboard, the productivity manager, the
 * preferences and the web links, and converts values between their forms. Each dashboard call
 * tests the same pointer, which WindowWillClose clears for good, so the windows may go on calling
 * after that. Goals do not need the dashboard: they go to and from the manager directly, as
 * copies.
 */
#include "ui/productivity/SCProductivityWCDelegate.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/strings/SVDateTime.h"
#include "model/app/SVWebLinks.h"
#include "model/productivity/SVProductivityClock.h"
#include "model/productivity/tracking/SVBarChartData.h"
#include "model/productivity/tracking/SVProductivityDashboardController.h"
#include "model/productivity/tracking/SVProductivityMgr.h"

namespace {

constexpr const char* kHelpLinkKey = "WritingStatsHelpLink";

// This table and the next map a number to itself; their use is the bounds. at(3) gives 3, while
// at(4) throws, so no unknown span gets to the dashboard.
const std::map<int, int>& XAxisTypes() {
    static const std::map<int, int> types{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    return types;
}

const std::map<int, int>& YAxisTypes() {
    static const std::map<int, int> types{{0, 0}, {1, 1}, {2, 2}};
    return types;
}

} // namespace

SCProductivityWCDelegate::SCProductivityWCDelegate(SVProductivityDashboardController* controller,
                                                   SVProductivityMgr& manager)
    : mController(controller), mManager(manager) {}

// The pointer is cleared before the manager lets the dashboard go, so nothing called back in
// between can use a dying object.
void SCProductivityWCDelegate::WindowWillClose() {
    mController = nullptr;
    mManager.ReleaseDashboard();
}

std::vector<int> SCProductivityWCDelegate::GetInactivityThresholdOptions() const {
    const auto& options = SVProductivityMgr::GetInactivityThresholdOptions();
    return {options.begin(), options.end()};
}

// The preference is kept in seconds and the division drops the rest: 200 seconds read as 3
// minutes, 59 as 0, which the statistics window replaces by the default. Without preferences the
// answer is 3.
int SCProductivityWCDelegate::GetAllowedProductivityTimeOutInterval() const {
    const auto& prefs = SVAppPrefs::GetInstance();
    return prefs ? prefs->GetProductivityTimeOutInterval() / 60 : 3;
}

void SCProductivityWCDelegate::SetAllowedProductivityTimeOutInterval(int minutes) {
    if (auto& prefs = SVAppPrefs::GetInstance())
        prefs->SetProductivityTimeOutInterval(minutes * 60);
}

void SCProductivityWCDelegate::ExportTable() {
    if (mController)
        mController->ExportTable();
}

void SCProductivityWCDelegate::SetXAxisType(int type) {
    if (mController)
        mController->SetXAxisType(XAxisTypes().at(type));
}

void SCProductivityWCDelegate::SetYAxisType(int type) {
    if (mController)
        mController->SetYAxisType(YAxisTypes().at(type));
}

void SCProductivityWCDelegate::EstimateVisibleDatesFromScrollPos() {
    if (mController)
        mController->EstimateVisibleDatesFromScrollPos();
}

// Called for its effect on the dashboard; the chart data returned is dropped.
void SCProductivityWCDelegate::RefreshData() { LoadData(); }

void SCProductivityWCDelegate::ResetYAxisToDefault() {
    if (mController)
        mController->ResetYAxisToDefault();
}

std::shared_ptr<SVBarChartData> SCProductivityWCDelegate::LoadData() {
    return mController ? mController->LoadData() : nullptr;
}

std::optional<std::string> SCProductivityWCDelegate::GetDatesStr() const {
    if (!mController)
        return std::nullopt;
    const int span = mController->GetXAxisType();
    // Span 0 gives style 0, spans 1 and 2 give 1, and span 3 gives 2.
    const int style = span == 0 ? 0 : span == 3 ? 2 : 1;
    return sv::FormatDateRange(mController->GetVisibleDates(), style);
}

double SCProductivityWCDelegate::GetAverageOrTotal() const {
    return mController ? mController->GetAverageOrTotal() : 0.0;
}

double SCProductivityWCDelegate::GetTotal() const { return mController ? mController->GetTotal() : 0.0; }

int SCProductivityWCDelegate::GetNumScrollablePages() {
    return mController ? mController->GetNumScrollablePages() : 1;
}

float SCProductivityWCDelegate::GetNumHorizSectionsPerPage() const {
    return mController ? mController->GetNumHorizSectionsPerPage() : 1.0f;
}

void SCProductivityWCDelegate::SetScrollOffset(double offset) {
    if (mController)
        mController->SetScrollOffset(offset);
}

int SCProductivityWCDelegate::GetCurStreak() { return mController ? mController->GetCurStreak() : 1; }

int SCProductivityWCDelegate::GetLongestStreak() { return mController ? mController->GetLongestStreak() : 1; }

std::string SCProductivityWCDelegate::GetPeakDays() { return mController ? mController->GetPeakDays() : ""; }

std::string SCProductivityWCDelegate::GetPeakTimes() { return mController ? mController->GetPeakTimes() : ""; }

// Goals are stored under their own type, not under the key they came with, so of two entries with
// one type the later key wins. A goal that has a start date keeps it, along with its offset and
// id.
void SCProductivityWCDelegate::UpdateProductivityGoalsInDB(const std::map<int, SVProductivityGoal>& goals) {
    SVProductivityMgr::GoalMap stored;
    for (const auto& entry : goals) {
        const SVProductivityGoal& goal = entry.second;
        std::int64_t start = goal.GetStartDate();
        std::int64_t offset = goal.GetGMTOffset();
        // Start and offset are replaced together, since a local time means nothing without its
        // offset.
        if (start == -1)
            SVProductivityClock::GetCurrent().GetLocalNow(start, offset);
        stored[goal.GetGoalType()] = std::make_shared<SVProductivityGoal>(
            goal.GetGoalType(), goal.GetGoalFrequency(), start, offset, goal.GetGoalId(), goal.GetGoalValue());
    }
    mManager.SetGoals(std::move(stored));
}

// Null entries are left out and the rest are copied, so edits by the caller reach the manager only
// through UpdateProductivityGoalsInDB.
std::map<int, SVProductivityGoal> SCProductivityWCDelegate::GetProductivityGoals() const {
    std::map<int, SVProductivityGoal> goals;
    for (const auto& [type, goal] : mManager.GetGoals()) {
        if (goal)
            goals.emplace(type, *goal);
    }
    return goals;
}

void SCProductivityWCDelegate::HandleLearnMore() const {
    const auto& links = SVWebLinks::GetInstance();
    if (links)
        SVWebLinks::OpenLinkIfAny(links->GetSetting(kHelpLinkKey));
}
