/*
 * Takes a prepared SQLite statement from text to result rows: Prepare makes the handle, Bind fills
 * its parameters, Step or Execute moves it along the rows, and the read methods take cells from
 * the current row. The shared state is mHandle and mHasRow; Step sets mHasRow, while Reset,
 * Finalize and a move clear it, so a column read can tell that there is no row. Binding has to
 * come before the first step, because SQLite refuses to bind on a running statement until it is
 * reset.
 */
#include "core/db/Statement.h"

#include "core/db/SVDatabaseLog.h"
#include "core/strings/SVEncodings.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace sv::db {

namespace {

// SQLite keeps just the latest error of a connection, so this has to run before any other call on
// it replaces the message.
std::string DescribeFailure(sqlite3_stmt* handle) {
    std::string text = sqlite3_errmsg(sqlite3_db_handle(handle));
    if (const char* sql = sqlite3_sql(handle)) {
        text += " (";
        text += sql;
        text += ')';
    }
    return text;
}

Statement PrepareUTF8(sqlite3* connection, const std::string& text) {
    if (!connection)
        return {};
    sqlite3_stmt* handle = nullptr;
    // With no tail pointer, only the first SQL statement in the text is compiled and the rest is
    // ignored. Text holding nothing but blanks or comments gives SQLITE_OK with a null handle,
    // hence an empty statement and no log entry.
    const int rc = sqlite3_prepare_v2(connection, text.data(), static_cast<int>(text.size()), &handle, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(handle);
        LogError("Failed to prepare statement", std::string(sqlite3_errmsg(connection)) + " (" + text + ")");
        return {};
    }
    return Statement(handle);
}

} // namespace

Statement::~Statement() { Finalize(); }

// The source is left with a null handle, so its destructor does not finalize the statement a
// second time.
Statement::Statement(Statement&& other) noexcept
    : mHandle(std::exchange(other.mHandle, nullptr)), mHasRow(std::exchange(other.mHasRow, false)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this test, a self-assignment would finalize the very handle it is about to keep.
    if (this != &other) {
        Finalize();
        mHandle = std::exchange(other.mHandle, nullptr);
        mHasRow = std::exchange(other.mHasRow, false);
    }
    return *this;
}

void Statement::Finalize() {
    if (mHandle)
        sqlite3_finalize(mHandle);
    mHandle = nullptr;
    mHasRow = false;
}

Statement Statement::Prepare(sqlite3* connection, std::string& text) {
    sv::ConvertDetectedCharset(text);
    return PrepareUTF8(connection, text);
}

Statement Statement::Prepare(sqlite3* connection, const std::string& text) {
    if (sv::IsValidUTF8(text))
        return PrepareUTF8(connection, text);
    std::string converted = text;
    sv::ConvertDetectedCharset(converted);
    return PrepareUTF8(connection, converted);
}

bool Statement::Bind(const Param& param, int position) {
    if (!mHandle)
        return false;
    int rc = SQLITE_MISUSE;
    switch (param.GetType()) {
    case kIntegerColumn:
        rc = sqlite3_bind_int64(mHandle, position, param.GetValue().GetInteger());
        break;
    case kRealColumn:
        rc = sqlite3_bind_double(mHandle, position, param.GetValue().GetReal());
        break;
    case kTextColumn: {
        const std::string& text = param.GetValue().GetText();
        // Bound up to the first zero byte; SQLite keeps its own copy.
        const std::size_t length = std::strlen(text.c_str());
        if (sv::IsValidUTF8(text.data(), length)) {
            rc = sqlite3_bind_text(mHandle, position, text.data(), static_cast<int>(length), SQLITE_TRANSIENT);
        } else {
            // This string ends with the block, so the bind below relies on SQLITE_TRANSIENT making
            // SQLite copy the bytes.
            std::string converted(text.data(), length);
            sv::ConvertDetectedCharset(converted);
            rc = sqlite3_bind_text(mHandle, position, converted.c_str(),
                                   static_cast<int>(std::strlen(converted.c_str())), SQLITE_TRANSIENT);
        }
        break;
    }
    default:
        return false;
    }
    if (rc != SQLITE_OK) {
        LogError("Failed to bind parameter " + std::to_string(position) + " (" + param.GetName() + ")",
                 DescribeFailure(mHandle));
        return false;
    }
    return true;
}

bool Statement::BindAll(const std::vector<Param>& params, int first) {
    bool result = true;
    // With first = 3, params[0] goes to position 3 and params[1] to 4. Parameters bound before a
    // failure stay bound.
    for (std::size_t i = 0; i < params.size() && result; ++i)
        result = Bind(params[i], first + static_cast<int>(i));
    return result;
}

Statement::StepResult Statement::Step() {
    if (!mHandle)
        return StepResult::kError;
    const int rc = sqlite3_step(mHandle);
    // Set ahead of the branches, so that the end of the rows or an error also makes column reads
    // neutral.
    mHasRow = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW)
        return StepResult::kRow;
    if (rc == SQLITE_DONE)
        return StepResult::kDone;
    LogError("Statement failed", DescribeFailure(mHandle));
    return StepResult::kError;
}

bool Statement::Execute(const std::function<void()>& rowFunction) {
    if (!mHandle)
        return false;
    StepResult result = Step();
    while (result == StepResult::kRow) {
        // Returning here skips Reset, which would lose the row and the bindings the caller may
        // still need.
        if (!rowFunction)
            return true;
        rowFunction();
        result = Step();
    }
    // The outcome is already in result, so resetting does not hide an error, and a failed
    // statement is reset as well.
    Reset();
    return result == StepResult::kDone;
}

void Statement::Reset() {
    if (!mHandle)
        return;
    sqlite3_reset(mHandle);
    // sqlite3_reset alone keeps the old bindings; after this call, a parameter that is not bound
    // again counts as NULL.
    sqlite3_clear_bindings(mHandle);
    mHasRow = false;
}

int Statement::GetColumnCount() const { return mHandle ? sqlite3_column_count(mHandle) : 0; }

std::string Statement::GetColumnName(int index) const {
    if (!mHandle || index < 0 || index >= sqlite3_column_count(mHandle))
        return {};
    const char* name = sqlite3_column_name(mHandle, index);
    return name ? std::string(name) : std::string();
}

// No null test is needed: mHasRow becomes true only in Step, with a handle present, and is cleared
// or moved together with it.
bool Statement::IsReadable(int index) const {
    return mHasRow && index >= 0 && index < sqlite3_column_count(mHandle);
}

bool Statement::IsNull(int index) const {
    return !IsReadable(index) || sqlite3_column_type(mHandle, index) == SQLITE_NULL;
}

std::int64_t Statement::ReadInteger(int index) const {
    return IsReadable(index) ? sqlite3_column_int64(mHandle, index) : 0;
}

double Statement::ReadReal(int index) const { return IsReadable(index) ? sqlite3_column_double(mHandle, index) : 0.0; }

std::string Statement::ReadText(int index) const {
    if (!IsReadable(index))
        return {};
    const unsigned char* text = sqlite3_column_text(mHandle, index);
    if (!text)
        return {};
    // sqlite3_column_bytes has to follow sqlite3_column_text, which may convert the cell: an
    // integer 42 becomes "42" and the length is then 2. Taking the length from SQLite also keeps
    // zero bytes inside the text.
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(mHandle, index)));
}

} // namespace sv::db
