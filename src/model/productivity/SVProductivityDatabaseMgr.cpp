/*
 * Stores app sessions, writing sessions, sprints, goals and documents in SQLite and answers
 * totals, streaks and peak times from them. Initialize has to succeed first: it opens the file and
 * registers the tables, which the data methods look up before use. An insert method hands back an
 * id, by which the matching update or end method later finds the row. Times are treated as local
 * seconds, so day, hour and month limits are plain arithmetic on StartDate. Totals pass through
 * SumInRange, while both streaks share the cache mStreaks, which Close clears.
 */
#include "model/productivity/SVProductivityDatabaseMgr.h"

#include "core/db/SVDBWritingSprint.h"
#include "core/kernel/SVUUID.h"
#include "model/productivity/SVProductivityClock.h"
#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/SVProductivitySession.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <climits>
#include <unordered_map>
#include <vector>

using sv::db::Column;
using sv::db::ColumnMap;
using sv::db::Param;
using sv::db::Table;
using sv::db::Value;

namespace {

constexpr const char* kAppSessions = "app_sessions";
constexpr const char* kSessions = "productivity_sessions";
constexpr const char* kSprints = "writing_sprints";
constexpr const char* kGoals = "productivity_goals";
constexpr const char* kGoalTypes = "goal_types";
constexpr const char* kGoalFrequencies = "goal_frequencies";
constexpr const char* kDocuments = "documents";

// No insert method below binds a kKey column; the number comes from SQLite.
constexpr unsigned kKey = Column::kPrimaryKey | Column::kNotNull;
constexpr unsigned kRequired = Column::kNotNull;

Column IntegerColumn(const char* name, unsigned flags = 0, Value fallback = {}) {
    return Column(name, sv::db::kIntegerColumn, flags, std::move(fallback));
}
Column RealColumn(const char* name, unsigned flags = 0, Value fallback = {}) {
    return Column(name, sv::db::kRealColumn, flags, std::move(fallback));
}
Column TextColumn(const char* name, unsigned flags = 0, Value fallback = {}) {
    return Column(name, sv::db::kTextColumn, flags, std::move(fallback));
}

// Keys each column by its own name. The elements of an initializer_list are const, so the columns
// are copied into the map, not moved.
ColumnMap MakeColumns(std::initializer_list<Column> columns) {
    ColumnMap map;
    for (const Column& column : columns)
        map.emplace(column.GetName(), column);
    return map;
}

// The columns of the tables of schema version 2, in the order they are registered.
std::vector<std::pair<const char*, ColumnMap>> SchemaTables() {
    return {
        {kAppSessions, MakeColumns({IntegerColumn("SessionId", kKey), IntegerColumn("StartDate", kRequired),
                                    IntegerColumn("EndDate", 0, "NULL"), IntegerColumn("GMTOffset", kRequired)})},
        {kSessions, MakeColumns({IntegerColumn("SessionId", kKey), IntegerColumn("DocumentIndex", 0, "NULL"),
                                 RealColumn("PagesAdded", kRequired, 0), RealColumn("PagesDeleted", kRequired, 0),
                                 IntegerColumn("WordsAdded", kRequired, 0), IntegerColumn("WordsDeleted", kRequired, 0),
                                 IntegerColumn("StartDate", kRequired), IntegerColumn("EndDate", 0, "NULL"),
                                 IntegerColumn("GMTOffset", kRequired)})},
        {kSprints, MakeColumns({IntegerColumn("SessionId", kKey), IntegerColumn("SecondsGoals", 0, "NULL"),
                                IntegerColumn("ActualSeconds", 0, "NULL"), IntegerColumn("StartDate", kRequired),
                                IntegerColumn("EndDate", 0, "NULL"), IntegerColumn("GMTOffset", kRequired)})},
        {kGoals, MakeColumns({IntegerColumn("GoalId", kKey), RealColumn("GoalValue", kRequired),
                              IntegerColumn("GoalTypeId", kRequired), IntegerColumn("GoalFrequencyId", kRequired),
                              IntegerColumn("StartDate", kRequired), IntegerColumn("EndDate", 0, "NULL"),
                              IntegerColumn("GMTOffset", kRequired)})},
        {kGoalTypes, MakeColumns({IntegerColumn("GoalTypeId", kKey), TextColumn("GoalTypeDescription", kRequired)})},
        {kGoalFrequencies,
         MakeColumns({IntegerColumn("GoalFrequencyId", kKey), TextColumn("GoalFrequencyDescription", kRequired)})},
        {kDocuments, MakeColumns({TextColumn("Path", 0, "NULL"), TextColumn("DocumentId", kRequired)})},
    };
}

// Has to match the documents entry of SchemaTables: Upgrade creates the table from this list, and
// RegisterTables later registers it from the other one.
ColumnMap DocumentColumns() {
    return MakeColumns({TextColumn("Path", 0, "NULL"), TextColumn("DocumentId", kRequired)});
}

// These ids are the values stored in productivity_goals.GoalTypeId, so GetActiveGoal(1) asks for
// the pages goal. Renumbering them would change the meaning of goals already saved.
constexpr const char* kSeedGoalTypes =
    "INSERT INTO goal_types (GoalTypeId, GoalTypeDescription) VALUES(0,'Words'),(1,'Pages'),(2,'Time')";
constexpr const char* kSeedGoalFrequencies =
    "INSERT INTO goal_frequencies (GoalFrequencyId, GoalFrequencyDescription) "
    "VALUES(0,'Daily'),(1,'Weekly'),(2,'Monthly'),(3,'Yearly')";
// Serves the StartDate ranges of SumInRange and the day-by-day seeks of kWritingDays, which would
// otherwise scan the table for each day.
constexpr const char* kStartDateIndex =
    "CREATE INDEX IF NOT EXISTS productivity_sessions_StartDate ON productivity_sessions(StartDate)";

// Midnight of the day of a local time, as date(t, 'unixepoch') takes the day (rounding down).
#define SV_PRODUCTIVITY_MIDNIGHT(x) "((" x ") - (((" x ") % 86400) + 86400) % 86400)"
// The days with a writing session in order, found by one index seek a day: the first session at
// or after the next midnight.
constexpr const char* kWritingDays =
    "WITH RECURSIVE Walk(Start) AS (SELECT (SELECT MIN(StartDate) FROM productivity_sessions) UNION ALL SELECT "
    "(SELECT MIN(StartDate) FROM productivity_sessions WHERE StartDate >= " SV_PRODUCTIVITY_MIDNIGHT("Walk.Start")
    " + 86400) FROM Walk WHERE Walk.Start IS NOT NULL) "
    "SELECT " SV_PRODUCTIVITY_MIDNIGHT("Start") " / 86400 FROM Walk WHERE Start IS NOT NULL";
// The days with an app session in order.
constexpr const char* kAppDays =
    "SELECT DISTINCT " SV_PRODUCTIVITY_MIDNIGHT("StartDate") " / 86400 AS Day FROM app_sessions ORDER BY Day";
#undef SV_PRODUCTIVITY_MIDNIGHT

// totalProductiveTime is a sum of pages, not of time. StartDate is in local seconds, so reading it
// as 'unixepoch' gives the local weekday. The inner LIMIT 2 picks the two best days; the outer
// query then sorts them by weekday number, Sunday first, so the better day need not come first.
constexpr const char* kPeakDays =
    "WITH DayProductivity AS (SELECT strftime('%w', StartDate, 'unixepoch') as DayOfWeek, SUM(PagesAdded) as "
    "totalProductiveTime FROM productivity_sessions WHERE PagesAdded > 0 GROUP BY DayOfWeek), RankedProductivity AS "
    "(SELECT * FROM DayProductivity ORDER BY totalProductiveTime DESC LIMIT 2) SELECT CASE DayOfWeek WHEN '0' THEN "
    "'Sun'  WHEN '1' THEN 'Mon'  WHEN '2' THEN 'Tue'  WHEN '3' THEN 'Wed'  WHEN '4' THEN 'Thu'  WHEN '5' THEN "
    "'Fri'  WHEN '6' THEN 'Sat'  ELSE ''  END AS Day,totalProductiveTime FROM RankedProductivity ORDER BY DayOfWeek "
    "ASC;";
// Here too the sum counts pages. RANK gives equal hours the same rank: two hours tied for best are
// both 1 and the next is 3, so rank <= 2 can let more than two hours through, and the final LIMIT
// 2 cuts them. Rows come best first, an order GetPeakTimes relies on.
constexpr const char* kPeakTimes =
    "WITH TimeProductivity AS (SELECT STRFTIME('%H', StartDate, 'unixepoch') as HourStart, SUM(PagesAdded) as "
    "totalProductiveTime FROM productivity_sessions WHERE PagesAdded > 0 GROUP BY HourStart), RankedProductivity AS "
    "(SELECT HourStart, totalProductiveTime, RANK() OVER(ORDER BY totalProductiveTime DESC) AS rank FROM "
    "TimeProductivity) SELECT HourStart, totalProductiveTime FROM RankedProductivity WHERE rank <= 2 ORDER BY rank "
    "ASC LIMIT 2;";

constexpr const char* kPages = "PagesAdded";
constexpr const char* kWords = "WordsAdded";
// While a session is open its EndDate is NULL, which makes the whole difference NULL, and SUM
// skips NULL values.
constexpr const char* kSeconds = "EndDate-StartDate";

using sv::productivity::MonthStart;
using sv::productivity::NextMonthStart;

// Converts a SUM to an integer without the undefined behaviour of casting a double that does not
// fit.
std::int64_t ClampToInt(double value) {
    // Only NaN differs from itself; it counts as 0.
    if (!(value == value))
        return 0;
    // INT64_MAX has no exact double and rounds up to 2^63, so >= is needed to catch that value,
    // which no longer fits.
    if (value >= static_cast<double>(INT64_MAX))
        return INT64_MAX;
    if (value <= static_cast<double>(INT64_MIN))
        return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

// Builds a goal from the current row of a SELECT *. Columns are found by name, so their order in
// the file does not matter and extra ones are ignored; a missing one reads as 0.
std::shared_ptr<SVProductivityGoal> ReadGoal(const sv::db::Statement& statement) {
    std::unordered_map<std::string, int> columns;
    for (int i = 0; i < statement.GetColumnCount(); ++i)
        columns.emplace(statement.GetColumnName(i), i);
    const auto integer = [&](const char* name) -> std::int64_t {
        const auto found = columns.find(name);
        return found == columns.end() ? 0 : statement.ReadInteger(found->second);
    };
    const auto found = columns.find("GoalValue");
    const double value = found == columns.end() ? 0.0 : statement.ReadReal(found->second);
    auto goal = std::make_shared<SVProductivityGoal>(static_cast<std::int32_t>(integer("GoalTypeId")),
                                                     static_cast<std::int32_t>(integer("GoalFrequencyId")),
                                                     integer("StartDate"), integer("GMTOffset"), -1,
                                                     static_cast<float>(value));
    // The id is set after construction; EndGoal needs it to find the row and refuses -1.
    goal->SetGoalId(integer("GoalId"));
    return goal;
}

// Runs the function on each result row; false when a step failed (a busy file included), or the
// statement is empty.
template <class Row>
bool EachRow(sv::db::Statement& statement, Row&& row) {
    for (;;) {
        switch (statement.Step()) {
        case sv::db::Statement::StepResult::kRow:
            // Column values hold only until the next Step, so the callback has to copy what it
            // wants to keep.
            row();
            break;
        case sv::db::Statement::StepResult::kDone:
            return true;
        case sv::db::Statement::StepResult::kError:
            return false;
        }
    }
}

// The hours from the hour on a 12-hour clock: the start carries its am or pm only when the end's
// differs ("10am-12pm", "1-3pm").
std::string HourRangeLabel(int hour, int hours) {
    // Hours 0 and 12 both show as 12.
    const auto twelve = [](int h) { return std::to_string(h % 12 == 0 ? 12 : h % 12); };
    // The end wraps past midnight: hour 23 with 1 hour ends at 0, and since pm and am differ the
    // label is "11pm-12am".
    const int end = (hour + hours) % 24;
    const std::string startSuffix = hour % 24 < 12 ? "am" : "pm";
    const std::string endSuffix = end < 12 ? "am" : "pm";
    return twelve(hour) + (startSuffix != endSuffix ? startSuffix : "") + "-" + twelve(end) + endSuffix;
}

} // namespace

// The function-local static is built on the first call, and the language makes that safe when
// several threads call at once.
SVProductivityDatabaseMgr& SVProductivityDatabaseMgr::GetInstance() {
    static SVProductivityDatabaseMgr instance;
    return instance;
}

// Opens the database and registers its tables, in one of two ways: the normal path through the
// base class, or the use of a file with a newer schema as it stands. On false the file has been
// closed again.
bool SVProductivityDatabaseMgr::Initialize() {
    mNewerSchema = false;
    if (SVScrivoraDatabaseMgr::Initialize()) {
        RegisterTables();
        // The index needs its table, so this follows RegisterTables. It is made on this path only;
        // a file of a newer version gets no index from here.
        Execute(kStartDateIndex);
        return true;
    }
    // The base leaves a file of a newer version closed: it is used as it stands when it holds
    // what this program reads and writes.
    if (!Open())
        return false;
    // The version is read only once its table is known to exist. Requiring a greater version keeps
    // a base failure of another kind from being taken for a newer file.
    if (DoesTableExist(kVersionTable) && ReadSchemaVersion() > kSchemaVersion && ColumnsFit()) {
        mNewerSchema = true;
        CreateVersionTable();
        RegisterTables();
        return true;
    }
    Close();
    return false;
}

// Compares table and column names only, not types or constraints. Additional tables and columns
// are accepted, and one missing name is enough to refuse the file.
bool SVProductivityDatabaseMgr::ColumnsFit() {
    for (const auto& [name, columns] : SchemaTables()) {
        if (!DoesTableExist(name))
            return false;
        for (const auto& entry : columns) {
            if (!DoesColumnExist(name, entry.first))
                return false;
        }
    }
    return true;
}

void SVProductivityDatabaseMgr::RegisterTables() {
    // SchemaTables builds a fresh list on each call, so the column maps can be moved out of it.
    for (auto& [name, columns] : SchemaTables()) {
        const bool created = AddTable(Table(this, name, std::move(columns)));
        // Seeding only a table that AddTable reports as created keeps the fixed ids from being
        // inserted a second time, which the primary key would reject.
        if (!created)
            continue;
        if (std::string(name) == kGoalTypes)
            Execute(kSeedGoalTypes);
        else if (std::string(name) == kGoalFrequencies)
            Execute(kSeedGoalFrequencies);
    }
}

// Takes the file up one version at a time. The new version is written last, so a step that fails
// returns with the old number still stored and the upgrade can be tried again.
bool SVProductivityDatabaseMgr::Upgrade(int storedVersion, int currentVersion) {
    for (int from = storedVersion; from < currentVersion; ++from) {
        // Only steps from version 1 or below have work to do. From 0 to 2 the body runs twice, and
        // the existence checks turn the second pass into a no-op.
        if (from > 1)
            continue;
        // Version 2 keeps the document of each session.
        if (!DoesTableExist(kDocuments) && !CreateTable(kDocuments, DocumentColumns()))
            return false;
        if (DoesTableExist(kSessions) && !DoesColumnExist(kSessions, "DocumentIndex") &&
            !AddColumn(kSessions, TextColumn("DocumentIndex")))
            return false;
    }
    return WriteSchemaVersion();
}

bool SVProductivityDatabaseMgr::Close() {
    // The change counts kept in the cache belong to one connection. A later connection starts its
    // own and could match them by chance, so the cache must not outlive this one.
    mStreaks = {};
    return SVScrivoraDatabaseMgr::Close();
}

// Empties the recorded data but leaves goal_types and goal_frequencies alone, because their rows
// are written only when the tables are created.
void SVProductivityDatabaseMgr::Reset() {
    if (!FindTable(kSessions))
        return;
    ExecuteTransaction([this] {
        for (const char* table : {kAppSessions, kSessions, kSprints, kGoals, kDocuments}) {
            // Stops at the first delete that fails and reports it to the transaction by returning
            // false.
            if (!Execute(std::string("DELETE FROM ") + table))
                return false;
        }
        return true;
    });
}

// Opens an app session with start and offset taken from one clock reading, so the two belong
// together. EndDate stays unset until EndAppSession.
std::int64_t SVProductivityDatabaseMgr::InsertAppSession() {
    Table* table = FindTable(kAppSessions);
    if (!table)
        return -1;
    std::int64_t local = 0;
    std::int64_t offset = 0;
    SVProductivityClock::GetCurrent().GetLocalNow(local, offset);
    return table->Insert({Param("StartDate", Value(local)), Param("GMTOffset", Value(offset))});
}

void SVProductivityDatabaseMgr::EndAppSession(std::int64_t sessionId) {
    Table* table = FindTable(kAppSessions);
    // InsertAppSession returns -1 when it has no table, so its result can be passed on here
    // without a check.
    if (!table || sessionId == -1)
        return;
    table->Update({Param("EndDate", Value(SVProductivityClock::GetCurrent().GetLocalNow()))},
                  {Param("SessionId", Value(sessionId))});
}

// Stores only what is known at the start; the page and word counts are left to the column defaults
// until UpdateSession writes them.
std::int64_t SVProductivityDatabaseMgr::InsertSession(const std::shared_ptr<SVProductivitySession>& session) {
    Table* table = FindTable(kSessions);
    if (!table || !session)
        return -1;
    return table->Insert({Param("StartDate", Value(session->GetStartDate())),
                          Param("GMTOffset", Value(session->GetGMTOffset())),
                          Param("DocumentIndex", Value(session->GetDocumentIndex()))});
}

// Writes the session's running totals over the stored ones instead of adding to them, so it can be
// called repeatedly during a session without counting anything twice.
bool SVProductivityDatabaseMgr::UpdateSession(const std::shared_ptr<SVProductivitySession>& session) {
    Table* table = FindTable(kSessions);
    if (!table || !session || session->GetSessionId() == -1)
        return false;
    std::vector<Param> set{Param("PagesAdded", Value(static_cast<double>(session->GetPagesAdded()))),
                           Param("PagesDeleted", Value(static_cast<double>(session->GetPagesDeleted()))),
                           Param("WordsAdded", Value(session->GetWordsAdded())),
                           Param("WordsDeleted", Value(session->GetWordsDeleted()))};
    // An open session keeps no end date (NULL), so that it adds nothing to the seconds.
    if (session->GetEndDate() != -1)
        set.emplace_back("EndDate", Value(session->GetEndDate()));
    return table->Update(set, {Param("SessionId", Value(session->GetSessionId()))});
}

std::int64_t SVProductivityDatabaseMgr::InsertSprint(const std::shared_ptr<SVDBWritingSprint>& sprint) {
    Table* table = FindTable(kSprints);
    if (!table || !sprint)
        return -1;
    std::vector<Param> params{Param("StartDate", Value(sprint->GetStartDate())),
                              Param("GMTOffset", Value(sprint->GetGMTOffset()))};
    // A goal of -1 means that none was set, and the column is left out so that it stays NULL
    // instead of storing -1 as a duration.
    if (sprint->GetSecondsGoal() != -1)
        params.emplace_back("SecondsGoals", Value(sprint->GetSecondsGoal()));
    return table->Insert(params);
}

// Writes the end date and the actual seconds together, so unlike UpdateSession it is meant for a
// sprint that is over.
bool SVProductivityDatabaseMgr::UpdateSprint(const std::shared_ptr<SVDBWritingSprint>& sprint) {
    Table* table = FindTable(kSprints);
    if (!table || !sprint || sprint->GetSessionId() == -1)
        return false;
    return table->Update({Param("EndDate", Value(sprint->GetEndDate())),
                          Param("ActualSeconds", Value(sprint->GetActualSeconds()))},
                         {Param("SessionId", Value(sprint->GetSessionId()))});
}

std::int64_t SVProductivityDatabaseMgr::InsertGoal(const std::shared_ptr<SVProductivityGoal>& goal) {
    Table* table = FindTable(kGoals);
    if (!table || !goal)
        return -1;
    return table->Insert({Param("StartDate", Value(goal->GetStartDate())),
                          Param("GMTOffset", Value(goal->GetGMTOffset())),
                          Param("GoalValue", Value(static_cast<double>(goal->GetGoalValue()))),
                          Param("GoalTypeId", Value(goal->GetGoalType())),
                          Param("GoalFrequencyId", Value(goal->GetGoalFrequency()))});
}

// Ending a goal only fills in its EndDate. The row stays as history, and GetActiveGoal no longer
// finds it.
bool SVProductivityDatabaseMgr::EndGoal(const std::shared_ptr<SVProductivityGoal>& goal) {
    Table* table = FindTable(kGoals);
    if (!table || !goal || goal->GetGoalId() == -1)
        return false;
    return table->Update({Param("EndDate", Value(goal->GetEndDate()))}, {Param("GoalId", Value(goal->GetGoalId()))});
}

std::shared_ptr<SVProductivityGoal> SVProductivityDatabaseMgr::GetActiveGoal(int goalType) {
    if (!FindTable(kGoals))
        return {};
    // A goal is active as long as its EndDate is NULL. If several rows match, the first one
    // returned is used.
    const sv::db::Statement statement =
        QueryStatement("SELECT * FROM productivity_goals WHERE GoalTypeId = ?1 AND EndDate IS NULL",
                       {Param("type", Value(goalType))});
    if (!statement.HasRow())
        return {};
    return ReadGoal(statement);
}

// Looks a document up by path and returns its rowid. An empty or unknown path gives -1, a table
// that is not registered gives 0, and documentId is written only on a match.
std::int64_t SVProductivityDatabaseMgr::FindDocument(const std::string& path, std::string& documentId) {
    if (path.empty())
        return -1;
    if (!FindTable(kDocuments))
        return 0;
    const sv::db::Statement statement =
        QueryStatement("SELECT rowid,DocumentId FROM documents WHERE Path=?1", {Param("path", Value(path))});
    if (!statement.HasRow())
        return -1;
    documentId = statement.ReadText(1);
    return statement.ReadInteger(0);
}

// A document without a path gets no Path value, so it stays NULL and the lookup by path cannot
// find it until UpdateDocumentPath supplies one.
std::int64_t SVProductivityDatabaseMgr::InsertDocument(const SVUUID& uuid, const std::string& path) {
    Table* table = FindTable(kDocuments);
    if (!table)
        return -1;
    std::vector<Param> params{Param("DocumentId", Value(uuid.ToString()))};
    if (!path.empty())
        params.emplace_back("Path", Value(path));
    return table->Insert(params);
}

bool SVProductivityDatabaseMgr::UpdateDocumentPath(const std::string& path, std::int64_t rowId) {
    Table* table = FindTable(kDocuments);
    if (!table)
        return false;
    // The documents table has no key column of its own, so the row is addressed by the rowid that
    // FindDocument returns.
    return table->UpdateByRowId(rowId, {Param("Path", Value(path))});
}

// Adds up an expression over the sessions that start in [from, to). The upper limit is excluded,
// so neighbouring ranges never count a session twice. A session belongs wholly to the range of its
// start: one from 23:50 to 00:20 gives all its 1800 seconds to the first day.
double SVProductivityDatabaseMgr::SumInRange(const char* expression, std::int64_t from, std::int64_t to) {
    if (!FindTable(kSessions))
        return 0.0;
    std::string sql = "SELECT SUM(";
    // An SQL expression cannot be bound as a parameter, so it is joined into the text. Pass only
    // the constants kPages, kWords and kSeconds, never outside input.
    sql += expression;
    sql += ") FROM productivity_sessions WHERE StartDate >= ?1 AND StartDate < ?2";
    return QueryStatement(sql, {Param("low", Value(from)), Param("high", Value(to))}).ReadReal(0);
}

std::int64_t SVProductivityDatabaseMgr::GetSecondsSince(std::int64_t date) {
    // INT64_MAX as the excluded upper limit leaves the range open towards the future.
    return ClampToInt(SumInRange(kSeconds, date, INT64_MAX));
}
float SVProductivityDatabaseMgr::GetPagesAddedSince(std::int64_t date) {
    return static_cast<float>(SumInRange(kPages, date, INT64_MAX));
}
float SVProductivityDatabaseMgr::GetWordsAddedSince(std::int64_t date) {
    return static_cast<float>(SumInRange(kWords, date, INT64_MAX));
}

// Any moment of the day will do as the argument: 100000 is taken down to 86400, and the range is
// 86400 up to but not including 172800.
float SVProductivityDatabaseMgr::GetPagesAddedOnDay(std::int64_t day) {
    const std::int64_t start = sv::productivity::DayStart(day);
    return static_cast<float>(SumInRange(kPages, start, start + sv::productivity::kSecondsPerDay));
}
float SVProductivityDatabaseMgr::GetWordsAddedOnDay(std::int64_t day) {
    const std::int64_t start = sv::productivity::DayStart(day);
    return static_cast<float>(SumInRange(kWords, start, start + sv::productivity::kSecondsPerDay));
}
std::int64_t SVProductivityDatabaseMgr::GetSecondsOnDay(std::int64_t day) {
    const std::int64_t start = sv::productivity::DayStart(day);
    return ClampToInt(SumInRange(kSeconds, start, start + sv::productivity::kSecondsPerDay));
}

// Hours count from local midnight: hour 14 of the day starting at 86400 covers 136800 up to
// 140400. The hour is not checked, so 24 would mean the first hour of the next day.
float SVProductivityDatabaseMgr::GetPagesAddedInHour(int hour, std::int64_t day) {
    const std::int64_t start = sv::productivity::DayStart(day) + hour * sv::productivity::kSecondsPerHour;
    return static_cast<float>(SumInRange(kPages, start, start + sv::productivity::kSecondsPerHour));
}
float SVProductivityDatabaseMgr::GetWordsAddedInHour(int hour, std::int64_t day) {
    const std::int64_t start = sv::productivity::DayStart(day) + hour * sv::productivity::kSecondsPerHour;
    return static_cast<float>(SumInRange(kWords, start, start + sv::productivity::kSecondsPerHour));
}
std::int64_t SVProductivityDatabaseMgr::GetSecondsInHour(int hour, std::int64_t day) {
    const std::int64_t start = sv::productivity::DayStart(day) + hour * sv::productivity::kSecondsPerHour;
    return ClampToInt(SumInRange(kSeconds, start, start + sv::productivity::kSecondsPerHour));
}

// Month totals keep their fractions, as the day and hour totals do.
float SVProductivityDatabaseMgr::GetPagesAddedInMonth(int month, int year) {
    return static_cast<float>(SumInRange(kPages, MonthStart(month, year),
                                         NextMonthStart(month, year)));
}
float SVProductivityDatabaseMgr::GetWordsAddedInMonth(int month, int year) {
    return static_cast<float>(SumInRange(kWords, MonthStart(month, year),
                                         NextMonthStart(month, year)));
}
std::int64_t SVProductivityDatabaseMgr::GetSecondsInMonth(int month, int year) {
    // Using the start of the next month as the limit takes care of month lengths and leap years:
    // February 2024 runs from 1706745600 to 1709251200, which is 29 days.
    return ClampToInt(SumInRange(kSeconds, MonthStart(month, year),
                                 NextMonthStart(month, year)));
}

// Returns the earliest start in local seconds, or 0 when the table is not registered.
std::int64_t SVProductivityDatabaseMgr::GetFirstSessionStart() {
    if (!FindTable(kSessions))
        return 0;
    return QueryInt("SELECT StartDate FROM productivity_sessions ORDER BY StartDate ASC LIMIT ?1",
                    {Param("count", Value(1))});
}

// Both streaks come from one query, read again only after the file changed (through this
// connection or another one).
void SVProductivityDatabaseMgr::ReadStreaks() {
    if (!FindTable(kSessions) || !FindTable(kAppSessions)) {
        mStreaks = {};
        return;
    }
    // Two counters are needed: total_changes counts rows changed through this connection, while
    // data_version moves only when another connection commits. Both are read before the day
    // queries, so a change arriving in between leaves an older count in the cache and causes a
    // fresh read next time.
    const std::int64_t changes = sqlite3_total_changes64(GetDatabase());
    const std::int64_t version = QueryInt("PRAGMA data_version", {});
    if (mStreaks.valid && mStreaks.changes == changes && mStreaks.version == version)
        return;
    // The active days in order; numbered in that order, the days of one run of consecutive days
    // keep the same difference between day and number (their island).
    std::vector<std::int64_t> days;
    for (const char* sql : {kWritingDays, kAppDays}) {
        sv::db::Statement statement = Prepare(std::string(sql));
        const std::size_t merged = days.size();
        EachRow(statement, [&] { days.push_back(statement.ReadInteger(0)); });
        // inplace_merge needs both halves sorted, and each query delivers its days in ascending
        // order. On the first pass the left half is empty.
        std::inplace_merge(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(merged), days.end());
    }
    // A day with both a writing and an app session appears twice. Left in, the second copy would
    // shift the numbering and break the run.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::int64_t run = 0;
    std::int64_t longest = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // For days 19000, 19001, 19002 and 19005 the differences are 19000, 19000, 19000 and
        // 19002, so run goes 1, 2, 3, 1 and longest ends at 3.
        run = i > 0 && days[i] - static_cast<std::int64_t>(i) == days[i - 1] - static_cast<std::int64_t>(i - 1) ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    // A streak is never reported below 1, even with no days at all, and is capped so that it fits
    // an int.
    const auto atLeastOne = [](std::int64_t streak) {
        return streak < 2 ? 1 : static_cast<int>(std::min<std::int64_t>(streak, INT_MAX));
    };
    // After the loop, run holds the run that ends on the latest recorded day, and this becomes the
    // current streak; today's date is not consulted.
    mStreaks = {true, changes, version, atLeastOne(run), atLeastOne(longest)};
}

int SVProductivityDatabaseMgr::GetCurrentStreak() {
    ReadStreaks();
    return mStreaks.current;
}

int SVProductivityDatabaseMgr::GetLongestStreak() {
    ReadStreaks();
    return mStreaks.longest;
}

// Joins up to two weekdays in week order, such as "Mon & Thu". Without any pages added the result
// is empty.
std::string SVProductivityDatabaseMgr::GetPeakDays() {
    if (!FindTable(kSessions))
        return {};
    sv::db::Statement statement = Prepare(std::string(kPeakDays));
    std::string days;
    const bool read = EachRow(statement, [&] {
        if (!days.empty())
            days += " & ";
        days += statement.ReadText(0);
    });
    // A step that fails midway discards the days collected so far, so a partial answer is not
    // shown as the full one.
    return read ? days : std::string();
}

std::string SVProductivityDatabaseMgr::GetPeakTimes() {
    if (!FindTable(kSessions))
        return {};
    sv::db::Statement statement = Prepare(std::string(kPeakTimes));
    std::vector<int> hours;
    // HourStart comes as two-digit text such as '09' and is read as a number, so that the hours
    // can be compared and formatted.
    if (!EachRow(statement, [&] { hours.push_back(static_cast<int>(statement.ReadInteger(0))); }))
        return {};
    // Two adjacent hours, the earlier one best, make one range over both.
    if (hours.size() == 2 && hours[1] == hours[0] + 1)
        return HourRangeLabel(hours[0], 2);
    // Otherwise each hour gets its own range, best first: 10 then 9 gives "10-11am, 9-10am",
    // whereas 9 then 10 was joined above as "9-11am". Hours 23 and 0 are not joined either, as 0
    // is not 23 + 1.
    std::string text;
    for (const int hour : hours) {
        if (!text.empty())
            text += ", ";
        text += GetHourRangeLabel(hour);
    }
    return text;
}

// Offers the one-hour form of the label to callers outside, so their text matches that of
// GetPeakTimes: 12 gives "12-1pm".
std::string SVProductivityDatabaseMgr::GetHourRangeLabel(int hour) { return HourRangeLabel(hour, 1); }
