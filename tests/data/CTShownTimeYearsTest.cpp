// The one rule of the shown time's years: which day of a moment is judged first and how its clock
// is named, and the shown time of a GMT in a chart's zone at the edges of the years.
#include "data/CTShownTimeYears.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CTDateTools.h"
#include "data/CTInterfaceTime.h"
#include "platform/rtl/DateUtils.h"

namespace {

const std::string kOutside = " is outside the years 1991 to 2099";

TDateTime At(int year, int month, int day, int hour, int minute) {
  return EncodeDateTime(year, month, day, hour, minute, 0, 0);
}

// Each clock's day at each edge, set in either clock: the day of the clock set is judged first,
// and every refusal names the clock of the day it judged.
TEST(CTShownTimeYears, AMomentIsJudgedByTheClockSetFirstAndTheOtherIsNamed) {
  const struct TCase {
    const char* Why;
    TShownMoment Moment;
    TShownClock Set;
    std::string Said;
  } cases[] = {
      {"within", {At(2099, 12, 31, 23, 30), At(2099, 12, 31, 22, 30)}, TShownClock::Local, ""},
      {"within", {At(2099, 12, 31, 23, 30), At(2099, 12, 31, 22, 30)}, TShownClock::GMT, ""},
      {"local typed into 2100",
       {At(2100, 1, 1, 0, 30), At(2099, 12, 31, 23, 30)},
       TShownClock::Local,
       "Error: 01.01.2100 local" + kOutside},
      {"GMT typed, its local day in 2100",
       {At(2100, 1, 1, 0, 30), At(2099, 12, 31, 23, 30)},
       TShownClock::GMT,
       "Error: 01.01.2100 local" + kOutside},
      {"local typed, its GMT day in 1990",
       {At(1991, 1, 1, 0, 30), At(1990, 12, 31, 23, 30)},
       TShownClock::Local,
       "Error: 31.12.1990 GMT" + kOutside},
      {"GMT typed into 1990",
       {At(1991, 1, 1, 0, 30), At(1990, 12, 31, 23, 30)},
       TShownClock::GMT,
       "Error: 31.12.1990 GMT" + kOutside},
      {"both outside, local typed",
       {At(1990, 12, 31, 13, 0), At(1990, 12, 31, 12, 0)},
       TShownClock::Local,
       "Error: 31.12.1990 local" + kOutside},
      {"both outside, GMT typed",
       {At(2100, 1, 1, 13, 0), At(2100, 1, 1, 12, 0)},
       TShownClock::GMT,
       "Error: 01.01.2100 GMT" + kOutside},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(MomentRefusal(c.Moment, c.Set), c.Said);
  }
}

// A chart of another zone loaded at the edge of the years: its local time of the shown GMT would
// be a day the program cannot show or store. The time is held at the edge (both clocks), and the
// refusal names the local day it would have been; within the years the GMT stays.
TEST(CTShownTimeYears, AZoneWhoseLocalTimeLeavesTheYearsHoldsTheShownTimeAtTheirEdge) {
  const struct TCase {
    const char* Why;
    uint8_t Zone;
    TDateTime GMT;
    TShownMoment Shown;
    std::string Said;
  } cases[] = {
      {"Japan, 9 h east, still 2099",
       5,
       At(2099, 12, 31, 14, 59),
       {At(2099, 12, 31, 23, 59), At(2099, 12, 31, 14, 59)},
       ""},
      {"Japan, 9 h east, already 2100",
       5,
       At(2099, 12, 31, 22, 30),
       {At(2099, 12, 31, 23, 59), At(2099, 12, 31, 14, 59)},
       "Error: 01.01.2100 local" + kOutside},
      {"New Zealand in summer time, 13 h east",
       8,
       At(2099, 12, 31, 11, 0),
       {At(2099, 12, 31, 23, 59), At(2099, 12, 31, 10, 59)},
       "Error: 01.01.2100 local" + kOutside},
      {"Pacific, 8 h west, still 1991",
       4,
       At(1991, 1, 1, 8, 0),
       {At(1991, 1, 1, 0, 0), At(1991, 1, 1, 8, 0)},
       ""},
      {"Pacific, 8 h west, back in 1990",
       4,
       At(1991, 1, 1, 0, 30),
       {At(1991, 1, 1, 0, 0), At(1991, 1, 1, 8, 0)},
       "Error: 31.12.1990 local" + kOutside},
  };
  TDateTools dates;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TInterfaceTime time;
    time.DateTimeGMT = c.GMT;
    EXPECT_EQ(ShowTimeInZone(dates, time, c.Zone), c.Said);
    EXPECT_EQ(time.TimeZone, c.Zone);
    EXPECT_NEAR(time.DateTimeLOC, c.Shown.LOC, 1e-9) << DateTimeToStr(time.DateTimeLOC);
    EXPECT_NEAR(time.DateTimeGMT, c.Shown.GMT, 1e-9) << DateTimeToStr(time.DateTimeGMT);
    // What is held is what the zone shows of the held GMT: read back the same at the next start.
    EXPECT_NEAR(dates.GMTToLocal(c.Zone, time.DateTimeGMT), time.DateTimeLOC, 1e-9);
  }
}

}  // namespace
