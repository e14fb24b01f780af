#include "core/CTDateTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

static TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return EncodeDateTime(y, mo, d, h, mi, s, ms);
}

// Equal to the millisecond.
static void ExpectSameMoment(TDateTime actual, TDateTime expected) {
  EXPECT_EQ(TDateTools::DateTimeToMSec(actual), TDateTools::DateTimeToMSec(expected))
      << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", actual) << " instead of "
      << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", expected);
}

TEST(CTDateTools, SummerTimeAtTheBounds) {
  struct TCase {
    uint8_t Zone;
    TDateTime Moment;
    bool Summer;
  };
  const TCase cases[] = {
      {1, At(2019, 3, 31, 2, 59, 59), false},
      {1, At(2019, 3, 31, 3, 0, 0), true},
      {1, At(2019, 10, 27, 2, 59, 59), true},
      {1, At(2019, 10, 27, 3, 0, 0), false},
      {0, At(2019, 3, 31, 2, 0, 0), true},
      {0, At(2019, 3, 31, 1, 59, 59), false},
      {0, At(2019, 10, 27, 1, 59, 59), true},
      {0, At(2019, 10, 27, 2, 0, 0), false},
      {6, At(2019, 1, 15), true},
      {6, At(2019, 12, 15), true},
      {6, At(2019, 6, 15), false},
      {6, At(2019, 4, 7, 3, 0, 0), true},
      {6, At(2019, 4, 7, 3, 0, 1), false},
      {6, At(2019, 10, 6, 2, 0, 0), true},
      {8, At(2019, 4, 7), true},
      {8, At(2019, 9, 29), true},
      {8, At(2019, 5, 1), false},
      {8, At(2019, 1, 1), true},
      {8, At(2019, 12, 31, 23, 59, 59, 999), true},
      {3, At(2019, 3, 10, 2, 0, 0), true},
      {3, At(2019, 11, 3, 1, 59, 59), true},
      {3, At(2019, 11, 3, 2, 0, 0), false},
      {4, At(2019, 3, 10, 2, 59, 59), false},
      {4, At(2019, 3, 10, 3, 0, 0), true},
      {7, At(2019, 3, 10, 2, 0, 0), true},
      {7, At(2019, 11, 3, 2, 0, 0), true},
      {7, At(2019, 11, 3, 2, 0, 1), false},
      {10, At(2020, 7, 1), true},
      {10, At(2020, 12, 1), false},
      {2, At(2017, 1, 10), true},
      {2, At(2017, 6, 10), false},
      {2, At(2017, 12, 10), true},
      {5, At(2019, 7, 1), false},
      {9, At(2019, 1, 1), false},
      // Outside the fixed tables: zones 7, 10 and 8 follow their official rule, zone 2 none.
      {7, At(2025, 3, 9, 2, 0, 0), true},
      {7, At(2025, 3, 9, 1, 59, 59), false},
      {10, At(2030, 11, 3, 2, 0, 0), true},
      {10, At(2030, 11, 3, 2, 0, 1), false},
      {8, At(2025, 4, 6), true},
      {8, At(2025, 4, 6, 0, 0, 1), false},
      {8, At(2025, 9, 28), true},
      {8, At(2025, 9, 27, 23, 59, 59), false},
      {2, At(2025, 1, 10), false},
      {2, At(2014, 12, 10), false},
  };
  TDateTools tools;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << int{c.Zone} << ' '
                                    << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", c.Moment));
    EXPECT_EQ(tools.GetIsSummerTime(c.Zone, c.Moment), c.Summer);
  }
}

TEST(CTDateTools, NoQueryReadsBoundsOfAnEarlierOne) {
  TDateTools tools;
  ASSERT_TRUE(tools.GetIsSummerTime(1, At(2019, 7, 1)));
  // Zone 2 has no summer time in 2025: the bounds of the zone-1 query must not leak in.
  EXPECT_FALSE(tools.GetIsSummerTime(2, At(2025, 7, 1)));
  EXPECT_EQ(tools.DST_Begin, 0.0);
  EXPECT_EQ(tools.DST_End, 0.0);
  ASSERT_TRUE(tools.GetIsSummerTime(6, At(2019, 1, 1)));
  EXPECT_FALSE(tools.GetIsSummerTime(9, At(2019, 1, 1)));
}

TEST(CTDateTools, ZoneIndexOutsideTheTableIsRefused) {
  TDateTools tools;
  EXPECT_THROW(tools.GetIsSummerTime(11, At(2019, 7, 1)), EArgumentOutOfRangeException);
  EXPECT_THROW(tools.GMTToLocal(11, At(2019, 7, 1)), EArgumentOutOfRangeException);
  EXPECT_THROW(tools.LocalToGMT(255, At(2019, 7, 1)), EArgumentOutOfRangeException);
}

TEST(CTDateTools, Conversions) {
  struct TCase {
    uint8_t Zone;
    TDateTime Gmt, Local;
  };
  const TCase cases[] = {
      {1, At(2019, 7, 1, 10), At(2019, 7, 1, 12)}, {1, At(2019, 1, 1, 10), At(2019, 1, 1, 11)},
      {5, At(2019, 7, 1, 10), At(2019, 7, 1, 19)}, {5, At(2019, 1, 1, 20), At(2019, 1, 2, 5)},
      {9, At(2019, 7, 1, 10), At(2019, 7, 1, 20)}, {9, At(2019, 1, 1, 10), At(2019, 1, 1, 20)},
      {4, At(2019, 7, 1, 10), At(2019, 7, 1, 3)},  {6, At(2019, 1, 1, 10), At(2019, 1, 1, 21)},
      {8, At(2019, 6, 1, 0), At(2019, 6, 1, 12)},  {0, At(2019, 12, 31, 23), At(2019, 12, 31, 23)},
  };
  TDateTools tools;
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.Zone});
    ExpectSameMoment(tools.GMTToLocal(c.Zone, c.Gmt), c.Local);
    ExpectSameMoment(tools.LocalToGMT(c.Zone, c.Local), c.Gmt);
  }
}

TEST(CTDateTools, SmallHelpers) {
  EXPECT_FALSE(TDateTools::GetDateTimeValid(At(1990, 12, 31)));
  EXPECT_FALSE(TDateTools::GetDateTimeValid(At(2100, 1, 1)));
  EXPECT_TRUE(TDateTools::GetDateTimeValid(At(1991, 1, 1)));
  EXPECT_TRUE(TDateTools::GetDateTimeValid(At(2099, 12, 31, 23, 59)));
  EXPECT_FALSE(TDateTools::GetDateTimeValid(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(TDateTools::GetDateTimeValid(1e12));

  EXPECT_EQ(TDateTools::GetDateTimeInRange(5, 1, 10), 5);
  EXPECT_EQ(TDateTools::GetDateTimeInRange(0, 1, 10), 1);
  EXPECT_EQ(TDateTools::GetDateTimeInRange(11, 1, 10), 10);

  ExpectSameMoment(TDateTools::AddTime(At(2019, 5, 1, 1), EncodeTime(2, 30, 0, 0) + 3),
                   At(2019, 5, 1, 3, 30));
  ExpectSameMoment(TDateTools::SetDateTime(At(2019, 5, 1, 17), EncodeTime(2, 30, 0, 0) + 4),
                   At(2019, 5, 1, 2, 30));
  EXPECT_EQ(TDateTools::GetTimeShift(6), 0);
  EXPECT_EQ(TDateTools::GetTimeShift(12), 60);

  ExpectSameMoment(TDateTools::AddHours(At(2019, 5, 1), 1.99999f), At(2019, 5, 1, 1, 59, 59));
  ExpectSameMoment(TDateTools::AddHours(At(2019, 5, 1), -0.5f), At(2019, 4, 30, 23, 30));
  EXPECT_FLOAT_EQ(TDateTools::GetHourDecimal(At(2019, 5, 1, 13, 30, 36)), 13.51f);
  EXPECT_EQ(TDateTools::GetTimeAsSeconds(EncodeTime(13, 30, 36, 400)), 48636u);

  ExpectSameMoment(TDateTools::GetNextMinute(At(2019, 12, 31, 23, 59, 30)), At(2020, 1, 1));
  ExpectSameMoment(TDateTools::GetNextMinute(At(2019, 5, 1, 10, 15)), At(2019, 5, 1, 10, 16));
  ExpectSameMoment(TDateTools::GetNextMinute(At(2019, 5, 1, 10, 59, 59, 999)),
                   At(2019, 5, 1, 11, 0));
}

TEST(CTDateTools, SecondsAndMilliseconds) {
  struct TCase {
    TDateTime Now, Then;
    int64_t Seconds;
  };
  const TCase cases[] = {
      {At(2019, 5, 1, 10), At(2019, 5, 1, 9, 59), -60},
      {At(2019, 5, 1, 10), At(2019, 5, 1, 10), 0},
      {At(2019, 5, 1, 10), At(2019, 5, 1, 10, 0, 1, 999), 1},
      {At(2019, 5, 1, 10), At(2019, 5, 1, 9, 59, 58, 1), -1},  // -1.999 s cut towards zero
      {At(2019, 5, 1, 23, 59, 59), At(2019, 5, 2, 0, 0, 1), 2},
      {EncodeTime(10, 0, 0, 0), EncodeTime(9, 59, 0, 0), -60},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TDateTools::GetSecondsBetween(c.Now, c.Then), c.Seconds)
        << FormatDateTime("hh:nn:ss.zzz", c.Now) << " to "
        << FormatDateTime("hh:nn:ss.zzz", c.Then);

  EXPECT_EQ(TDateTools::DateTimeToMSec(1.5), 129600000);
  // 1/2048 and 3/2048 of a day are 42187.5 and 126562.5 ms exactly: ties go to even.
  EXPECT_EQ(TDateTools::DateTimeToMSec(1.0 / 2048), 42188);
  EXPECT_EQ(TDateTools::DateTimeToMSec(3.0 / 2048), 126562);
  EXPECT_DOUBLE_EQ(TDateTools::MSecToDateTime(129600000), 1.5);
  EXPECT_THROW(TDateTools::DateTimeToMSec(std::numeric_limits<double>::quiet_NaN()), ERangeError);
  EXPECT_THROW(TDateTools::GetSecondsBetween(0, std::numeric_limits<double>::infinity()),
               ERangeError);

  EXPECT_EQ(TDateTools::DateTimeToUNIXTime(At(1970, 1, 1)), 0);
  EXPECT_EQ(TDateTools::DateTimeToUNIXTime(At(2019, 7, 1, 10)), 1561975200);  // date -d @...
  ExpectSameMoment(TDateTools::UNIXTimeToDateTime(86400), At(1970, 1, 2));
  ExpectSameMoment(TDateTools::UNIXTimeToDateTime(1561975200), At(2019, 7, 1, 10));
  ExpectSameMoment(TDateTools::UNIXTimeToDateTime(-43200), At(1969, 12, 31, 12));
}

TEST(CTDateTools, NthSunday) {
  struct TCase {
    int Year, Month, N, Day;
  };
  const TCase cases[] = {{2019, 10, 1, 6}, {2019, 3, 2, 10},  {2019, 3, 5, 31}, {2019, 9, 5, 29},
                         {2019, 9, 9, 29}, {2020, 11, 1, 1},  {2020, 2, 5, 23}, {2019, 3, 0, 0},
                         {2019, 13, 1, 0}, {2019, 12, 5, 29}, {2021, 8, 1, 1},  {2021, 8, 5, 29}};
  for (const auto& c : cases)
    EXPECT_EQ(TDateTools::GetNthSunday(c.Year, c.Month, c.N), c.Day)
        << c.Year << '-' << c.Month << " #" << c.N;
}

// ----- Daylight-saving days against tzdata ----------------------------------------------

struct TZoneName {
  uint8_t Zone;
  const char* TzName;
};

// Local dates of the changes into (true) and out of (false) daylight saving, by year, as zdump
// reports them for the zone.
using TChangeDays = std::map<std::pair<int, bool>, TDateTime>;

static int MonthIndex(const std::string& name) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i)
    if (name == kMonths[i]) return i + 1;
  return 0;
}

static TChangeDays ZdumpChangeDays(const std::string& tzName) {
  const auto output = testsupport::RunTool("zdump -v -c 2015,2031 " + tzName);
  EXPECT_TRUE(output.has_value()) << "zdump did not run";
  TChangeDays days;
  std::istringstream lines(output.value_or(""));
  int previousDst = -1;
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find(" UT = ");
    if (equals == std::string::npos) continue;
    // Local side: weekday month day hh:mm:ss year abbreviation isdst=N gmtoff=...
    std::istringstream local(line.substr(equals + 6));
    std::string weekday, month, time, abbreviation, isdst;
    int day = 0, year = 0;
    local >> weekday >> month >> day >> time >> year >> abbreviation >> isdst;
    const int dst = isdst == "isdst=1" ? 1 : 0;
    if (previousDst >= 0 && dst != previousDst)
      days[{year, dst == 1}] = EncodeDate(year, MonthIndex(month), day);
    previousDst = dst;
  }
  return days;
}

TEST(CTDateTools, ChangeDaysMatchTzdata) {
  const TZoneName zones[] = {{0, "Europe/London"},    {1, "Europe/Berlin"},
                             {3, "America/Toronto"},  {4, "America/Los_Angeles"},
                             {6, "Australia/Sydney"}, {7, "America/New_York"},
                             {8, "Pacific/Auckland"}, {10, "America/Chicago"}};
  TDateTools tools;
  for (const auto& zone : zones) {
    const TChangeDays days = ZdumpChangeDays(zone.TzName);
    for (int year = 2015; year <= 2030; ++year) {
      SCOPED_TRACE(testing::Message() << zone.TzName << ' ' << year);
      ASSERT_TRUE(days.count({year, true}) && days.count({year, false})) << "zdump lacks a change";
      tools.GetIsSummerTime(zone.Zone, EncodeDate(year, 7, 1));
      const bool southern = zone.Zone == 6 || zone.Zone == 8;
      // Southern zones: DST_Begin is where summer ends, DST_End where the next one starts.
      const TDateTime start = southern ? tools.DST_End : tools.DST_Begin;
      const TDateTime end = southern ? tools.DST_Begin : tools.DST_End;
      EXPECT_EQ(FormatDateTime("yyyy-mm-dd", start),
                FormatDateTime("yyyy-mm-dd", days.at({year, true})));
      EXPECT_EQ(FormatDateTime("yyyy-mm-dd", end),
                FormatDateTime("yyyy-mm-dd", days.at({year, false})));
    }
  }
}
