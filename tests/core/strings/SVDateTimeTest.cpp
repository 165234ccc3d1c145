/*
 * Checks date and time texts against expected strings, along with the parsing, arithmetic and zone
 * handling behind them. Times come in three forms: Wall counts wall-clock fields as seconds in
 * UTC, At builds a Boost ptime, and LocalTextFromNow writes a local time as text. Tests that
 * expect particular local hours or names set the zone or locale through a scoped object, so the
 * result does not depend on the machine's settings. Where a result follows the real clock, the
 * test derives its expectation from the current time or checks only the form.
 */
#include "core/strings/SVDateTime.h"

#include "core/kernel/SVLocalClock.h"

#include "support/scoped/SVScopedLocale.h"
#include "support/scoped/SVScopedTimeZone.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <regex>
#include <string>

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

// A productivity time: the wall-clock fields counted as if they were UTC.
std::int64_t Wall(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    // timegm reads the fields as UTC whatever zone is set, so a scoped zone never shifts the
    // value. The struct counts years from 1900 and months from 0, hence the two subtractions.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&fields));
}

// The year the range texts treat as current, taken from local time. The local value already holds
// wall-clock fields, so BreakDownTime splits it without applying the zone a second time.
int CurrentYear() {
    std::int64_t local = 0;
    std::int64_t offset = 0;
    GetLocalTimeWithGMTOffset(local, offset);
    return sv::BreakDownTime(local).tm_year + 1900;
}

pt::ptime At(int year, int month, int day, int hour, int minute, int second = 0, long micro = 0) {
    return pt::ptime(gr::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                              static_cast<unsigned short>(day)),
                     pt::hours(hour) + pt::minutes(minute) + pt::seconds(second) + pt::microseconds(micro));
}

// The delimited form of a local time some hours from now.
std::string LocalTextFromNow(long hoursAhead) {
    // The extended ISO form has a T at index 10, as in 2026-01-05T09:07:00, and the delimited form
    // has a space there. second_clock carries no fraction, so none appears in the text.
    std::string text = pt::to_iso_extended_string(pt::second_clock::local_time() + pt::hours(hoursAhead));
    text[10] = ' ';
    return text;
}

} // namespace

TEST(SVDateTime, ArticleFor) {
    // The article follows how the number is spoken, so the leading group of thousands decides:
    // 18500 begins with eighteen and takes "an", while 1800 begins with one and takes "a".
    for (long long n : {8LL, 80LL, 800LL, 8123LL, 11LL, 18LL, 11000LL, 18500LL, 11000000LL})
        EXPECT_EQ(sv::ArticleFor(n), "an") << n;
    // An 11 or 18 counts only when it is the whole leading group: 110 and 181 begin with "one
    // hundred". A negative number is spoken with its sign first, so -8 takes "a".
    for (long long n : {0LL, 1LL, 7LL, 110LL, 1100LL, 181LL, 1800LL, 111LL, 28LL, -8LL, -11LL})
        EXPECT_EQ(sv::ArticleFor(n), "a") << n;
}

TEST(SVDateTime, FormatDurationPhrase) {
    // Below an hour the seconds round up to whole minutes, so 1 gives 1 and 3599 gives 60. From an
    // hour on, leftover seconds are dropped first and the minutes then round up to a quarter hour:
    // 3659 is still 60 minutes and gives 1, 3660 is 61 minutes and gives 1.25. Negative input
    // counts as zero.
    const struct {
        std::int64_t seconds;
        const char* phrase;
    } cases[] = {
        {0, "a 0-minute"},        {-30, "a 0-minute"},      {1, "a 1-minute"},
        {1500, "a 25-minute"},    {480, "an 8-minute"},     {660, "an 11-minute"},
        {3599, "a 60-minute"},    {3600, "a 1-hour"},       {3659, "a 1-hour"},
        {3660, "a 1.25-hour"},    {4559, "a 1.25-hour"},    {4560, "a 1.5-hour"},
        {5460, "a 1.75-hour"},    {6359, "a 1.75-hour"},    {6360, "a 2-hour"},
        {28800, "an 8-hour"},     {30600, "an 8.5-hour"},   {10800, "a 3-hour"},
        {39600, "an 11-hour"},    {64800, "an 18-hour"},
        {28799, "an 8-hour"}, // 7 h 59 min 59 s round up to 8, whose article is chosen
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::FormatDurationPhrase(c.seconds), c.phrase) << c.seconds;
}

TEST(SVDateTime, ClockTexts) {
    EXPECT_EQ(sv::FormatHMS(307), "00:05:07");
    // Hours do not wrap at a day: 442800 / 3600 is 123, so the field grows to three digits.
    EXPECT_EQ(sv::FormatHMS(442800), "123:00:00");
    EXPECT_EQ(sv::FormatHMS(86399), "23:59:59");
    EXPECT_EQ(sv::FormatHMS(-5), "00:00:00");

    EXPECT_EQ(sv::FormatHour12(0), "12 AM");
    EXPECT_EQ(sv::FormatHour12(11), "11 AM");
    EXPECT_EQ(sv::FormatHour12(12), "12 PM");
    EXPECT_EQ(sv::FormatHour12(13), "1 PM");
    EXPECT_EQ(sv::FormatHour12(23), "11 PM");

    EXPECT_EQ(sv::MonthInitial(5), "M");
    EXPECT_EQ(sv::MonthInitial(12), "D");
    EXPECT_EQ(sv::MonthName(1), "January");
    EXPECT_EQ(sv::MonthName(12), "December");
    // Months count from 1, unlike tm_mon, so 0 lies outside the range just as 13 does and gives an
    // empty text.
    for (int month : {0, 13, -1}) {
        EXPECT_EQ(sv::MonthName(month), "") << month;
        EXPECT_EQ(sv::MonthInitial(month), "") << month;
    }
}

TEST(SVDateTime, LocalTimeTextsBreakDownInTheLocalZone) {
    const std::int64_t lateMonday = Wall(2026, 1, 5, 23, 30); // a UTC instant here
    {
        // POSIX zone strings reverse the sign: TST-1 is one hour ahead of UTC, which moves 23:30
        // on Monday to 00:30 on Tuesday. The inner block ends this zone before the next one is
        // set.
        SVScopedTimeZone tz("TST-1");
        EXPECT_EQ(sv::FormatWeekdayAbbrev(lateMonday), "Tue");
        // A one-digit day is padded with a space to two characters.
        EXPECT_EQ(sv::FormatDayOfMonth(lateMonday), " 6");
        EXPECT_EQ(sv::FormatLocalTime(lateMonday, "%Y-%m-%d %H:%M"), "2026-01-06 00:30");
    }
    SVScopedTimeZone tz("UTC0");
    EXPECT_EQ(sv::FormatWeekdayAbbrev(lateMonday), "Mon");
    EXPECT_EQ(sv::FormatDayOfMonth(lateMonday), " 5");
}

TEST(SVDateTime, NamesComeFromTheClassicLocale) {
    SVScopedTimeZone tz("UTC0");
    // Under a German locale, names taken from the current locale would not read Mon or Monday. The
    // test skips itself when the system lacks that locale, since it would then prove nothing.
    SVScopedLocale locale("de_DE.UTF-8");
    if (!locale.IsSet())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(sv::FormatWeekdayAbbrev(Wall(2026, 1, 5)), "Mon");
    EXPECT_EQ(sv::FormatDateRange(Wall(2026, 1, 5, 8), Wall(2026, 1, 5, 20), 1), "Monday, Jan 5, 2026");
}

TEST(SVDateTime, FormatDateRange) {
    // Texts leave out the current year in some places, so those rows are built around the year in
    // which the test runs.
    const int y = CurrentYear();
    const std::string Y = std::to_string(y);
    const std::string Y1 = std::to_string(y - 1);
    // Across two months, the start year is written only when it is not the current one. Styles 1
    // and 2 write the end year in any case, while style 0 drops it too when it is current; style 2
    // names months without days. An overnight range from 23:00 to 01:00 adds the hours. A month is
    // whole only if both its first and last day are covered: Jan 1 to 31 gives "Jan 2026", Jan 1
    // to 30 keeps its days.
    const struct {
        std::int64_t start;
        std::int64_t end;
        int style;
        std::string text;
    } cases[] = {
        {Wall(y, 1, 28), Wall(y, 2, 3), 1, "Jan 28 - Feb 3, " + Y},
        {Wall(y, 1, 28), Wall(y, 2, 3), 0, "Jan 28 - Feb 3"},
        {Wall(y - 1, 12, 28), Wall(y, 1, 3), 1, "Dec 28, " + Y1 + " - Jan 3, " + Y},
        {Wall(y, 3, 1), Wall(y, 5, 31), 2, "Mar - May " + Y},
        {Wall(y - 1, 11, 1), Wall(y, 2, 28), 2, "Nov " + Y1 + " - Feb " + Y},
        {Wall(y, 1, 5, 23), Wall(y, 1, 6, 1), 1, "Jan 5, 11 PM - Jan 6, " + Y + ", 1 AM"},
        {Wall(y, 1, 5, 23), Wall(y, 1, 6, 1), 0, "Jan 5, 11 PM - Jan 6, 1 AM"},
        // One day, whatever the style.
        {Wall(2026, 1, 5, 8), Wall(2026, 1, 5, 20), 2, "Monday, Jan 5, 2026"},
        {Wall(2026, 1, 5), Wall(2026, 1, 5, 23, 59, 59), 0, "Monday, Jan 5, 2026"},
        // A whole month, and part of one.
        {Wall(2026, 1, 1), Wall(2026, 1, 31), 1, "Jan 2026"},
        {Wall(2026, 2, 1), Wall(2026, 2, 28), 0, "Feb 2026"},
        {Wall(2026, 1, 2), Wall(2026, 1, 31), 1, "Jan 2 - 31, 2026"},
        {Wall(2026, 1, 5), Wall(2026, 1, 12), 1, "Jan 5 - 12, 2026"},
        {Wall(2026, 1, 1), Wall(2026, 1, 30), 1, "Jan 1 - 30, 2026"},
        // A whole year in style 2.
        {Wall(2026, 1, 1), Wall(2026, 12, 31), 2, "2026"},
        // A year other than the current one is always written.
        {Wall(2020, 1, 28), Wall(2020, 2, 3), 1, "Jan 28, 2020 - Feb 3, 2020"},
        {Wall(2020, 1, 28), Wall(2020, 2, 3), 0, "Jan 28, 2020 - Feb 3, 2020"},
        {Wall(2020, 3, 1), Wall(2020, 5, 31), 2, "Mar 2020 - May 2020"},
        // Times after 2038 are 64-bit.
        {Wall(2040, 1, 5, 9), Wall(2040, 1, 5, 10), 1, "Thursday, Jan 5, 2040"},
        {Wall(2040, 1, 28), Wall(2040, 2, 3), 2, "Jan 2040 - Feb 2040"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::FormatDateRange(c.start, c.end, c.style), c.text) << c.text;
    // The overload taking both ends as one argument must give the same text as the style 0 row
    // above.
    EXPECT_EQ(sv::FormatDateRange({Wall(y, 1, 28), Wall(y, 2, 3)}, 0), "Jan 28 - Feb 3");
}

TEST(SVDateTime, FormatNoteDateTime) {
    // With true, the time is taken as UTC and moved to local time, one hour later in this zone:
    // 23:59 on 30 November becomes 12:59 AM on 1 December. With false, the fields are written as
    // they stand, which also works before 1970.
    SVScopedTimeZone tz("TST-1");
    EXPECT_EQ(sv::FormatNoteDateTime(At(2026, 1, 5, 12, 30), false), "01/05/26, 12:30 PM");
    EXPECT_EQ(sv::FormatNoteDateTime(At(2026, 1, 5, 9, 7), false), "01/05/26, 9:07 AM");
    EXPECT_EQ(sv::FormatNoteDateTime(At(2026, 1, 5, 9, 7), true), "01/05/26, 10:07 AM");
    EXPECT_EQ(sv::FormatNoteDateTime(At(2026, 11, 30, 23, 59), true), "12/01/26, 12:59 AM");
    EXPECT_EQ(sv::FormatNoteDateTime(At(1969, 12, 31, 23, 0), false), "12/31/69, 11:00 PM");
    EXPECT_EQ(sv::FormatNoteDateTime(At(1969, 12, 31, 23, 0), true), ""); // cannot be moved
    EXPECT_EQ(sv::FormatNoteDateTime(pt::ptime(pt::not_a_date_time), false), "");
    EXPECT_EQ(sv::FormatNoteDateTime(pt::ptime(pt::pos_infin), true), "");

    EXPECT_EQ(sv::FormatNoteDateTime(std::string("2026-01-05 09:07:00"), false), "01/05/26, 9:07 AM");
    EXPECT_EQ(sv::FormatNoteDateTime(std::string("2026-01-05 09:07:00"), true), "01/05/26, 10:07 AM");
    // Text without a time of day, or with an impossible hour or day such as 30 February, gives an
    // empty result rather than a corrected date.
    for (const char* bad : {"", "yesterday", "2026-01-05", "2026-01-05 25:00:00", "2026-02-30 09:07:00"})
        EXPECT_EQ(sv::FormatNoteDateTime(std::string(bad), false), "") << bad;
}

// The note stamp through a formatter that stands for a locale's AM/PM words: a long word that
// fits is kept whole, one that does not fit (or a length past the buffer) gives "", and a short
// result keeps its characters (no zero is dropped past its end).
TEST(SVDateTime, FormatDateTimeChecksWhatTheFormatterWrote) {
    // In UTC a move to local time changes nothing, so 15:05 stays 3:05 PM in the expected texts.
    SVScopedTimeZone tz("UTC");
    const pt::ptime afternoon = At(2023, 7, 4, 15, 5);
    // The hour's leading zero is dropped, so 03:05 reads 3:05, but 11:05 in the next row keeps
    // both digits.
    EXPECT_EQ(sv::FormatDateTime(afternoon), "07/04/23, 3:05 PM");
    EXPECT_EQ(sv::FormatDateTime(At(2023, 7, 4, 11, 5)), "07/04/23, 11:05 AM");
    EXPECT_EQ(sv::FormatDateTime(At(1969, 12, 31, 23, 0)), "");
    EXPECT_EQ(sv::FormatDateTime(pt::ptime(pt::not_a_date_time)), "");

    // Builds a formatter that keeps the strftime contract, returning the characters written
    // without the terminator, or 0 when they do not fit. It ignores the format string it is given.
    const auto withWord = [](const std::string& word) {
        return [word](char* buffer, std::size_t size, const char*, const std::tm& fields) -> std::size_t {
            char head[32];
            const std::size_t length = std::strftime(head, sizeof head, "%m/%d/%y, %I:%M ", &fields);
            const std::string text = std::string(head, length) + word;
            // A text as long as the buffer is refused too, because the terminator needs a place.
            if (text.size() >= size)
                return 0;
            text.copy(buffer, text.size());
            return text.size();
        };
    };
    // The part before the word has 16 characters, so 40 letters make 56, which must fit, and 60
    // make 76, which must not.
    const std::string longWord(40, 'P');
    EXPECT_EQ(sv::FormatDateTime(afternoon, withWord(longWord)), "07/04/23, 3:05 " + longWord);
    EXPECT_EQ(sv::FormatDateTime(afternoon, withWord(std::string(60, 'P'))), "");
    // Fills the whole buffer and returns its full size, a count strftime never gives because it
    // leaves room for the terminator. The result is discarded rather than read.
    const auto lying = [](char* buffer, std::size_t size, const char*, const std::tm&) -> std::size_t {
        std::fill(buffer, buffer + size, 'x');
        return size;
    };
    EXPECT_EQ(sv::FormatDateTime(afternoon, lying), "");
    const auto shortText = [](char* buffer, std::size_t, const char*, const std::tm&) -> std::size_t {
        // The zero sits at index 10, where the hour begins, and is also the last character.
        // Dropping it calls for a digit behind it, so the text stays whole.
        const std::string text = "07/04/23, 0";
        text.copy(buffer, text.size());
        return text.size();
    };
    EXPECT_EQ(sv::FormatDateTime(afternoon, shortText), "07/04/23, 0");
}

TEST(SVDateTime, StoredTextFormRoundTrips) {
    // A fraction is written only when there is one, and then with six digits. Special values
    // become words instead of digits.
    EXPECT_EQ(sv::ToISOString(At(2026, 1, 31, 23, 59, 59)), "20260131T235959");
    EXPECT_EQ(sv::ToISOString(At(2026, 1, 31, 23, 59, 59, 250000)), "20260131T235959.250000");
    EXPECT_EQ(sv::ToISOString(pt::ptime(pt::not_a_date_time)), "not-a-date-time");
    EXPECT_EQ(sv::ToISOString(pt::ptime(pt::pos_infin)), "+infinity");
    EXPECT_EQ(sv::ToISOString(pt::ptime(pt::neg_infin)), "-infinity");

    // The values include a single microsecond, a date before 1970 and both infinities, so neither
    // small fractions nor special values may be lost on the way.
    for (const pt::ptime& t : {At(2026, 1, 5, 9, 7), At(2026, 1, 31, 23, 59, 59, 250000), At(2040, 2, 29, 0, 0, 0, 1),
                               At(1969, 7, 20, 20, 17), pt::ptime(pt::pos_infin), pt::ptime(pt::neg_infin)})
        EXPECT_EQ(sv::ParseDateTime(sv::ToISOString(t)), t) << sv::ToISOString(t);
}

TEST(SVDateTime, ParseDateTime) {
    EXPECT_EQ(sv::ParseDateTime("20260105T090700"), At(2026, 1, 5, 9, 7));
    EXPECT_EQ(sv::ParseDateTime("20260105T090700.25"), At(2026, 1, 5, 9, 7, 0, 250000));
    // Digits past the sixth are cut, not rounded: .1234567 gives 123456 microseconds, where
    // rounding would give 123457.
    EXPECT_EQ(sv::ParseDateTime("20260105T090700.1234567"), At(2026, 1, 5, 9, 7, 0, 123456));
    // The extended form that other document writers use reads as the same time.
    EXPECT_EQ(sv::ParseDateTime("2026-01-05T09:07:00"), At(2026, 1, 5, 9, 7));
    EXPECT_TRUE(sv::IsISODateTime("20260105T090700"));
    EXPECT_TRUE(sv::IsISODateTime("+infinity"));

    // The separators must all be present or all absent, and seconds are required. The form with a
    // space, which FormatNoteDateTime accepts, is refused here. IsISODateTime must refuse exactly
    // what the parser refuses in this list.
    for (const char* bad : {"", "not-a-date-time", "20261305T000000", "20260230T000000", "20260105T250000",
                            "20260105T096000", "20260105T0907", "20260105 090700", "2026-01-05 09:07:00",
                            "20260105T090700.", "20260105T090700x", "20260105", "2026-01-05T09:07", "x20260105T090700",
                            "00000105T090700", "2026-0105T09:07:00"}) {
        EXPECT_TRUE(sv::ParseDateTime(bad).is_not_a_date_time()) << bad;
        EXPECT_FALSE(sv::IsISODateTime(bad)) << bad;
    }
}

TEST(SVDateTime, DaysFromNow) {
    // The extra hour keeps the distance above ten whole days while the test runs. Without it, a
    // second passing before the call could leave only nine.
    const std::string ahead = LocalTextFromNow(10 * 24 + 1);
    const std::string behind = LocalTextFromNow(-(10 * 24 + 1));
    EXPECT_EQ(sv::DaysFromNow(ahead, false), 10);
    // A past time counts as 0 unless negative results are asked for; the part of a day is dropped
    // toward zero, so 241 hours ago gives -10.
    EXPECT_EQ(sv::DaysFromNow(behind, false), 0);
    EXPECT_EQ(sv::DaysFromNow(behind, true), -10);

    std::string basic = sv::ToISOString(pt::second_clock::local_time() + pt::hours(3 * 24 + 1));
    EXPECT_EQ(sv::DaysFromNow(basic, false), 3);

    EXPECT_EQ(sv::DaysFromNow("", true), 0);
    EXPECT_EQ(sv::DaysFromNow("someday", true), 0);
    // An infinite time parses but has no number of days, so it gives 0 like unreadable text.
    EXPECT_EQ(sv::DaysFromNow("+infinity", true), 0);
}

TEST(SVDateTime, TodayShortDate) {
    const std::string today = sv::TodayShortDate();
    EXPECT_TRUE(std::regex_match(today, std::regex(R"(\d\d/\d\d/\d\d)"))) << today; // the C locale's form
}

TEST(SVDateTime, TimeComputations) {
    const std::tm fields = sv::BreakDownTime(Wall(2040, 3, 1, 5, 6, 7));
    EXPECT_EQ(fields.tm_year, 140);
    EXPECT_EQ(fields.tm_mon, 2);
    EXPECT_EQ(fields.tm_mday, 1);
    EXPECT_EQ(fields.tm_hour, 5);
    EXPECT_EQ(fields.tm_min, 6);
    EXPECT_EQ(fields.tm_sec, 7);
    // Weekdays count from Sunday as 0, so 4 is Thursday.
    EXPECT_EQ(fields.tm_wday, 4);

    // Only the hour is replaced; the minutes and seconds stay.
    EXPECT_EQ(sv::SetHourOfDay(Wall(2026, 1, 5, 9, 7, 30), 23), Wall(2026, 1, 5, 23, 7, 30));
    EXPECT_EQ(sv::SetHourOfDay(Wall(2040, 6, 1, 9), 0), Wall(2040, 6, 1, 0));

    {
        SVScopedTimeZone tz("TST-1");
        // The result is 01:00:01 local time on the first of the month. One hour ahead of UTC, that
        // instant is 3600 seconds less than the same fields read as UTC.
        EXPECT_EQ(sv::FirstOfMonth(3, 2026), Wall(2026, 3, 1, 1, 0, 1) - 3600);
    }
    {
        // Summer time is the platform's decision: 01:00:01 on 1 July is in summer time here.
        SVScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(sv::FirstOfMonth(7, 2026), Wall(2026, 7, 1, 1, 0, 1) - 7200);
        EXPECT_EQ(sv::FirstOfMonth(1, 2041), Wall(2041, 1, 1, 1, 0, 1) - 3600);
        std::tm local{};
        local.tm_year = 126;
        local.tm_mon = 0;
        local.tm_mday = 5;
        local.tm_hour = 9;
        // A value of -1 leaves the summer time decision to the platform. January has none here, so
        // 09:00 local is 08:00 UTC.
        local.tm_isdst = -1;
        EXPECT_EQ(sv::MakeLocalTime(local), Wall(2026, 1, 5, 8));
    }
}
