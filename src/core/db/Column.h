#pragma once

#include "core/db/Value.h"

#include <bitset>
#include <string>
#include <string_view>

namespace sv::db {

class Table;
class Column;

// The target of a foreign key: a registered table and one of its columns (both null for none).
struct ColumnRef {
    const Table* table = nullptr;
    const Column* column = nullptr;
};

// True for a name that may stand in SQL text as it is: ^[A-Za-z_][A-Za-z0-9_]*$.
bool IsValidIdentifier(std::string_view name);
// Raises std::invalid_argument naming the kind ("table", "column") unless the name is valid.
void CheckIdentifier(std::string_view name, const char* kind);

// The SQL type name of a type code: "INTEGER", "TEXT", "REAL"; another code raises
// std::out_of_range.
const std::string& GetColumnTypeName(int type);

// The description of one table column. The default constructor makes the null column, which stands
// for a column that does not exist: empty name, type -1, no flags, no default, no reference.
class Column {
public:
    // Flag bits, combined with | in the constructor; HasFlag takes their bit index.
    enum Flag : unsigned { kPrimaryKey = 1, kNotNull = 2, kUnique = 4, kForeignKey = 8 };
    enum FlagIndex : int { kPrimaryKeyBit = 0, kNotNullBit = 1, kUniqueBit = 2, kForeignKeyBit = 3 };

    Column() = default;
    // The name must be a valid identifier (std::invalid_argument otherwise).
    Column(std::string name, int type, unsigned flags = 0, Value defaultValue = {}, ColumnRef reference = {});

    const std::string& GetName() const { return mName; }
    int GetType() const { return mType; }
    const Value& GetDefault() const { return mDefault; }
    const ColumnRef& GetReference() const { return mReference; }

    // An index above 3 raises std::out_of_range.
    bool HasFlag(int index) const;
    bool IsNullable() const { return !mFlags.test(kNotNullBit); }
    bool IsPrimaryKey() const { return mFlags.test(kPrimaryKeyBit); }
    // The FOREIGN KEY flag is set and the reference names a column object that its table holds.
    bool HasForeignKey() const;

    bool operator==(const Column& other) const { return mType == other.mType && mName == other.mName; }

private:
    std::string mName;
    int mType = kNoColumnType;
    Value mDefault;
    std::bitset<4> mFlags;
    ColumnRef mReference;
};

} // namespace sv::db
