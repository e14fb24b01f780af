/*
 * Pins the exact texts that TStringTools produces for numbers, speeds, angles, positions,
 * durations and dates, and reads some of the positions and dates back. The tests are
 * parameterised, so the same expectations run once for each separator setting of the base fixture.
 * An expected text passed through L follows that setting, while a plain literal containing a point
 * must come out the same in each run. The two round-trip tests feed the produced text straight
 * into the parser, so a change of format needs a matching change there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "platform/rtl/DateUtils.h"
#include "tests/core/CTStringToolsTestSupport.h"

using stringtoolstest::TBothSeparators;

namespace {

// GoogleTest builds a new fixture object for each test run, so no test sees a tools object that
// another one has used.
class CTStringToolsFormat : public TBothSeparators {
 protected:
  TStringTools tools;
};
// Without an instantiation the TEST_P bodies below would have no parameter to run with.
INSTANTIATE_FOR_BOTH_SEPARATORS(CTStringToolsFormat);

TEST_P(CTStringToolsFormat, FixedNumbersRoundHalvesAwayFromZero) {
  struct TCase {
    double Value;
    int Digits;
    const char* Text;
  };
  // 2.5 and 0.125 are exact in binary, so these rows are true halves: rounding to even would give
  // 2 and 0.12 instead of 3 and 0.13. The -0.004 row rounds to zero and must lose its sign.
  const TCase cases[] = {
      {2.5, 0, "3"},          {-2.5, 0, "-3"},       {0.125, 2, "0.13"},   {-0.004, 2, "0.00"},
      {12.3456, 3, "12.346"}, {1e6, 1, "1000000.0"}, {-0.125, 2, "-0.13"}, {7, 0, "7"}};
  for (const auto& c : cases) EXPECT_EQ(tools.Format(c.Value, c.Digits), L(c.Text)) << c.Value;
  // With the digits left out, three are written.
  EXPECT_EQ(tools.Format(12.3456), L("12.346"));
  EXPECT_EQ(tools.FormatSingle(-12.25f, 1), L("-12.3"));
  EXPECT_EQ(tools.FormatSingle(-1.0f, 2), L("-1.00"));
  // 99999 with either sign means no value and gives an empty text instead of digits.
  EXPECT_EQ(tools.FormatSingle(99999.0f, 1), "");
  EXPECT_EQ(tools.FormatSingle(-99999.0f, 1), "");
  // The next three texts are compared without L, so they keep the point whichever separator is in
  // force, unlike FormatSingle above.
  EXPECT_EQ(tools.FormatSingleAsFloat(12.5f, 2), "12.50");
  EXPECT_EQ(tools.FormatSingleAsFloat(-0.25f, 1), "-0.3");
  EXPECT_EQ(tools.FormatDateTimeAsFloat(43529.5), "43529.500000");
}

TEST_P(CTStringToolsFormat, ShortTexts) {
  // Zero metres and zero minutes are written as nothing, whereas a zero deviation further down is
  // shown.
  EXPECT_EQ(tools.FormatMeter(0.0f), "");
  EXPECT_EQ(tools.FormatMeter(12.5f), "13 m");
  EXPECT_EQ(tools.FormatMinute(0.0f), "");
  EXPECT_EQ(tools.FormatMinute(30.0f), "30 min");
  EXPECT_EQ(tools.FormatMinute(1.5f), L("1.5 min"));
  EXPECT_EQ(tools.FormatSecond(2.25f), L("2.3 sec"));
  EXPECT_EQ(tools.FormatAngle(12.34f), L("12.3\u00B0"));
  // The sign becomes a word: -2.54 gives 2.5 and WEST, and zero falls on the EAST side.
  EXPECT_EQ(tools.FormatDeviation(-2.54f), L("2.5 deg  WEST"));
  EXPECT_EQ(tools.FormatDeviation(0.0f), L("0.0 deg  EAST"));
  EXPECT_EQ(tools.FormatApplied(true), "Applied");
  EXPECT_EQ(tools.FormatApplied(false), "Not applied");
  // Equal ends collapse into one number, and a negative start empties the whole range.
  EXPECT_EQ(tools.FormatFromTo(4, 4), "4");
  EXPECT_EQ(tools.FormatFromTo(-1, 9), "");
  EXPECT_EQ(tools.FormatFromTo(4, 9), "4 . . 9");
  EXPECT_EQ(tools.FormatTrueWind(-1, 0), "True wind               none");
  EXPECT_EQ(tools.FormatTrueWind(12, 270), "True wind      12 kts  270 deg");
}

TEST_P(CTStringToolsFormat, SpeedsInTheThreeUnits) {
  // 10 kn = 18520 m/h = 308.667 m/min = 5.1444 m/s.
  EXPECT_FLOAT_EQ(tools.KtsToMs(10.0f), 18520.0f / 3600.0f);
  EXPECT_FLOAT_EQ(tools.KtsToMMin(10.0f), 18520.0f / 60.0f);
  // An unknown unit gives 0 here, while ToSpeedAsUnits below throws ERangeError for the same unit
  // 3.
  EXPECT_FLOAT_EQ(tools.SingleAsUnits(3, 10.0f), 0.0f);
  EXPECT_EQ(tools.ToSpeed(5.25f, 1), L("5.3 kts"));
  // The type of the second argument picks the overload: an int is the number of decimals, a bool
  // says whether the speed is valid. Passing 1 for true would therefore change the meaning.
  EXPECT_EQ(tools.ToSpeed(5.04f, true), L("5.0 kts"));
  EXPECT_EQ(tools.ToSpeed(5.0f, false), "not computed");
  EXPECT_EQ(tools.ToSpeedAsUnits(10.0f, 0), L("10.0 kts"));
  EXPECT_EQ(tools.ToSpeedAsUnits(10.0f, 1), L("308.7 m/min"));
  EXPECT_EQ(tools.ToSpeedAsUnits(10.0f, 2), L("5.14 m/sec"));
  EXPECT_THROW(tools.ToSpeedAsUnits(10.0f, 3), ERangeError);
  EXPECT_EQ(tools.ToDist(12.5f, 1), L("12.5 m"));
  EXPECT_EQ(tools.FormatSpeed(99999.0f), "");
  EXPECT_EQ(tools.FormatSpeed(3.25f), L("3.3"));
  EXPECT_EQ(tools.FormatSpeed(-1.0f, 0), "");
  // Here the second argument is the unit, not the decimals, and the unit name is left out: 10 kn
  // in unit 2 is 5.14.
  EXPECT_EQ(tools.FormatSpeed(10.0f, 2), L("5.14"));
  struct TTyped {
    const char* Text;
    const char* Kts;
    const char* Ms;
    const char* MMin;
  };
  // The digits are read as if a point followed the first one: 123 is 1.23, and 12.5 loses its own
  // point, becomes 125 and so 1.25, which rounds to 1.3 with one decimal. A leading comma makes
  // 0.5 of the 5. Metres per minute take the bare digits, at most four, so 123456 gives 1234.
  const TTyped typed[] = {{"123", "1.2", "1.23", "123"},  {"5", "5.0", "5.00", "5"},
                          {",5", "0.5", "0.50", "5"},     {"", "", "", ""},
                          {"12.5", "1.3", "1.25", "125"}, {"123456", "1.2", "1.23", "1234"}};
  for (const auto& t : typed) {
    EXPECT_EQ(tools.FormatSpeedKts(t.Text), L(t.Kts)) << t.Text;
    EXPECT_EQ(tools.FormatSpeedMs(t.Text), L(t.Ms)) << t.Text;
    EXPECT_EQ(tools.FormatSpeedMMin(t.Text), t.MMin) << t.Text;
  }
}

TEST_P(CTStringToolsFormat, AnglesAndDirections) {
  EXPECT_EQ(tools.ToAngleDeg(12.5f), "13 deg");
  EXPECT_EQ(tools.ToAngleDeg(12.25f, 1), L("12.3 deg"));
  EXPECT_EQ(tools.ToAngleDeg(45.0f, true), "45 deg");
  // A negative angle counts as not computed even when the flag says it is valid.
  EXPECT_EQ(tools.ToAngleDeg(-1.0f, true), "not computed");
  EXPECT_EQ(tools.ToAngleDeg(45.0f, false), "not computed");
  // ToAngle takes radians and does not wrap the result: three times pi stays 540, and minus pi
  // stays -180.
  EXPECT_EQ(tools.ToAngle(std::numbers::pi_v<long double> / 2), "90 deg");
  EXPECT_EQ(tools.ToAngle(-std::numbers::pi_v<long double>), "-180 deg");
  EXPECT_EQ(tools.ToAngle(3 * std::numbers::pi_v<long double>), "540 deg");
  EXPECT_EQ(tools.ToAngle(std::numbers::pi_v<long double> / 4, 1), L("45.0 deg"));
  // A positive shift gets an explicit plus sign, and zero gets no sign.
  EXPECT_EQ(tools.ToWindshift(5.0f, true), "+5 deg");
  EXPECT_EQ(tools.ToWindshift(-5.0f, true), "-5 deg");
  EXPECT_EQ(tools.ToWindshift(0.0f, true), "0 deg");
  EXPECT_EQ(tools.ToWindshift(5.0f, false), "not computed");
  // The bias is stored with 10 added, so 10 means none, 13 means +3 and 7 means -3.
  EXPECT_EQ(tools.ToBias(10), "0 deg");
  EXPECT_EQ(tools.ToBias(13), "+3 deg");
  EXPECT_EQ(tools.ToBias(7), "-3 deg");
  EXPECT_EQ(tools.FormatDir(5.4f), "005");
  EXPECT_EQ(tools.FormatDir(-1.0f), "");
  EXPECT_EQ(tools.FormatDir(99999.0f), "");
  EXPECT_EQ(tools.FormatDir(270.0f), "270");
  // The sign becomes P or S, and the text is five characters wide in each case, blanks included,
  // so columns stay aligned.
  EXPECT_EQ(tools.FormatDirRel(-12.0f), " P 12");
  EXPECT_EQ(tools.FormatDirRel(7.0f), "  S 7");
  EXPECT_EQ(tools.FormatDirRel(99999.0f), "     ");
  // The sign is dropped, and a number too long for the five characters gives five blanks.
  EXPECT_EQ(tools.FormatDirDelta(-3.25f, 1), L("  3.3"));
  EXPECT_EQ(tools.FormatDirDelta(123456.0f, 0), "     ");
  // Exactly 360 becomes 0, but 400 is held at 359 instead of being wrapped to 40.
  EXPECT_EQ(tools.FormatAngleDeg("360"), "0");
  EXPECT_EQ(tools.FormatAngleDeg("400"), "359");
  EXPECT_EQ(tools.FormatAngleDeg(" 45 "), "45");
  EXPECT_EQ(tools.FormatAngleDeg(""), "");
  EXPECT_THROW(tools.FormatAngleDeg("4x"), EConvertError);
}

// A stored direction (degrees "to") in either direction convention: north reads "000" whether
// it is stored as 0 or 360, turned from 180 or rounded up from 359.6 (turned "from", a current
// to the south read "360" where one to the north "to" read "000"). No direction stays empty,
// also turned (-1 turned read "179").
TEST_P(CTStringToolsFormat, ADirectionInEitherConventionReadsNorthAs000) {
  struct TCase {
    float dirDeg;
    int32_t defAngle;
    const char* text;
  };
  // 184.5 turned is 364.5, which comes back into the circle as 4.5 and rounds up to 005. 179.6
  // turned is 359.6 and rounds to 360, so the wrap to 000 has to hold after rounding too.
  constexpr TCase cases[] = {{0.0f, DirectionsTo, "000"},     {360.0f, DirectionsTo, "000"},
                             {359.6f, DirectionsTo, "000"},   {359.4f, DirectionsTo, "359"},
                             {180.0f, DirectionsFrom, "000"}, {179.6f, DirectionsFrom, "000"},
                             {0.0f, DirectionsFrom, "180"},   {360.0f, DirectionsFrom, "180"},
                             {90.0f, DirectionsFrom, "270"},  {270.0f, DirectionsFrom, "090"},
                             {5.4f, DirectionsTo, "005"},     {184.5f, DirectionsFrom, "005"},
                             {-1.0f, DirectionsTo, ""},       {-1.0f, DirectionsFrom, ""},
                             {NoValue, DirectionsTo, ""},     {NoValue, DirectionsFrom, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dirDeg << " deg, convention " << c.defAngle);
    EXPECT_EQ(tools.FormatDirByConvention(c.dirDeg, c.defAngle), c.text);
  }
}

TEST_P(CTStringToolsFormat, Vectors) {
  // A polar holds its angle in radians, so pi reads as 180 deg.
  const TPolar polar{12.34L, std::numbers::pi_v<long double>};
  EXPECT_EQ(tools.ToVektor(polar, true), L("12.3 kts   180 deg"));
  EXPECT_EQ(tools.ToVektor(polar, false), "not computed");
  // 12.34 kn x 1852 / 3600 = 6.3482 m/s.
  EXPECT_EQ(tools.ToVektor(polar, 2, true), L("6.35 m/sec   180 deg"));
  EXPECT_EQ(tools.FormatVektor(polar), L("12.3 kts   180 deg"));
  // The argument orders differ: FormatVektor takes the direction convention before the unit, while
  // ToVektor for a measured value below takes the unit first.
  EXPECT_EQ(tools.FormatVektor(polar, 0), L("12.3 kts   180 deg"));
  EXPECT_EQ(tools.FormatVektor(polar, 1, 0), L("12.3 kts   360 deg"));  // 180 + 180 is not wrapped
  EXPECT_EQ(tools.FormatVektor(polar, 0, 2), L("6.35 m/sec   180 deg"));
  TMeasured measured;
  measured.Speed = 0.8f;
  measured.Dir = 270.0f;
  EXPECT_EQ(tools.ToVektor(measured, 0), L("0.8kts 270\u00B0"));
  // Unlike the polar text above, a measured direction is wrapped: 270 + 180 = 450 gives 90.
  EXPECT_EQ(tools.ToVektor(measured, 0, 1), L("0.8kts 90\u00B0"));
  EXPECT_EQ(tools.ToVektor(measured, 1, 0), L("24.7m/min 270\u00B0"));
  EXPECT_EQ(tools.Format(TPolar{1.234L, std::numbers::pi_v<long double> / 2}), L("1.23   90"));
  EXPECT_EQ(tools.FormatPolar(TPolar{1.234L, std::numbers::pi_v<long double> / 2}),
            L("1.2340   90.0000"));
  EXPECT_EQ(tools.Format(TPointF{12.5f, -3.5f}), "13  -4");
  // No speed gives no wind text, whatever the angle.
  EXPECT_EQ(tools.ToWindString(TPolar{0.0L, 1.0L}), "");
  EXPECT_EQ(tools.ToWindString(TPolar{12.34L, 1.5L * std::numbers::pi_v<long double>}),
            L("12.3 kts  270 deg"));
}

TEST_P(CTStringToolsFormat, GeographicPositions) {
  struct TCase {
    float Minutes;
    const char* Text;
  };
  // 3252.3456 is 54 x 60 + 12.3456, hence 054:12.346. The sign only chooses between the two
  // letters, the first for negative values, and zero takes the second.
  const TCase cases[] = {{3252.9996f, "054:13.000N"},  // thousandths carry into the minutes
                         {59.99995f, "001:00.000N"},  // and the minutes into the degrees
                         {0.0f, "000:00.000N"},        {3252.3456f, "054:12.346N"},
                         {-3252.3456f, "054:12.346S"}, {5400.0f, "090:00.000N"}};
  for (const auto& c : cases)
    EXPECT_EQ(tools.MinutesToGeoPos(c.Minutes, "S", "N"), c.Text) << c.Minutes;
  EXPECT_EQ(tools.MinutesToGeoPos(-485.25f, "W", "E"), "008:05.250W");
  EXPECT_EQ(tools.MinutesToGeoPos(10800.0f, "W", "E"), "180:00.000E");
  EXPECT_EQ(tools.MinutesToGeoPos(std::numeric_limits<float>::quiet_NaN(), "W", "E"), "");
  const TMinutes m{-485.25f, 3252.3456f};
  // The second argument picks the form: 1 gives degrees and minutes with a fixed point, 0 gives
  // plain minutes that follow the separator.
  EXPECT_EQ(tools.Format(m, 1), "008:05.250W  054:12.346N");
  EXPECT_EQ(tools.Format(m, 0), L("-485.250  3252.346"));
  // The ends are sorted, so the southern one comes first although it is passed second. Equal
  // latitudes give an empty text, even when the longitudes differ.
  EXPECT_EQ(tools.FormatLatitude(TMinutes{0.0f, 3300.0f}, TMinutes{0.0f, -3000.0f}),
            "050:00.000S - 055:00.000N");
  EXPECT_EQ(tools.FormatLatitude(TMinutes{1.0f, 0.0f}, TMinutes{2.0f, 0.0f}), "");
  EXPECT_EQ(tools.FormatLongitude(TMinutes{-485.25f, 0.0f}, TMinutes{600.0f, 0.0f}),
            "008:05.250W - 010:00.000E");
  EXPECT_EQ(tools.FormatLongitude(TMinutes{0.0f, 1.0f}, TMinutes{0.0f, 2.0f}), "");
}

TEST_P(CTStringToolsFormat, GeographicPositionsRoundTrip) {
  // Every 0.7 minutes over the whole latitude range and a sample of longitudes: the text keeps
  // thousandths of a minute, so the value comes back within half a thousandth (plus float).
  for (double minutes = -5400.0; minutes <= 5400.0; minutes += 0.7) {
    // The value is narrowed to float before formatting, so the comparison uses what the formatter
    // really received and not the double of the loop.
    const float value = static_cast<float>(minutes);
    const std::string text = tools.MinutesToGeoPos(value, "S", "N");
    ASSERT_NEAR(tools.GeoPosToMinutes(text), value, 0.0005 + 0.0005) << text;
  }
  for (double minutes = -10800.0; minutes <= 10800.0; minutes += 13.37) {
    const float value = static_cast<float>(minutes);
    const std::string text = tools.MinutesToGeoPos(value, "W", "E");
    // The float allowance is double that for latitudes because floats above 8192 lie about 0.001
    // apart, against about 0.0005 between 4096 and 8192.
    ASSERT_NEAR(tools.GeoPosToMinutes(text), value, 0.0005 + 0.001) << text;
  }
}

TEST_P(CTStringToolsFormat, DurationsAndTimes) {
  EXPECT_EQ(tools.ToTimes(1.5f), "01:30:00");
  EXPECT_EQ(tools.ToTimes(0.99999f), "00:59:59");  // truncated, never rounded up
  // An infinite duration has no integer number of seconds, so it must be caught before any
  // conversion.
  EXPECT_EQ(tools.ToTimes(std::numeric_limits<float>::infinity()), "00:00:00");
  EXPECT_EQ(tools.ToTimes(1.5f, true), "01:30:00 h:m:s");
  EXPECT_EQ(tools.ToTimes(1.5f, false), "not computed");
  // A date-time argument shows only its time of day.
  EXPECT_EQ(tools.ToTimes(EncodeDateTime(2019, 3, 5, 1, 2, 3, 0), true), "01:02:03 h:m:s");
  // A negative time means the layline is ashore, but the false flag wins over it.
  EXPECT_EQ(tools.ToTimesLayline(-1.0f, true), "Layline ashore");
  EXPECT_EQ(tools.ToTimesLayline(-1.0f, false), "not computed");
  EXPECT_EQ(tools.ToTimesLayline(0.25f, true), "00:15:00 h:m:s");
  EXPECT_EQ(tools.ToTimesInt(1.5f), 5400);
  EXPECT_EQ(tools.ToTimesSec(1.5f), "5400 sec");
  // An integer argument is already in seconds, while a float is in hours: 1.5 gives 5400.
  EXPECT_EQ(tools.ToTimesSec(int64_t{42}), "42 sec");
  EXPECT_EQ(tools.ToSecond(0.5f, true), "1800 sec");
  EXPECT_EQ(tools.ToSecond(0.5f, false), "not computed");
  // The value is in seconds, shown as milliseconds for 0.25. Zero counts as not computed even with
  // a true flag.
  EXPECT_EQ(tools.ToAccuracy(0.25f, true), "250 msec");
  EXPECT_EQ(tools.ToAccuracy(2.25f, true), L("2.3 sec"));
  EXPECT_EQ(tools.ToAccuracy(0.0f, true), "not computed");
  EXPECT_EQ(tools.ToAccuracy(0.5f, false), "not computed");
  EXPECT_EQ(tools.ToTimesBySec(3725), "01:02:05");
  // Hours run past 24 and may need three digits: 360000 / 3600 = 100.
  EXPECT_EQ(tools.ToTimesBySec(360000), "100:00:00");
  EXPECT_EQ(tools.ToTimesAsHHMM(3725), "01:02");
  EXPECT_EQ(tools.FormatTime(5, 7), "05:07");
  EXPECT_EQ(tools.FormatTime(int64_t{125}), "02:05");
  EXPECT_EQ(tools.FormatTimeHMS(1, 2, 3), "01:02:03");
  const TDateTime moment = EncodeDateTime(2019, 3, 5, 14, 7, 9, 0);
  EXPECT_EQ(tools.FormatTime(moment), "05.03.2019 14:07");
  EXPECT_EQ(tools.FormatTimeHMS(moment), "14:07:09");
  // A date in 1990 is treated as no moment at all and gives an empty text.
  EXPECT_EQ(tools.FormatTime(EncodeDate(1990, 1, 1)), "");
  EXPECT_EQ(tools.FormatTimeHMS(EncodeDate(1990, 1, 1)), "");
  // Minutes in, signed hours out: 90 / 60 = 1.5. Zero has no sign, and the no-value marker gives a
  // dash instead of an empty text.
  EXPECT_EQ(tools.FormatTimeToHW(90.0f), L("+1.500"));
  EXPECT_EQ(tools.FormatTimeToHW(-30.0f), L("-0.500"));
  EXPECT_EQ(tools.FormatTimeToHW(0.0f), L("0.000"));
  EXPECT_EQ(tools.FormatTimeToHW(99999.0f), "-");
  EXPECT_EQ(tools.MinutesToString(125), "02:05");
}

TEST_P(CTStringToolsFormat, DatesAndNames) {
  EXPECT_EQ(tools.ToDate(EncodeDate(2019, 3, 5)), "2019Mar05");
  EXPECT_EQ(tools.FormatDate("2019Mar05"), "05.03.2019");
  EXPECT_THROW(tools.ToDate(std::numeric_limits<double>::quiet_NaN()), EConvertError);
  EXPECT_EQ(tools.FormatDate("20190305"), "");
  // The index counts from 0 and the text from 1. An empty name also drops the dash.
  EXPECT_EQ(tools.ToWaypoint(2, "Start"), "3 - Start");
  EXPECT_EQ(tools.ToWaypoint(0, ""), "1");
  EXPECT_EQ(tools.ParseWaypoint(tools.ToWaypoint(2, "Start")), "Start");
  EXPECT_EQ(tools.ToCourseNameLong("Gold", "12345678901"), "Gold - 12345678901");
  EXPECT_EQ(tools.ToCourseNameShort(tools.ToCourseNameLong("Gold", "12345678901")), "Gold");
  // The path is cut to start at Documents, and one without that folder stays whole.
  EXPECT_EQ(tools.FormatHotFolder("/home/u/Documents/Gybeline/Hot"), "Documents/Gybeline/Hot");
  EXPECT_EQ(tools.FormatHotFolder("/tmp/x"), "/tmp/x");
}

TEST_P(CTStringToolsFormat, FileNameDatesRoundTripOverTheShownYears) {
  // Whole days are exact in a double, so adding 1.0 builds up no error and the parsed day can be
  // compared for equality.
  for (TDateTime day = EncodeDate(TDateTools::FirstValidYear, 1, 1);
       day <= EncodeDate(TDateTools::LastValidYear, 12, 31); day += 1.0) {
    ASSERT_EQ(tools.ParseAnyDate(tools.ToDate(day)), day) << tools.ToDate(day);
  }
}

}  // namespace
