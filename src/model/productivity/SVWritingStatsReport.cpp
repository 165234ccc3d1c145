// The writing stats report of SVProductivityDatabaseMgr: one line per day with sessions.
#include "model/productivity/SVProductivityDatabaseMgr.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVGenericSaveAsDialog.h"
#include "core/strings/SVDateTime.h"
#include "model/productivity/SVProductivityClock.h"

#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <string_view>

using sv::db::Param;
using sv::db::Value;

namespace {

constexpr const char* kReportName = "Writing Stats Report ";
constexpr const char* kReportType = "csv";
constexpr const char* kReportHeader = "Date,Pages Added,Pages Deleted,Duration\n";

// StartDate already holds local seconds, so date() yields the writer's calendar day without a time
// zone step, and a session that runs past midnight counts wholly on its starting day. SUM skips
// NULL, so a session without an EndDate adds its pages but no time. The ISO form of Day makes text
// order the same as date order.
constexpr const char* kReportRows =
    "SELECT date(StartDate,'unixepoch') AS Day, SUM(PagesAdded), SUM(PagesDeleted), SUM(EndDate - StartDate) "
    "FROM productivity_sessions WHERE StartDate >= ?1 AND StartDate < ?2 GROUP BY Day ORDER BY Day";

// Leading zeros are accepted ("07" gives 7); text that does not start with a number leaves the 0.
int ReadNumber(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "2024-03-07" as "March 7, 2024"; the text itself when it has another form.
std::string ReportDate(const std::string& day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-')
        return day;
    const std::string month = sv::MonthName(ReadNumber(std::string_view(day).substr(5, 2)));
    if (month.empty())
        return day;
    return month + " " + std::to_string(ReadNumber(std::string_view(day).substr(8, 2))) + ", " + day.substr(0, 4);
}

// Rounded to one decimal and written in the shortest form (3, 3.5, 1.4), whatever the locale.
std::string ReportPages(double pages) {
    // Halves round away from zero: 1.25 becomes 12.5, then 13, then 1.3. A tiny negative sum such
    // as -0.04 rounds to negative zero, which the comparison below replaces so that "-0" is never
    // printed.
    const double rounded = std::round(pages * 10.0) / 10.0;
    std::array<char, 32> buffer{};
    // to_chars writes no terminating null, so the string is cut at the returned end pointer.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded == 0.0 ? 0.0 : rounded);
    return std::string(buffer.data(), result.ptr);
}

// Leftover seconds are dropped and hours are not carried into days: 5430 gives "1h 30m", 59 gives
// "0h 0m", 90000 gives "25h 0m".
std::string ReportDuration(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    return std::to_string(hours) + "h " + std::to_string(seconds / 60 - 60 * hours) + "m";
}

} // namespace

std::optional<std::string> SVProductivityDatabaseMgr::BuildWritingStatsReport(std::int64_t firstDate,
                                                                              std::int64_t lastDate) {
    if (!FindTable("productivity_sessions"))
        return std::nullopt;
    sv::db::Statement statement = Prepare(std::string(kReportRows));
    const std::int64_t from = sv::productivity::DayStart(firstDate);
    // The upper bound is the start of the day after the last date and is itself excluded, so the
    // whole last day counts and equal dates cover one full day.
    const std::int64_t to = sv::productivity::DayStart(lastDate) + sv::productivity::kSecondsPerDay;
    if (!statement.BindAll({Param("low", Value(from)), Param("high", Value(to))}, 1))
        return std::nullopt;
    // A range without sessions still yields a report, made of this header alone; an empty optional
    // is kept for failure.
    std::string report = kReportHeader;
    for (;;) {
        const auto step = statement.Step();
        // An error midway discards the rows gathered so far, so a truncated report is never
        // returned.
        if (step == sv::db::Statement::StepResult::kError)
            return std::nullopt;
        if (step == sv::db::Statement::StepResult::kDone)
            break;
        // The quotes keep the comma inside "March 7, 2024" from splitting the date into two
        // fields.
        report += '"';
        report += ReportDate(statement.ReadText(0));
        report += "\",";
        report += ReportPages(statement.ReadReal(1));
        report += ',';
        report += ReportPages(statement.ReadReal(2));
        // Written before the NULL check, so a line without a duration still has four fields, the
        // last one empty.
        report += ',';
        // A day whose sessions are all still open has no duration.
        if (!statement.IsNull(3)) {
            report += '"';
            report += ReportDuration(statement.ReadInteger(3));
            report += '"';
        }
        report += '\n';
    }
    return report;
}

bool SVProductivityDatabaseMgr::WriteWritingStatsReport(const std::string& path, std::int64_t firstDate,
                                                        std::int64_t lastDate) {
    // The text is complete before the file is touched, so a failed query leaves an existing file
    // alone.
    const std::optional<std::string> report = BuildWritingStatsReport(firstDate, lastDate);
    if (!report || path.empty())
        return false;
    try {
        sv::WriteFileAtomically(path, *report, 0644);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool SVProductivityDatabaseMgr::ExportWritingStats(std::int64_t firstDate, std::int64_t lastDate,
                                                   const std::string& rangeText) {
    auto& factory = SVAbstractSingleton<SVCommonDialogFactory>::GetInstance();
    if (!factory)
        return false;
    const std::unique_ptr<SVGenericSaveAsDialog> dialog =
        factory->NewGenericSaveAsDialog(kReportName + rangeText, kReportType);
    // Cancelling ends here without an alert; only a failed report reaches the one below.
    if (!dialog || !dialog->Run())
        return false;
    const std::string path = dialog->GetFileSpec(kReportType).GetPath();
    if (path.empty())
        return false;
    if (WriteWritingStatsReport(path, firstDate, lastDate))
        return true;
    ShowAlert("The writing stats report could not be saved.",
              "The file " + path + " could not be written; nothing was changed.", kAlertOK);
    return false;
}
