/*
 * Keeps the autocorrect pairs in an SQLite table and answers lookups from it. Initialize creates
 * and fills the table when the file has none. After that GetAutocorrection serves single words
 * through a statement kept between calls, while GetAutocorrections reads the rows into an editable
 * list, whose Save comes back through UpdateAutocorrections. Reading and storing need the open
 * connection and the registered table that Initialize sets up.
 */
#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"

#include "core/db/SVDatabaseLog.h"
#include "model/spelling/autocorrect/SVAutocorrection.h"
#include "model/spelling/autocorrect/SVAutocorrections.h"
#include "model/spelling/autocorrect/SVDefaultAutocorrections.h"

#include <sqlite3.h>

using sv::db::Column;
using sv::db::Statement;
using sv::db::Table;

namespace {

// COALESCE takes the first value that is not NULL, so a stored '' wins over the built-in text:
// with "the" and '' the result is '', which callers read as no correction.
const std::string kLookupSQL = "SELECT COALESCE([UserCorrection], [DefaultCorrection]) FROM [autocorrections] "
                               "WHERE [Misspelling] = ?1";
const std::string kInsertDefaultSQL =
    "INSERT INTO [autocorrections] ([Misspelling], [DefaultCorrection]) VALUES (?1, ?2)";
const std::string kSelectAllSQL = "SELECT [Misspelling], [DefaultCorrection], [UserCorrection] FROM [autocorrections]";
const std::string kUpdateSQL = "UPDATE [autocorrections] SET [UserCorrection] = ?2 WHERE [Misspelling] = ?1";
// The conflict clause relies on Misspelling being the primary key. It touches only UserCorrection,
// so a built-in correction already in the row survives.
const std::string kAddSQL = "INSERT INTO [autocorrections] ([Misspelling], [UserCorrection]) VALUES (?1, ?2) "
                            "ON CONFLICT([Misspelling]) DO UPDATE SET [UserCorrection] = excluded.[UserCorrection]";
const std::string kDeleteSQL = "DELETE FROM [autocorrections] WHERE [Misspelling] = ?1";

// The byte count is passed, so the text needs no terminator, and SQLITE_TRANSIENT makes SQLite
// copy it, so the string may go away before the step.
bool BindText(const Statement& statement, int position, const std::string& text) {
    return sqlite3_bind_text(statement.GetHandle(), position, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

// A null pointer stores NULL, which lets the built-in correction apply; a pointer to an empty
// string stores '', which suppresses it.
bool BindOptionalText(const Statement& statement, int position, const std::string* text) {
    if (text)
        return BindText(statement, position, *text);
    return sqlite3_bind_null(statement.GetHandle(), position) == SQLITE_OK;
}

// Binds the misspelling and the text, runs the statement and makes it ready for the next row.
bool RunPair(Statement& statement, const std::string& misspelling, const std::string* text) {
    const bool done = BindText(statement, 1, misspelling) && BindOptionalText(statement, 2, text) &&
                      statement.Step() == Statement::StepResult::kDone;
    // Reset runs after a failure too, because SQLite refuses new bindings on a statement that has
    // been stepped and not reset.
    statement.Reset();
    return done;
}

} // namespace

SVAutocorrectDatabaseMgr& SVAutocorrectDatabaseMgr::GetInstance() {
    static SVAutocorrectDatabaseMgr instance;
    return instance;
}

bool SVAutocorrectDatabaseMgr::Initialize() {
    // A prepared statement belongs to its connection, so the kept one is dropped before the base
    // class sets up the connection.
    mLookup = Statement();
    if (!SVScrivoraDatabaseMgr::Initialize())
        return false;
    // SQLite lets a text primary key hold NULL unless told otherwise, hence kNotNull. The two
    // corrections stay nullable because NULL means there is none.
    const Table table(this, kTable,
                      {{kMisspelling, Column(kMisspelling, sv::db::kTextColumn, Column::kPrimaryKey | Column::kNotNull)},
                       {kDefaultCorrection, Column(kDefaultCorrection, sv::db::kTextColumn)},
                       {kUserCorrection, Column(kUserCorrection, sv::db::kTextColumn)}});
    // Creating and filling the table is one step, so that a new file never keeps a half-filled
    // table; a table that another copy of the program created meanwhile is taken as it is.
    if (!DoesTableExist(kTable)) {
        ExecuteTransaction([this, &table] {
            if (DoesTableExist(kTable))
                return false;
            // CreateTable serves a table already registered here but absent from the file;
            // AddTable serves one not registered yet.
            const bool created = FindTable(kTable) ? CreateTable(kTable, table.GetColumns()) : AddTable(table);
            return created && FillDefaults();
        });
    }
    AddTable(table); // registers a table the file already had
    return true;
}

// Runs inside Initialize's transaction; false becomes that transaction's result. One statement is
// reused for all pairs, and the map's unique keys cannot collide in the new table.
bool SVAutocorrectDatabaseMgr::FillDefaults() {
    Statement insert = Prepare(kInsertDefaultSQL);
    if (insert.IsEmpty())
        return false;
    for (const auto& [misspelling, correction] : kDefaultAutocorrections) {
        if (!RunPair(insert, misspelling, &correction)) {
            sv::db::LogError("Autocorrect defaults not stored", sqlite3_errmsg(GetDatabase()));
            return false;
        }
    }
    return true;
}

bool SVAutocorrectDatabaseMgr::Close() {
    // Goes before the base class call, since SQLite does not fully close a connection that still
    // has prepared statements.
    mLookup = Statement();
    return SVScrivoraDatabaseMgr::Close();
}

bool SVAutocorrectDatabaseMgr::Upgrade(int, int) { return true; }

std::string SVAutocorrectDatabaseMgr::GetAutocorrection(const std::string& misspelling) {
    if (!GetDatabase() || !FindTable(kTable))
        return {};
    // Prepared on the first lookup and kept, so that later words cost only a bind and a step.
    if (mLookup.IsEmpty())
        mLookup = Prepare(kLookupSQL);
    if (mLookup.IsEmpty() || !BindText(mLookup, 1, misspelling))
        return {};
    std::string correction;
    // The text is copied out before Reset, which ends the life of SQLite's own column buffer.
    if (mLookup.Step() == Statement::StepResult::kRow)
        correction = mLookup.ReadText(0);
    mLookup.Reset();
    return correction;
}

std::shared_ptr<SVAutocorrections> SVAutocorrectDatabaseMgr::GetAutocorrections() {
    auto list = std::make_shared<SVAutocorrections>();
    if (!GetDatabase() || !FindTable(kTable))
        return list;
    Statement rows = Prepare(kSelectAllSQL);
    if (rows.IsEmpty())
        return list;
    while (rows.Step() == Statement::StepResult::kRow) {
        std::string defaultCorrection = rows.ReadText(1);
        std::string userCorrection = rows.ReadText(2);
        if (defaultCorrection.empty() && userCorrection.empty())
            continue;
        // Add, unlike SetCorrection, records no edit, so a freshly loaded list has nothing to
        // save.
        list->Add(rows.ReadText(0), defaultCorrection.empty() ? nullptr : &defaultCorrection,
                  userCorrection.empty() ? nullptr : &userCorrection, -1);
    }
    list->Sort();
    return list;
}

bool SVAutocorrectDatabaseMgr::UpdateAutocorrections(const std::vector<SVAutocorrection>& changed,
                                                     const std::vector<SVAutocorrection>& added,
                                                     const std::vector<SVAutocorrection>& removed) {
    // Tested before the connection, so saving an unedited list succeeds even without a database.
    if (changed.empty() && added.empty() && removed.empty())
        return true;
    if (!GetDatabase() || !FindTable(kTable)) {
        sv::db::LogError("Autocorrections not stored", "the autocorrect database is not open");
        return false;
    }
    // Copied at the point of failure, because later calls on the connection can replace SQLite's
    // message. It stays empty when no statement failed but the transaction did.
    std::string failure;
    const auto run = [this, &failure](const std::string& sql, const std::vector<SVAutocorrection>& entries,
                                      bool withCorrection) {
        if (entries.empty())
            return true;
        Statement statement = Prepare(sql);
        if (statement.IsEmpty()) {
            failure = sqlite3_errmsg(GetDatabase());
            return false;
        }
        for (const SVAutocorrection& entry : entries) {
            const std::string* correction = withCorrection ? entry.GetUserCorrection() : nullptr;
            // The delete has a single parameter, so RunPair's second bind would fail on it; it is
            // bound, stepped and reset here instead.
            const bool done = withCorrection ? RunPair(statement, entry.GetMisspelling(), correction)
                                             : (BindText(statement, 1, entry.GetMisspelling()) &&
                                                statement.Step() == Statement::StepResult::kDone);
            if (!withCorrection)
                statement.Reset();
            if (!done) {
                failure = sqlite3_errmsg(GetDatabase());
                return false;
            }
        }
        return true;
    };
    const bool stored = ExecuteTransaction([&] {
        // The && chain stops at the first list that fails, and the result decides the transaction.
        return run(kUpdateSQL, changed, true) && run(kAddSQL, added, true) && run(kDeleteSQL, removed, false);
    });
    if (!stored)
        sv::db::LogError("Autocorrections not stored", failure.empty() ? "the transaction failed" : failure);
    return stored;
}
