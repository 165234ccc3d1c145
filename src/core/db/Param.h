#pragma once

#include "core/db/Column.h"
#include "core/db/Value.h"

#include <string>

namespace sv::db {

// A value addressed to a column (kept by pointer: the column must outlive the parameter) or to a
// name. Used for statement parameters and for the cells of result rows.
class Param {
public:
    Param(const Column& column, Value value) : mColumn(&column), mValue(std::move(value)) {}
    Param(const Column&& column, Value value) = delete; // would keep a dangling column
    // The name must be a valid identifier (std::invalid_argument otherwise): it is written into
    // statement text.
    Param(std::string name, Value value);
    Param(const char* name, Value value) : Param(std::string(name ? name : ""), std::move(value)) {}

    const Column* GetColumn() const { return mColumn; }
    const std::string& GetName() const { return mColumn ? mColumn->GetName() : mName; }
    // The column's type code, or the value's column type for a named parameter.
    int GetType() const { return mColumn ? mColumn->GetType() : mValue.GetColumnType(); }
    const Value& GetValue() const { return mValue; }

private:
    const Column* mColumn = nullptr;
    std::string mName;
    Value mValue;
};

} // namespace sv::db
