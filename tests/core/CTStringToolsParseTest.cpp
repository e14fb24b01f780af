/*
 * Checks how TStringTools turns text into numbers, positions, dates, times and file name fields,
 * on good input and on input it has to refuse. Most tests walk a table of cases and hand each text
 * to one parser, so a new rule usually means a new row. The parsers report failure in different
 * ways: some throw EConvertError, some return a fallback such as 0.0, 99 or an empty optional, and
 * the ParseAny ones with an output argument return true for failure. Positions are compared as
 * signed minutes of arc, south and west negative, and dates as day counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "tests/core/CTStringToolsTestSupport.h"

using stringtoolstest::TBothSeparators;

namespace {

// A parameterised fixture: googletest builds a new object, and so a new TStringTools, for each
// test and parameter, so nothing carries over from one test to the next.
class CTStringToolsParse : public TBothSeparators {
 protected:
  TStringTools tools;
};
// Without an instantiation the TEST_P bodies below would have no parameters to run with.
INSTANTIATE_FOR_BOTH_SEPARATORS(CTStringToolsParse);

constexpr double kMinutesTolerance = 1e-3;  // minutes of arc, about 2 m; above float rounding
// 1e-9 days are 0.0864 ms, so a result that is wrong by a single millisecond still fails.
constexpr double kDayTolerance = 1e-9;  // days, well below a millisecond

// Builds the expected values. With the date 1899-12-30, day zero of TDateTime, the result is just
// the fraction of the day, which the time tests below rely on.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int milliSecond = 0) {
  return EncodeDateTime(year, month, day, hour, minute, second, milliSecond);
}

// ---- Numbers ------------------------------------------------------------------------------------

TEST_P(CTStringToolsParse, ConvToFloatKeepsDigitsSignAndEitherSeparator) {
  struct TCase {
    const char* Text;
    std::string Expected;
  };
  // The result is text, not a number. Expected text with a decimal part goes through L, while the
  // input may use a comma or a point. Empty text stays empty but text without digits becomes "0",
  // a difference that decides the fallback in RealNumberParsersAndTheirFallbacks. In "1,234.5"
  // both marks turn into decimal separators, so the result can't be read as a number later.
  const TCase cases[] = {{"", ""},        {"12,5", L("12.5")},     {"12.5", L("12.5")},
                         {"abc", "0"},    {"-3.5 kts", L("-3.5")}, {"1,234.5", L("1.234.5")},
                         {"12 kts", "12"}};
  for (const auto& c : cases) EXPECT_EQ(tools.ConvToFloat(c.Text), c.Expected) << c.Text;
}

// A cell of an outside file is a number or none: a letter, a unit or an empty cell is no value,
// never the digits around it nor 0.
TEST_P(CTStringToolsParse, ANumberCellIsANumberOrNone) {
  struct TCase {
    const char* Text;
    std::optional<double> Number;
  };
  // Blanks around the number, a leading sign and a degree sign are accepted, the degree sign both
  // as UTF-8 (two bytes) and as the single byte B0. A unit, an exponent or a lone sign makes the
  // whole cell no value, unlike ConvToFloat, which picks the digits out of "12 kts".
  const TCase cases[] = {{"12.5", 12.5},
                         {"12,5", 12.5},
                         {" -3 ", -3.0},
                         {"+7", 7.0},
                         {"270\xC2\xB0", 270.0},
                         {"270 \xB0", 270.0},
                         {"", std::nullopt},
                         {"  ", std::nullopt},
                         {"-", std::nullopt},
                         {"1x.0", std::nullopt},
                         {"12.5 kts", std::nullopt},
                         {"1e3", std::nullopt},
                         {"n/a", std::nullopt}};
  // Comparing optionals checks presence and value together, so a 0 returned for an empty cell
  // would fail.
  for (const TCase& c : cases) EXPECT_EQ(tools.ReadNumberCell(c.Text), c.Number) << c.Text;
}

TEST_P(CTStringToolsParse, RealNumberParsersAndTheirFallbacks) {
  struct TCase {
    const char* Text;
    float Single, Angle, Speed, TackTime, Any;
  };
  // The fallback handed to the parsers lies outside the ranges they limit to, so a returned
  // fallback can't be mistaken for a limited value.
  constexpr float kFault = -7.0f;
  // Angle, speed and tack time are held to 0 to 360, 0 to 60 and 0 to 20. So "400" gives 360, 60
  // and 20, and "-5" gives 0 in all three, while ParseSingle and ParseAnySingle apply no such
  // limit. The fallback appears for empty or unreadable text; ParseAnySingle reports NoValue there
  // and also for text without digits.
  const TCase cases[] = {
      // text       ParseSingle  ParseAngle(-7)  ParseSpeed(-7)  ParseTackTime(-7)  ParseAnySingle
      {"12,5", 12.5f, 12.5f, 12.5f, 12.5f, 12.5f},
      {"12.5", 12.5f, 12.5f, 12.5f, 12.5f, 12.5f},
      {" 7 ", 7.0f, 7.0f, 7.0f, 7.0f, 7.0f},
      {"", 0.0f, kFault, kFault, kFault, NoValue},
      {"abc", 0.0f, 0.0f, 0.0f, 0.0f, NoValue},  // no digits: "0", not the fault
      {"n/a", 0.0f, 0.0f, 0.0f, 0.0f, NoValue},
      {"-5", -5.0f, 0.0f, 0.0f, 0.0f, -5.0f},
      {"400", 400.0f, 360.0f, 60.0f, 20.0f, 400.0f},
      {"1,234.5", 0.0f, kFault, kFault, kFault, NoValue},  // two separators: unreadable
      {"-3,5", -3.5f, 0.0f, 0.0f, 0.0f, -3.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_FLOAT_EQ(tools.ParseSingle(c.Text), c.Single);
    EXPECT_FLOAT_EQ(tools.ParseAngle(c.Text, kFault), c.Angle);
    EXPECT_FLOAT_EQ(tools.ParseSpeed(c.Text, kFault), c.Speed);
    EXPECT_FLOAT_EQ(tools.ParseTackTime(c.Text, kFault), c.TackTime);
    EXPECT_FLOAT_EQ(tools.ParseAnySingle(c.Text), c.Any);
  }
  // The Abs variant reads the same text and drops the sign.
  EXPECT_FLOAT_EQ(tools.ParseAnySingleAbs("-3,5"), 3.5f);
  // ParseNumber loses the minus sign as well as the unit, whereas ConvToFloat keeps the sign.
  EXPECT_EQ(tools.ParseNumber("-12,5 kn"), L("12.5"));
  EXPECT_EQ(tools.ParseNumber("kn"), "0");
}

TEST_P(CTStringToolsParse, NumberRunsHemispheresAndTimeSteps) {
  // The index goes in as the start and comes back as the place behind the number. From 0 the run
  // "054" is read and the index stops at 3, on the colon.
  int32_t index = 0;
  EXPECT_EQ(tools.ToNumberOfString("054:12", index), "054");
  EXPECT_EQ(index, 3);
  // At a character that starts no number the result is empty and the index stays put. A caller
  // must step over the separator itself, or a loop would not advance.
  EXPECT_EQ(tools.ToNumberOfString("054:12", index), "");
  EXPECT_EQ(index, 3);
  // A minus sign belongs to the run: from 1 the characters "-12" are taken and the index ends at
  // 4, on the "b".
  index = 1;
  EXPECT_EQ(tools.ToNumberOfString("a-12b", index), "-12");
  EXPECT_EQ(index, 4);
  // A start beyond the end of the text gives an empty result instead of an error.
  index = 9;
  EXPECT_EQ(tools.ToNumberOfString("a-12b", index), "");
  EXPECT_EQ(tools.ToNumberOfString("77x"), "77");
  // The letter at the given index comes back in upper case. Another letter, or an index past the
  // end, gives an empty text.
  EXPECT_EQ(tools.ToHemisphereOfString("12n", 2), "N");
  EXPECT_EQ(tools.ToHemisphereOfString("12x", 2), "");
  EXPECT_EQ(tools.ToHemisphereOfString("12", 5), "");
  // The result is in seconds, so "10 min" is 10 * 60 = 600 while "30 sec" stays 30. A unit without
  // a number throws.
  EXPECT_EQ(tools.ToTimeStep("10 min"), 600);
  EXPECT_EQ(tools.ToTimeStep("30 sec"), 30);
  EXPECT_EQ(tools.ToTimeStep("5 min"), 300);
  EXPECT_THROW(tools.ToTimeStep("min"), EConvertError);
}

// ---- Positions ---------------------------------------------------------------------------------

TEST_P(CTStringToolsParse, GeoPosToMinutesReadsTheWrittenForm) {
  struct TCase {
    const char* Text;
    double Minutes;
  };
  // Degrees and minutes may be parted by a colon or a point, and the hemisphere letter may be in
  // either case. The letter is required: without it "054:12.345" yields 0, not an error, so a
  // caller can't tell this from a position on the equator or the zero meridian.
  const TCase cases[] = {{"054:12.345N", 54 * 60 + 12.345},
                         {"010:30.5W", -(10 * 60 + 30.5)},
                         {"054:12.345", 0.0},
                         {"174.47.515E", 174 * 60 + 47.515},
                         {"054:12.345s", -(54 * 60 + 12.345)},
                         {"000:00.000E", 0.0}};
  for (const auto& c : cases)
    EXPECT_NEAR(tools.GeoPosToMinutes(c.Text), c.Minutes, kMinutesTolerance) << c.Text;
  // Missing degrees do throw, unlike a missing hemisphere letter.
  EXPECT_THROW(tools.GeoPosToMinutes(":12.345N"), EConvertError);
}

TEST_P(CTStringToolsParse, SplitAndUnsplitGeoPos) {
  struct TCase {
    float Minutes;
    int Deg, Min, DMin;
  };
  // The parts are degrees, whole minutes and thousandths of a minute, with the sign on the degrees
  // alone: -630.5 becomes -10, 30 and 500. Rounding can carry twice: 59.9996 rounds to 60.000
  // minutes, which is 1 degree and 0 minutes.
  const TCase cases[] = {{3252.345f, 54, 12, 345},
                         {-630.5f, -10, 30, 500},
                         {59.9996f, 1, 0, 0},  // thousandths carry into minutes and degrees
                         {-3299.9999f, -55, 0, 0}};  // the carry keeps the sign of the degrees
  for (const auto& c : cases) {
    int32_t deg = 0, min = 0, dMin = 0;
    tools.GetSplitGeoPos(c.Minutes, deg, min, dMin);
    EXPECT_EQ(deg, c.Deg) << c.Minutes;
    EXPECT_EQ(min, c.Min) << c.Minutes;
    EXPECT_EQ(dMin, c.DMin) << c.Minutes;
  }
  // The parts start at 1, so the zero sum shows that NaN input overwrites them instead of leaving
  // old values behind.
  int32_t deg = 1, min = 1, dMin = 1;
  tools.GetSplitGeoPos(std::numeric_limits<float>::quiet_NaN(), deg, min, dMin);
  EXPECT_EQ(deg + min + dMin, 0);
  // The way back applies the sign of the degrees to the whole position: -(10 * 60 + 30 + 0.5) =
  // -630.5.
  EXPECT_NEAR(tools.GetUnsplitGeoPos(-10, 30, 500), -630.5, kMinutesTolerance);
  EXPECT_NEAR(tools.GetUnsplitGeoPos(54, 12, 345), 3252.345, kMinutesTolerance);
}

TEST_P(CTStringToolsParse, RivuletCoordinates) {
  struct TCase {
    const char* Text;
    double Minutes;
  };
  // Degrees and minutes are written together, with the last two digits before the separator being
  // minutes. Values beyond the pole or the date line are limited to one minute inside: 18230.0E is
  // 182 * 60 + 30 = 10950 minutes and becomes 10799. The limit is applied before the sign, so
  // 9512.000S ends at -5399.
  const TCase cases[] = {{"5412.3456N", 54 * 60 + 12.3456},  // read as "05412.3456N"
                         {"9512.000S", -5399.0},  // 5712 limited, then negated
                         {"00830.5W", -(8 * 60 + 30.5)},
                         {"18230.0E", 10799.0},
                         {"00830,5e", 8 * 60 + 30.5}};  // lower-case letters are not signs
  for (const auto& c : cases)
    EXPECT_NEAR(tools.PosRivuletToMinutes(c.Text), c.Minutes, kMinutesTolerance) << c.Text;
  // Text without digits and text with two decimal points both throw, as nothing sensible could be
  // returned.
  EXPECT_THROW(tools.PosRivuletToMinutes("ab"), EConvertError);
  EXPECT_THROW(tools.PosRivuletToMinutes("12.34.5N"), EConvertError);
}

TEST_P(CTStringToolsParse, DegreeScannersWithHemispheres) {
  struct TCase {
    const char* Text;
    // Selects the parser for the row; the letters are explained below the struct.
    char Kind;
    double Minutes;
  };  // S DMS, M DMM, D DDD, G Drogue
  // The hemisphere letter may stand in front or behind. It gives the sign and also chooses the
  // limit: 95 30.0N is 5730 minutes, over the 5400 of a latitude, so 5399 is expected, while 185
  // 00.0 without a letter is 11100 and is held to the longitude limit of 10799. In DMS the seconds
  // count a sixtieth of a minute, so 30.5 seconds add about 0.508.
  const TCase cases[] = {
      {"N54 12 30.5", 'S', 54 * 60 + 12 + 30.5 / 60},
      {"S33 52 10", 'S', -(33 * 60 + 52 + 10.0 / 60)},
      {"54 12 30.5 S", 'S', -(54 * 60 + 12 + 30.5 / 60)},  // letter after a blank
      {"54 12 30:5N", 'S', 54 * 60 + 12 + 30.5 / 60},  // ":" is a decimal separator
      {"S33.5", 'D', -2010.0},
      {"10.25E", 'D', 615.0},
      {"10,25W", 'D', -615.0},
      {"95 30.0N", 'M', 5399.0},  // a latitude is held below 90 degrees
      {"95 30.0 N", 'M', 5399.0},  // also with a blank before the letter
      {"54 30.0 S", 'M', -3270.0},
      {"N54 30,5", 'M', 3270.5},
      {"185 00.0", 'M', 10799.0},  // no letter: a longitude
      {"54 30.0 S", 'G', -3270.0},
      {"010 15.5 W", 'G', -615.5},
      {"54 30.0 N", 'G', 3270.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " " + c.Kind);
    // Any kind other than S, M or D ends up in ParseDrogue, so a mistyped letter in a new row
    // would test the wrong parser.
    const float value = c.Kind == 'S'   ? tools.ParseDMS(c.Text)
                        : c.Kind == 'M' ? tools.ParseDMM(c.Text)
                        : c.Kind == 'D' ? tools.ParseDDD(c.Text)
                                        : tools.ParseDrogue(c.Text);
    EXPECT_NEAR(value, c.Minutes, kMinutesTolerance);
  }
  // Empty text, a second decimal point and a letter without a number throw; these scanners have no
  // failure flag.
  EXPECT_THROW(tools.ParseDMS(""), EConvertError);
  EXPECT_THROW(tools.ParseDMM("54 12.3.4N"), EConvertError);
  EXPECT_THROW(tools.ParseDDD("N"), EConvertError);
}

TEST_P(CTStringToolsParse, AnyPositionOfOutsideData) {
  struct TCase {
    const char* Text;
    // Expected return value: true means that the text could not be read.
    bool Fails;
    double Minutes;
  };
  // The form is recognised from the text itself. A plain number is decimal degrees, so -54.5
  // becomes -54.5 * 60 = -3270, and 54:12:30 is degrees, minutes and seconds, 3252.5 minutes. A
  // comma can part degrees from minutes, as in 54,12.345N, so a bare "54,5" is refused as
  // ambiguous. A stray letter inside the digits fails the whole text.
  const TCase cases[] = {{"5412.3456N", false, 54 * 60 + 12.3456},
                         {"-54.5", false, -3270.0},
                         {"54:12:30", false, 54 * 60 + 12.5},
                         {"54,5", true, 0.0},
                         {"", true, 0.0},
                         {"00830.5000W", false, -(8 * 60 + 30.5)},
                         {"54,12.345N", false, 54 * 60 + 12.345},
                         {"S 33.5", false, -2010.0},
                         {"123.45", false, 123.45 * 60},
                         {"54:12", true, 0.0},
                         {"abc", true, 0.0},
                         {"55.1x", true, 0.0},
                         {"1y.3", true, 0.0},
                         {"5412.3x56N", true, 0.0}};
  for (const auto& c : cases) {
    // A preset no row expects; it must survive a failed call, so callers keep their old position.
    float position = 1234.0f;
    EXPECT_EQ(tools.ParseAnyPosition(c.Text, position), c.Fails) << c.Text;
    EXPECT_NEAR(position, c.Fails ? 1234.0 : c.Minutes, kMinutesTolerance) << c.Text;
  }
}

TEST_P(CTStringToolsParse, DroguePositionLines) {
  TStringList line;
  // After the split the latitude is in items 2 to 4 and the longitude in items 5 to 7, each as
  // degrees, minutes and hemisphere letter.
  tools.GetDelimitedStringList("$POS,7,54,30.5,S,010,15.25,W", ',', line);
  const TMinutes m = tools.PosDrogueToMinutes(line);
  EXPECT_NEAR(m.Lat, -(54 * 60 + 30.5), kMinutesTolerance);
  EXPECT_NEAR(m.Lon, -(10 * 60 + 15.25), kMinutesTolerance);
  // With a semicolon as the delimiter the comma is free to be a decimal separator, as in 15,25.
  tools.GetDelimitedStringList("$POS;7;54;x;N;010;15,25;E", ';', line);
  const TMinutes unreadable = tools.PosDrogueToMinutes(line);  // an unreadable part counts 0
  EXPECT_NEAR(unreadable.Lat, 54 * 60, kMinutesTolerance);
  EXPECT_NEAR(unreadable.Lon, 10 * 60 + 15.25, kMinutesTolerance);
  // Here the last hemisphere letter is missing. A short line throws, while an unreadable number in
  // a complete line is tolerated.
  tools.GetDelimitedStringList("$POS,7,54,30.5,S,010,15.25", ',', line);
  EXPECT_THROW(tools.PosDrogueToMinutes(line), EConvertError);
}

TEST_P(CTStringToolsParse, DecimalDegreesAndXmlPositions) {
  // Latitude comes first, both in decimal degrees and with their own sign: 54.5 * 60 = 3270 and
  // -10.25 * 60 = -615.
  const TMinutes m = tools.ParseMinutes("54.5", "-10,25");
  EXPECT_NEAR(m.Lat, 3270.0, kMinutesTolerance);
  EXPECT_NEAR(m.Lon, -615.0, kMinutesTolerance);
  EXPECT_THROW(tools.ParseLatLon(""), EConvertError);
  EXPECT_THROW(tools.ParseLatLon("1.2.3"), EConvertError);
  // The values are taken from the lat and lon attributes of the tag. Both must be there, as the
  // throw for a tag without lon shows.
  const TMinutes x = tools.ParseXMLMinutes("<trkpt lat=\"54.1\" lon=\"10.2\">");
  EXPECT_NEAR(x.Lat, 3246.0, kMinutesTolerance);
  EXPECT_NEAR(x.Lon, 612.0, kMinutesTolerance);
  EXPECT_THROW(tools.ParseXMLMinutes("<trkpt lat=\"54.1\">"), EConvertError);
  // A value over the limit is set to one minute below it, not to the limit itself: 5400.5 becomes
  // 5399. The limit proper, 5400, is still allowed. The first argument chooses between 5400 and
  // 10800.
  EXPECT_FLOAT_EQ(tools.SetGeoLimits("LAT", 5400.5f), 5399.0f);
  EXPECT_FLOAT_EQ(tools.SetGeoLimits("LAT", 5400.0f), 5400.0f);
  EXPECT_FLOAT_EQ(tools.SetGeoLimits("LON", 10801.0f), 10799.0f);
  EXPECT_FLOAT_EQ(tools.SetGeoLimits("LON", 6000.0f), 6000.0f);
}

// ---- Dates and times ---------------------------------------------------------------------------

TEST_P(CTStringToolsParse, MonthNames) {
  // Case does not matter and longer spellings are accepted. An unknown name gives 99, which is no
  // month, so a caller has to check for it before building a date.
  EXPECT_EQ(tools.ParseMMM("Sept"), 9);
  EXPECT_EQ(tools.ParseMMM("MARCH"), 3);
  EXPECT_EQ(tools.ParseMMM("dec"), 12);
  EXPECT_EQ(tools.ParseMMM("x"), 99);
}

TEST_P(CTStringToolsParse, FixedAndSeparatedDates) {
  // This overload expects the day first, with two digits each for day and month. Both a short form
  // and a day the month does not have throw.
  EXPECT_EQ(tools.ParseDate("05.03.2019"), At(2019, 3, 5));
  EXPECT_EQ(tools.ParseDate("05/03/2019"), At(2019, 3, 5));
  EXPECT_THROW(tools.ParseDate("5.3.2019"), EConvertError);
  EXPECT_THROW(tools.ParseDate("31.02.2019"), EConvertError);
  struct TCase {
    const char* Text;
    char Separator;
    TDateTime Date;
  };
  // With a given separator the year may stand first or last, and a separator at either end is
  // ignored. An impossible date or a missing separator gives 0.0 here, where the overload without
  // a separator throws.
  const TCase cases[] = {{"2019-03-05", '-', At(2019, 3, 5)},
                         {"05/03/2019", '/', At(2019, 3, 5)},
                         {"-2019-03-05-", '-', At(2019, 3, 5)},
                         {"2019-02-30", '-', 0.0},
                         {"20190305", '-', 0.0},
                         {"2019/03/05", '-', 0.0}};
  for (const auto& c : cases) EXPECT_EQ(tools.ParseDate(c.Text, c.Separator), c.Date) << c.Text;
  // Single-digit parts are the exception: they throw in this overload too.
  EXPECT_THROW(tools.ParseDate("5/3/2019", '/'), EConvertError);
}

TEST_P(CTStringToolsParse, AnyDate) {
  struct TCase {
    const char* Text;
    TDateTime Date;
  };
  // Eight digits are tried in both orders: 15062150 can't start with the year, as that would make
  // the month 21, so it is 15 June 2150. Two-digit years are accepted up to a point: 49 means
  // 2049, but 60 gives no date in any layout, while the full year 2060 is fine. No date is
  // reported as 0.0.
  const TCase cases[] = {{"2019Mar05", At(2019, 3, 5)},
                         {"05Mar2019", At(2019, 3, 5)},
                         {"05Mar19", At(2019, 3, 5)},
                         {"1995Mar05", At(1995, 3, 5)},
                         {"05.03.2019", At(2019, 3, 5)},
                         {"1.1.2019", At(2019, 1, 1)},
                         {"1.1.19", At(2019, 1, 1)},
                         {"20190305", At(2019, 3, 5)},
                         {"2019-03-05", At(2019, 3, 5)},
                         {"05032019", At(2019, 3, 5)},
                         {"050319", At(2019, 3, 5)},
                         {"2019/03/05", At(2019, 3, 5)},
                         {"Date: 05/03/2019", At(2019, 3, 5)},
                         {"2012-05-01", At(2012, 5, 1)},
                         {"2049-12-31", At(2049, 12, 31)},
                         {"2051-01-01", At(2051, 1, 1)},
                         {"15.06.2060", At(2060, 6, 15)},
                         {"2060Jun15", At(2060, 6, 15)},
                         {"15Jun2060", At(2060, 6, 15)},
                         {"31122099", At(2099, 12, 31)},
                         {"01.01.2100", At(2100, 1, 1)},
                         {"15062150", At(2150, 6, 15)},
                         {"15.06.49", At(2049, 6, 15)},
                         {"15.06.60", 0.0},
                         {"15Jun60", 0.0},
                         {"150660", 0.0},
                         {"abc", 0.0},
                         {"2019-13-05", 0.0},
                         {"31.02.2019", 0.0},
                         {"1234", 0.0}};
  // Exact comparison works because dates without a time are whole numbers of days.
  for (const auto& c : cases) EXPECT_EQ(tools.ParseAnyDate(c.Text), c.Date) << c.Text;
  EXPECT_EQ(tools.ParseXMLDate("2019-03-05T14:07:09Z"), At(2019, 3, 5));
}

TEST_P(CTStringToolsParse, AnyDateTime) {
  struct TCase {
    const char* Text;
    bool Fails;
    TDateTime DateTime;
    bool IsUTC;
  };
  // An offset is taken off to reach UTC: 14:07:09+02:00 becomes 12:07:09, -05:30 gives 19:37:09,
  // and 00:30+01:00 falls on the day before. Without any mark the time counts as UTC; only LT rows
  // expect local time. Fractions of a second are dropped. A plain number is used directly as a day
  // count, so 43529.5 is noon on 5 March 2019.
  const TCase cases[] = {{"2019-03-05T14:07:09Z", false, At(2019, 3, 5, 14, 7, 9), true},
                         {"05.03.2019 14:07:09 LT", false, At(2019, 3, 5, 14, 7, 9), false},
                         {"2012-05-01", false, At(2012, 5, 1), true},
                         {"2019-03-05T14:07:09+02:00", false, At(2019, 3, 5, 12, 7, 9), true},
                         {"2019-03-05T14:07:09-05:30", false, At(2019, 3, 5, 19, 37, 9), true},
                         {"2019-03-05 14:07", false, At(2019, 3, 5, 14, 7), true},
                         {"2019-03-05T14:07+02:00", false, At(2019, 3, 5, 12, 7), true},
                         {"2019-03-05 14:07:09.75", false, At(2019, 3, 5, 14, 7, 9), true},
                         {"05Oct2019 14:07:09", false, At(2019, 10, 5, 14, 7, 9), true},
                         {"2019Oct05T140709", false, At(2019, 10, 5, 14, 7, 9), true},
                         {"31.12.1990 23:59:59", false, At(1990, 12, 31, 23, 59, 59), true},
                         {"01.01.2100 00:00:00", false, At(2100, 1, 1), true},
                         {"15.06.2150 12:00:00 LT", false, At(2150, 6, 15, 12, 0, 0), false},
                         {"2019-03-05T00:30:00+01:00", false, At(2019, 3, 4, 23, 30), true},
                         {"43529.5", false, 43529.5, true},
                         {"garbage", true, 0.0, false},
                         {"2019-13-05", true, 0.0, false},
                         {"2019-03-05T25:00:00", true, 0.0, false},
                         {"2019-03-05Txx:yy", true, 0.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // Preset to a value that must still be there after a failure.
    TDateTime dateTime = 7.25;
    // Starts as the opposite of what is expected, so the check passes only if the parser really
    // sets the flag.
    bool isUTC = !c.IsUTC;
    EXPECT_EQ(tools.ParseAnyDateTime(c.Text, dateTime, isUTC), c.Fails);
    EXPECT_NEAR(dateTime, c.Fails ? 7.25 : c.DateTime, kDayTolerance);
    // On failure nothing is required of the flag, so it must not be read then.
    if (!c.Fails) {
      EXPECT_EQ(isUTC, c.IsUTC);
    }
  }
}

TEST_P(CTStringToolsParse, AnyTimeSetsOnlyAMissingTimeOfDay) {
  struct TCase {
    const char* Text;
    bool Fails;
    TDateTime Time;
  };
  // Digits without separators are filled up from the left to six: 90507 is 09:05:07, and 1407 is
  // 00:14:07, not 14:07.
  const TCase cases[] = {{"14:07:09", false, At(1899, 12, 30, 14, 7, 9)},
                         {"90507", false, At(1899, 12, 30, 9, 5, 7)},
                         {"1407", false, At(1899, 12, 30, 0, 14, 7)},
                         {"25:00:00", true, 0.0},
                         {"ab", true, 0.0}};
  const TDateTime day = At(2019, 3, 5);
  for (const auto& c : cases) {
    TDateTime dateTime = day;
    EXPECT_EQ(tools.ParseAnyTime(c.Text, dateTime), c.Fails) << c.Text;
    // The time is added to the date already held, which works because the expected time is a pure
    // fraction of a day.
    EXPECT_NEAR(dateTime, day + (c.Fails ? 0.0 : c.Time), kDayTolerance) << c.Text;
  }
  // A time of day that is already present wins. The call still reports success, so the return
  // value doesn't tell whether the time was used.
  TDateTime withTime = At(2019, 3, 5, 10, 0, 0);
  EXPECT_FALSE(tools.ParseAnyTime("14:07:09", withTime));
  EXPECT_EQ(withTime, At(2019, 3, 5, 10, 0, 0));
  TDateTime untouched = day;
  // Text made up of blanks and separators counts as no time given: no failure and no change,
  // unlike "ab" above.
  EXPECT_FALSE(tools.ParseAnyTime(" :- ", untouched));
  EXPECT_EQ(untouched, day);
}

TEST_P(CTStringToolsParse, TimesOfDay) {
  // Day zero, subtracted from the expected times so that only the time of day is compared.
  const TDateTime base = At(1899, 12, 30);
  struct TCase {
    const char* Text;
    TDateTime Time;
  };
  // A leading T, blanks around the time and a Z or UTC mark are ignored. The half second is kept
  // here, unlike in ParseAnyDateTime.
  const TCase cases[] = {{"T14:07:09.5", At(1899, 12, 30, 14, 7, 9, 500) - base},
                         {"14:07", At(1899, 12, 30, 14, 7) - base},
                         {"14:07:09Z", At(1899, 12, 30, 14, 7, 9) - base},
                         {"14:07:09UTC", At(1899, 12, 30, 14, 7, 9) - base},
                         {" 14:07:09 ", At(1899, 12, 30, 14, 7, 9) - base}};
  for (const auto& c : cases) EXPECT_NEAR(tools.ParseTime(c.Text), c.Time, kDayTolerance) << c.Text;
  // An hour over 23, letters and a colon with no seconds behind it are errors.
  EXPECT_THROW(tools.ParseTime("25:00"), EConvertError);
  EXPECT_THROW(tools.ParseTime("ab:cd"), EConvertError);
  EXPECT_THROW(tools.ParseTime("14:07:"), EConvertError);
  EXPECT_NEAR(tools.ParseTimeNoSep("140709"), At(1899, 12, 30, 14, 7, 9), kDayTolerance);
  EXPECT_NEAR(tools.ParseTimeNoSep("1407"), At(1899, 12, 30, 0, 14, 7), kDayTolerance);
  EXPECT_THROW(tools.ParseTimeNoSep("abc"), EConvertError);
  // 14 * 3600 + 7 * 60 + 9 = 50829, the number ParseSecAsTime turns back below. The overload for a
  // date and time ignores the date.
  EXPECT_EQ(tools.ParseTimeAsSec(std::string("14:07:09")), 14u * 3600 + 7 * 60 + 9);
  EXPECT_EQ(tools.ParseTimeAsSec(At(2019, 3, 5, 14, 7, 9)), 14u * 3600 + 7 * 60 + 9);
  EXPECT_THROW(tools.ParseTimeAsSec(std::string("xx:07:09")), EConvertError);
  EXPECT_NEAR(tools.ParseSecAsTime(50829), At(1899, 12, 30, 14, 7, 9), kDayTolerance);
  EXPECT_NEAR(tools.ParseSecAsTime(86399), At(1899, 12, 30, 23, 59, 59), kDayTolerance);
  // 86399 is the last second of a day; 86400 would already be the next day and is refused.
  EXPECT_THROW(tools.ParseSecAsTime(86400), EConvertError);
  // The seconds replace the time of day instead of being added: 17:00 with 3600 gives 01:00, not
  // 18:00.
  EXPECT_NEAR(tools.ToDateTimeBySec(At(2019, 3, 5, 17, 0, 0), 3600), At(2019, 3, 5, 1, 0, 0),
              kDayTolerance);
}

TEST_P(CTStringToolsParse, DateTimesOfFixedAndIsoLayouts) {
  EXPECT_NEAR(tools.ParseDateTime("05/03/2019 14:07:09"), At(2019, 3, 5, 14, 7, 9), kDayTolerance);
  // The flag starts false and the first call must set it; the LT text after it must clear it
  // again.
  bool isUTC = false;
  EXPECT_NEAR(tools.ParseDateTimeISO8601("2019-03-05T14:07:09Z", isUTC), At(2019, 3, 5, 14, 7, 9),
              kDayTolerance);
  EXPECT_TRUE(isUTC);
  EXPECT_NEAR(tools.ParseDateTimeISO8601("2019-03-05T14:07:09LT", isUTC), At(2019, 3, 5, 14, 7, 9),
              kDayTolerance);
  EXPECT_FALSE(isUTC);
  EXPECT_NEAR(tools.ParseDateTimeISO8601("05/03/2019T14:07:09", isUTC), At(2019, 3, 5, 14, 7, 9),
              kDayTolerance);
  // A time without a date lands on day zero.
  EXPECT_NEAR(tools.ParseDateTimeISO8601("14:07:09", isUTC), At(1899, 12, 30, 14, 7, 9),
              kDayTolerance);
  // The clean-up removes the blanks and what follows the UTC mark, leaving a text without gaps.
  EXPECT_EQ(tools.ToDateOfString("2019-03-05 T14:07:09 UTC+x"), "2019-03-05T14:07:09UTC");
  // Accepts the whole element with date and time as well as a bare time; in both cases the date is
  // left out of the result.
  EXPECT_NEAR(tools.ParseXMLTime("<time>2019-03-05T14:07:09Z</time>"), At(1899, 12, 30, 14, 7, 9),
              kDayTolerance);
  EXPECT_NEAR(tools.ParseXMLTime("14:07:09"), At(1899, 12, 30, 14, 7, 9), kDayTolerance);
  EXPECT_NEAR(tools.ParseXMLDateTime("2019-03-05T14:07:09Z"), At(2019, 3, 5, 14, 7, 9),
              kDayTolerance);
}

// ---- File names, keys and tags ------------------------------------------------------------------

TEST_P(CTStringToolsParse, FileNameFields) {
  // Folder and extension are both removed.
  EXPECT_EQ(tools.ToLocation("/a/b/Kiel_2019.txt"), "Kiel_2019");
  EXPECT_EQ(tools.ToLocation("Kiel"), "Kiel");
  EXPECT_EQ(tools.ToCourseNameShort("Gold - 12345678901"), "Gold");
  EXPECT_EQ(tools.ToCourseNameShort("Gold"), "Gold");
  // The name is what follows " - "; without that separator the result is empty, not the whole
  // text. ToCourseNameShort does the opposite and returns such text unchanged.
  EXPECT_EQ(tools.ParseWaypoint("3 - Start"), "Start");
  EXPECT_EQ(tools.ParseWaypoint("12 - X"), "X");
  EXPECT_EQ(tools.ParseWaypoint("Start"), "");
  TListRegions regions(2);
  regions[0].Name = "Elbe";
  regions[1].Name = "Kiel";
  // The region's name has to match the start of the file name, without the folder and with the
  // same case.
  EXPECT_EQ(tools.ParseRegion("/x/KielGold12345678901.mcr", regions), "Kiel");
  EXPECT_EQ(tools.ParseRegion("/x/kielGold12345678901.mcr", regions), "");
  // The value is what lies between the given prefix and the last eleven characters, which hold the
  // key. A name too short to hold them gives an empty text.
  EXPECT_EQ(tools.ParseValueInFileName("Kiel", "KielGold12345678901"), "Gold");
  EXPECT_EQ(tools.ParseValueInFileName("Kiel", "Kiel"), "");
  // Of the eleven digits at the end, 12345678901, the first nine form the owner number.
  EXPECT_EQ(tools.ParseOwnerInFileName("Kiel", "KielGold12345678901"), 123456789);
  // Foreign names in a folder listing give no owner, so the caller skips them.
  EXPECT_EQ(tools.ParseOwnerInFileName("Kiel", "Kiel.txt"), std::nullopt);
  EXPECT_EQ(tools.ParseOwnerInFileName("Kiel", "KielGoldabcdefghijk"), std::nullopt);
  // The date is looked for behind the name part, in either layout, and a time after it is ignored.
  // Names without a readable date give no value instead of day zero.
  EXPECT_EQ(tools.ParseDateInFileName("Track_2019Mar05.trk"), At(2019, 3, 5));
  EXPECT_EQ(tools.ParseDateInFileName("watch_2019-03-05T10:00.json"), At(2019, 3, 5));
  EXPECT_EQ(tools.ParseDateInFileName("nodigits"), std::nullopt);
  EXPECT_EQ(tools.ParseDateInFileName("x_99.json"), std::nullopt);
  // The year stands between the last underscore and the extension. With the dot in front of the
  // underscore, as in a.b_2019, there is no year.
  EXPECT_EQ(tools.GetYearOfFileName("/t/Kiel_2019.txt"), 2019);
  EXPECT_EQ(tools.GetYearOfFileName("Kiel.txt"), std::nullopt);
  EXPECT_EQ(tools.GetYearOfFileName("Kiel_x.txt"), std::nullopt);
  EXPECT_EQ(tools.GetYearOfFileName("a.b_2019"), std::nullopt);
  EXPECT_EQ(tools.GetYearOfFileName("Kiel_Bay_2019.tid"), 2019);
}

TEST_P(CTStringToolsParse, KeysUserNamesAndTags) {
  // The doubled "b" shows that the first match counts.
  const std::vector<std::string> keys = {"a", "b", "b"}, values = {"1", "2", "3"};
  EXPECT_EQ(tools.ParseKeyValue("b", keys, values), "2");
  // A key that isn't found comes back itself, and keys are compared with their case. The same
  // happens when the value list is too short to have an entry for the key.
  EXPECT_EQ(tools.ParseKeyValue("B", keys, values), "B");
  EXPECT_EQ(tools.ParseKeyValue("b", keys, {"1"}), "b");
  EXPECT_EQ(tools.ParseValueIndex("3", values), 2);
  EXPECT_EQ(tools.ParseValueIndex("4", values), -1);
  // The json-data_ prefix and everything from the last underscore on are cut, then punctuation and
  // blanks are dropped and the rest is put in upper case. Without the prefix a leading underscore
  // stays, as the next line shows.
  EXPECT_EQ(tools.ParseGarminJsonUserName(" json-data_John.Doe_2019-03-05.json"), "JOHNDOE");
  EXPECT_EQ(tools.ParseGarminJsonUserName("_ann, b/c_1"), "_ANNBC");
  // An element yields its content, a tag with attributes yields everything behind the tag name
  // including the closing bracket, and plain text is returned without its leading blanks.
  EXPECT_EQ(tools.ParseXML("", "<name>Gold</name>"), "Gold");
  EXPECT_EQ(tools.ParseXML("", "<wpt lat=\"1\">"), "lat=\"1\">");
  EXPECT_EQ(tools.ParseXML("", "   plain"), "plain");
}

}  // namespace
