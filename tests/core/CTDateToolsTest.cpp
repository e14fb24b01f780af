#include "core/CTDateTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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
      // The clocks go back from 03:00 to 02:00 (the repeated 02:xx read as summer time) and
      // forward from 02:00 to 03:00 (the skipped 02:xx is standard time).
      {6, At(2019, 4, 7, 2, 59, 59), true},
      {6, At(2019, 4, 7, 3, 0, 0), false},
      {6, At(2019, 10, 6, 2, 59, 59), false},
      {6, At(2019, 10, 6, 3, 0, 0), true},
      {8, At(2019, 4, 7), true},
      {8, At(2019, 4, 7, 2, 59, 59), true},
      {8, At(2019, 4, 7, 3, 0, 0), false},
      {8, At(2019, 9, 29), false},
      {8, At(2019, 9, 29, 3, 0, 0), true},
      {8, At(2019, 5, 1), false},
      {8, At(2019, 1, 1), true},
      {8, At(2019, 12, 31, 23, 59, 59, 999), true},
      {3, At(2019, 3, 10, 2, 0, 0), false},
      {3, At(2019, 3, 10, 3, 0, 0), true},
      {3, At(2019, 11, 3, 1, 59, 59), true},
      {3, At(2019, 11, 3, 2, 0, 0), false},
      {4, At(2019, 3, 10, 2, 59, 59), false},
      {4, At(2019, 3, 10, 3, 0, 0), true},
      {7, At(2019, 3, 10, 2, 59, 59), false},
      {7, At(2019, 3, 10, 3, 0, 0), true},
      {7, At(2019, 11, 3, 1, 59, 59, 999), true},
      {7, At(2019, 11, 3, 2, 0, 0), false},
      {10, At(2020, 7, 1), true},
      {10, At(2020, 12, 1), false},
      {2, At(2017, 1, 10), true},
      {2, At(2017, 6, 10), false},
      {2, At(2017, 12, 10), true},
      // Brazil's clocks went forward on 04.11.2018, not 21.10, and not at all in 2019.
      {2, At(2018, 10, 28), false},
      {2, At(2018, 11, 4, 0, 59, 59), false},
      {2, At(2018, 11, 4, 1, 0, 0), true},
      {2, At(2019, 2, 16, 23, 59, 59), true},
      {2, At(2019, 2, 17, 0, 0, 0), false},
      {2, At(2019, 12, 10), false},
      {2, At(2020, 1, 10), false},
      {5, At(2019, 7, 1), false},
      {9, At(2019, 1, 1), false},
      // Outside the fixed tables: zones 7, 10 and 8 follow their official rule, zone 2 none.
      {7, At(2025, 3, 9, 3, 0, 0), true},
      {7, At(2025, 3, 9, 2, 59, 59), false},
      {10, At(2030, 11, 3, 1, 59, 59), true},
      {10, At(2030, 11, 3, 2, 0, 0), false},
      {8, At(2025, 4, 6, 2, 59, 59), true},
      {8, At(2025, 4, 6, 3, 0, 0), false},
      {8, At(2025, 9, 28, 3, 0, 0), true},
      {8, At(2025, 9, 28, 2, 59, 59), false},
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
      {1, At(2019, 7, 1, 10), At(2019, 7, 1, 12)},
      {1, At(2019, 1, 1, 10), At(2019, 1, 1, 11)},
      {5, At(2019, 7, 1, 10), At(2019, 7, 1, 19)},
      {5, At(2019, 1, 1, 20), At(2019, 1, 2, 5)},
      {9, At(2019, 7, 1, 10), At(2019, 7, 1, 20)},
      {9, At(2019, 1, 1, 10), At(2019, 1, 1, 20)},
      {4, At(2019, 7, 1, 10), At(2019, 7, 1, 3)},
      {6, At(2019, 1, 1, 10), At(2019, 1, 1, 21)},
      {8, At(2019, 6, 1, 0), At(2019, 6, 1, 12)},
      {0, At(2019, 12, 31, 23), At(2019, 12, 31, 23)},
      // The clocks change at 01:00 GMT: the summer bounds are local times, not GMT ones.
      {1, At(2024, 3, 31, 0, 59), At(2024, 3, 31, 1, 59)},
      {1, At(2024, 3, 31, 1, 0), At(2024, 3, 31, 3, 0)},
      {1, At(2024, 3, 31, 1, 59), At(2024, 3, 31, 3, 59)},
      {1, At(2024, 3, 31, 2, 0), At(2024, 3, 31, 4, 0)},
      {1, At(2024, 10, 27, 0, 59), At(2024, 10, 27, 2, 59)},
      {1, At(2024, 10, 27, 2, 0), At(2024, 10, 27, 3, 0)},
      {1, At(2024, 10, 27, 2, 30), At(2024, 10, 27, 3, 30)},
      {0, At(2024, 3, 31, 1, 0), At(2024, 3, 31, 2, 0)},
      {6, At(2024, 4, 6, 15, 59), At(2024, 4, 7, 2, 59)},
      {6, At(2024, 4, 6, 17, 0), At(2024, 4, 7, 3, 0)},
  };
  TDateTools tools;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "zone " << int{c.Zone} << " GMT " << FormatDateTime("yyyy-mm-dd hh:nn", c.Gmt));
    ExpectSameMoment(tools.GMTToLocal(c.Zone, c.Gmt), c.Local);
    ExpectSameMoment(tools.LocalToGMT(c.Zone, c.Local), c.Gmt);
  }
}

// Local times that are not one moment: the hour the clocks skip maps forward (its GMT shows as
// the hour after it), the hour they repeat takes its first reading, in summer time.
TEST(CTDateTools, SkippedAndRepeatedLocalHours) {
  struct TCase {
    uint8_t Zone;
    TDateTime Local, Gmt, Shown;
  };
  const TCase cases[] = {
      {1, At(2024, 3, 31, 2, 0), At(2024, 3, 31, 1, 0), At(2024, 3, 31, 3, 0)},
      {1, At(2024, 3, 31, 2, 30), At(2024, 3, 31, 1, 30), At(2024, 3, 31, 3, 30)},
      {1, At(2024, 10, 27, 2, 30), At(2024, 10, 27, 0, 30), At(2024, 10, 27, 2, 30)},
      {6, At(2024, 10, 6, 2, 30), At(2024, 10, 5, 16, 30), At(2024, 10, 6, 3, 30)},
      {6, At(2024, 4, 7, 2, 30), At(2024, 4, 6, 15, 30), At(2024, 4, 7, 2, 30)},
  };
  TDateTools tools;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << int{c.Zone} << " local "
                                    << FormatDateTime("yyyy-mm-dd hh:nn", c.Local));
    const TDateTime gmt = tools.LocalToGMT(c.Zone, c.Local);
    ExpectSameMoment(gmt, c.Gmt);
    ExpectSameMoment(tools.GMTToLocal(c.Zone, gmt), c.Shown);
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

// ----- Every minute of the change days against tzdata -------------------------------------

// One offset of a tz zone from GMT, in force from a moment on.
struct TOffsetFrom {
  int64_t FromS = 0;  // Unix seconds
  int64_t OffsetS = 0;  // local minus GMT
  bool Summer = false;
};

using TOffsets = std::vector<TOffsetFrom>;

static int MonthIndex(const std::string& name) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i)
    if (name == kMonths[i]) return i + 1;
  return 0;
}

// The Unix seconds of zdump's "Sun Mar 31 00:59:59 2019" (weekday first).
static int64_t ZdumpMomentS(std::istringstream& words) {
  std::string weekday, month, time;
  int day = 0, year = 0;
  words >> weekday >> month >> day >> time >> year;
  const int h = std::stoi(time.substr(0, 2)), m = std::stoi(time.substr(3, 2));
  const int s = std::stoi(time.substr(6, 2));
  return TDateTools::DateTimeToUNIXTime(At(year, MonthIndex(month), day, h, m, s));
}

// The offsets `zdump -v` gives for tzName in the years first..last, oldest first; the first entry
// is the one in force before the first change. Each change is a pair of lines, the second line
// at the change:
// "Europe/Berlin  Sun Mar 31 01:00:00 2019 UT = Sun Mar 31 03:00:00 2019 CEST isdst=1 gmtoff=7200"
static TOffsets ZdumpOffsets(const std::string& tzName, int first, int last) {
  const auto output = testsupport::RunTool("zdump -v -c " + std::to_string(first) + "," +
                                           std::to_string(last + 1) + " " + tzName);
  TOffsets offsets;
  std::istringstream lines(output.value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const auto ut = line.find(" UT = ");
    const auto isdst = line.find("isdst="), gmtoff = line.find("gmtoff=");
    if (ut == std::string::npos || isdst == std::string::npos || gmtoff == std::string::npos)
      continue;
    std::istringstream moment(line.substr(tzName.size()));
    TOffsetFrom entry{ZdumpMomentS(moment), std::stoll(line.substr(gmtoff + 7)),
                      line.compare(isdst + 6, 1, "1") == 0};
    if (offsets.empty()) entry.FromS = std::numeric_limits<int64_t>::min();
    if (offsets.empty() || offsets.back().OffsetS != entry.OffsetS) offsets.push_back(entry);
  }
  return offsets;
}

static const TOffsetFrom& OffsetAt(const TOffsets& offsets, int64_t gmtS) {
  const auto after = std::upper_bound(offsets.begin(), offsets.end(), gmtS,
                                      [](int64_t s, const TOffsetFrom& o) { return s < o.FromS; });
  return *std::prev(after);
}

// The GMT tzdata gives for a local time next to the change from before to after: the one
// moment it names; the summer one (the first) of two; for a local time the clocks skip, the
// GMT read on the standard clock, which then shows as the hour after it.
static int64_t ExpectedGMTS(const TOffsets& offsets, const TOffsetFrom& before,
                            const TOffsetFrom& after, int64_t localS) {
  std::optional<int64_t> found;
  for (const TOffsetFrom* o : {&before, &after}) {
    const int64_t gmtS = localS - o->OffsetS;
    if (OffsetAt(offsets, gmtS).OffsetS != o->OffsetS) continue;
    if (!found || o->Summer) found = gmtS;
  }
  if (found) return *found;
  return localS - (before.Summer ? after.OffsetS : before.OffsetS);
}

static std::string Shown(int64_t unixS) {
  return FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTools::UNIXTimeToDateTime(unixS));
}

struct TTzZone {
  uint8_t Zone;
  const char* TzName;
  int FirstYear;  // the year the zone's present rule (or zone 2's table) begins with
};

constexpr int kLastCheckedYear = 2040;
constexpr int64_t kMinuteS = 60, kHourS = 3600, kDayS = 86400;

// Every minute of the two days around each change, both ways, and every six hours of every
// year, for each zone of the table that keeps summer time.
TEST(CTDateTools, EveryMinuteOfTheChangeDaysMatchesTzdata) {
  if (!testsupport::RunTool("zdump -v -c 2024,2025 Europe/Berlin"))
    GTEST_SKIP() << "zdump (tzdata) did not run: the conversions are not checked against it";
  const TTzZone zones[] = {{0, "Europe/London", 2008},       {1, "Europe/Berlin", 2008},
                           {2, "America/Sao_Paulo", 2015},   {3, "America/Toronto", 2008},
                           {4, "America/Los_Angeles", 2008}, {6, "Australia/Sydney", 2008},
                           {7, "America/New_York", 2008},    {8, "Pacific/Auckland", 2008},
                           {10, "America/Chicago", 2008}};
  TDateTools tools;
  for (const auto& zone : zones) {
    SCOPED_TRACE(zone.TzName);
    const TOffsets offsets = ZdumpOffsets(zone.TzName, zone.FirstYear, kLastCheckedYear);
    ASSERT_GE(offsets.size(), 2u) << "zdump gave no changes";
    int wrong = 0;
    const auto check = [&](const char* way, int64_t fromS, int64_t gotS, int64_t expectedS) {
      if (gotS == expectedS || ++wrong > 5) return;
      ADD_FAILURE() << way << ' ' << Shown(fromS) << " gave " << Shown(gotS) << ", tzdata "
                    << Shown(expectedS);
    };
    for (size_t i = 1; i < offsets.size(); ++i) {
      const TOffsetFrom& before = offsets[i - 1];
      const TOffsetFrom& after = offsets[i];
      for (int64_t s = after.FromS - kDayS; s < after.FromS + kDayS; s += kMinuteS) {
        const TDateTime local = tools.GMTToLocal(zone.Zone, TDateTools::UNIXTimeToDateTime(s));
        check("GMT", s, TDateTools::DateTimeToUNIXTime(local), s + OffsetAt(offsets, s).OffsetS);
        const int64_t localS = s + before.OffsetS;
        const TDateTime gmt = tools.LocalToGMT(zone.Zone, TDateTools::UNIXTimeToDateTime(localS));
        check("local", localS, TDateTools::DateTimeToUNIXTime(gmt),
              ExpectedGMTS(offsets, before, after, localS));
      }
    }
    // From the second day: the first hours west of Greenwich are still the year before, whose
    // rule (or table entry) the zone may lack.
    const int64_t firstS = TDateTools::DateTimeToUNIXTime(At(zone.FirstYear, 1, 2));
    const int64_t endS = TDateTools::DateTimeToUNIXTime(At(kLastCheckedYear + 1, 1, 1));
    for (int64_t s = firstS; s < endS; s += 6 * kHourS) {
      const TDateTime local = tools.GMTToLocal(zone.Zone, TDateTools::UNIXTimeToDateTime(s));
      check("GMT", s, TDateTools::DateTimeToUNIXTime(local), s + OffsetAt(offsets, s).OffsetS);
    }
    EXPECT_EQ(wrong, 0) << "conversions differ from tzdata (the first five shown)";
  }
}
