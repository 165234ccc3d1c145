#pragma once

#include "core/db/Param.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The SQL keyword texts from which the database layer writes its statements, and the builders of
// the parameter clauses. Values never enter statement text: each clause names a column and refers
// to a numbered parameter ("?1", "?2", ...) bound at the same position.
class SVSQLite {
public:
    static constexpr std::string_view kCreateTable = "CREATE TABLE IF NOT EXISTS";
    static constexpr std::string_view kInsertInto = "INSERT INTO";
    static constexpr std::string_view kDeleteFrom = "DELETE FROM";
    static constexpr std::string_view kAlterTable = "ALTER TABLE";
    static constexpr std::string_view kAddColumn = "ADD COLUMN";
    static constexpr std::string_view kDropColumn = "DROP COLUMN";
    static constexpr std::string_view kDefault = "DEFAULT";
    static constexpr std::string_view kPragma = "PRAGMA";
    static constexpr std::string_view kValues = "VALUES";
    static constexpr std::string_view kUpdate = "UPDATE";
    static constexpr std::string_view kWhere = "WHERE";
    static constexpr std::string_view kOrderBy = "ORDER BY";
    static constexpr std::string_view kLimit = "LIMIT";
    static constexpr std::string_view kSet = "SET";
    static constexpr std::string_view kSelect = "SELECT";
    static constexpr std::string_view kFrom = "FROM";
    static constexpr std::string_view kSum = "SUM";
    static constexpr std::string_view kAnd = "AND";
    static constexpr std::string_view kAsc = "ASC";
    static constexpr std::string_view kDesc = "DESC";
    static constexpr std::string_view kIsNull = "IS NULL";
    static constexpr std::string_view kNotNull = "NOT NULL";
    static constexpr std::string_view kWith = "WITH";
    static constexpr std::string_view kAs = "AS";
    static constexpr std::string_view kDistinct = "DISTINCT";
    static constexpr std::string_view kUnion = "UNION";
    static constexpr std::string_view kGroupBy = "GROUP BY";
    static constexpr std::string_view kHaving = "HAVING";
    static constexpr std::string_view kRowId = "rowid";
    static constexpr std::string_view kCoalesce = "COALESCE";
    static constexpr std::string_view kSpace = " ";
    static constexpr std::string_view kComma = ",";
    static constexpr std::string_view kEquals = "=";
    static constexpr std::string_view kJoin = "JOIN";
    static constexpr std::string_view kInnerJoin = "INNER JOIN";
    static constexpr std::string_view kOn = "ON";
    static constexpr std::string_view kDot = ".";
    static constexpr std::string_view kNull = "NULL";

    // "?" and the position in decimal: 3 gives "?3".
    static std::string MakePlaceholder(int position);

    // The SET list of an UPDATE: "a = ?1, b = ?2" for a and b from position 1.
    static std::string SQLiteifyUpdateParams(const std::vector<sv::db::Param>& params, int first);
    // A WHERE condition: "a = ?1 AND b = ?2"; empty for no parameter.
    static std::string PrepareWhereAllClause(const std::vector<sv::db::Param>& params, int first);
    // The lists of an INSERT: " (a,b) VALUES (?1,?2)". Names are listed in byte order, each with the
    // placeholder of its own position (b, a from 1 give " (a,b) VALUES (?2,?1)"); a name given twice
    // is listed once, with the later parameter's placeholder.
    static std::string PrepareInsertParams(const std::vector<sv::db::Param>& params, int first);

    // The texts of the parameters joined with the separator.
    template <class Range, class ToText>
    static std::string JoinParams(const Range& params, std::string_view separator, ToText&& toText) {
        std::ostringstream out;
        bool firstItem = true;
        for (const auto& param : params) {
            if (!firstItem)
                out << separator;
            firstItem = false;
            out << toText(param);
        }
        return out.str();
    }
};
