#pragma once

#include "core/db/SVDatabaseMgr.h"

#include <string>

// The base of the program's own databases: the file lies in the sub-folder "Data" of the
// application data folder, and the schema version lives in the table "db_version" (column "version", one row per version ever written, the
// highest counting).
//
// Initialize opens the file and settles the version. A file without the table is new: the table
// and the current version are written. A file with an older version is upgraded by Upgrade inside
// one transaction, so that a failed step leaves the file as it was (the version included). A file
// written by a newer program is left untouched and the manager stays closed for the run. Copies
// of the program that start together on one file settle it once: what another copy wrote first
// is taken as it is.
class SVScrivoraDatabaseMgr : public SVDatabaseMgr {
public:
    static constexpr const char* kVersionTable = "db_version";
    static constexpr const char* kVersionColumn = "version";

    static constexpr const char* kDataFolder = "Data";

    bool Initialize() override;
    // "Data" in the application data folder, created when missing.
    SVDirectory GetDirectory() const override;
    // The folder's path followed by the file name; empty (so nothing is opened) when the folder
    // cannot be had.
    std::string GetPath() const override;

    // Brings the file from the stored version (-1 when none was stored) up to the current one, one
    // version at a time, and writes the current version (WriteSchemaVersion) at the end. It runs
    // inside a transaction, so it must not begin one: answering false, or throwing, rolls it all
    // back. Here it throws std::domain_error("Not implemented"): a database whose version changes
    // must override it.
    virtual bool Upgrade(int storedVersion, int currentVersion);

    // Registers "db_version" and creates it when missing; true only when it was created.
    bool CreateVersionTable();
    // Stores the current version as a new row; false when the table is not registered or the row
    // could not be stored.
    bool WriteSchemaVersion();
    // The highest stored version; -1 without a connection, without a row, or for a stored 0.
    int ReadSchemaVersion();

private:
    // One look at the file: creates, upgrades or accepts its version. Sets changed (and answers
    // false) when another program changed the file between the look and the write lock.
    bool SettleVersion(bool& changed);
};
