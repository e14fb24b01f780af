/*
 * Checks the constant tables and small index formulas of CTConstants against values stated a
 * second time, so that a changed, missing or moved entry fails a test. Texts are copied out of
 * their tables and compared as whole lists, either with written-out words or with lists generated
 * from a rule. Numbers stored beside texts are checked by parsing the number back out of each
 * text. Where text and number use different units, the numbers are written out instead. Since
 * tables are linked by index alone, the order of entries matters as much as their values.
 */
#include "core/CTConstants.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

// Expected texts are either written out from the table of choices or generated here from the
// stated rule ("-60 min" to "+60 min" in steps of 10, ...), independently of the tables.

template <std::size_t N>
static std::vector<std::string> Texts(const TTextTable<N>& table) {
  // Building std::string entries makes later comparisons go by content, and comparing whole
  // vectors also catches a wrong length or order.
  return {table.begin(), table.end()};
}

// Zero gets no sign: 10 gives "+10", -10 gives "-10" and 0 gives "0", as in the table texts "0 %"
// and "0°".
static std::string Signed(int value) {
  return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

// The leading number of a text ("+/-15 sec" -> 15, "-30" -> -30, "1000x1000m" -> 1000).
static int LeadingNumber(std::string_view text) {
  // Only a minus in first place counts. "+/-15" starts with a plus, so its inner minus is skipped
  // below and the result stays positive.
  const bool negative = text.starts_with("-");
  // The cast is needed because isdigit is undefined for negative char values, which the bytes of a
  // non-ASCII character such as the degree sign can be.
  while (!text.empty() && !std::isdigit(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  // Stays 0 if the text holds no digit, because from_chars leaves its target alone when nothing
  // can be parsed.
  int value = 0;
  // Parsing stops at the first character that is no digit, so "-03:00" yields 3 here and -3 once
  // the sign is put back.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return negative ? -value : value;
}

// Checks that entry i of a number table equals the number its text shows. Both parameters share N,
// so tables of different lengths do not compile. It suits only texts whose number is in the stored
// unit: "1 min" reads as 1 and would not match 60 seconds.
template <std::size_t N, class Number>
static void ExpectTextNumbers(const TTextTable<N>& names, const std::array<Number, N>& numbers) {
  for (std::size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(static_cast<double>(numbers[i]), LeadingNumber(names[i]));
  }
}

// Stored leg-kind codes as the routing sheet reads them: 2 beat, 1 run, 0 reach. -1 (not
// computed) and every other code name no kind, so a damaged value is never taken for one.
TEST(CTConstants, LegKindCodesNameReachRunAndBeat) {
  // The ends of the int32_t range catch a conversion that checks one side only, or that adds 1 to
  // the code before checking it.
  constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
  constexpr auto kNoValue = static_cast<int32_t>(NoValue);
  const struct {
    int32_t Code;
    std::optional<TLegKind> Kind;
  } cases[] = {{kLowest, std::nullopt}, {-2, std::nullopt},       {-1, std::nullopt},
               {0, TLegKind::Reach},    {1, TLegKind::Run},       {2, TLegKind::Beat},
               {3, std::nullopt},       {kNoValue, std::nullopt}, {kHighest, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(LegKindOf(c.Code), c.Kind);
    // The way back is checked only for the codes 0, 1 and 2; the other rows hold an empty
    // optional, which must not be dereferenced.
    if (c.Kind) {
      EXPECT_EQ(LegCode(*c.Kind), c.Code);
    }
  }
  EXPECT_EQ(LegKindOf(LegNotComputed), std::nullopt);
  // The course-type names are indexed with the code + 1.
  EXPECT_EQ(CourseTypeNames[LegCode(TLegKind::Reach) + 1], "Reach");
  EXPECT_EQ(CourseTypeNames[LegCode(TLegKind::Run) + 1], "Run");
  EXPECT_EQ(CourseTypeNames[LegCode(TLegKind::Beat) + 1], "Beat");
  // The not-computed code is -1, so adding 1 gives index 0. A new entry ahead of "not computed"
  // would shift the name of each leg kind.
  EXPECT_EQ(CourseTypeNames[LegNotComputed + 1], "not computed");
}

TEST(CTConstants, VocabulariesHoldTheirWords) {
  // Both sides are plain string vectors, so tables of different lengths fit into one list of
  // cases.
  struct TCase {
    std::vector<std::string> Actual, Expected;
  };
  const TCase cases[] = {
      {Texts(UnitNames), {"", "deg", "kts", "m", "cm", "mm", "nm", "min", "sec", "msec"}},
      {Texts(SpeedUnitNames), {"kts", "m/min", "m/sec"}},
      {Texts(MonthNames),
       {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
      {Texts(PolarExtensions), {"pol", "poh"}},
      {Texts(PolarFormatNames), {"ORC", "HIR"}},
      {Texts(NorthReferenceNames), {"true", "magnetic"}},
      {Texts(DirectionConventionNames), {"deg to", "deg from"}},
      {Texts(MagneticMarks), {"", "M"}},
      {Texts(BuoySourceNames), {"not activated", "Rivulet", "Drogue"}},
      {Texts(WindSourceNames), {"not activated", "Expedition csv", "NMEA-0183"}},
      {Texts(CourseLayoutNames),
       {"Waypoints", "Special Beat/Tracking", "Special Run/Tracking", "Simple Beat/Run", "Beat/Run",
        "Triangle", "Trapezoid"}},
      {Texts(CourseLayoutKeys),
       {"WAYPOINTS", "SPECIAL BEAT", "SPECIAL RUN", "SIMPLE BEAT/RUN", "BEAT/RUN", "TRIANGLE",
        "TRAPEZOID"}},
      {Texts(CourseTypeNames), {"not computed", "Reach", "Run", "Beat"}},
      {Texts(TideMarks), {"L", "H"}},
      {Texts(FieldKindNames), {"", "Wind", "Currents"}},
      {Texts(SeparatorNames), {"Blank", ",", ";", "Tab"}},
      {Texts(DataAreaNames), {"Course", "Data", "Coachboats"}},
      {Texts(WindShiftNames), {"none", "<45 deg"}},
      {Texts(AccuracyNames),
       {"best", ">500 ms", ">1000 ms", ">1500 ms", ">2000 ms", ">2500 ms", ">5000 ms"}},
      {Texts(TrackCurrentNames), {"30 sec", "60 sec", "90 sec", "120 sec"}},
      {Texts(TrackFilterNames), {"15 sec", "30 sec", "1 min", "2 min", "3 min", "4 min", "5 min"}},
      {Texts(SynthStepNames), {"5 min", "10 min", "15 min", "30 min", "45 min", "60 min"}},
      {Texts(TimeStepNames),
       {"15 sec", "30 sec", "45 sec", "1 min", "2 min", "3 min", "4 min", "5 min", "6 min", "7 min",
        "8 min", "9 min", "10 min"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Expected);
  EXPECT_EQ(DefaultOwnerKey, std::string(11, '0'));
  EXPECT_EQ(DefaultOwnerName, "My Data");
  // Runs parallel to SeparatorNames: Blank, comma, semicolon and Tab, with \x09 being the tab
  // character. Reordering one table without the other would pair a name with the wrong character.
  EXPECT_EQ(SeparatorChars, (std::array<char, 4>{' ', ',', ';', '\x09'}));
}

TEST(CTConstants, GeneratedChoiceTextsFollowTheirRule) {
  std::vector<std::string> players, shifts, scales, angles, speeds, speedAmplitudes,
      angleAmplitudes;
  for (int i = 1; i <= 10; ++i) players.push_back(std::to_string(i) + "x");
  // Gives 13 texts with "0 min" at index 6, the index at which TimeShiftMinutes returns 0.
  for (int m = -60; m <= 60; m += 10) shifts.push_back(Signed(m) + " min");
  for (int p = -50; p <= 50; p += 5) scales.push_back(Signed(p) + " %");
  for (int a = -90; a <= 90; a += 5) angles.push_back(Signed(a) + "°");
  for (int s = -10; s <= 10; ++s) speeds.push_back(Signed(s));
  // A zero amplitude carries no "+/-", so it is put in ahead of the loops. It also makes the index
  // of a speed amplitude equal to its value.
  speedAmplitudes.push_back("0");
  angleAmplitudes.push_back("0");
  for (int a = 1; a <= 10; ++a) speedAmplitudes.push_back("+/-" + std::to_string(a));
  // The angle amplitudes jump from 10 to 15, which a plain counting loop would not produce.
  for (int a : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15})
    angleAmplitudes.push_back("+/-" + std::to_string(a));
  EXPECT_EQ(Texts(PlayerStepNames), players);
  EXPECT_EQ(Texts(TimeShiftNames), shifts);
  EXPECT_EQ(Texts(SpeedScaleNames), scales);
  EXPECT_EQ(Texts(SynthAngleNames), angles);
  EXPECT_EQ(Texts(PatternSpeedNames), speeds);
  EXPECT_EQ(Texts(PatternSpeedAmplitudeNames), speedAmplitudes);
  EXPECT_EQ(Texts(PatternAngleAmplitudeNames), angleAmplitudes);
  // The zero entries sit at fixed places: (0 + 90) / 5 = 18 for the angles, and (0 + 50) / 5 = 10
  // for the speed scales.
  EXPECT_EQ(SynthAngleNames[18], "0°");
  EXPECT_EQ(SpeedScaleNames[10], "0 %");

  // The steps are uneven: 5 degrees out to 30 on both sides, and single degrees from -10 to 10.
  // That makes 4 + 21 + 4 = 29 texts, so an angle cannot be computed from its index by one linear
  // formula.
  std::vector<std::string> patternAngles;
  for (int a : {-30, -25, -20, -15}) patternAngles.push_back(Signed(a));
  for (int a = -10; a <= 10; ++a) patternAngles.push_back(Signed(a));
  for (int a : {15, 20, 25, 30}) patternAngles.push_back(Signed(a));
  EXPECT_EQ(Texts(PatternAngleNames), patternAngles);
}

// Parsing proves only that a text and its number agree, so an error made in both would pass. Some
// tables are therefore also compared in full or at one end.
TEST(CTConstants, NumbersBehindTextsMatchTheTexts) {
  ExpectTextNumbers(PlayerStepNames, PlayerStepSeconds);
  ExpectTextNumbers(GridSpacingNames, GridSpacingMeters);
  ExpectTextNumbers(WindowWideNames, WindowWideMinutes);
  ExpectTextNumbers(WindowNames, WindowMinutes);
  ExpectTextNumbers(StartBoxNames, StartBoxMeters);
  ExpectTextNumbers(SynthStepNames, SynthStepMinutes);
  ExpectTextNumbers(PatternAngleNames, PatternAngleDegrees);
  ExpectTextNumbers(PatternAngleAmplitudeNames, PatternAngleAmplitudeDegrees);
  ExpectTextNumbers(AveragingNames, AveragingSeconds);
  ExpectTextNumbers(WindWindowNames, WindWindowSeconds);
  ExpectTextNumbers(TrackCurrentNames, TrackCurrentSeconds);
  ExpectTextNumbers(SimulatorAreaNames, SimulatorAreaMeters);
  ExpectTextNumbers(StripFetchNames, StripFetchMeters);
  EXPECT_EQ(Texts(GridSpacingNames),
            (std::vector<std::string>{"50", "100", "150", "200", "250", "300", "350", "400", "450",
                                      "500", "750", "1000", "1500", "2000", "2500", "5000"}));
  // The parser reads just the first side of such a text, so the second side and the unit are
  // checked here, on the last entry.
  EXPECT_EQ(Texts(SimulatorAreaNames).back(), "10000x10000m");
  EXPECT_EQ(Texts(StripFetchNames).front(), "50 m");
  // The texts change from seconds to minutes after "45 sec", so the seconds are written out: "1
  // min" must be stored as 60.
  EXPECT_EQ(TimeStepSeconds,
            (std::array<float, 13>{15, 30, 45, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600}));
  EXPECT_EQ(TrackFilterSeconds, (std::array<float, 7>{15, 30, 60, 120, 180, 240, 300}));
  // The texts are in milliseconds and the values in seconds, so ">500 ms" goes with 0.5; "best"
  // stands for 0.
  EXPECT_EQ(AccuracySeconds, (std::array<float, 7>{0, 0.5f, 1, 1.5f, 2, 2.5f, 5}));
  EXPECT_EQ(WindShiftDegrees, (std::array<float, 2>{0, 45}));
}

// The shift is (index - 6) x 10 minutes and the scale is 0.5 + index x 0.05. Index 12 gives 60
// minutes and a factor of 1.1.
TEST(CTConstants, IndexFormulas) {
  struct TCase {
    int Index;
    int64_t ShiftMinutes;
    float ScaleFactor;
  };
  const TCase cases[] = {
      {0, -60, 0.5f}, {6, 0, 0.8f}, {10, 40, 1.0f}, {12, 60, 1.1f}, {20, 140, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Index);
    // Index 20 lies past the 13 shift texts and still gives (20 - 6) x 10 = 140, so the formula
    // does not clamp its index.
    EXPECT_EQ(TimeShiftMinutes(c.Index), c.ShiftMinutes);
    // Steps of 0.05 have no exact float form, hence a comparison that allows a few units in the
    // last place.
    EXPECT_FLOAT_EQ(SpeedScaleFactor(c.Index), c.ScaleFactor);
  }
  EXPECT_EQ(SpeedScaleFactor(10), 1.0f);  // exactly one: the unscaled choice changes nothing
  // The loop bounds here are literal table lengths, so a table that grows or shrinks needs its
  // bound changed too.
  for (int i = 0; i < 37; ++i) EXPECT_EQ(SynthAngleDeg(i), LeadingNumber(SynthAngleNames[i]));
  for (int i = 0; i < 21; ++i) EXPECT_EQ(PatternSpeedKn(i), LeadingNumber(PatternSpeedNames[i]));
  // There is no formula to call for this table: the index itself is the amplitude, and "+/-3" must
  // stand at index 3.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(i, LeadingNumber(PatternSpeedAmplitudeNames[i]));
  for (int i = 0; i < 13; ++i) EXPECT_EQ(TimeShiftMinutes(i), LeadingNumber(TimeShiftNames[i]));
  for (int i = 0; i < 21; ++i)
    EXPECT_FLOAT_EQ(SpeedScaleFactor(i), 1.0f + LeadingNumber(SpeedScaleNames[i]) / 100.0f);
}

// Positions count here: the TDateTools tests pass the same numbers as zones, such as 1 for Central
// Europe, 5 for Japan and 8 for New Zealand. A new zone belongs at the end, or the existing
// numbers change their meaning.
TEST(CTConstants, TimeZoneTable) {
  struct TZone {
    const char* Name;
    const char* Offset;
    const char* SummerOffset;
    int64_t Hours;
  };
  const TZone zones[] = {
      {"Greenwich Mean Time (GMT)", "+00:00", "+01:00", 0},
      {"Central European Time (CET)", "+01:00", "+02:00", 1},
      {"Brazil Time (BRT)", "-03:00", "-02:00", -3},
      {"Canada Eastern Time (EDT)", "-05:00", "-04:00", -5},
      {"Pacific Standard Time (PST)", "-08:00", "-07:00", -8},
      {"Japan Standard Time (JST)", "+09:00", "+09:00", 9},
      {"Australian Eastern Time (AEDT)", "+10:00", "+11:00", 10},
      {"Eastern Daylight Time (EDT)", "-05:00", "-04:00", -5},
      {"New Zealand Standard Time (NZST)", "+12:00", "+13:00", 12},
      {"Australian Eastern Time NoDST (AEST)", "+10:00", "+10:00", 10},
      {"Central Standard Time (CST)", "-06:00", "-05:00", -6},
  };
  // A zone added to the tables without a row here stops the build, and the loop below cannot run
  // past the rows.
  static_assert(std::size(zones) == TimeZoneCount);
  for (std::size_t i = 0; i < TimeZoneCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TimeZoneNames[i], zones[i].Name);
    EXPECT_EQ(TimeZoneOffsetTexts[i], zones[i].Offset);
    EXPECT_EQ(TimeZoneSummerOffsetTexts[i], zones[i].SummerOffset);
    // The hours are those of standard time: Central Europe has 1, although its summer text says
    // "+02:00".
    EXPECT_EQ(TimeZoneHours[i], zones[i].Hours);
    // The offset text says the same hours as the number.
    EXPECT_EQ(LeadingNumber(TimeZoneOffsetTexts[i]), zones[i].Hours);
  }
  // Zones without daylight saving show the same text in summer.
  for (std::size_t i : {5u, 9u}) EXPECT_EQ(TimeZoneSummerOffsetTexts[i], TimeZoneOffsetTexts[i]);
}

TEST(CTConstants, CalculationConstants) {
  struct TCase {
    const char* Name;
    // Widening a float to double is exact, so the expected values of float constants carry the f
    // suffix. A plain 1e-10 would differ from the widened 1e-10f and fail the exact comparison.
    double Actual, Expected;
  };
  const TCase cases[] = {
      {"MetersPerSeaMile", MetersPerSeaMile, 1852},
      {"SeaMilesPerMeter", SeaMilesPerMeter, 1.0f / 1852.0f},
      {"EpsilonSmaller", EpsilonSmaller, 1e-10f},
      {"EpsilonEqual", EpsilonEqual, 1e-7f},
      {"EpsilonEquals5", EpsilonEquals5, 1e-5f},
      {"EpsilonEquals3", EpsilonEquals3, 0.0002f},
      {"EpsilonEquals2", EpsilonEquals2, 0.001f},
      {"InterpolationPower", InterpolationPower, 2},
      {"FasterMargin", FasterMargin, 1.0f / 36000.0f},
      {"MinRoutingWindSpeed", MinRoutingWindSpeed, 6},
      {"RhumbLineThreshold", RhumbLineThreshold, 1},
      {"MinVMGFactor", MinVMGFactor, 0.75},
      {"MarkFarDistance", static_cast<double>(MarkFarDistance), 65535},
      {"CurrentFieldFactor", CurrentFieldFactor, 0.095f},
      {"TextGapFactor", TextGapFactor, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
  // Published: 0.1 s in hours, 1/1852 to six figures, cos and sin of 40 degrees.
  EXPECT_NEAR(FasterMargin * 3600.0, 0.1, 1e-8);
  // The tolerance is half a unit of the last digit given, which is what correct rounding allows.
  EXPECT_NEAR(SeaMilesPerMeter, 0.000539957, 5e-10);
  EXPECT_NEAR(WindArrowCos, std::cos(40.0 * std::numbers::pi / 180.0), 5e-7);
  EXPECT_NEAR(WindArrowSin, std::sin(40.0 * std::numbers::pi / 180.0), 5e-7);
  EXPECT_EQ(ScaleFactors, (std::array<float, 5>{0.5f, 0.75f, 1, 1.5f, 2}));
  EXPECT_EQ(MobileZoomFactors, (std::array<float, 5>{0.5f, 0.6f, 0.75f, 1.2f, 1.9f}));
  EXPECT_EQ(SpeedUnitDigits, (std::array<int32_t, 3>{1, 1, 2}));
  // The entries follow SpeedUnitNames: kts, m/min, m/sec.
  EXPECT_EQ(MaxCurrentSpeeds, (std::array<float, 3>{6, 185.2f, 3.09f}));
  // 6 knots in each speed unit: m/min to 0.1, m/s to 0.01.
  EXPECT_NEAR(MaxCurrentSpeeds[1], 6 * 1852 / 60.0, 0.05);
  // 6 x 1852 / 3600 is about 3.0867, which is 0.0033 away from the stored 3.09.
  EXPECT_NEAR(MaxCurrentSpeeds[2], 6 * 1852 / 3600.0, 0.005);
}

// Colours are written as alpha, red, green, blue, one byte each. The expected values all start
// with FF, which is fully opaque: 0xFF0000FF is solid blue and 0xFFFF0000 solid red.
TEST(CTConstants, Colours) {
  struct TCase {
    const char* Name;
    std::vector<TAlphaColor> Actual, Expected;
  };
  // Single colours are wrapped in short lists so that they share one comparison with the colour
  // arrays, whose order is checked as well.
  const TCase cases[] = {
      {"Water", {ColorWater}, {0xFFB4D6F1}},
      {"Chart", {ColorChart1, ColorChart2, ColorChart3}, {0xFF66AEF3, 0xFFFFFFFF, 0xFF669965}},
      {"Heights",
       {ColorHeights.begin(), ColorHeights.end()},
       {0xFFFFD680, 0xFFFFC54A, 0xFFFFB415, 0xFFDF9700, 0xFFAA7300}},
      {"TileGrid", {ColorTileGrid}, {0xFF000000}},
      {"TextItemDefaults",
       {ColorTextItemDefaults.begin(), ColorTextItemDefaults.end()},
       {0xFF000000, 0xFFFF0000, 0xFF000000}},
      {"ScaleBar", {ColorScaleBar}, {0xFF000000}},
      {"Mark", {ColorMarkFill, ColorMarkLine}, {0xFF0000FF, 0xFFFF0000}},
      {"WindField", {ColorWindField}, {0xFFFF0000}},
      {"CurrentField",
       {ColorCurrentFieldA, ColorCurrentFieldB, ColorCurrentFieldC},
       {0xFF0000FF, 0xFFFF0000, 0xFF00FFFF}},
      {"Measured", {ColorMeasuredCurrent, ColorMeasuredWind}, {0xFF00FFFF, 0xFF808080}},
      {"CoachBoat", {ColorCoachBoat, ColorCoachBoatText}, {0xFF000000, 0xFF000000}},
      {"TidesBar", {ColorTidesBar}, {0xFFFFFFB7}},
      {"ProgressBar", {ColorProgressBar}, {0xFFEBEBEB}},
      {"Boats",
       {BoatColors.begin(), BoatColors.end()},
       {0xFFFFFF00, 0xFF7CFC00, 0xFFFFFFFF, 0xFFFFB6C1}},
      {"Tracks",
       {TrackColors.begin(), TrackColors.end()},
       {0xFFEE82EE, 0xFFFF00FF, 0xFFFF8C00, 0xFFDEB887, 0xFF5F9EA0, 0xFFFF7F50, 0xFFFA8072}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
}
