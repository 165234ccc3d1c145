#pragma once

#include "model/analytics/SVLocalStoreImp.h"
#include "model/productivity/SVScrivoraDatabaseMgr.h"

#include <string>
#include <vector>

// "events.db" in the program's "Data" folder: the analytics queue, one row per event in the
// table "events" (the nine text columns of sv::analytics::kColumns, "Now" the primary key),
// schema version 4.
//
// Files of earlier programs are upgraded: versions 1 to 3 had no version table and are known by
// their columns (1 had "Value" and no "Properties" or "Traits", 2 lacked "SessionId", 3
// "SVVersion"); added columns are text that existing rows hold empty. A file written by a newer
// program is neither upgraded nor given a version: it is used while its "events" table has the
// nine columns, else the store stays closed for the run and the queue is kept in memory only.
//
// Every value reaches SQLite as a bound parameter; the column names in statements are the fixed
// nine. Main thread only.
class SVAnalyticsDatabaseMgr : public SVScrivoraDatabaseMgr, public SVLocalStoreImp {
public:
    static constexpr int kSchemaVersion = 4;
    static constexpr char kFileName[] = "events.db";
    static constexpr char kTable[] = "events";

    SVAnalyticsDatabaseMgr() = default;

    // Opens the file and brings it to version 4; true when the store can be used.
    bool Initialize() override;
    std::string GetFileName() const override { return kFileName; }
    int GetSchemaVersion() const override { return kSchemaVersion; }
    // The column steps from the stored version up to 4, then version 4 recorded.
    bool Upgrade(int storedVersion, int currentVersion) override;
    bool Close() override;

    // -1 when the file does not open; for a file without a version table but with "events", the
    // version its columns show (1, 2 or 3); otherwise the recorded version (-1 without one).
    int GetStoredVersion();
    // True while the open file was written by a newer program.
    bool IsNewerSchema() const { return mNewerSchema; }

    bool InsertEvent(const SVAnalyticsEvent& event) override;
    bool UpdateField(const SVAnalyticsEvent& event, const std::string& field, const std::string& value) override;
    bool DeleteEvent(const SVAnalyticsEvent& event) override;
    bool DeleteAllEvents() override;
    // Opens the file itself, so that the rows are there to load before Initialize.
    void LoadEvents(std::vector<SVAnalyticsEvent>& events) override;

private:
    bool IsUsable();
    bool ColumnsFit();
    bool AddMissingColumn(const char* column);
    void CreateEventsTable();
    bool RunKeyed(const std::string& text, const std::vector<std::string>& values);

    bool mInitialized = false;
    bool mNewerSchema = false;
};
