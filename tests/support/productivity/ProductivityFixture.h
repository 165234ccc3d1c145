#pragma once

// Helpers of the writing-statistics tests and benchmarks: a productivity clock moved by hand, a
// deterministic generator of productivity files, and the statistics in the plain SQL form that
// compares calendar fields row by row (the reference the range queries must agree with).

#include "core/db/SVDatabaseMgr.h"
#include "core/kernel/SVMonotonicClock.h"
#include "model/productivity/SVProductivityClock.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/tracking/SVProductivityDashboardController.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sv::productivity::test {

// UTC seconds of the installed monotonic clock (a manual one in tests) plus a base set by hand,
// so that advancing the manual clock moves this one too.
class ManualProductivityClock : public SVProductivityClock {
public:
    explicit ManualProductivityClock(std::int64_t utc) { SetUTC(utc); Install(this); }
    ~ManualProductivityClock() override { Install(nullptr); }

    std::int64_t GetUTCSeconds() const override { return mBase + MonotonicSeconds(); }
    void SetUTC(std::int64_t utc) { mBase = utc - MonotonicSeconds(); }

private:
    static std::int64_t MonotonicSeconds() {
        return std::chrono::duration_cast<std::chrono::seconds>(SVMonotonicClock::GetNow().time_since_epoch()).count();
    }
    std::int64_t mBase = 0;
};

// What the generator writes: for each of days days from the local midnight firstDay, unless the day
// falls in a gap, sessionsPerDay writing sessions and one or two app sessions. Days whose index
// modulo gapEvery is gapEvery - 1 or gapEvery - 2 are gaps (no gaps for gapEvery 0); every
// appOnlyEvery-th day (0: none) has an app session but no writing.
struct SeedPlan {
    std::int64_t firstDay = 0;
    int days = 30;
    int sessionsPerDay = 3;
    int gapEvery = 9;
    int appOnlyEvery = 11;
    std::uint32_t seed = 1;
};

// Fills the open productivity database with the plan's rows in one transaction; false when a row
// could not be stored.
inline bool SeedProductivityFile(SVProductivityDatabaseMgr& database, const SeedPlan& plan) {
    return database.ExecuteTransaction([&] {
        sv::db::Statement session = database.Prepare(std::string(
            "INSERT INTO productivity_sessions (DocumentIndex, PagesAdded, PagesDeleted, WordsAdded, WordsDeleted, "
            "StartDate, EndDate, GMTOffset) VALUES (?1, ?2, ?3, ?4, ?5, ?6, NULLIF(?7, -1), ?8)"));
        sv::db::Statement app = database.Prepare(
            std::string("INSERT INTO app_sessions (StartDate, EndDate, GMTOffset) VALUES (?1, ?2, ?3)"));
        if (session.IsEmpty() || app.IsEmpty())
            return false;
        std::uint32_t state = plan.seed * 2654435761u + 1u;
        const auto next = [&state](std::uint32_t range) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % range;
        };
        using sv::db::Param;
        using sv::db::Value;
        for (int day = 0; day < plan.days; ++day) {
            const int inCycle = plan.gapEvery > 0 ? day % plan.gapEvery : 0;
            if (plan.gapEvery > 2 && inCycle >= plan.gapEvery - 2)
                continue;
            const std::int64_t midnight = plan.firstDay + static_cast<std::int64_t>(day) * kSecondsPerDay;
            const int appSessions = 1 + static_cast<int>(next(4) == 0);
            for (int a = 0; a < appSessions; ++a) {
                const std::int64_t start = midnight + 7 * 3600 + a * 5 * 3600 + next(3600);
                if (!app.BindAll({Param("s", Value(start)), Param("e", Value(start + 4 * 3600)),
                                  Param("o", Value(3600))}, 1) || !app.Execute())
                    return false;
            }
            if (plan.appOnlyEvery > 0 && day % plan.appOnlyEvery == plan.appOnlyEvery - 1)
                continue;
            for (int s = 0; s < plan.sessionsPerDay; ++s) {
                // Mostly daytime hours; now and then a session starting at 23:50 that runs past
                // midnight.
                const bool late = next(17) == 0;
                const std::int64_t start =
                    late ? midnight + 23 * 3600 + 50 * 60 : midnight + (6 + next(16)) * 3600 + next(3000);
                const std::int64_t length = late ? 30 * 60 : 60 + next(3000);
                const double added = static_cast<double>(next(40)) * 0.125 + (next(5) == 0 ? 0.0 : 0.0625);
                const double deleted = next(4) == 0 ? static_cast<double>(next(8)) * 0.25 : 0.0;
                const bool open = next(97) == 0; // a session still open: no end date
                std::vector<Param> values{Param("d", Value(1 + static_cast<int>(next(3)))),
                                          Param("pa", Value(added)), Param("pd", Value(deleted)),
                                          Param("wa", Value(static_cast<int>(next(900)))),
                                          Param("wd", Value(static_cast<int>(next(60)))),
                                          Param("s", Value(start)),
                                          Param("e", Value(open ? std::int64_t{-1} : start + length)),
                                          Param("o", Value(3600))};
                if (!session.BindAll(values, 1) || !session.Execute())
                    return false;
            }
        }
        return true;
    });
}

// A dashboard without a window; it counts the requests to show the goals afresh.
class QuietDashboard : public SVProductivityDashboardController {
public:
    using SVProductivityDashboardController::SVProductivityDashboardController;
    void ShowDashboard() override {}
    void BringToFront() override {}
    void CloseDashboard() override {}
    void ShowSplashPage() override {}
    void RefreshGoals() override { ++refreshed; }
    int refreshed = 0;
};

// The sums and streaks written as calendar comparisons over every row.
class ReferenceStatistics {
public:
    explicit ReferenceStatistics(SVDatabaseMgr& database) : mDatabase(database) {}

    static constexpr const char* kPages = "SELECT SUM(PagesAdded) FROM productivity_sessions";
    static constexpr const char* kWords = "SELECT SUM(WordsAdded) FROM productivity_sessions";
    static constexpr const char* kSeconds = "SELECT SUM(EndDate-StartDate) FROM productivity_sessions";

    double OnDay(const char* measure, std::int64_t day) {
        return Real(std::string(measure) +
                        " WHERE strftime('%s', date(StartDate,'unixepoch')) = strftime('%s',date(?1,'unixepoch')) ",
                    {Param("day", Value(day))});
    }
    double InHour(const char* measure, int hour, std::int64_t day) {
        char twoDigits[8];
        std::snprintf(twoDigits, sizeof twoDigits, "%02d", hour);
        return Real(std::string(measure) +
                        " WHERE strftime('%s',date(StartDate,'unixepoch')) = strftime('%s',date(?1,'unixepoch')) AND "
                        "strftime('%H', StartDate,'unixepoch') = ?2",
                    {Param("day", Value(day)), Param("hour", Value(std::string(twoDigits)))});
    }
    double InMonth(const char* measure, int month, int year) {
        char twoDigits[8];
        std::snprintf(twoDigits, sizeof twoDigits, "%02d", month);
        return Real(std::string(measure) +
                        " WHERE strftime('%Y', date(StartDate,'unixepoch')) = ?1 AND strftime('%m', "
                        "date(StartDate,'unixepoch')) = ?2",
                    {Param("year", Value(std::to_string(year))), Param("month", Value(std::string(twoDigits)))});
    }
    double Since(const char* measure, std::int64_t date) {
        return Real(std::string(measure) + " WHERE StartDate >= ?1", {Param("date", Value(date))});
    }
    // The chains of days walked back one day at a time; a day is active with an app session or a
    // writing session.
    int CurrentStreak() { return Streak(true); }
    int LongestStreak() { return Streak(false); }

private:
    using Param = sv::db::Param;
    using Value = sv::db::Value;

    double Real(const std::string& sql, const std::vector<Param>& params) {
        return mDatabase.QueryStatement(sql, params).ReadReal(0);
    }
    int Streak(bool current) {
        const std::string sql =
            std::string("WITH RECURSIVE DistinctDays AS (SELECT DISTINCT DATE(StartDate, 'unixepoch') AS ActivityDate "
                        "FROM app_sessions UNION SELECT DATE(StartDate, 'unixepoch') FROM productivity_sessions),"
                        "Recursion AS( SELECT ActivityDate, 1 AS Streak FROM DistinctDays ") +
            (current ? "WHERE ActivityDate = (SELECT MAX(ActivityDate) FROM DistinctDays) " : "") +
            "UNION ALL SELECT DATE(r.ActivityDate, '-1 day'), r.Streak + 1 FROM Recursion r WHERE "
            "DATE(r.ActivityDate, '-1 day') IN (SELECT ActivityDate FROM DistinctDays) ) SELECT MAX(Streak) FROM "
            "Recursion";
        const std::int64_t streak = mDatabase.QueryInt(sql, {});
        return streak < 2 ? 1 : static_cast<int>(streak);
    }

    SVDatabaseMgr& mDatabase;
};

} // namespace sv::productivity::test
