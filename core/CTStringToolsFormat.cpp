// Display texts of speeds, directions, vectors, positions, durations, times and dates.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

// Builds a text typically in three stages: the input is tested for a validity flag or a no-value
// mark, converted to the wanted unit, and rounded to text through Fixed. Speeds come in as knots
// and pass through SingleAsUnits, while SpeedUnit guards the tables that supply decimals and unit
// names. TPolar angles are radians and are multiplied to degrees just before printing; TMeasured
// directions are degrees already. Missing input ends as an empty text, as blanks of column width
// or as the text below, depending on the method. The methods keep no state of their own, but
// results depend on the global FormatSettings and MathTools.
static const std::string kNotComputed = "not computed";
// Whole parts of larger magnitudes (and NaN) cannot be cut into integers.
static constexpr double kLargestWholeValue = 1e15;

// Rounded to `digits` decimals, halves away from zero, with the locale's decimal separator.
static std::string Fixed(long double value, int32_t digits) {
  // The 18 is the number of significant digits, while `digits` counts the decimals.
  return FloatToStrF(value, ffFixed, 18, digits);
}

// Replacing every comma is enough because fixed format writes no thousands separators, so a comma
// can only be the decimal separator.
static std::string WithDecimalPoint(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// The speed display unit (0 knots, 1 m/min, 2 m/sec); other indexes are a caller's error.
static size_t SpeedUnit(int32_t units) {
  // Tested before the cast, since a negative index would turn into a huge size_t and read far
  // outside the tables.
  if (units < 0 || units >= static_cast<int32_t>(SpeedUnitNames.size())) {
    throw ERangeError("speed unit " + IntToStr(units) + " outside 0..2");
  }
  return static_cast<size_t>(units);
}

// Knots are sea miles per hour, hence the division by the seconds of an hour. With 1852 metres to
// the mile, 10 knots give about 5.14.
float TStringTools::KtsToMs(float value) const { return value * MetersPerSeaMile / 3600.0f; }

float TStringTools::KtsToMMin(float value) const { return value * MetersPerSeaMile / 60.0f; }

// An unknown unit quietly gives 0 here. The methods that print a unit also call SpeedUnit, which
// throws for the same index.
float TStringTools::SingleAsUnits(int32_t units, float value) const {
  switch (units) {
    case 0:
      return value;
    case 1:
      return KtsToMMin(value);
    case 2:
      return KtsToMs(value);
    default:
      return 0.0f;
  }
}

float TStringTools::PolarAsUnits(const TPolar& polar, int32_t units) const {
  return SingleAsUnits(units, static_cast<float>(polar.Betrag));
}

// ---- Numbers and short texts -------------------------------------------------------------------

std::string TStringTools::Format(double value) const { return Fixed(value, 3); }

std::string TStringTools::Format(double value, int32_t digits) const {
  return Fixed(value, digits);
}

std::string TStringTools::FormatSingle(float value, int32_t digits) const {
  // The magnitude is tested, so a large negative value is left empty as well.
  if (std::fabs(value) >= NoValue) return "";
  return Fixed(value, digits);
}

std::string TStringTools::FormatSingleAsFloat(float value, int32_t digits) const {
  return WithDecimalPoint(Fixed(value, digits));
}

// Six decimals of a day resolve about 0.09 seconds, enough to tell whole seconds apart.
std::string TStringTools::FormatDateTimeAsFloat(TDateTime dateTime) const {
  return WithDecimalPoint(Fixed(dateTime, 6));
}

std::string TStringTools::FormatMeter(float value) const {
  // Only an exact zero is left empty; 0.4 still prints as "0 m".
  return value == 0.0f ? "" : Fixed(value, 0) + " m";
}

std::string TStringTools::FormatMinute(float value) const {
  return value == 0.0f ? "" : FloatToStr(value) + " min";
}

std::string TStringTools::FormatSecond(float value) const { return Fixed(value, 1) + " sec"; }

std::string TStringTools::FormatAngle(float value) const { return Fixed(value, 1) + "\u00B0"; }

// The sign moves into the word: -2.5 gives "2.5 deg  WEST", and zero counts as EAST.
std::string TStringTools::FormatDeviation(float deviation) const {
  return Fixed(std::fabs(deviation), 1) + " deg  " + (deviation >= 0.0f ? "EAST" : "WEST");
}

std::string TStringTools::FormatApplied(bool applied) const {
  return applied ? "Applied" : "Not applied";
}

std::string TStringTools::FormatFromTo(int32_t valueFrom, int32_t valueTo) const {
  // A start of -1 marks an empty range, whatever the end is. Otherwise 3 and 7 give "3 . . 7", and
  // equal ends collapse to one number.
  if (valueFrom == -1) return "";
  if (valueFrom == valueTo) return IntToStr(valueFrom);
  return IntToStr(valueFrom) + " . . " + IntToStr(valueTo);
}

std::string TStringTools::FormatTrueWind(int32_t tws, int32_t twa) const {
  if (tws == -1) return "True wind               none";
  return "True wind      " + IntToStr(tws) + " kts  " + IntToStr(twa) + " deg";
}

// ---- Speeds ------------------------------------------------------------------------------------

std::string TStringTools::ToSpeed(float speed, int32_t digits) const {
  return Fixed(speed, digits) + " kts";
}

std::string TStringTools::ToSpeed(float speed, bool valid) const {
  return valid ? ToSpeed(speed, 1) : kNotComputed;
}

std::string TStringTools::ToSpeedAsUnits(float speed, int32_t units) const {
  // Looked up first, so that a bad index throws before it reaches either table.
  const size_t unit = SpeedUnit(units);
  return Fixed(SingleAsUnits(units, speed), SpeedUnitDigits[unit]) + " " +
         std::string(SpeedUnitNames[unit]);
}

std::string TStringTools::ToDist(float dist, int32_t digits) const {
  return Fixed(dist, digits) + " m";
}

std::string TStringTools::FormatSpeed(float value) const {
  // Negative speeds are printed here, whereas the overload with units leaves them empty.
  return value >= NoValue ? "" : Fixed(value, 1);
}

std::string TStringTools::FormatSpeed(float value, int32_t units) const {
  // Returns before the unit is checked, so a bad unit goes unnoticed when there is no speed to
  // show.
  if (value < 0.0f || value >= NoValue) return "";
  return Fixed(SingleAsUnits(units, value), SpeedUnitDigits[SpeedUnit(units)]);
}

// The digits of a typed number; a leading "," or "." stands for "0.".
static std::string TypedDigits(const std::string& value) {
  std::string text = Trim(value);
  // The zero keeps the place before the separator once the separator is dropped: ".5" becomes
  // "05", which FirstDigitUnits reads as 0.5.
  if (!text.empty() && (text.front() == ',' || text.front() == '.')) text.insert(0, "0");
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// Digits read with the decimal separator behind the first one ("123" is 1.23).
static long double FirstDigitUnits(std::string digits) {
  // Text without a single digit counts as zero, which also keeps substr and StrToFloat supplied
  // with a number.
  if (digits.empty()) digits = "0";
  // StrToFloat expects the locale's separator, so a fixed point would fail where the locale uses a
  // comma.
  return StrToFloat(digits.substr(0, 1) + FormatSettings.DecimalSeparator +
                    (digits.size() > 1 ? digits.substr(1) : "0"));
}

std::string TStringTools::FormatSpeedKts(const std::string& value) const {
  if (Trim(value).empty()) return "";
  // Both "65" and "6.5" reduce to the digits 65 and print as 6.5 with the locale's separator.
  return Fixed(FirstDigitUnits(TypedDigits(value)), 1);
}

std::string TStringTools::FormatSpeedMs(const std::string& value) const {
  if (Trim(value).empty()) return "";
  // Padding fills one digit before and two behind the separator: "31" becomes "310" and is read as
  // 3.10. The added zeros do not change the value.
  return Fixed(FirstDigitUnits(PadRight(TypedDigits(value), 3, '0')), 2);
}

std::string TStringTools::FormatSpeedMMin(const std::string& value) const {
  if (Trim(value).empty()) return "";
  // At most four digits count, so "12345" is read as 1234. Without digits the default 0 is
  // printed.
  return Fixed(StrToIntDef(TypedDigits(value).substr(0, 4), 0), 0);
}

// ---- Angles and directions ---------------------------------------------------------------------

std::string TStringTools::ToAngleDeg(float angle) const { return ToAngleDeg(angle, 0); }

std::string TStringTools::ToAngleDeg(float angle, int32_t digits) const {
  return Fixed(angle, digits) + " deg";
}

std::string TStringTools::ToAngleDeg(float angle, bool valid) const {
  // A negative angle counts as not computed even when the flag is set, and so does NaN.
  return valid && angle >= 0.0f ? ToAngleDeg(angle, 0) : kNotComputed;
}

std::string TStringTools::ToAngle(long double angle) const { return ToAngle(angle, 0); }

// Takes radians, unlike ToAngleDeg. An angle already in degrees would be multiplied a second time.
std::string TStringTools::ToAngle(long double angle, int32_t digits) const {
  return Fixed(angle * DegPerRad<long double>, digits) + " deg";
}

std::string TStringTools::ToWindshift(float windshift, bool valid) const {
  if (!valid) return kNotComputed;
  // Only the plus sign is added here; Fixed supplies the minus. The sign is chosen before
  // rounding, so 0.3 gives "+0 deg".
  return (windshift > 0.0f ? "+" : "") + Fixed(windshift, 0) + " deg";
}

std::string TStringTools::ToBias(int32_t value) const {
  // The value is stored with an offset of 10: 10 means no bias, 13 gives "+3 deg" and 7 gives "-3
  // deg".
  return (value > 10 ? "+" : "") + IntToStr(value - 10) + " deg";
}

std::string TStringTools::FormatDir(float value) const {
  if (value < 0.0f || value >= NoValue) return "";
  // Three digits as on a compass, so 7 becomes "007". There is no wrap here: 359.6 prints as
  // "360", which FormatDirByConvention avoids by rounding and normalizing first.
  return PadLeft(Fixed(value, 0), 3, '0');
}

std::string TStringTools::FormatDirByConvention(float dirDeg, int32_t defAngle) const {
  // Tested before the turn, which would carry a no-value 99999 into plausible degrees.
  if (dirDeg < 0.0f || dirDeg >= NoValue) return "";
  // Rounded as FormatDir rounds, before the wrap: 359.6 degrees reads as north too.
  return FormatDir(NormalizeDeg360(std::round(MathTools->GetDefAngleAsDeg(dirDeg, defAngle))));
}

std::string TStringTools::FormatDirRel(float value) const {
  // Five blanks match the padded width below, so columns stay aligned when a value is missing.
  if (std::fabs(value) >= NoValue) return "     ";
  // The letter replaces the sign, and zero takes S: 12 gives " S 12" and -7 gives "  P 7".
  return PadLeft((value >= 0.0f ? "S " : "P ") + Fixed(std::fabs(value), 0), 5);
}

std::string TStringTools::FormatDirDelta(float value, int32_t digits) const {
  if (std::fabs(value) >= NoValue) return "     ";
  return PadLeft(Fixed(std::fabs(value), digits), 5);
}

std::string TStringTools::FormatAngleDeg(const std::string& value) const {
  const std::string text = Trim(value);
  if (text.empty()) return text;
  // Throws when the text is not a whole number, so callers must be ready for a conversion error.
  const int32_t angle = StrToInt(text);
  // A full circle becomes 0, while anything beyond it is capped at 359. Other input, negative
  // numbers included, goes back as typed apart from the trimmed blanks.
  if (angle == 360) return "0";
  if (angle > 360) return "359";
  return text;
}

// ---- Vectors -----------------------------------------------------------------------------------

std::string TStringTools::ToVektor(const TPolar& polar, bool valid) const {
  if (!valid) return kNotComputed;
  return Fixed(polar.Betrag, 1) + " kts   " + Fixed(polar.Winkel * DegPerRad<long double>, 0) +
         " deg";
}

std::string TStringTools::ToVektor(const TPolar& polar, int32_t units, bool valid) const {
  if (!valid) return kNotComputed;
  const size_t unit = SpeedUnit(units);
  return Fixed(PolarAsUnits(polar, units), SpeedUnitDigits[unit]) + " " +
         std::string(SpeedUnitNames[unit]) + "   " +
         Fixed(polar.Winkel * DegPerRad<long double>, 0) + " deg";
}

std::string TStringTools::ToVektor(const TMeasured& measured, int32_t units) const {
  const size_t unit = SpeedUnit(units);
  // Dir is printed without conversion because TMeasured holds degrees, unlike the Winkel of
  // TPolar.
  return Fixed(SingleAsUnits(units, measured.Speed), SpeedUnitDigits[unit]) +
         std::string(SpeedUnitNames[unit]) + " " + Fixed(measured.Dir, 0) + "\u00B0";
}

std::string TStringTools::ToVektor(const TMeasured& measured, int32_t units,
                                   int32_t defAngle) const {
  // The direction is turned in a copy, so the caller's measurement stays as it was.
  TMeasured turned = measured;
  turned.Dir = MathTools->GetDefAngleAsDeg(measured.Dir, defAngle);
  return ToVektor(turned, units);
}

std::string TStringTools::FormatVektor(const TPolar& polar) const { return ToVektor(polar, true); }

std::string TStringTools::FormatVektor(const TPolar& polar, int32_t units) const {
  // The flag must be passed along: ToVektor(polar, units) alone would convert the unit to bool and
  // print knots.
  return ToVektor(polar, units, true);
}

// The convention comes before the unit here, but after it in the ToVektor overload for TMeasured.
// Both are int32_t, so swapped arguments compile without complaint.
std::string TStringTools::FormatVektor(const TPolar& polar, int32_t defAngle, int32_t units) const {
  TPolar turned = polar;
  // GetDefAngleAsDeg works in degrees, so the angle is converted for the call and back to radians
  // afterwards, because ToVektor multiplies by the same factor again.
  turned.Winkel = MathTools->GetDefAngleAsDeg(
                      static_cast<float>(polar.Winkel * DegPerRad<long double>), defAngle) /
                  DegPerRad<long double>;
  return ToVektor(turned, units, true);
}

std::string TStringTools::Format(const TPolar& polar) const {
  return Fixed(polar.Betrag, 2) + "   " + Fixed(polar.Winkel * DegPerRad<long double>, 0);
}

std::string TStringTools::FormatPolar(const TPolar& polar) const {
  return Fixed(polar.Betrag, 4) + "   " + Fixed(polar.Winkel * DegPerRad<long double>, 4);
}

std::string TStringTools::Format(const TPointF& pointF) const {
  return Fixed(pointF.X, 0) + "  " + Fixed(pointF.Y, 0);
}

std::string TStringTools::ToWindString(const TPolar& polar) const {
  // A zero magnitude stands for no wind, so its angle is not shown either.
  if (polar.Betrag == 0.0L) return "";
  return ToSpeed(static_cast<float>(polar.Betrag), 1) + "  " + ToAngle(polar.Winkel);
}

// ---- Positions ---------------------------------------------------------------------------------

std::string TStringTools::MinutesToGeoPos(float minutes, const std::string& xn,
                                          const std::string& xp) const {
  const double value = minutes;
  if (!(std::fabs(value) < kLargestWholeValue)) return "";  // NaN or infinity is no position
  // The sign is dropped here and returns only as the suffix. For -3270.5 this gives 54 degrees, a
  // rest of 30.5, then 30 minutes and 500 thousandths: "054:30.500" followed by `xn`.
  int64_t degrees = static_cast<int64_t>(std::fabs(std::trunc(value / 60.0)));
  const double rest = std::fabs(value) - static_cast<double>(degrees) * 60.0;
  int64_t wholeMinutes = static_cast<int64_t>(std::trunc(rest));
  int64_t thousandths = static_cast<int64_t>(std::nearbyint((rest - wholeMinutes) * 1000.0));
  // Rounding can reach 1000, which would print four digits. The carry runs upward in this order:
  // 59.9996 becomes 60 minutes and then "001:00.000".
  if (thousandths >= 1000) {
    thousandths = 0;
    ++wholeMinutes;
  }
  if (wholeMinutes >= 60) {
    wholeMinutes = 0;
    ++degrees;
  }
  const std::string degreeText = IntToStrPadded(degrees, 3);
  // Keeps the last three digits of the degrees. The padding guarantees at least three characters,
  // so the start position cannot underflow.
  return degreeText.substr(degreeText.size() - 3) + ":" + IntToStrPadded(wholeMinutes, 2) + "." +
         IntToStrPadded(thousandths, 3) + (value < 0.0 ? xn : xp);
}

std::string TStringTools::Format(const TMinutes& minutes, int32_t cFormat) const {
  if (cFormat == 0) return Fixed(minutes.Lon, 3) + "  " + Fixed(minutes.Lat, 3);
  return MinutesToGeoPos(minutes.Lon, "W", "E") + "  " + MinutesToGeoPos(minutes.Lat, "S", "N");
}

std::string TStringTools::FormatLongitude(const TMinutes& m1, const TMinutes& m2) const {
  // Two zeros together mean that no range is set; a single zero is a real position and is printed.
  if (m1.Lon == 0.0f && m2.Lon == 0.0f) return "";
  return MinutesToGeoPos(m1.Lon, "W", "E") + " - " + MinutesToGeoPos(m2.Lon, "W", "E");
}

std::string TStringTools::FormatLatitude(const TMinutes& m1, const TMinutes& m2) const {
  if (m1.Lat == 0.0f && m2.Lat == 0.0f) return "";
  // Ordered by distance from the equator, not by sign: -600 and 300 give "005:00.000N -
  // 010:00.000S". FormatLongitude keeps the given order.
  const bool firstIsSmaller = std::fabs(m1.Lat) < std::fabs(m2.Lat);
  const float first = firstIsSmaller ? m1.Lat : m2.Lat;
  const float second = firstIsSmaller ? m2.Lat : m1.Lat;
  return MinutesToGeoPos(first, "S", "N") + " - " + MinutesToGeoPos(second, "S", "N");
}

// ---- Durations and times -----------------------------------------------------------------------

namespace {

// The three parts carry the sign of the duration: -1.5 hours gives -1, -30 and 0. Hours may exceed
// 24.
struct THms {
  int64_t Hours, Minutes, Seconds;
};

}  // namespace

// A duration in hours cut into hours, minutes and seconds, each truncated, never rounded.
static THms SplitHours(float times) {
  if (!(std::fabs(times) < kLargestWholeValue)) return {0, 0, 0};  // NaN or infinity
  // Computed in double to keep the fraction: 1.5625 hours leaves 33.75 minutes, which gives 33
  // minutes and 45 seconds.
  const double hours = std::trunc(static_cast<double>(times));
  const double minutesWithFraction = (times - hours) * 60.0;
  const double minutes = std::trunc(minutesWithFraction);
  const double seconds = std::trunc((minutesWithFraction - minutes) * 60.0);
  return {static_cast<int64_t>(hours), static_cast<int64_t>(minutes),
          static_cast<int64_t>(seconds)};
}

static std::string TwoDigits(int64_t value) { return IntToStrPadded(value, 2); }

std::string TStringTools::ToTimes(float times) const {
  const THms parts = SplitHours(times);
  return TwoDigits(parts.Hours) + ":" + TwoDigits(parts.Minutes) + ":" + TwoDigits(parts.Seconds);
}

std::string TStringTools::ToTimes(float times, bool valid) const {
  return valid ? ToTimes(times) + " h:m:s" : kNotComputed;
}

// The argument type decides the unit. A float holds hours, so 0.5 gives "00:30:00"; a TDateTime
// holds days, so 0.5 gives "12:00:00", and whole days drop out of the text.
std::string TStringTools::ToTimes(TDateTime times, bool valid) const {
  return valid ? FormatDateTime("hh:nn:ss", times) + " h:m:s" : kNotComputed;
}

std::string TStringTools::ToTimesLayline(float times, bool valid) const {
  // Exactly -1 is a mark, not a duration, and counts only with the flag set. It must be caught
  // before ToTimes would print it as negative hours.
  if (valid && times == -1.0f) return "Layline ashore";
  return ToTimes(times, valid);
}

// Adds up the truncated parts, so it agrees with the text of ToTimes: 1.5625 hours gives 3600 +
// 1980 + 45 = 5625.
int64_t TStringTools::ToTimesInt(float times) const {
  const THms parts = SplitHours(times);
  return parts.Hours * 3600 + parts.Minutes * 60 + parts.Seconds;
}

std::string TStringTools::ToTimesSec(float times) const {
  return IntToStr(ToTimesInt(times)) + " sec";
}

// This overload takes seconds, while the float one takes hours.
std::string TStringTools::ToTimesSec(int64_t times) const { return IntToStr(times) + " sec"; }

std::string TStringTools::ToSecond(float value, bool valid) const {
  // Rounds to the nearest second, whereas ToTimesSec truncates, so the two can differ by one for
  // the same duration.
  return valid ? Fixed(static_cast<long double>(value) * 3600.0L, 0) + " sec" : kNotComputed;
}

std::string TStringTools::ToAccuracy(float accuracy, bool valid) const {
  // Written as a negated comparison so that NaN is rejected along with zero and negative values.
  if (!valid || !(accuracy > 0.0f)) return kNotComputed;
  // Below one second, one decimal would hide too much, so 0.25 is shown as "250 msec".
  if (accuracy < 1.0f) {
    return IntToStr(static_cast<int64_t>(std::nearbyint(accuracy * 1000.0))) + " msec";
  }
  return Fixed(accuracy, 1) + " sec";
}

std::string TStringTools::ToTimesBySec(uint32_t value) const {
  // The remainder is taken before the division: 3725 leaves 125 seconds after the hour, which
  // gives "01:02:05".
  return TwoDigits(value / 3600) + ":" + TwoDigits(value % 3600 / 60) + ":" + TwoDigits(value % 60);
}

std::string TStringTools::ToTimesAsHHMM(uint32_t value) const {
  // Leftover seconds are cut off, not rounded into the minute.
  return TwoDigits(value / 3600) + ":" + TwoDigits(value % 3600 / 60);
}

std::string TStringTools::FormatTime(int32_t hour, int32_t minute) const {
  return TwoDigits(hour) + ":" + TwoDigits(minute);
}

std::string TStringTools::FormatTime(int64_t second) const {
  // Minutes do not carry into hours: 3725 seconds give "62:05".
  return TwoDigits(second / 60) + ":" + TwoDigits(second % 60);
}

std::string TStringTools::FormatTimeHMS(int32_t hour, int32_t minute, int32_t second) const {
  return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

std::string TStringTools::FormatTime(TDateTime dateTime) const {
  return IsSetDateTime(dateTime) ? FormatDateTime("dd.mm.yyyy t", dateTime) : "";
}

std::string TStringTools::FormatTimeHMS(TDateTime dateTime) const {
  // Directly behind "hh", the "mm" stands for minutes; elsewhere in a pattern it would be the
  // month.
  return IsSetDateTime(dateTime) ? FormatDateTime("hh:mm:ss", dateTime) : "";
}

std::string TStringTools::FormatTimeToHW(float value) const {
  if (value == NoValue) return "-";
  // Scales by 60 and marks positive values with a plus: 90 gives "+1.500" with the locale's
  // separator.
  return (value > 0.0f ? "+" : "") + Fixed(static_cast<long double>(value) / 60.0L, 3);
}

std::string TStringTools::MinutesToString(int64_t minutes) const {
  return FormatTime(static_cast<int32_t>(minutes / 60), static_cast<int32_t>(minutes % 60));
}

// ---- Dates and names ---------------------------------------------------------------------------

std::string TStringTools::ToDate(TDate date) const {
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  // Must come before the table lookup, where month 0 would index in front of the first name.
  if (month == 0) throw EConvertError(FloatToStr(date) + " is no date");
  return IntToStr(year) + std::string(MonthNames[month - 1]) + TwoDigits(day);
}

std::string TStringTools::FormatDate(const std::string& value) const {
  // Copy counts from 1. The expected layout is four characters of year, three of month and two of
  // day, as ToDate writes it for four-digit years.
  const int32_t month = ParseMMM(Copy(value, 5, 3));
  // 99 is the mark for an unreadable month; without this test it would be printed as a month
  // number.
  if (month == 99) return "";
  return Copy(value, 8, 2) + "." + TwoDigits(month) + "." + Copy(value, 1, 4);
}

std::string TStringTools::ToWaypoint(int32_t index, const std::string& value) const {
  // The index counts from zero and the display from one: index 0 named "Start" gives "1 - Start".
  return IntToStr(index + 1) + (value.empty() ? "" : " - " + value);
}

std::string TStringTools::ToCourseNameLong(const std::string& value,
                                           const std::string& userID) const {
  return value + " - " + userID;
}

std::string TStringTools::FormatHotFolder(const std::string& value) const {
  const size_t at = value.find("Gybeline");
  // Whatever precedes the first match is replaced, which shortens a long path. The search is
  // case-sensitive, and a path without a match is returned whole.
  return at == std::string::npos ? value : "Documents/" + value.substr(at);
}
