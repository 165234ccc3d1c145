#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>

namespace sv::db {

// Column type codes of the database layer.
enum ColumnType : int { kNoColumnType = -1, kIntegerColumn = 0, kTextColumn = 1, kRealColumn = 2 };

// One typed value: nothing, a signed 64-bit integer, a double, a text, or an unsigned 64-bit
// integer. Integers are 64-bit because SQLite's INTEGER is: row ids and time stamps never wrap.
class Value {
public:
    using Data = std::variant<std::monostate, std::int64_t, double, std::string, std::uint64_t>;

    Value() = default; // empty
    template <std::signed_integral T>
    Value(T integer) : mData(static_cast<std::int64_t>(integer)) {} // NOLINT: converts like a number
    // Unsigned numbers (and flags) would silently become a value without SQL type or a double:
    // callers convert them to a signed integer, or make the unsigned alternative on purpose.
    template <std::unsigned_integral T>
    Value(T) = delete;
    Value(double real) : mData(real) {} // NOLINT
    Value(std::string text) : mData(std::move(text)) {} // NOLINT
    Value(const char* text) : mData(std::string(text ? text : "")) {} // NOLINT
    virtual ~Value() = default;

    static Value Unsigned(std::uint64_t integer) {
        Value value;
        value.mData = integer;
        return value;
    }

    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&&) noexcept = default;

    bool IsSet() const { return !std::holds_alternative<std::monostate>(mData); }

    // -1 when empty, 0 for an integer, 2 for a double, 1 for a text. The unsigned alternative has
    // no SQL type (-1): nothing binds it.
    int GetColumnType() const;

    // The value as a classic-locale output stream writes it: integers in decimal, a double with six
    // significant digits (1234567.0 gives "1.23457e+06"), a text as it stands; empty for the empty
    // value.
    std::string ToString() const;

    // The value as an SQL literal for a column default: integers in decimal, a double in the
    // shortest form that reads back to the same double, a text quoted with ' (inner quotes doubled).
    // The text "NULL" is SQL's NULL and stays unquoted; the empty value gives the empty string.
    std::string ToSQLLiteral() const;

    // The held alternative; another one raises std::bad_variant_access.
    std::int64_t GetInteger() const { return std::get<std::int64_t>(mData); }
    double GetReal() const { return std::get<double>(mData); }
    const std::string& GetText() const { return std::get<std::string>(mData); }
    std::uint64_t GetUnsigned() const { return std::get<std::uint64_t>(mData); }

    const Data& GetData() const { return mData; }

    bool operator==(const Value& other) const { return mData == other.mData; }

private:
    Data mData;
};

// Writes the value as ToString does; the empty value raises std::runtime_error("undefined").
std::ostream& operator<<(std::ostream& out, const Value& value);

} // namespace sv::db
