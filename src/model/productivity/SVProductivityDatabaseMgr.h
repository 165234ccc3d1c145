#pragma once

#include "model/productivity/SVScrivoraDatabaseMgr.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class SVDBWritingSprint;
class SVProductivityGoal;
class SVProductivitySession;
class SVUUID;

// "productivity.db": the writer's writing sessions, application sessions, writing sprints, goals
// and documents, schema version 2. Dates are local seconds beside their offset from UTC (see
// SVProductivityClock), so SQL reads calendar fields with 'unixepoch' alone.
//
// A version-1 file is upgraded (the table "documents" and the session column DocumentIndex are
// added). A file of a newer version is neither upgraded nor given a version: it is used when
// every table and column this program reads and writes is there (IsNewerSchema), else the
// database stays closed for the run and every operation answers its neutral value.
//
// The statistics read sessions by ranges of StartDate over its index: the bounds of a day, an hour
// or a month are computed here, which gives what comparing the calendar fields in SQL gives.
class SVProductivityDatabaseMgr : public SVScrivoraDatabaseMgr {
public:
    static constexpr int kSchemaVersion = 2;
    static constexpr const char* kFileName = "productivity.db";

    static SVProductivityDatabaseMgr& GetInstance();

    SVProductivityDatabaseMgr() = default;

    // Opens and settles the file, then registers (and creates when missing) the seven tables, the
    // seed rows of a new "goal_types" and "goal_frequencies", and the index on the sessions'
    // StartDate. False when the file cannot be used.
    bool Initialize() override;
    // Deletes every session, app session, sprint, goal and document: the file then holds what a
    // new one holds.
    void Reset() override;
    bool Close() override;
    std::string GetFileName() const override { return kFileName; }
    int GetSchemaVersion() const override { return kSchemaVersion; }
    bool Upgrade(int storedVersion, int currentVersion) override;
    // True while the open file was written by a newer program.
    bool IsNewerSchema() const { return mNewerSchema; }

    // Row ids of new rows, -1 when nothing was stored.
    std::int64_t InsertAppSession();
    void EndAppSession(std::int64_t sessionId);
    std::int64_t InsertSession(const std::shared_ptr<SVProductivitySession>& session);
    bool UpdateSession(const std::shared_ptr<SVProductivitySession>& session);
    std::int64_t InsertSprint(const std::shared_ptr<SVDBWritingSprint>& sprint);
    bool UpdateSprint(const std::shared_ptr<SVDBWritingSprint>& sprint);
    std::int64_t InsertGoal(const std::shared_ptr<SVProductivityGoal>& goal);
    // Stamps the stored row of the goal with the goal's end date.
    bool EndGoal(const std::shared_ptr<SVProductivityGoal>& goal);
    // The goal of the type whose row has no end date; empty when there is none.
    std::shared_ptr<SVProductivityGoal> GetActiveGoal(int goalType);
    // The "documents" row of the path (-1 for an empty path or no row) and its document id.
    std::int64_t FindDocument(const std::string& path, std::string& documentId);
    std::int64_t InsertDocument(const SVUUID& uuid, const std::string& path);
    bool UpdateDocumentPath(const std::string& path, std::int64_t rowId);

    // Sums over the sessions that started at or after a local time.
    std::int64_t GetSecondsSince(std::int64_t date);
    float GetPagesAddedSince(std::int64_t date);
    float GetWordsAddedSince(std::int64_t date);
    // Sums over the sessions that started on the calendar day of a local time.
    float GetPagesAddedOnDay(std::int64_t day);
    float GetWordsAddedOnDay(std::int64_t day);
    std::int64_t GetSecondsOnDay(std::int64_t day);
    // Sums over the sessions that started in an hour (0 to 23) of the day of a local time.
    float GetPagesAddedInHour(int hour, std::int64_t day);
    float GetWordsAddedInHour(int hour, std::int64_t day);
    std::int64_t GetSecondsInHour(int hour, std::int64_t day);
    // Sums over the sessions that started in a calendar month (1 to 12) of a year.
    float GetPagesAddedInMonth(int month, int year);
    float GetWordsAddedInMonth(int month, int year);
    std::int64_t GetSecondsInMonth(int month, int year);
    // The start of the earliest session; 0 when there is none.
    std::int64_t GetFirstSessionStart();

    // A day is active when an application session or a writing session started on it. The current
    // streak counts the consecutive active days that end with the latest one, the longest streak
    // the longest such run; both are at least 1.
    int GetCurrentStreak();
    int GetLongestStreak();
    // The two weekdays with the most pages added, in weekday order from Sunday ("Mon & Thu").
    std::string GetPeakDays();
    // The one or two hours with the most pages added, best first ("2-3pm, 9-10am"); two adjacent
    // hours, the earlier one best, merge into one range ("10am-12pm").
    std::string GetPeakTimes();
    // "12-1am", "9-10am", "11am-12pm", "12-1pm", "1-2pm", "11pm-12am".
    static std::string GetHourRangeLabel(int hour);

    // Asks for a file through the generic save dialog ("Writing Stats Report " and the range's
    // text, type "csv") and writes the report of the days from the first to the last date into it.
    // False when cancelled or when the report could not be written (the writer is told).
    bool ExportWritingStats(std::int64_t firstDate, std::int64_t lastDate, const std::string& rangeText);
    // Replaces the file with the report (through a temporary file); false when it could not be.
    bool WriteWritingStatsReport(const std::string& path, std::int64_t firstDate, std::int64_t lastDate);
    // The report: the header line and one line per calendar day from the day of the first date to
    // the day of the last on which a session started, in date order. None without a database.
    std::optional<std::string> BuildWritingStatsReport(std::int64_t firstDate, std::int64_t lastDate);

private:
    bool ColumnsFit();
    void RegisterTables();
    double SumInRange(const char* expression, std::int64_t from, std::int64_t to);
    void ReadStreaks();

    struct Streaks {
        bool valid = false;
        std::int64_t changes = 0;
        std::int64_t version = 0;
        int current = 1;
        int longest = 1;
    };
    bool mNewerSchema = false;
    Streaks mStreaks;
};
