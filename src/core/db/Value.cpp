/*
 * Turns a Value into a column type code, plain text or an SQL literal. GetColumnType and
 * ToSQLLiteral switch on the variant's index, so their cases must follow the order of the
 * alternatives in Value::Data. ToString and the stream operator share StreamWriter.
 */
#include "core/db/Value.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace sv::db {

namespace {

struct StreamWriter {
    std::ostream& out;
    // Reached only through operator<<, since ToString returns early for an empty value.
    void operator()(std::monostate) const { throw std::runtime_error("undefined"); }
    void operator()(std::int64_t v) const { out << v; }
    void operator()(double v) const { out << v; }
    void operator()(const std::string& v) const { out << v; }
    void operator()(std::uint64_t v) const { out << v; }
};

std::string RealLiteral(double v) {
    if (std::isnan(v))
        return "NULL";
    if (std::isinf(v))
        return v > 0 ? "9e999" : "-9e999"; // SQLite reads these as infinities
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // std::to_chars writes no terminating zero, so result.ptr marks the end.
    std::string text(buffer, result.ptr);
    // A double that prints as a whole number must stay REAL in SQL: "2" would be an integer.
    if (text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

std::string QuotedText(const std::string& text) {
    // Example: it's becomes 'it''s'.
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += '\'';
        quoted += c;
    }
    quoted += '\'';
    return quoted;
}

} // namespace

int Value::GetColumnType() const {
    switch (mData.index()) {
    case 1:
        return kIntegerColumn;
    case 2:
        return kRealColumn;
    case 3:
        return kTextColumn;
    default:
        return kNoColumnType;
    }
}

std::string Value::ToString() const {
    if (!IsSet())
        return {};
    std::ostringstream out;
    // Keeps a global locale from grouping digits, so 1234567 stays "1234567".
    out.imbue(std::locale::classic());
    std::visit(StreamWriter{out}, mData);
    return out.str();
}

std::string Value::ToSQLLiteral() const {
    switch (mData.index()) {
    case 1:
        return std::to_string(std::get<std::int64_t>(mData));
    case 2:
        return RealLiteral(std::get<double>(mData));
    case 3: {
        const std::string& text = std::get<std::string>(mData);
        // The match is exact: "null" is quoted as ordinary text.
        return text == "NULL" ? text : QuotedText(text);
    }
    case 4:
        return std::to_string(std::get<std::uint64_t>(mData));
    default:
        return {};
    }
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    // Uses the locale and precision of the caller's stream, whereas ToString sets its own.
    std::visit(StreamWriter{out}, value.GetData());
    return out;
}

} // namespace sv::db
