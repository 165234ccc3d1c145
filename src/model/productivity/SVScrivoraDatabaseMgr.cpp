#include "model/productivity/SVScrivoraDatabaseMgr.h"

#include "core/db/SVDatabaseLog.h"
#include "core/db/SVSQLite.h"

#include "core/kernel/SVException.h"

#include <climits>
#include <stdexcept>

using sv::db::Column;
using sv::db::Param;
using sv::db::Table;
using sv::db::Value;

namespace {

// How often Initialize looks again at a file that other programs changed while it did.
constexpr int kSettleAttempts = 5;

} // namespace

SVDirectory SVScrivoraDatabaseMgr::GetDirectory() const { return SVDatabaseMgr::GetDirectory().GetChild(kDataFolder); }

std::string SVScrivoraDatabaseMgr::GetPath() const {
    std::string folder;
    try {
        folder = GetDirectory().GetPath();
    } catch (const SVFileException& e) {
        sv::db::LogError("No folder for database " + GetFileName(), e.GetMessage());
        return {};
    }
    if (folder.empty()) {
        sv::db::LogError("No folder for database " + GetFileName(), "the data folder cannot be created");
        return {};
    }
    if (folder.back() != '/')
        folder += '/';
    return folder + GetFileName();
}

bool SVScrivoraDatabaseMgr::Initialize() {
    if (!Open())
        return false;
    // Another copy of the program may set up or upgrade the same file at the same moment: when it
    // changed the file meanwhile, the file is looked at again.
    for (int attempt = 0; attempt < kSettleAttempts; ++attempt) {
        bool changed = false;
        const bool settled = SettleVersion(changed);
        if (!changed)
            return settled;
    }
    sv::db::LogError("Database " + GetPath() + " could not be set up", "other programs kept changing it");
    Close();
    return false;
}

// Each transaction holds the write lock from its start and first checks that the file still holds
// what was read before it; when it does not, changed is set and nothing is written.
bool SVScrivoraDatabaseMgr::SettleVersion(bool& changed) {
    const int expected = GetSchemaVersion();
    if (DoesTableExist(kVersionTable)) {
        CreateVersionTable(); // registers the existing table
        const int stored = ReadSchemaVersion();
        if (stored == expected)
            return true;
        if (stored > expected) {
            // Written by a newer program: its schema is unknown here, so nothing may be written.
            sv::db::LogError("Database " + GetPath() + " has schema version " + std::to_string(stored),
                             "this program knows version " + std::to_string(expected) +
                                 " and leaves the file untouched");
            Close();
            return false;
        }
        bool upgraded = false;
        try {
            upgraded = ExecuteTransaction([this, stored, expected, &changed] {
                if (ReadSchemaVersion() != stored) {
                    changed = true; // upgraded by another copy meanwhile
                    return false;
                }
                return Upgrade(stored, expected);
            });
        } catch (...) {
            Close();
            throw;
        }
        if (changed)
            return false;
        if (!upgraded) {
            sv::db::LogError("Database " + GetPath() + " could not be upgraded from schema version " +
                                 std::to_string(stored) + " to " + std::to_string(expected),
                             "the file is left as it was");
            Close();
            return false;
        }
        return true;
    }

    const bool created = ExecuteTransaction([this, &changed] {
        if (DoesTableExist(kVersionTable)) {
            changed = true; // set up by another copy meanwhile
            return false;
        }
        if (CreateVersionTable())
            return WriteSchemaVersion();
        // Registered by an earlier attempt whose transaction was rolled back.
        const Table* table = FindTable(kVersionTable);
        return table && CreateTable(table->GetName(), table->GetColumns()) && WriteSchemaVersion();
    });
    if (changed)
        return false;
    if (!created) {
        sv::db::LogError("Database " + GetPath() + " could not be set up", "no schema version could be stored");
        Close();
        return false;
    }
    return true;
}

bool SVScrivoraDatabaseMgr::Upgrade(int, int) { throw std::domain_error("Not implemented"); }

bool SVScrivoraDatabaseMgr::CreateVersionTable() {
    if (!GetDatabase())
        return false;
    return AddTable(Table(this, kVersionTable,
                          {{kVersionColumn, Column(kVersionColumn, sv::db::kIntegerColumn,
                                                   Column::kPrimaryKey | Column::kNotNull)}}));
}

bool SVScrivoraDatabaseMgr::WriteSchemaVersion() {
    Table* table = FindTable(kVersionTable);
    if (!table)
        return false;
    return table->Insert({Param(table->GetColumn(kVersionColumn), Value(GetSchemaVersion()))}) != -1;
}

int SVScrivoraDatabaseMgr::ReadSchemaVersion() {
    if (!GetDatabase())
        return -1;
    std::string text;
    text += SVSQLite::kSelect;
    text += SVSQLite::kSpace;
    text += kVersionColumn;
    text += SVSQLite::kSpace;
    text += SVSQLite::kFrom;
    text += SVSQLite::kSpace;
    text += kVersionTable;
    text += SVSQLite::kSpace;
    text += SVSQLite::kOrderBy;
    text += SVSQLite::kSpace;
    text += kVersionColumn;
    text += SVSQLite::kSpace;
    text += SVSQLite::kDesc;
    text += SVSQLite::kSpace;
    text += SVSQLite::kLimit;
    text += " 1";
    const sv::db::Statement statement = QueryStatement(text, {});
    if (!statement.HasRow())
        return -1;
    const std::int64_t version = statement.ReadInteger(0);
    if (version == 0)
        return -1;
    if (version > INT_MAX)
        return INT_MAX;
    if (version < INT_MIN)
        return INT_MIN;
    return static_cast<int>(version);
}
