/*
 * Describes table columns and guards the names that are put into SQL text unquoted. The
 * constructor passes its name through CheckIdentifier, so a column built with a name cannot hold
 * one that would alter a statement.
 */
#include "core/db/Column.h"

#include "core/db/Table.h"

#include <stdexcept>
#include <unordered_map>

namespace sv::db {

bool IsValidIdentifier(std::string_view name) {
    if (name.empty())
        return false;
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!isLetter(name.front()))
        return false;
    // The first character is tested again here harmlessly; the check above is what rules out a
    // leading digit, so "a1" passes and "1a" fails.
    for (const char c : name) {
        if (!isLetter(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

void CheckIdentifier(std::string_view name, const char* kind) {
    if (!IsValidIdentifier(name))
        throw std::invalid_argument(std::string("Invalid SQL ") + kind + " name \"" + std::string(name) + "\"");
}

const std::string& GetColumnTypeName(int type) {
    static const std::unordered_map<int, std::string> names{
        {kIntegerColumn, "INTEGER"}, {kTextColumn, "TEXT"}, {kRealColumn, "REAL"}};
    const auto found = names.find(type);
    if (found == names.end())
        throw std::out_of_range("unordered_map::at: key not found");
    return found->second;
}

// The mask keeps the four known flag bits, so 0x13 is stored as 0x3.
Column::Column(std::string name, int type, unsigned flags, Value defaultValue, ColumnRef reference)
    : mName(std::move(name)), mType(type), mDefault(std::move(defaultValue)), mFlags(flags & 0xFu),
      mReference(reference) {
    // Tests the member, because the parameter has already been moved from.
    CheckIdentifier(mName, "column");
}

bool Column::HasFlag(int index) const {
    if (index < 0 || index > 3)
        throw std::out_of_range("bitset test argument out of range");
    return mFlags.test(static_cast<std::size_t>(index));
}

bool Column::HasForeignKey() const {
    if (!mFlags.test(kForeignKeyBit) || !mReference.table || !mReference.column)
        return false;
    const auto& columns = mReference.table->GetColumns();
    const auto found = columns.find(mReference.column->GetName());
    // Compares addresses, not names: a copy of the column with the same name does not count.
    return found != columns.end() && &found->second == mReference.column;
}

} // namespace sv::db
