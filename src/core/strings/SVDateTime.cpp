#include "core/strings/SVDateTime.h"

#include "core/kernel/SVLocalClock.h"
#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVTextUtilities.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <array>
#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>

namespace sv {

namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

constexpr std::int64_t kSecondsPerDay = 86400;

std::string FormatClassic(const std::tm& fields, const char* format) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::put_time(&fields, format);
    return out.str();
}

std::optional<std::tm> UTCFields(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (gmtime_r(&t, &fields) == nullptr)
        return std::nullopt;
    return fields;
}

std::optional<std::tm> LocalFields(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (localtime_r(&t, &fields) == nullptr)
        return std::nullopt;
    return fields;
}

// Reads exactly count digits at pos.
bool ReadDigits(const std::string& text, std::size_t& pos, std::size_t count, int& value) {
    if (pos + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(const std::string& text, std::size_t& pos, char separator) {
    if (separator == '\0')
        return true;
    if (pos >= text.size() || text[pos] != separator)
        return false;
    ++pos;
    return true;
}

// Reads a whole text of the shape date, middle, time with an optional fraction: four, two and two
// digits of the date with dateSeparator between them (none when '\0'), and two, two and two digits
// of the time with timeSeparator between them. Every field is range-checked; a day that the month
// does not have gives nothing.
std::optional<pt::ptime> ReadDateTime(const std::string& text, char dateSeparator, char middle, char timeSeparator) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, dateSeparator) || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, dateSeparator) || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, middle) ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, timeSeparator) || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, timeSeparator) || !ReadDigits(text, pos, 2, second))
        return std::nullopt;
    long microseconds = 0;
    if (pos < text.size()) {
        if (text[pos] != '.' || pos + 1 == text.size())
            return std::nullopt;
        ++pos;
        long scale = 100000;
        for (; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (c < '0' || c > '9')
                return std::nullopt;
            microseconds += (c - '0') * scale;
            scale /= 10;
        }
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    try {
        const gr::date date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                            static_cast<unsigned short>(day));
        return pt::ptime(date, pt::hours(hour) + pt::minutes(minute) + pt::seconds(second) +
                                   pt::microseconds(microseconds));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<pt::ptime> ReadDelimited(const std::string& text) { return ReadDateTime(text, '-', ' ', ':'); }

std::int64_t CurrentLocalYear() {
    std::int64_t local = 0;
    std::int64_t offset = 0;
    GetLocalTimeWithGMTOffset(local, offset);
    const std::optional<std::tm> fields = UTCFields(local);
    return fields ? fields->tm_year : 0;
}

std::string WithSingleBlanks(const std::string& text) { return ReplaceAll(text, "  ", " "); }

} // namespace

std::string ArticleFor(long long number) {
    const std::string digits = FormatLongLong(number);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return "a";
    if (digits.front() == '8')
        return "an";
    if ((digits.rfind("11", 0) == 0 || digits.rfind("18", 0) == 0) && (digits.size() - 2) % 3 == 0)
        return "an";
    return "a";
}

std::string FormatDurationPhrase(std::int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    if (seconds < 3600) {
        const std::int64_t minutes = seconds / 60 + (seconds % 60 != 0 ? 1 : 0);
        return ArticleFor(minutes) + " " + FormatLongLong(minutes) + "-minute";
    }
    std::int64_t hours = seconds / 3600;
    const std::int64_t rest = seconds % 3600;
    const char* fraction = "";
    if (rest >= 2760)
        ++hours;
    else if (rest >= 1860)
        fraction = ".75";
    else if (rest >= 960)
        fraction = ".5";
    else if (rest >= 60)
        fraction = ".25";
    return ArticleFor(hours) + " " + FormatLongLong(hours) + fraction + "-hour";
}

std::string FormatHMS(std::int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    return FormatString("%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                        static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
}

std::string FormatHour12(int hour) {
    const int day = (hour % 24 + 24) % 24;
    const int twelve = day % 12 == 0 ? 12 : day % 12;
    return FormatInt(twelve) + (day < 12 ? " AM" : " PM");
}

std::string FormatLocalTime(std::int64_t seconds, const std::string& format) {
    const std::optional<std::tm> fields = LocalFields(seconds);
    return fields ? FormatClassic(*fields, format.c_str()) : std::string();
}

std::string FormatWeekdayAbbrev(std::int64_t seconds) { return FormatLocalTime(seconds, "%a"); }

std::string FormatDayOfMonth(std::int64_t seconds) { return FormatLocalTime(seconds, "%e"); }

std::string MonthInitial(int month) {
    static const std::array<const char*, 12> initials = {"J", "F", "M", "A", "M", "J",
                                                         "J", "A", "S", "O", "N", "D"};
    return month >= 1 && month <= 12 ? initials[static_cast<std::size_t>(month - 1)] : "";
}

std::string MonthName(int month) {
    static const std::array<const char*, 12> names = {"January", "February", "March",     "April",
                                                      "May",     "June",     "July",      "August",
                                                      "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? names[static_cast<std::size_t>(month - 1)] : "";
}

std::string FormatDateRange(std::int64_t start, std::int64_t end, int style) {
    const std::optional<std::tm> a = UTCFields(start);
    const std::optional<std::tm> b = UTCFields(end);
    if (!a || !b)
        return std::string();
    const bool sameYear = a->tm_year == b->tm_year;

    if (sameYear && a->tm_yday == b->tm_yday)
        return WithSingleBlanks(FormatClassic(*a, "%A, %b %e, %Y"));

    bool showHours = false;
    if (style <= 1 && sameYear) {
        if (a->tm_mon == b->tm_mon) {
            if (end - start > kSecondsPerDay) {
                const std::optional<std::tm> dayAfter = UTCFields(end + kSecondsPerDay);
                if (a->tm_mday == 1 && dayAfter && dayAfter->tm_mon != b->tm_mon)
                    return FormatClassic(*a, "%b %Y");
                return WithSingleBlanks(FormatClassic(*a, "%b %e") + " - " + FormatClassic(*b, "%e, %Y"));
            }
            showHours = true;
        }
    } else if (style == 2 && sameYear && a->tm_mon == 0 && b->tm_mon == 11) {
        return FormatClassic(*a, "%Y");
    }

    // The general form: month (and day), with the year where it is needed.
    const bool needsYear = !sameYear || a->tm_year != CurrentLocalYear();
    std::string format = "%b";
    bool yearAdded = false;
    if (style <= 1) {
        format += " %e";
        if (needsYear) {
            format += ", %Y";
            yearAdded = true;
        }
    } else if (needsYear) {
        format += " %Y";
        yearAdded = true;
    }
    std::string text = FormatClassic(*a, format.c_str());
    if (showHours)
        text += ", " + FormatHour12(a->tm_hour);
    text += " - ";
    if (style > 0 && !yearAdded) {
        if (style <= 1)
            format += ",";
        format += " %Y";
    }
    text += FormatClassic(*b, format.c_str());
    if (showHours)
        text += ", " + FormatHour12(b->tm_hour);
    return WithSingleBlanks(text);
}

std::string FormatDateRange(const std::pair<std::int64_t, std::int64_t>& range, int style) {
    return FormatDateRange(range.first, range.second, style);
}

namespace {

// The note-stamp pattern written by the formatter into 64 bytes, the hour's leading zero
// dropped when the text reaches that far.
std::string FormatStampFields(const std::tm& fields, const TimeFieldsFormatter& formatter) {
    // Room for the longer AM and PM texts of some locales, so that nothing is cut.
    std::array<char, 64> buffer{};
    constexpr char kPattern[] = "%m/%d/%y, %I:%M %p";
    const std::size_t length = formatter ? formatter(buffer.data(), buffer.size(), kPattern, fields)
                                         : std::strftime(buffer.data(), buffer.size(), kPattern, &fields);
    if (length == 0 || length >= buffer.size())
        return std::string();
    std::string text(buffer.data(), length);
    constexpr std::size_t kHourTens = 10;
    if (text.size() > kHourTens + 1 && text[kHourTens] == '0')
        text.erase(kHourTens, 1);
    return text;
}

} // namespace

std::string FormatDateTime(const pt::ptime& time, const TimeFieldsFormatter& formatter) {
    if (time.is_special())
        return std::string();
    try {
        const pt::ptime epoch(gr::date(1970, 1, 1));
        if (time < epoch)
            return std::string();
        const std::optional<std::tm> local = LocalFields((time - epoch).total_seconds());
        return local ? FormatStampFields(*local, formatter) : std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}

std::string FormatNoteDateTime(const pt::ptime& time, bool toLocal) {
    if (toLocal)
        return FormatDateTime(time);
    if (time.is_special())
        return std::string();
    try {
        return FormatStampFields(pt::to_tm(time), {});
    } catch (const std::exception&) {
        return std::string();
    }
}

std::string FormatNoteDateTime(const std::string& time, bool toLocal) {
    const std::optional<pt::ptime> parsed = ReadDelimited(time);
    return parsed ? FormatNoteDateTime(*parsed, toLocal) : std::string();
}

std::string ToISOString(const pt::ptime& time) { return pt::to_iso_string(time); }

pt::ptime ParseDateTime(const std::string& text) {
    if (text == "+infinity")
        return pt::ptime(boost::date_time::pos_infin);
    if (text == "-infinity")
        return pt::ptime(boost::date_time::neg_infin);
    if (std::optional<pt::ptime> basic = ReadDateTime(text, '\0', 'T', '\0'))
        return *basic;
    if (std::optional<pt::ptime> extended = ReadDateTime(text, '-', 'T', ':'))
        return *extended;
    return pt::ptime(boost::date_time::not_a_date_time);
}

bool IsISODateTime(const std::string& text) { return !ParseDateTime(text).is_not_a_date_time(); }

std::int64_t DaysFromNow(const std::string& text, bool signedResult) {
    std::optional<pt::ptime> time = ReadDelimited(text);
    if (!time) {
        const pt::ptime stored = ParseDateTime(text);
        if (stored.is_special())
            return 0;
        time = stored;
    }
    const pt::ptime now = pt::second_clock::local_time();
    const std::int64_t days = (*time - now).total_seconds() / kSecondsPerDay;
    return days < 0 && !signedResult ? 0 : days;
}

std::string TodayShortDate() {
    const std::optional<std::tm> today = LocalFields(static_cast<std::int64_t>(std::time(nullptr)));
    if (!today)
        return std::string();
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%x", &*today);
    return std::string(buffer, length);
}

std::tm BreakDownTime(std::int64_t seconds) { return UTCFields(seconds).value_or(std::tm{}); }

std::int64_t SetHourOfDay(std::int64_t seconds, int hour) {
    std::optional<std::tm> fields = UTCFields(seconds);
    if (!fields)
        return seconds;
    fields->tm_hour = hour;
    return static_cast<std::int64_t>(timegm(&*fields));
}

std::int64_t FirstOfMonth(int month, int year) {
    std::tm fields{};
    fields.tm_mday = 1;
    fields.tm_mon = month - 1;
    fields.tm_year = year - 1900;
    fields.tm_hour = 1;
    fields.tm_min = 0;
    fields.tm_sec = 1;
    fields.tm_isdst = -1;
    return MakeLocalTime(fields);
}

std::int64_t MakeLocalTime(const std::tm& fields) {
    std::tm copy = fields;
    return static_cast<std::int64_t>(std::mktime(&copy));
}

} // namespace sv
