#include "core/CTDateTools.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/CTConstants.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"

// The daylight-saving rules give, per zone and year, two moments as a month, a day and a time
// of day of that zone, with no zone correction. Zones 2, 7, 8 and 10 were kept as tables of
// fixed dates; for a year outside its table a zone follows its official rule in the same form
// (zone 2 then has none).

namespace {

struct TZoneMoment {
  int Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MilliSecond = 0;
};

struct TZoneBounds {
  TZoneMoment Begin, End;
};

// Fixed dates of one zone for the years First, First + 1, ...
template <std::size_t N>
struct TDateTable {
  int First;
  std::array<int, N> BeginDays, EndDays;
  // The table's entry for year, if it has one.
  std::optional<std::pair<int, int>> DaysOf(int year) const {
    if (year < First || year >= First + static_cast<int>(N)) return std::nullopt;
    return std::pair{BeginDays[year - First], EndDays[year - First]};
  }
};

}  // namespace

constexpr TDateTable<6> kBrazilDays{2015, {22, 21, 19, 18, 17, 16}, {18, 16, 15, 21, 20, 18}};
constexpr TDateTable<6> kNorthAmericaDays{2016, {13, 12, 11, 10, 8, 14}, {6, 5, 4, 3, 1, 7}};
constexpr TDateTable<4> kNewZealandDays{2018, {1, 7, 5, 4}, {30, 29, 27, 26}};

// 5Y div 4, the year term of the closed-form Sunday formulas.
static int Y5(int year) { return 5 * year / 4; }

// Zone 0: last Sunday of March 02:00:00 to last Sunday of October 01:59:59.
static TZoneBounds RuleBST(int year) {
  return {{3, 31 - (Y5(year) + 4) % 7, 2, 0, 0}, {10, 31 - (Y5(year) + 1) % 7, 1, 59, 59}};
}

// Zone 1: the same days, 03:00:00 and 02:59:59.
static TZoneBounds RuleCEST(int year) {
  return {{3, 31 - (Y5(year) + 4) % 7, 3, 0, 0}, {10, 31 - (Y5(year) + 1) % 7, 2, 59, 59}};
}

// Zone 3: second Sunday of March 02:00:00 to first Sunday of November 01:59:59.
static TZoneBounds RuleEDST(int year) {
  return {{3, 14 - (Y5(year) + 1) % 7, 2, 0, 0}, {11, 7 - (Y5(year) + 1) % 7, 1, 59, 59}};
}

// Zone 4: the same days, 03:00:00 and 01:59:59.
static TZoneBounds RulePDST(int year) {
  return {{3, 14 - (Y5(year) + 1) % 7, 3, 0, 0}, {11, 7 - (Y5(year) + 1) % 7, 1, 59, 59}};
}

// Zone 6 (southern): summer ends on the first Sunday of April 03:00 and starts on the first
// Sunday of October 02:00.
static TZoneBounds RuleAEDT(int year) {
  return {{4, (6 * year + 2 - year / 4) % 7 + 1, 3, 0, 0},
          {10, TDateTools::GetNthSunday(year, 10, 1), 2, 0, 0}};
}

// Zone 2 (southern): summer ends in February and starts in October, 00:00; only the years of
// the table, the zone has had no daylight saving since.
static std::optional<TZoneBounds> RuleBRST(int year) {
  const auto days = kBrazilDays.DaysOf(year);
  if (!days) return std::nullopt;
  return TZoneBounds{{2, days->first}, {10, days->second}};
}

// Zones 7 and 10: March to November at 02:00; outside the table the second Sunday of March to
// the first Sunday of November.
static TZoneBounds RuleEDST2(int year) {
  const auto days = kNorthAmericaDays.DaysOf(year).value_or(
      std::pair{TDateTools::GetNthSunday(year, 3, 2), TDateTools::GetNthSunday(year, 11, 1)});
  return {{3, days.first, 2}, {11, days.second, 2}};
}

// Zone 8 (southern): summer ends in April and starts in September, 00:00; outside the table
// the first Sunday of April and the last Sunday of September.
static TZoneBounds RuleNZSST(int year) {
  const auto days = kNewZealandDays.DaysOf(year).value_or(
      std::pair{TDateTools::GetNthSunday(year, 4, 1), TDateTools::GetNthSunday(year, 9, 5)});
  return {{4, days.first}, {9, days.second}};
}

static std::optional<TZoneBounds> ZoneBounds(uint8_t zone, int year) {
  switch (zone) {
    case 0:
      return RuleBST(year);
    case 1:
      return RuleCEST(year);
    case 2:
      return RuleBRST(year);
    case 3:
      return RuleEDST(year);
    case 4:
      return RulePDST(year);
    case 6:
      return RuleAEDT(year);
    case 7:
      return RuleEDST2(year);
    case 8:
      return RuleNZSST(year);
    case 10:
      return RuleEDST2(year);  // the zone 7 dates (SetCSST)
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
  return EncodeDateTime(year, m.Month, m.Day, m.Hour, m.Minute, m.Second, m.MilliSecond);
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
  const auto bounds = ZoneBounds(TimeZone, year);
  if (!bounds) return false;
  DST_Begin = MomentOf(year, bounds->Begin);
  DST_End = MomentOf(year, bounds->End);
  return true;
}

bool TDateTools::GetIsSummerTime(uint8_t TimeZone, TDateTime DateTime) {
  CheckZone(TimeZone);
  if (!SetSummerTime(TimeZone, DateTime)) return false;
  // Compared in whole milliseconds, so a bound reached by another route of arithmetic still
  // counts as the bound.
  const int64_t now = DateTimeToMSec(DateTime);
  const int64_t begin = DateTimeToMSec(DST_Begin);
  const int64_t end = DateTimeToMSec(DST_End);
  if (!IsSouthern(TimeZone)) return begin <= now && now <= end;
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(DateTime, year, month, day);
  const int64_t yearStart = DateTimeToMSec(EncodeDate(year, 1, 1));
  const int64_t yearEnd = DateTimeToMSec(EncodeDateTime(year, 12, 31, 23, 59, 59, 999));
  return (yearStart <= now && now <= begin) || (end <= now && now <= yearEnd);
}

TDateTime TDateTools::GMTToLocal(uint8_t TimeZone, TDateTime DateTime) {
  const int64_t summerMinutes = GetIsSummerTime(TimeZone, DateTime) ? 60 : 0;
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
