/*
 * Writes the clauses that tie column names to numbered placeholders, for UPDATE, WHERE and INSERT.
 * The caller passes the first number and must bind the same parameters in the same order from
 * there.
 */
#include "core/db/SVSQLite.h"

#include <map>

namespace {

std::string JoinAssignments(const std::vector<sv::db::Param>& params, int first, std::string_view separator) {
    // Shared by reference with the lambda, which runs once per parameter in order. After a SET
    // list of two from 1, a WHERE clause must start at 3: "a = ?3".
    int position = first;
    return SVSQLite::JoinParams(params, separator, [&position](const sv::db::Param& param) {
        std::string item = param.GetName();
        item += SVSQLite::kSpace;
        item += SVSQLite::kEquals;
        item += SVSQLite::kSpace;
        item += SVSQLite::MakePlaceholder(position++);
        return item;
    });
}

} // namespace

std::string SVSQLite::MakePlaceholder(int position) {
    std::string placeholder(1, '?');
    placeholder += std::to_string(position);
    return placeholder;
}

std::string SVSQLite::SQLiteifyUpdateParams(const std::vector<sv::db::Param>& params, int first) {
    return JoinAssignments(params, first, ", ");
}

std::string SVSQLite::PrepareWhereAllClause(const std::vector<sv::db::Param>& params, int first) {
    return JoinAssignments(params, first, " AND ");
}

std::string SVSQLite::PrepareInsertParams(const std::vector<sv::db::Param>& params, int first) {
    // The map sorts the names and keeps each one once.
    std::map<std::string, std::string> placeholders;
    // Numbers follow the parameter's index, even past a repeated name: a, b, a from 1 gives a ?3
    // and b ?2, with ?1 unused.
    for (std::size_t i = 0; i < params.size(); ++i)
        placeholders[params[i].GetName()] = MakePlaceholder(first + static_cast<int>(i));

    std::string names;
    std::string values;
    for (const auto& [name, placeholder] : placeholders) {
        if (!names.empty()) {
            names += kComma;
            values += kComma;
        }
        names += name;
        values += placeholder;
    }
    std::string text = " (";
    text += names;
    text += ") ";
    text += kValues;
    text += " (";
    text += values;
    text += ")";
    return text;
}
