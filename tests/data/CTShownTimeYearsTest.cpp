// The one rule of the shown time's years: which day of a moment is judged first and how its clock
// is named.
#include "data/CTShownTimeYears.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/DateUtils.h"

namespace {

const std::string kOutside = " is outside the years 1991 to 2099";

TDateTime At(int year, int month, int day, int hour, int minute) {
  return EncodeDateTime(year, month, day, hour, minute, 0, 0);
}

// Each clock's day at each edge, set in either clock: the day of the clock set is judged first,
// and only the local day of a time set in local time goes without its clock's name.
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
       "Error: 01.01.2100" + kOutside},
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
       "Error: 31.12.1990" + kOutside},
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

}  // namespace
