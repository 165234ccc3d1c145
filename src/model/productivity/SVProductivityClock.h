#pragma once

#include <cstdint>

// The wall clock of the writing statistics. It answers the present moment in UTC seconds; local
// seconds (the local date and time counted as if they were UTC) and the offset from UTC come
// from that moment in the process's time zone. Every productivity time is taken from the current
// clock, which tests replace (Install) with one they move by hand.
class SVProductivityClock {
public:
    SVProductivityClock() = default;
    SVProductivityClock(const SVProductivityClock&) = delete;
    SVProductivityClock& operator=(const SVProductivityClock&) = delete;
    virtual ~SVProductivityClock() = default;

    // Seconds since 1970-01-01 UTC; here the system clock.
    virtual std::int64_t GetUTCSeconds() const;

    // The local seconds and the offset (local minus UTC, positive east of Greenwich) of a UTC
    // moment; the moment itself and 0 when it cannot be broken down.
    static void ToLocal(std::int64_t utc, std::int64_t& local, std::int64_t& offset);
    void GetLocalNow(std::int64_t& local, std::int64_t& offset) const;
    std::int64_t GetLocalNow() const;

    // The installed clock, else the system clock.
    static const SVProductivityClock& GetCurrent();
    // Makes the clock current (null: the system clock again); the caller keeps it alive meanwhile.
    static void Install(const SVProductivityClock* clock);
};

namespace sv::productivity {

inline constexpr std::int64_t kSecondsPerDay = 86400;
inline constexpr std::int64_t kSecondsPerHour = 3600;

// Division rounding toward minus infinity, so that times before 1970 fall into their own day.
constexpr std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}
// Midnight of the day of a local time, as SQLite's date(t, 'unixepoch') reads it.
constexpr std::int64_t DayStart(std::int64_t local) { return FloorDiv(local, kSecondsPerDay) * kSecondsPerDay; }

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (month 1 to 12, day 1 to 31).
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}
// Local midnight of the first day of a month (1 to 12) of a year.
constexpr std::int64_t MonthStart(int month, int year) { return DaysFromCivil(year, month, 1) * kSecondsPerDay; }
// The local midnight of the first day of the month after.
constexpr std::int64_t NextMonthStart(int month, int year) {
    return month >= 12 ? MonthStart(1, year + 1) : MonthStart(month + 1, year);
}

} // namespace sv::productivity
