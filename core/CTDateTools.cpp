#include "core/CTDateTools.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/CTConstants.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"

// Each zone's rule gives, per year, its two clock changes as a month, a day and the time of day
// read on the clock that runs until the change: forward from standard time, back from summer
// time ("clocks go forward at 02:00, back at 03:00"). Zones 2, 7, 8 and 10 keep tables of fixed
// dates for some years; for a year outside its table a zone follows its official rule in the same
// form (zone 2 then has none). Every time of day is the official one (tzdata), as only that puts
// the change at the moment the zone's clocks change.

namespace {

struct TZoneMoment {
  int Month = 0, Day = 0, Hour = 0;
};

struct TClockChanges {
  // Absent in a year the zone's clocks go forward no more (zone 2 after 2018).
  std::optional<TZoneMoment> Forward;
  TZoneMoment Back;
};

// Fixed dates of one zone for the years First, First + 1, ...
template <std::size_t N>
struct TDateTable {
  int First;
  std::array<int, N> ForwardDays, BackDays;
  // The table's entry for year, if it has one.
  std::optional<std::pair<int, int>> DaysOf(int year) const {
    if (year < First || year >= First + static_cast<int>(N)) return std::nullopt;
    return std::pair{ForwardDays[year - First], BackDays[year - First]};
  }
};

struct TBrazilYear {
  int Year;
  TZoneMoment Back;
  std::optional<TZoneMoment> Forward;
};

}  // namespace

constexpr TDateTable<6> kNorthAmericaDays{2016, {13, 12, 11, 10, 8, 14}, {6, 5, 4, 3, 1, 7}};
constexpr TDateTable<4> kNewZealandDays{2018, {30, 29, 27, 26}, {1, 7, 5, 4}};
// Summer time of Brazil ended on a Sunday of February at 00:00 and began on a Sunday of October
// at 00:00 (November in 2018); the summer that would have begun in 2019 was abolished.
constexpr TBrazilYear kBrazilYears[] = {{2015, {2, 22}, TZoneMoment{10, 18}},
                                        {2016, {2, 21}, TZoneMoment{10, 16}},
                                        {2017, {2, 19}, TZoneMoment{10, 15}},
                                        {2018, {2, 18}, TZoneMoment{11, 4}},
                                        {2019, {2, 17}, std::nullopt}};

// 5Y div 4, the year term of the closed-form Sunday formulas.
static int Y5(int year) { return 5 * year / 4; }

// Zones 0 and 1: the last Sundays of March and October, at 01:00 GMT.
static TClockChanges RuleEurope(int year, int standardHours) {
  return {TZoneMoment{3, 31 - (Y5(year) + 4) % 7, 1 + standardHours},
          {10, 31 - (Y5(year) + 1) % 7, 2 + standardHours}};
}

// Zones 3 and 4: the second Sunday of March and the first of November, at 02:00 local.
static TClockChanges RuleNorthAmerica(int year) {
  return {TZoneMoment{3, 14 - (Y5(year) + 1) % 7, 2}, {11, 7 - (Y5(year) + 1) % 7, 2}};
}

// Zone 6 (southern): back on the first Sunday of April at 03:00, forward on the first Sunday of
// October at 02:00.
static TClockChanges RuleAEDT(int year) {
  return {TZoneMoment{10, TDateTools::GetNthSunday(year, 10, 1), 2},
          {4, (6 * year + 2 - year / 4) % 7 + 1, 3}};
}

// Zone 2 (southern): only the years of the table, the zone has had no daylight saving since.
static std::optional<TClockChanges> RuleBRST(int year) {
  for (const TBrazilYear& entry : kBrazilYears)
    if (entry.Year == year) return TClockChanges{entry.Forward, entry.Back};
  return std::nullopt;
}

// Zones 7 and 10: the table's days; outside it the second Sunday of March and the first Sunday
// of November.
static TClockChanges RuleEDST2(int year) {
  const auto days = kNorthAmericaDays.DaysOf(year).value_or(
      std::pair{TDateTools::GetNthSunday(year, 3, 2), TDateTools::GetNthSunday(year, 11, 1)});
  return {TZoneMoment{3, days.first, 2}, {11, days.second, 2}};
}

// Zone 8 (southern): back in April at 03:00, forward in September at 02:00; outside the table the
// first Sunday of April and the last Sunday of September.
static TClockChanges RuleNZSST(int year) {
  const auto days = kNewZealandDays.DaysOf(year).value_or(
      std::pair{TDateTools::GetNthSunday(year, 9, 5), TDateTools::GetNthSunday(year, 4, 1)});
  return {TZoneMoment{9, days.first, 2}, {4, days.second, 3}};
}

static std::optional<TClockChanges> ClockChanges(uint8_t zone, int year) {
  switch (zone) {
    case 0:
      return RuleEurope(year, 0);  // SetBST
    case 1:
      return RuleEurope(year, 1);  // SetCEST
    case 2:
      return RuleBRST(year);
    case 3:
    case 4:
      return RuleNorthAmerica(year);  // SetEDST, SetPDST
    case 6:
      return RuleAEDT(year);
    case 7:
    case 10:
      return RuleEDST2(year);  // SetEDST2; SetCSST has the zone 7 dates
    case 8:
      return RuleNZSST(year);
    default:
      return std::nullopt;  // zones 5 and 9 keep standard time all year
  }
}

static bool IsSouthern(uint8_t zone) { return zone == 2 || zone == 6 || zone == 8; }

static void CheckZone(uint8_t zone) {
  if (zone < TimeZoneCount) return;
  throw EArgumentOutOfRangeException("time zone " + std::to_string(zone) +
                                     " is not a zone index 0.." +
                                     std::to_string(TimeZoneCount - 1));
}

static TDateTime MomentOf(int year, const TZoneMoment& m) {
  return EncodeDateTime(year, m.Month, m.Day, m.Hour, 0, 0, 0);
}

// The first second on the summer clock, the hour the clocks skip being no time of the day.
static TDateTime FirstSummerSecond(int year, const std::optional<TZoneMoment>& forward) {
  // No change forward this year: the summer that runs into the next year begins after it.
  if (!forward) return EncodeDate(year + 1, 1, 1);
  return IncHour(MomentOf(year, *forward), 1);
}

// The last second on the summer clock: the hour after it, read again on the standard clock,
// is taken as summer time, its first reading.
static TDateTime LastSummerSecond(int year, const TZoneMoment& back) {
  return IncSecond(MomentOf(year, back), -1);
}

int32_t TDateTools::GetNthSunday(int32_t Year, int32_t Month, int32_t N) {
  TDateTime first = 0.0;
  if (N <= 0 || !TryEncodeDate(Year, Month, 1, first)) return 0;
  if (N > 5) N = 5;
  int32_t day = (N - 1) * 7 + 8 - DayOfTheWeek(first);  // DayOfTheWeek: Monday 1 .. Sunday 7
  while (day > DaysInAMonth(Year, Month)) day -= 7;
  return day;
}

bool TDateTools::SetSummerTime(uint8_t TimeZone, TDateTime DateTime) {
  DST_Begin = 0.0;
  DST_End = 0.0;
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(DateTime, year, month, day);
  if (year == 0) return false;  // not a date
  const auto changes = ClockChanges(TimeZone, year);
  if (!changes) return false;
  const TDateTime first = FirstSummerSecond(year, changes->Forward);
  const TDateTime last = LastSummerSecond(year, changes->Back);
  DST_Begin = IsSouthern(TimeZone) ? last : first;
  DST_End = IsSouthern(TimeZone) ? first : last;
  return true;
}

// Whole seconds, the resolution of the bounds: the last second of summer time counts to its end,
// and a bound reached by another route of arithmetic still counts as the bound.
static int64_t WholeSeconds(TDateTime DateTime) {
  const int64_t milliSeconds = TDateTools::DateTimeToMSec(DateTime);
  return milliSeconds / 1000 - (milliSeconds % 1000 < 0 ? 1 : 0);
}

bool TDateTools::GetIsSummerTime(uint8_t TimeZone, TDateTime DateTime) {
  CheckZone(TimeZone);
  if (!SetSummerTime(TimeZone, DateTime)) return false;
  const int64_t now = WholeSeconds(DateTime);
  const int64_t begin = WholeSeconds(DST_Begin);
  const int64_t end = WholeSeconds(DST_End);
  if (!IsSouthern(TimeZone)) return begin <= now && now <= end;
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(DateTime, year, month, day);
  const int64_t yearStart = WholeSeconds(EncodeDate(year, 1, 1));
  const int64_t yearEnd = WholeSeconds(EncodeDateTime(year, 12, 31, 23, 59, 59, 0));
  return (yearStart <= now && now <= begin) || (end <= now && now <= yearEnd);
}

// The bounds are times on the zone's clock: a GMT moment is in summer time when its reading on
// the summer clock lies within them. Testing the GMT value itself put the change an hour (or the
// zone's hours) away from the moment the clocks change.
bool TDateTools::GetIsSummerTimeAtGMT(uint8_t TimeZone, TDateTime DateTimeGMT) {
  CheckZone(TimeZone);
  return GetIsSummerTime(TimeZone, IncHour(DateTimeGMT, TimeZoneHours[TimeZone] + 1));
}

TDateTime TDateTools::GMTToLocal(uint8_t TimeZone, TDateTime DateTime) {
  const int64_t summerMinutes = GetIsSummerTimeAtGMT(TimeZone, DateTime) ? 60 : 0;
  return IncMinute(DateTime, summerMinutes + TimeZoneHours[TimeZone] * 60);
}

TDateTime TDateTools::LocalToGMT(uint8_t TimeZone, TDateTime DateTime) {
  const int64_t summerMinutes = GetIsSummerTime(TimeZone, DateTime) ? 60 : 0;
  return IncMinute(DateTime, -summerMinutes - TimeZoneHours[TimeZone] * 60);
}

bool TDateTools::GetDateTimeValid(TDateTime DateTime) {
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(DateTime, year, month, day);  // all 0 when the value is no date
  return year >= FirstValidYear && year <= LastValidYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= 31;
}

std::string TDateTools::OutsideValidYears() {
  return "outside the years " + std::to_string(FirstValidYear) + " to " +
         std::to_string(LastValidYear);
}

TDateTime TDateTools::GetDateTimeInRange(TDateTime DateTime, TDateTime DateFirst,
                                         TDateTime DateLast) {
  if (DateFirst <= DateTime && DateTime <= DateLast) return DateTime;
  if (DateTime < DateFirst) return DateFirst;
  return DateLast;
}

static double FractionOf(double value) { return value - std::trunc(value); }

TDateTime TDateTools::AddTime(TDateTime DateTime, TTime Time) {
  return DateTime + FractionOf(Time);
}

TDateTime TDateTools::SetDateTime(TDate Date, TTime Time) {
  return std::trunc(Date) + FractionOf(Time);
}

int64_t TDateTools::GetTimeShift(int32_t IndexTimeShift) {
  return TimeShiftMinutes(IndexTimeShift);
}

TDateTime TDateTools::AddHours(TDateTime DateTime, float Hours) {
  const auto seconds = static_cast<int64_t>(std::trunc(static_cast<long double>(Hours) * 3600.0L));
  return IncMilliSecond(DateTime, seconds * 1000);
}

float TDateTools::GetHourDecimal(TDateTime DateTime) {
  uint16_t hour = 0, minute = 0, second = 0, milliSecond = 0;
  DecodeTime(DateTime, hour, minute, second, milliSecond);
  return static_cast<float>(hour + minute / 60.0L + second / 3600.0L);
}

uint32_t TDateTools::GetTimeAsSeconds(TTime Time) {
  uint16_t hour = 0, minute = 0, second = 0, milliSecond = 0;
  DecodeTime(Time, hour, minute, second, milliSecond);
  return hour * 3600u + minute * 60u + second;
}

TDateTime TDateTools::GetNextMinute(TDateTime DateTime) {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliSecond = 0;
  DecodeDateTime(DateTime, year, month, day, hour, minute, second, milliSecond);
  TDateTime whole = DateTime;
  if (!TryEncodeDateTime(year, month, day, hour, minute, 0, 0, whole)) return DateTime;
  return IncMinute(whole, 1);
}

int64_t TDateTools::GetSecondsBetween(TDateTime DateTimeNow, TDateTime DateTimeThen) {
  return (DateTimeToMSec(DateTimeThen) - DateTimeToMSec(DateTimeNow)) / 1000;
}

TDateTime TDateTools::MSecToDateTime(int64_t MSec) {
  return static_cast<TDateTime>(MSec) / static_cast<TDateTime>(MSecsPerDay);
}

// Round(value), ties to even, as a whole number; a value that is no number or lies beyond
// any date is refused rather than turned into an arbitrary count.
static int64_t RoundToInt64(long double value, TDateTime source) {
  const long double rounded = std::nearbyint(value);
  if (!(std::fabs(rounded) < 9.2e18L))
    throw ERangeError("date-time " + std::to_string(source) + " is out of range");
  return static_cast<int64_t>(rounded);
}

int64_t TDateTools::DateTimeToMSec(TDateTime DateTime) {
  return RoundToInt64(static_cast<long double>(DateTime) * MSecsPerDay, DateTime);
}

TDateTime TDateTools::UNIXTimeToDateTime(int64_t UnixTime) {
  return static_cast<TDateTime>(UnixTime / SecsPerDay) +
         static_cast<TDateTime>(UnixTime % SecsPerDay) / SecsPerDay + UnixDateDelta;
}

int64_t TDateTools::DateTimeToUNIXTime(TDateTime DateTime) {
  return RoundToInt64((static_cast<long double>(DateTime) - UnixDateDelta) * SecsPerDay, DateTime);
}
