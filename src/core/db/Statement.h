#pragma once

#include "core/db/Param.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sv::db {

// Owns one prepared SQLite statement (none: the empty statement, on which every operation answers
// false or a neutral value). Movable, not copyable; the statement is finalized with its owner.
//
// The statement knows whether it stands on a result row: column reads answer 0, 0.0, the empty
// text or NULL without asking SQLite when it does not.
class Statement {
public:
    enum class StepResult { kRow, kDone, kError };

    Statement() = default;
    explicit Statement(sqlite3_stmt* handle) : mHandle(handle) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Prepares the text after turning it into UTF-8: the caller's string itself, or a copy of a
    // constant one. A prepare error is logged and gives the empty statement.
    static Statement Prepare(sqlite3* connection, std::string& text);
    static Statement Prepare(sqlite3* connection, const std::string& text);

    bool IsEmpty() const { return mHandle == nullptr; }
    sqlite3_stmt* GetHandle() const { return mHandle; }

    // Binds the parameter at a 1-based position by its type: INTEGER needs an integer value, REAL a
    // double and TEXT a text (otherwise std::bad_variant_access); a text is bound up to its first
    // zero byte, as UTF-8. Another type binds nothing and answers false.
    bool Bind(const Param& param, int position);
    // Binds parameter i at first + i, in order, and stops at the first failure. True when empty.
    bool BindAll(const std::vector<Param>& params, int first);

    // Steps through the rows. With an empty row function it stops on the first row and answers
    // true, leaving the statement standing there. Otherwise the function runs for each row; when the
    // rows end the statement is reset and its bindings cleared, and the answer is whether SQLite
    // finished without an error (an error is logged).
    bool Execute(const std::function<void()>& rowFunction = {});

    // One step: a row, the end, or an error (logged).
    StepResult Step();
    // Back to before the first row, with no bindings, ready to be bound and run again.
    void Reset();

    bool HasRow() const { return mHasRow; }
    int GetColumnCount() const;
    std::string GetColumnName(int index) const; // empty outside the result columns
    bool IsNull(int index) const;               // true without a row
    std::int64_t ReadInteger(int index) const;  // 0 without a row or for NULL
    double ReadReal(int index) const;           // 0 without a row or for NULL
    std::string ReadText(int index) const;      // empty without a row or for NULL

private:
    bool IsReadable(int index) const;
    void Finalize();

    sqlite3_stmt* mHandle = nullptr;
    bool mHasRow = false;
};

} // namespace sv::db
