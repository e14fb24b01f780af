/*
 * Checks dates held as a day count with the time as a fraction: encoding, decoding, stepping, Unix
 * time, and texts in both directions. Values pass through the encoder, and ExpectParts decodes
 * them to compare civil fields, so rounding noise below half a millisecond does not matter there.
 * std::chrono supplies independent answers for the calendar and the weekdays; the rest is compared
 * with fixed values and tables. Formatting and parsing also depend on the global FormatSettings
 * and, for two-digit years, on the clock, so those tests set them first.
 */
#include "platform/rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>

#include "platform/rtl/Clock.h"
#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"

namespace {

using namespace std::chrono;

// Installs a fixed time for one scope. The destructor goes back to the system clock and not to a
// clock installed earlier, so guards must not be nested.
class TClockGuard {
 public:
  explicit TClockGuard(TDateTime now) : clock_(now, 0) { SetClock(&clock_); }
  ~TClockGuard() { SetClock(nullptr); }

 private:
  // Built before the constructor body installs it and destroyed after the destructor body has
  // removed it, so the installed pointer stays valid throughout.
  TFixedClock clock_;
};

// The order of the fields is that of the brace lists in the tests and tables. An empty list gives
// zeros.
struct TParts {
  int Year, Month, Day, Hour, Minute, Second, MilliSecond;
};

// The decoder fills 16-bit fields; they are widened to int here so that they compare with the
// tables without a cast.
TParts Decoded(TDateTime value) {
  uint16_t y, mo, d, h, mi, s, ms;
  DecodeDateTime(value, y, mo, d, h, mi, s, ms);
  return {y, mo, d, h, mi, s, ms};
}

// Uses EXPECT so that one wrong value reports all the parts that differ, such as day and hour
// together after a bad carry.
void ExpectParts(TDateTime value, const TParts& expected) {
  const TParts parts = Decoded(value);
  EXPECT_EQ(parts.Year, expected.Year);
  EXPECT_EQ(parts.Month, expected.Month);
  EXPECT_EQ(parts.Day, expected.Day);
  EXPECT_EQ(parts.Hour, expected.Hour);
  EXPECT_EQ(parts.Minute, expected.Minute);
  EXPECT_EQ(parts.Second, expected.Second);
  EXPECT_EQ(parts.MilliSecond, expected.MilliSecond);
}

// 1899-12-30, day 0 of TDateTime, in std::chrono's own calendar.
const sys_days kEpoch = sys_days(year(1899) / December / 30);

// std::chrono's calendar is the oracle: every random millisecond between years 1 and 9999
// encodes to days + ms/day (the time counting away from zero before 1899-12-30) and decodes to
// chrono's civil date and time.
TEST(DateUtils, EncodeDecodeRoundTripsAgainstStdChrono) {
  const int64_t first =
      duration_cast<milliseconds>(sys_days(year(1) / January / 1) - kEpoch).count();
  // One millisecond before year 10000, which is 9999-12-31 23:59:59.999, since the distribution
  // includes both its ends.
  const int64_t last =
      duration_cast<milliseconds>(sys_days(year(10000) / January / 1) - kEpoch).count() - 1;
  // The fixed seed makes a failing value come up again on the next run.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int64_t> pick(first, last);
  for (int i = 0; i < 100000; ++i) {
    const sys_time<milliseconds> when{kEpoch.time_since_epoch() + milliseconds(pick(random))};
    // floor and not a cast, which would round towards zero: 1 ms before 1970 must be day -1 with
    // 86399999 ms, not day 0 with a negative time.
    const sys_days day = floor<days>(when);
    const year_month_day ymd(day);
    const hh_mm_ss<milliseconds> time(when - day);
    const TParts parts{int(ymd.year()),
                       int(unsigned(ymd.month())),
                       int(unsigned(ymd.day())),
                       int(time.hours().count()),
                       int(time.minutes().count()),
                       int(time.seconds().count()),
                       int(time.subseconds().count())};
    SCOPED_TRACE(testing::Message() << parts.Year << "-" << parts.Month << "-" << parts.Day << " "
                                    << time.to_duration().count() << " ms");
    const TDateTime value = EncodeDateTime(parts.Year, parts.Month, parts.Day, parts.Hour,
                                           parts.Minute, parts.Second, parts.MilliSecond);
    const double dayIndex = (day - kEpoch).count();
    const double fraction = time.to_duration().count() / 86400000.0;
    // Before day 0 the fraction is subtracted: 1899-12-29 06:00 is day -1 and a quarter, so -1 -
    // 0.25 = -1.25. The comparison is exact, so the encoder has to round just as this expression
    // does.
    ASSERT_EQ(value, dayIndex < 0 ? dayIndex - fraction : dayIndex + fraction);
    ExpectParts(value, parts);
    // ExpectParts does not stop the test by itself; this ends the loop at the first bad value
    // instead of reporting up to 100000.
    ASSERT_FALSE(testing::Test::HasFailure());
  }
}

TEST(DateUtils, KnownDayNumbers) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(1970, 1, 1), UnixDateDelta);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  // The whole part picks the day and the size of the fraction the time: -1 is 1899-12-29, and 0.25
  // is 06:00 and not 18:00.
  ExpectParts(-1.25, {1899, 12, 29, 6, 0, 0, 0});
  ExpectParts(0.5, {1899, 12, 30, 12, 0, 0, 0});
}

TEST(DateUtils, DecodeRoundsToTheNearestMillisecond) {
  const TDateTime quarterPastTen = EncodeTime(10, 15, 0, 0);
  // 1e-10 days are about 9 microseconds, far below half a millisecond, so both sides must give
  // 10:15 sharp. Cutting off instead of rounding would make the first 10:14:59.999.
  ExpectParts(EncodeDate(2021, 6, 1) + quarterPastTen - 1e-10, {2021, 6, 1, 10, 15, 0, 0});
  ExpectParts(EncodeDate(2021, 6, 1) + quarterPastTen + 1e-10, {2021, 6, 1, 10, 15, 0, 0});
  ExpectParts(EncodeDate(2021, 6, 1) + 0.4 / 86400000.0, {2021, 6, 1, 0, 0, 0, 0});
  ExpectParts(EncodeDate(2021, 6, 1) + 0.6 / 86400000.0, {2021, 6, 1, 0, 0, 0, 1});
  // A hair below midnight is the next day's midnight, not hour 24.
  ExpectParts(EncodeDate(2021, 12, 31) + 1.0 - 1e-10, {2022, 1, 1, 0, 0, 0, 0});
  uint16_t h, m, s, ms;
  // DecodeTime has no day to carry into, so a time that rounds up to midnight wraps to hour 0.
  DecodeTime(0.9999999999, h, m, s, ms);
  EXPECT_EQ(h, 0);
}

TEST(DateUtils, DecodeOfUnusableValuesGivesZeros) {
  // One value from before year 1, two that are no finite number, and one too large for a day
  // count. Decoding must not throw for them.
  for (const double value : {-700000.0, double(NAN), double(INFINITY), 1e300}) {
    uint16_t y, m, d;
    DecodeDate(value, y, m, d);
    // The parts are unsigned, so the sum is zero only when each part is.
    EXPECT_EQ(y + m + d, 0) << value;
  }
}

struct TDateValidity {
  int Year, Month, Day;
  bool Valid;
};
// Covers the century rule (1900 is no leap year, 2000 is), both ends of the year range 1 to 9999,
// and zero for month, day and year.
constexpr TDateValidity kDateValidity[] = {
    {2024, 2, 29, true},  {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
    {2021, 4, 31, false}, {2021, 12, 31, true}, {2021, 13, 1, false}, {2021, 0, 1, false},
    {2021, 1, 0, false},  {0, 1, 1, false},     {1, 1, 1, true},      {9999, 12, 31, true},
    {10000, 1, 1, false}, {99, 99, 99, false}};

TEST(DateUtils, ValidDates) {
  for (const auto& c : kDateValidity) {
    SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
    EXPECT_EQ(IsValidDate(c.Year, c.Month, c.Day), c.Valid);
    // A marker that no valid row encodes to. A refused date must leave it untouched, which is
    // checked below.
    TDateTime value = -5;
    EXPECT_EQ(TryEncodeDate(c.Year, c.Month, c.Day, value), c.Valid);
    if (c.Valid) continue;
    EXPECT_EQ(value, -5);
    EXPECT_THROW(EncodeDate(c.Year, c.Month, c.Day), EConvertError);
    EXPECT_THROW(EncodeDateTime(c.Year, c.Month, c.Day, 0, 0, 0, 0), EConvertError);
  }
}

TEST(DateUtils, ValidTimes) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeTime(23, 59, 59, 999, value));
  // Hour 24 is refused and not read as the next midnight; the same holds below when a date goes
  // with it.
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, value));
  EXPECT_FALSE(TryEncodeTime(-1, 0, 0, 0, value));
  EXPECT_THROW(EncodeTime(25, 0, 0, 0), EConvertError);
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_FALSE(TryEncodeDateTime(2021, 1, 1, 24, 0, 0, 0, value));
}

TEST(DateUtils, MonthLengthsAndLeapYears) {
  EXPECT_EQ(DaysInAMonth(1900, 2), 28);
  EXPECT_EQ(DaysInAMonth(2000, 2), 29);
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2023, 4), 30);
  EXPECT_EQ(DaysInAMonth(2023, 12), 31);
  // A month that does not exist gives 0 days and no exception.
  EXPECT_EQ(DaysInAMonth(2023, 13), 0);
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(2100));
}

TEST(DateUtils, DayOfTheWeekStartsOnMonday) {
  // Weekdays from chrono's calendar.
  for (int day = 1; day <= 14; ++day) {
    const year_month_day ymd = year(2021) / March / day;
    const unsigned iso = weekday(sys_days(ymd)).iso_encoding();
    // 0.75 makes it 18:00, so a function that rounded to the nearest day would be caught.
    const TDateTime value = EncodeDate(2021, 3, day) + 0.75;
    EXPECT_EQ(DayOfTheWeek(value), static_cast<int>(iso)) << day;
    // DayOfWeek counts from Sunday = 1. ISO's Sunday is 7, and 7 % 7 + 1 = 1; Monday becomes 2 and
    // Saturday 7.
    EXPECT_EQ(DayOfWeek(value), static_cast<int>(iso % 7 + 1)) << day;
  }
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2000, 1, 1)), 6);  // a Saturday
  // Noon of day -1. Taking the floor would give day -2, a Thursday.
  EXPECT_EQ(DayOfTheWeek(-1.5), 5);  // 1899-12-29, a Friday
}

TEST(DateUtils, IncrementsCrossDaysAndMonths) {
  const TDateTime lateEvening = EncodeDateTime(2021, 2, 28, 23, 59, 30, 0);
  ExpectParts(IncMinute(lateEvening), {2021, 3, 1, 0, 0, 30, 0});
  ExpectParts(IncSecond(lateEvening, 30), {2021, 3, 1, 0, 0, 0, 0});
  // 30.001 s back from 23:59:30.000 is 23:58:59.999, so the step borrows from the seconds and the
  // minutes.
  ExpectParts(IncMilliSecond(lateEvening, -30001), {2021, 2, 28, 23, 58, 59, 999});
  ExpectParts(IncHour(lateEvening, -24), {2021, 2, 27, 23, 59, 30, 0});
  ExpectParts(IncDay(lateEvening, 1), {2021, 3, 1, 23, 59, 30, 0});
  // Crosses day 0, where plain subtraction fails: 30 s minus 60 s is a small negative fraction,
  // which decodes as 00:00:30 on 1899-12-30. The right value lies close to -2.
  ExpectParts(IncMinute(EncodeDateTime(1899, 12, 30, 0, 0, 30, 0), -1),
              {1899, 12, 29, 23, 59, 30, 0});
  // A thousand one-second steps add up to exactly 1000 s; no drift.
  TDateTime stepped = lateEvening;
  // 1000 s are 16 min 40 s, which takes 23:59:30 to 00:16:10 on the next day.
  for (int i = 0; i < 1000; ++i) stepped = IncSecond(stepped);
  ExpectParts(stepped, {2021, 3, 1, 0, 16, 10, 0});
}

TEST(DateUtils, UnixTime) {
  EXPECT_EQ(DateTimeToUnix(UnixDateDelta), 0);
  EXPECT_EQ(DateTimeToUnix(EncodeDate(1970, 1, 2)), 86400);
  ExpectParts(UnixToDateTime(1000000000), {2001, 9, 9, 1, 46, 40, 0});
  // Times before 1970 are negative seconds and must survive the way there and back.
  EXPECT_EQ(DateTimeToUnix(UnixToDateTime(-86400 * 365)), -86400 * 365);
  // This is 2 to the power of 31, one more than a signed 32-bit number holds, so the result has to
  // be wider.
  EXPECT_EQ(DateTimeToUnix(EncodeDateTime(2038, 1, 19, 3, 14, 8, 0)), 2147483648LL);
}

TEST(DateUtils, NowDateAndTimeReadTheClock) {
  const TDateTime fixed = EncodeDateTime(2021, 7, 4, 18, 30, 0, 0);
  TClockGuard clock(fixed);
  EXPECT_EQ(Now(), fixed);
  EXPECT_EQ(Date(), EncodeDate(2021, 7, 4));
  // Compared with a tolerance because a fraction taken from a day number above 44000 has fewer
  // bits left than a time encoded alone.
  EXPECT_NEAR(Time(), EncodeTime(18, 30, 0, 0), 1e-9);
}

struct TFormatCase {
  const char* Pattern;
  const char* Text;  // with "." decimal and ":" time separator
};
// 2021-03-05 is a Friday; the time is 07:08:09.045.
constexpr TFormatCase kFormatCases[] = {{"dd.mm.yyyy", "05.03.2021"},
                                        {"d.m.yy", "5.3.21"},
                                        {"dd.mm.yyy", "05.03.2021"},
                                        {"hh:nn:ss", "07:08:09"},
                                        {"hh:mm:ss", "07:08:09"},
                                        {"h:n:s", "7:8:9"},
                                        {"hh:nn", "07:08"},
                                        {"hh:mm:ss.zzz", "07:08:09.045"},
                                        {"dd.mm.yyyy   hh:mm:ss", "05.03.2021   07:08:09"},
                                        {"dd.mm.yyyy  hh:mm", "05.03.2021  07:08"},
                                        {"dd.mm.yyyy t", "05.03.2021 07:08"},
                                        {"dd.mm.yyy   t", "05.03.2021   07:08"},
                                        {"dd.mm.yyyy     t", "05.03.2021     07:08"},
                                        {"tt", "07:08:09"},
                                        {"c", "05.03.2021 07:08:09"},
                                        {"ddddd", "05.03.2021"},
                                        {"dd mmm yyyy", "05 Mar 2021"},
                                        {"mmmm", "March"},
                                        {"ddd dddd", "Fri Friday"},
                                        {"yyyymmdd\"T\"hhnnss", "20210305T070809"},
                                        {"'day' d", "day 5"},
                                        {"yyyy/mm/dd", "2021.03.05"},
                                        {"mm", "03"},
                                        {"hh mm", "07 08"}};

// The table shows that "mm" means minutes after an hour field and the month elsewhere, so "hh mm"
// gives 07 08 but "mm" alone 03. Three y's give the full year as four do. "/" is replaced by the
// date separator, here a dot, and quoted text is copied without its quotes.
TEST(DateUtils, FormatDateTimePatterns) {
  const TDateTime value = EncodeDateTime(2021, 3, 5, 7, 8, 9, 45);
  for (const auto& c : kFormatCases) {
    SCOPED_TRACE(c.Pattern);
    EXPECT_EQ(FormatDateTime(c.Pattern, value), c.Text);
  }
}

TEST(DateUtils, FormatDateTimeUsesTheSeparatorsOfTheSettings) {
  testsupport::TFormatSettingsGuard settings;
  // The ":" and "/" of a pattern are placeholders for these separators, while other punctuation is
  // copied as it stands.
  FormatSettings.TimeSeparator = '.';
  FormatSettings.DateSeparator = '-';
  FormatSettings.DecimalSeparator = ',';
  const TDateTime value = EncodeDateTime(2021, 3, 5, 7, 8, 9, 45);
  EXPECT_EQ(FormatDateTime("hh:nn:ss", value), "07.08.09");
  EXPECT_EQ(FormatDateTime("yyyy/mm/dd", value), "2021-03-05");
  EXPECT_EQ(FormatDateTime("dd.mm.yyyy", value), "05.03.2021");  // a literal "." stays
  EXPECT_EQ(TimeToStr(value), "07.08.09");
}

TEST(DateUtils, FormatDateTimeRoundsLikeDecode) {
  // This is 0.1 ms before midnight. Rounding has to happen before the value is split into fields,
  // so that the carry reaches the day, the month and the year; rounding the time alone would print
  // the old date.
  const TDateTime hairBelow =
      EncodeDate(2021, 12, 31) + EncodeTime(23, 59, 59, 999) + 0.9 / 86400000.0;
  EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn:ss.zzz", hairBelow), "01.01.2022 00:00:00.000");
}

TEST(DateUtils, DateTextsRoundTripUnderBothSeparators) {
  for (const char separator : {'.', ','}) {
    testsupport::TFormatSettingsGuard settings;
    // The decimal separator must have no effect on these texts, whichever of the two it is.
    FormatSettings.DecimalSeparator = separator;
    const TDateTime value = EncodeDateTime(2019, 11, 23, 14, 5, 6, 0);
    EXPECT_EQ(DateToStr(value), "23.11.2019");
    EXPECT_EQ(TimeToStr(value), "14:05:06");
    EXPECT_EQ(DateTimeToStr(value), "23.11.2019 14:05:06");
    // At midnight the time is left out, so the parser must in turn take a date alone as midnight.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2019, 11, 23)), "23.11.2019");
    EXPECT_EQ(StrToDate("23.11.2019"), EncodeDate(2019, 11, 23));
    EXPECT_EQ(StrToTime("14:05:06"), EncodeTime(14, 5, 6, 0));
    EXPECT_EQ(StrToDateTime(DateTimeToStr(value)), value);
    EXPECT_EQ(StrToDateTime("23.11.2019"), EncodeDate(2019, 11, 23));
  }
}

// Parts is read just for valid rows; the others leave it empty.
struct TParseCase {
  const char* Text;
  bool Valid;
  TParts Parts;
};
// Two-digit years depend on the clock that the test installs: 99 would be 2099, which lies past
// the window's end in 2070, so it becomes 1999, while 03 becomes 2003.
const TParseCase kDateTimeParseCases[] = {
    {"01.02.2003", true, {2003, 2, 1, 0, 0, 0, 0}},
    {" 1.2.2003 ", true, {2003, 2, 1, 0, 0, 0, 0}},
    {"01.02.2003 04:05", true, {2003, 2, 1, 4, 5, 0, 0}},
    {"01.02.2003 04:05:06", true, {2003, 2, 1, 4, 5, 6, 0}},
    {"01.02.2003 04:05:06.7", true, {2003, 2, 1, 4, 5, 6, 700}},
    {"01.02.03", true, {2003, 2, 1, 0, 0, 0, 0}},
    {"01.02.99", true, {1999, 2, 1, 0, 0, 0, 0}},
    {"29.02.2003", false, {}},
    {"01/02/2003", false, {}},
    {"01.02", false, {}},
    {"01.02.2003 25:00", false, {}},
    {"01.02.2003 04", false, {}},
    {"01.02.2003 x", false, {}},
    {"", false, {}},
    {"99.99.9999", false, {}}};

TEST(DateUtils, StrToDateTimeReadsTheShortFormats) {
  TClockGuard clock(EncodeDate(2021, 1, 1));  // the two-digit-year window is 1971..2070
  for (const auto& c : kDateTimeParseCases) {
    SCOPED_TRACE(c.Text);
    // Outside the valid rows' values, so an unchanged -7 proves that a failed parse wrote nothing.
    TDateTime value = -7;
    EXPECT_EQ(TryStrToDateTime(c.Text, value), c.Valid);
    if (c.Valid) {
      ExpectParts(value, c.Parts);
      continue;
    }
    EXPECT_EQ(value, -7);
    EXPECT_THROW(StrToDateTime(c.Text), EConvertError);
  }
  // The single-purpose parsers are strict: a date may carry no time, and a time needs more than an
  // hour.
  EXPECT_THROW(StrToDate("01.02.2003 04:05"), EConvertError);
  EXPECT_THROW(StrToTime("4"), EConvertError);
}

TEST(DateUtils, StrToDateFollowsTheOrderOfTheShortFormat) {
  testsupport::TFormatSettingsGuard settings;
  // The pattern gives the order of year, month and day; the character between them comes from
  // DateSeparator. So dashes are read and written although the pattern has slashes, and a text
  // with dots is refused.
  FormatSettings.ShortDateFormat = "yyyy/mm/dd";
  FormatSettings.DateSeparator = '-';
  EXPECT_EQ(StrToDate("2003-02-01"), EncodeDate(2003, 2, 1));
  EXPECT_EQ(DateToStr(EncodeDate(2003, 2, 1)), "2003-02-01");
  EXPECT_THROW(StrToDate("01.02.2003"), EConvertError);
}

}  // namespace
