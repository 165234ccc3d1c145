// SQLite for the command-line conversion's library, loaded when first called. A conversion opens
// no database (the stores are the interactive program's), yet the code it links reaches SQLite's
// calls; linked directly, SQLite would be loaded and bound with every conversion. This file,
// linked into that library alone (src/CMakeLists.txt), defines the calls the program's code makes:
// the first one loads libsqlite3 and each forwards to SQLite's own. They are local to the library
// (its version script), so nothing else binds to them. Should SQLite be missing, a database
// cannot be opened and the calls answer SQLite's error values.
#include <sqlite3.h>

#include <dlfcn.h>

namespace {

void* SQLiteLibrary() {
    static void* const library = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    return library;
}

// SQLite's own definition of the call `name`, looked up once; null without the library.
template <typename Function>
Function* Real(const char* name) {
    void* const library = SQLiteLibrary();
    return library ? reinterpret_cast<Function*>(::dlsym(library, name)) : nullptr;
}

constexpr char kNotLoaded[] = "SQLite could not be loaded";

} // namespace

// Each call: its SQLite signature, its arguments and its answer without SQLite.
#define SC_SQLITE_CALL(result, name, parameters, arguments, missing)                                         \
    extern "C" result name parameters {                                                                       \
        static auto* const real = Real<result parameters>(#name);                                             \
        if (!real)                                                                                            \
            return missing;                                                                                   \
        return real arguments;                                                                                \
    }

SC_SQLITE_CALL(int, sqlite3_open, (const char* file, sqlite3** database), (file, database),
               (database ? (*database = nullptr, SQLITE_CANTOPEN) : SQLITE_CANTOPEN))
SC_SQLITE_CALL(int, sqlite3_close_v2, (sqlite3 * database), (database), SQLITE_OK)
SC_SQLITE_CALL(const char*, sqlite3_errmsg, (sqlite3 * database), (database), kNotLoaded)
SC_SQLITE_CALL(const char*, sqlite3_errstr, (int code), (code), kNotLoaded)
SC_SQLITE_CALL(int, sqlite3_exec,
               (sqlite3 * database, const char* sql, int (*callback)(void*, int, char**, char**), void* context,
                char** error),
               (database, sql, callback, context, error), ((error ? *error = nullptr : nullptr), SQLITE_ERROR))
SC_SQLITE_CALL(int, sqlite3_prepare_v2,
               (sqlite3 * database, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail),
               (database, sql, bytes, statement, tail), ((statement ? *statement = nullptr : nullptr), SQLITE_ERROR))
SC_SQLITE_CALL(const char*, sqlite3_sql, (sqlite3_stmt * statement), (statement), nullptr)
SC_SQLITE_CALL(int, sqlite3_step, (sqlite3_stmt * statement), (statement), SQLITE_MISUSE)
SC_SQLITE_CALL(int, sqlite3_reset, (sqlite3_stmt * statement), (statement), SQLITE_OK)
SC_SQLITE_CALL(int, sqlite3_finalize, (sqlite3_stmt * statement), (statement), SQLITE_OK)
SC_SQLITE_CALL(int, sqlite3_clear_bindings, (sqlite3_stmt * statement), (statement), SQLITE_OK)
SC_SQLITE_CALL(int, sqlite3_bind_text,
               (sqlite3_stmt * statement, int index, const char* text, int bytes, void (*destructor)(void*)),
               (statement, index, text, bytes, destructor), SQLITE_MISUSE)
SC_SQLITE_CALL(int, sqlite3_bind_int64, (sqlite3_stmt * statement, int index, sqlite3_int64 value),
               (statement, index, value), SQLITE_MISUSE)
SC_SQLITE_CALL(int, sqlite3_bind_double, (sqlite3_stmt * statement, int index, double value),
               (statement, index, value), SQLITE_MISUSE)
SC_SQLITE_CALL(int, sqlite3_bind_null, (sqlite3_stmt * statement, int index), (statement, index), SQLITE_MISUSE)
SC_SQLITE_CALL(int, sqlite3_column_count, (sqlite3_stmt * statement), (statement), 0)
SC_SQLITE_CALL(int, sqlite3_column_type, (sqlite3_stmt * statement, int column), (statement, column), SQLITE_NULL)
SC_SQLITE_CALL(const unsigned char*, sqlite3_column_text, (sqlite3_stmt * statement, int column),
               (statement, column), nullptr)
SC_SQLITE_CALL(sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt * statement, int column), (statement, column), 0)
SC_SQLITE_CALL(double, sqlite3_column_double, (sqlite3_stmt * statement, int column), (statement, column), 0.0)
SC_SQLITE_CALL(int, sqlite3_column_bytes, (sqlite3_stmt * statement, int column), (statement, column), 0)
SC_SQLITE_CALL(const char*, sqlite3_column_name, (sqlite3_stmt * statement, int column), (statement, column),
               nullptr)
SC_SQLITE_CALL(int, sqlite3_busy_timeout, (sqlite3 * database, int milliseconds), (database, milliseconds),
               SQLITE_MISUSE)
SC_SQLITE_CALL(int, sqlite3_get_autocommit, (sqlite3 * database), (database), 1)
SC_SQLITE_CALL(sqlite3_int64, sqlite3_last_insert_rowid, (sqlite3 * database), (database), 0)
SC_SQLITE_CALL(sqlite3_int64, sqlite3_total_changes64, (sqlite3 * database), (database), 0)
SC_SQLITE_CALL(sqlite3*, sqlite3_db_handle, (sqlite3_stmt * statement), (statement), nullptr)

extern "C" void sqlite3_free(void* memory) {
    static auto* const real = Real<void(void*)>("sqlite3_free");
    if (real)
        real(memory);
}
