#pragma once

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

// Texts made from times and durations, the stored text form of date-time values, and the small
// time computations of the productivity views.
//
// Productivity times are 64-bit counts of seconds in wall-clock convention: local time counted as
// if it were UTC. Their calendar fields are taken by breaking them down as UTC, and "now" is the
// current local time in the same convention (GetLocalTimeWithGMTOffset).
namespace sv {

// "an" when the number's decimal text begins with 8, or is 11 or 18 followed by whole groups of
// three digits (8, 80, 11, 18, 11000, 18500); otherwise "a".
std::string ArticleFor(long long number);

// The sprint timer's adjective phrase: "a 25-minute" below an hour (minutes rounded up), else
// hours in quarters ("a 1.25-hour", "an 8.5-hour"); from 46 minutes past the hour the next whole
// hour. A negative count is taken as 0.
std::string FormatDurationPhrase(std::int64_t seconds);

// Hours, minutes and seconds, each at least two digits, joined by ":" ("00:05:07",
// "123:00:00"); a negative count is written as 0.
std::string FormatHMS(std::int64_t seconds);

// The hour of the day on a 12-hour clock: 0 gives "12 AM", 13 gives "1 PM".
std::string FormatHour12(int hour);

// The time broken down in local time and written with the strftime-style format in the classic
// locale.
std::string FormatLocalTime(std::int64_t seconds, const std::string& format);
std::string FormatWeekdayAbbrev(std::int64_t seconds); // "%a": "Mon"
std::string FormatDayOfMonth(std::int64_t seconds);    // "%e": the day padded with a blank

// Months 1 to 12: "J", "F", "M", … and "January" … "December"; any other number gives "".
std::string MonthInitial(int month);
std::string MonthName(int month);

// The text of a period of productivity times for the productivity views: style 0, 1 or 2
// ("Jan 28 - Feb 3", "Jan 28 - Feb 3, 2026", "Mar - May 2026"); one day gives the weekday form
// "Monday, Jan 5, 2026".
std::string FormatDateRange(std::int64_t start, std::int64_t end, int style);
std::string FormatDateRange(const std::pair<std::int64_t, std::int64_t>& range, int style);

// Writes the calendar fields with the strftime-style pattern into the buffer of the size, as
// strftime does: the length written, 0 when the text did not fit.
using TimeFieldsFormatter = std::function<std::size_t(char* buffer, std::size_t size, const char* pattern,
                                                      const std::tm& fields)>;

// A time stamp in local time, "%m/%d/%y, %I:%M %p" without the leading zero of the hour
// ("07/04/23, 3:05 PM"), written by the formatter (strftime in the process locale when it is
// empty) into 64 bytes. A text that did not fit, a result the formatter reports longer than the
// buffer, a special value and a time before 1 January 1970 give ""; the zero is dropped only
// from a text long enough to hold the hour there, so a short or long AM/PM word never gives
// garbage.
std::string FormatDateTime(const boost::posix_time::ptime& time, const TimeFieldsFormatter& formatter = {});

// A script note's time stamp, "%m/%d/%y, %I:%M %p" without the leading zero of the hour
// ("01/05/26, 9:07 AM"), in the process locale. With toLocal the UTC time is first moved to local
// time (not possible before 1 January 1970). Any failure, a special value included, gives "".
std::string FormatNoteDateTime(const boost::posix_time::ptime& time, bool toLocal);
// The same for a time written in the delimited form "2026-01-05 09:07:00".
std::string FormatNoteDateTime(const std::string& time, bool toLocal);

// The stored form of a date-time: ISO 8601 basic, "20260131T235959", with "." and six digits
// when the microseconds are not zero; special values as "not-a-date-time", "+infinity",
// "-infinity".
std::string ToISOString(const boost::posix_time::ptime& time);

// The date-time of a text in the stored form. The ISO 8601 extended form
// ("2026-01-31T23:59:59") is read too, as other writers of documents use it. The special-value
// texts give their values; an empty text and any text that is no such date-time give
// not-a-date-time.
boost::posix_time::ptime ParseDateTime(const std::string& text);
// True when ParseDateTime reads the text as a date-time or an infinity.
bool IsISODateTime(const std::string& text);

// Whole days from now (local time, whole seconds) until the time in the text, written in the
// delimited form or else in the stored form. A time in the past gives 0, or the negative count
// with signedResult; a text that is no date-time gives 0.
std::int64_t DaysFromNow(const std::string& text, bool signedResult);

// Today's date in the process locale's short date form ("%x"); "" when there is none.
std::string TodayShortDate();

// The calendar fields of a time broken down as UTC (all zero when it cannot be).
std::tm BreakDownTime(std::int64_t seconds);
// The time with its hour field replaced, minutes and seconds kept (UTC breakdown and inverse).
std::int64_t SetHourOfDay(std::int64_t seconds, int hour);
// The local time of 01:00:01 on day 1 of the month (1 to 12) of the year.
std::int64_t FirstOfMonth(int month, int year);
// mktime of the calendar fields (-1 when they give no time).
std::int64_t MakeLocalTime(const std::tm& fields);

} // namespace sv
