#include "model/analytics/SVAnalyticsDatabaseMgr.h"

#include "core/db/SVDatabaseLog.h"

using sv::db::Column;
using sv::db::ColumnMap;
using sv::db::Param;
using sv::db::Statement;
using sv::db::Table;
using sv::db::Value;

namespace {

constexpr char kLegacyValueColumn[] = "Value";

// The table of version 4 in its column order; the description registered for it lists the same
// columns (the registry keeps them by name).
std::string CreateStatement() {
    std::string text = "CREATE TABLE IF NOT EXISTS events (";
    bool first = true;
    for (const char* column : sv::analytics::kColumns) {
        if (!first)
            text += ", ";
        first = false;
        text += '[';
        text += column;
        text += "] TEXT NOT NULL";
        if (std::string(column) == sv::analytics::kNow)
            text += " PRIMARY KEY";
    }
    text += ')';
    return text;
}

ColumnMap EventColumns() {
    ColumnMap columns;
    for (const char* name : sv::analytics::kColumns) {
        const bool key = std::string(name) == sv::analytics::kNow;
        columns.emplace(name, Column(name, sv::db::kTextColumn,
                                     key ? Column::kPrimaryKey | Column::kNotNull : Column::kNotNull));
    }
    return columns;
}

std::string InsertStatement() {
    std::string names;
    std::string marks;
    for (std::size_t i = 0; i < sv::analytics::kColumns.size(); ++i) {
        if (i > 0) {
            names += ", ";
            marks += ", ";
        }
        names += '[';
        names += sv::analytics::kColumns[i];
        names += ']';
        marks += '?';
        marks += std::to_string(i + 1);
    }
    return "INSERT INTO events (" + names + ") VALUES (" + marks + ")";
}

// Fields an event may lack when it is stored: they are stored empty.
bool MayBeEmpty(const std::string& column) {
    return column == sv::analytics::kCategory || column == sv::analytics::kProperties ||
           column == sv::analytics::kTraits;
}

} // namespace

int SVAnalyticsDatabaseMgr::GetStoredVersion() {
    if (!Open())
        return -1;
    if (DoesTableExist(kTable) && !DoesTableExist(kVersionTable)) {
        if (DoesColumnExist(kTable, kLegacyValueColumn))
            return 1;
        return DoesColumnExist(kTable, sv::analytics::kSessionId) ? 3 : 2;
    }
    return DoesTableExist(kVersionTable) ? ReadSchemaVersion() : -1;
}

bool SVAnalyticsDatabaseMgr::Initialize() {
    mInitialized = false;
    mNewerSchema = false;
    if (!Open())
        return false;
    // Files of the first three versions kept no version: their columns tell it, and they are
    // upgraded before the base settles the version that the upgrade records.
    const int stored = GetStoredVersion();
    if (stored >= 1 && stored <= 3 && !DoesTableExist(kVersionTable)) {
        const bool upgraded = ExecuteTransaction([this, stored] { return Upgrade(stored, kSchemaVersion); });
        if (!upgraded) {
            sv::db::LogError("Database " + GetPath() + " could not be upgraded from schema version " +
                                 std::to_string(stored),
                             "the events are kept in memory for this run");
            Close();
            return false;
        }
    }
    if (SVScrivoraDatabaseMgr::Initialize()) {
        // A queued event is written as it is queued: with a write-ahead log synchronised at its
        // checkpoints a commit waits for no disk flush, and a crash loses at most the last few
        // events, which the queue in memory would have lost anyway.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        CreateEventsTable();
        mInitialized = DoesTableExist(kTable);
        return mInitialized;
    }
    // The base leaves a file of a newer version closed: it is used as it stands while its table
    // holds the nine columns.
    if (!Open())
        return false;
    if (DoesTableExist(kVersionTable) && ReadSchemaVersion() > kSchemaVersion && ColumnsFit()) {
        CreateVersionTable();
        AddTable(Table(this, kTable, EventColumns()));
        mNewerSchema = true;
        mInitialized = true;
        return true;
    }
    Close();
    return false;
}

bool SVAnalyticsDatabaseMgr::Close() {
    mInitialized = false;
    mNewerSchema = false;
    return SVScrivoraDatabaseMgr::Close();
}

bool SVAnalyticsDatabaseMgr::ColumnsFit() {
    if (!DoesTableExist(kTable))
        return false;
    for (const char* column : sv::analytics::kColumns)
        if (!DoesColumnExist(kTable, column))
            return false;
    return true;
}

void SVAnalyticsDatabaseMgr::CreateEventsTable() {
    if (!DoesTableExist(kTable))
        Execute(CreateStatement());
    AddTable(Table(this, kTable, EventColumns()));
}

bool SVAnalyticsDatabaseMgr::AddMissingColumn(const char* column) {
    if (!DoesTableExist(kTable) || DoesColumnExist(kTable, column))
        return true;
    // Rows already stored hold the empty text in the new column, so that every row keeps the
    // nine values an insert gives.
    return Execute(std::string("ALTER TABLE events ADD COLUMN [") + column + "] TEXT NOT NULL DEFAULT ''");
}

bool SVAnalyticsDatabaseMgr::Upgrade(int storedVersion, int currentVersion) {
    for (int from = storedVersion; from < currentVersion; ++from) {
        CreateVersionTable();
        bool done = true;
        switch (from) {
        case 1:
            if (DoesTableExist(kTable) && DoesColumnExist(kTable, kLegacyValueColumn))
                done = DropColumn(kTable, kLegacyValueColumn);
            done = done && AddMissingColumn(sv::analytics::kProperties) && AddMissingColumn(sv::analytics::kTraits);
            break;
        case 2:
            done = AddMissingColumn(sv::analytics::kSessionId);
            break;
        case 3:
            done = AddMissingColumn(sv::analytics::kVersion);
            break;
        default:
            break;
        }
        if (!done)
            return false;
    }
    CreateVersionTable();
    return WriteSchemaVersion();
}

// The file is settled once per connection: an insert after that goes straight to its statement.
bool SVAnalyticsDatabaseMgr::IsUsable() { return GetDatabase() && (mInitialized || Initialize()); }

bool SVAnalyticsDatabaseMgr::InsertEvent(const SVAnalyticsEvent& event) {
    if (!IsUsable())
        return false;
    std::vector<std::string> values;
    values.reserve(sv::analytics::kColumns.size());
    for (const char* column : sv::analytics::kColumns) {
        const auto found = event.find(column);
        if (found != event.end())
            values.push_back(found->second);
        else if (MayBeEmpty(column))
            values.emplace_back();
        else
            return false;
    }
    static const std::string insert = InsertStatement();
    return RunKeyed(insert, values);
}

bool SVAnalyticsDatabaseMgr::UpdateField(const SVAnalyticsEvent& event, const std::string& field,
                                         const std::string& value) {
    // Only the nine fixed names are ever written into the statement.
    if (!mInitialized || !GetDatabase() || !sv::analytics::IsColumnName(field) || field == sv::analytics::kNow)
        return false;
    return RunKeyed("UPDATE events SET [" + field + "] = ?1 WHERE [Now] = ?2",
                    {value, sv::analytics::FieldOf(event, sv::analytics::kNow)});
}

bool SVAnalyticsDatabaseMgr::DeleteEvent(const SVAnalyticsEvent& event) {
    if (!mInitialized || !GetDatabase())
        return false;
    return RunKeyed("DELETE FROM events WHERE [Now] = ?1", {sv::analytics::FieldOf(event, sv::analytics::kNow)});
}

bool SVAnalyticsDatabaseMgr::DeleteAllEvents() {
    if (!mInitialized || !GetDatabase())
        return false;
    return RunKeyed("DELETE FROM events", {});
}

bool SVAnalyticsDatabaseMgr::RunKeyed(const std::string& text, const std::vector<std::string>& values) {
    Statement statement = Prepare(text);
    if (statement.IsEmpty())
        return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!statement.Bind(Param(sv::analytics::kNow, Value(values[i])), static_cast<int>(i) + 1))
            return false;
    return statement.Execute();
}

void SVAnalyticsDatabaseMgr::LoadEvents(std::vector<SVAnalyticsEvent>& events) {
    if (!Open() || !DoesTableExist(kTable))
        return;
    Statement statement = Prepare(std::string("SELECT * FROM events;"));
    if (statement.IsEmpty())
        return;
    std::vector<std::pair<int, std::string>> columns;
    statement.Execute([&] {
        if (columns.empty())
            for (int i = 0; i < statement.GetColumnCount(); ++i)
                if (std::string name = statement.GetColumnName(i); sv::analytics::IsColumnName(name))
                    columns.emplace_back(i, std::move(name));
        SVAnalyticsEvent event;
        for (const auto& [index, name] : columns)
            if (!statement.IsNull(index))
                event.emplace(name, statement.ReadText(index));
        events.push_back(std::move(event));
    });
}
