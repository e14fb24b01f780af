#pragma once
// The program's fixed vocabularies, choice lists, chart colours and calculation constants.
// A choice list shows a text table and stores only the selected index; the number behind an
// index is the entry of the same index of the number table beside it, or the formula given.
#include <array>
#include <algorithm>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/UITypes.h"

template <std::size_t N>
using TTextTable = std::array<std::string_view, N>;

/// The entries of a text table as the strings a combo box takes.
template <std::size_t N>
std::vector<std::string> ToListString(const TTextTable<N>& table) {
  return std::vector<std::string>(table.begin(), table.end());
}

// ---------------------------------------------------------------------------------------------
// Units and formats.

/// Unit words by unit index of a track's value columns; index 0 is "no unit".
inline constexpr TTextTable<10> UnitNames = {"",   "deg", "kts", "m",   "cm",
                                             "mm", "nm",  "min", "sec", "msec"};
/// The speed unit indices of the settings.
inline constexpr int32_t SpeedUnitKts = 0;
inline constexpr int32_t SpeedUnitMPerMin = 1;
inline constexpr int32_t SpeedUnitMPerSec = 2;
/// Speed unit words by speed unit index 0..2 of the settings.
inline constexpr TTextTable<3> SpeedUnitNames = {"kts", "m/min", "m/sec"};
/// The direction conventions of the settings: a current's (or wind's) direction shown as where
/// it goes to, or as where it comes from.
inline constexpr int32_t DirectionsTo = 0;
inline constexpr int32_t DirectionsFrom = 1;
/// Decimals shown per speed unit.
inline constexpr std::array<int32_t, 3> SpeedUnitDigits = {1, 1, 2};
/// Highest current speed the current-editing dialog accepts, per speed unit (6 knots in each).
inline constexpr std::array<float, 3> MaxCurrentSpeeds = {6.0f, 185.2f, 3.09f};
/// Month abbreviations, January first.
inline constexpr TTextTable<12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
/// Owner key of data without an owner.
inline constexpr std::string_view DefaultOwnerKey = "00000000000";
/// Name of the user's own entry in the coach-boat list.
inline constexpr std::string_view DefaultOwnerName = "My Data";
/// Older polar file extensions by polar format 0 (ORC) and 1 (HIR).
inline constexpr TTextTable<2> PolarExtensions = {"pol", "poh"};
/// Names of polar format 0 and 1.
inline constexpr TTextTable<2> PolarFormatNames = {"ORC", "HIR"};
/// Polar formats: `AFormat` of a polar table, the index of the two tables above.
inline constexpr int32_t PolarFormatORC = 0;
inline constexpr int32_t PolarFormatHIR = 1;
/// Metres per sea mile (exact, by definition).
inline constexpr float MetersPerSeaMile = 1852.0f;
/// Sea miles per metre.
inline constexpr float SeaMilesPerMeter = 1.0f / MetersPerSeaMile;
/// Degrees per radian in the precision T the caller computes in.
template <class T>
inline constexpr T DegPerRad = T{180} / std::numbers::pi_v<T>;
/// Radians per degree in the precision T the caller computes in.
template <class T>
inline constexpr T RadPerDeg = std::numbers::pi_v<T> / T{180};
/// Degrees of a full circle in the precision T the caller computes in.
template <class T>
inline constexpr T FullCircleDeg = T{360};
/// Radians of a full circle in the precision T the caller computes in.
template <class T>
inline constexpr T FullCircleRad = T{2} * std::numbers::pi_v<T>;
/// Seconds per hour in the precision T the caller computes in.
template <class T>
inline constexpr T SecondsPerHour = T{3600};
/// Minutes of arc per degree.
inline constexpr float ArcMinutesPerDegree = 60.0f;
/// Minutes of arc per radian (positions are minutes of arc).
inline constexpr long double ArcMinutesPerRad = 10800.0L / std::numbers::pi_v<long double>;
/// The "no value" marker of a number that is not available (time to high water, a routed value).
inline constexpr float NoValue = 99999.0f;
/// The marker of a current measurement's wind range that was not measured (its record holds each
/// bound in 3 characters, too few for NoValue; no wind speed or angle is below 0).
inline constexpr int32_t NoWindRange = -1;

// ---------------------------------------------------------------------------------------------
// Direction and source vocabularies.

/// Directions true (0) or magnetic (1).
inline constexpr TTextTable<2> NorthReferenceNames = {"true", "magnetic"};
/// Directions given as flowing to (0) or coming from (1).
inline constexpr TTextTable<2> DirectionConventionNames = {"deg to", "deg from"};
/// The steps between the start times of a printed series, by the print manager's interval
/// choice 0..3.
inline constexpr TTextTable<4> PrintIntervalNames = {"15 min", "30 min", "45 min", "60 min"};
/// Suffix behind a direction: nothing for true, "M" for magnetic.
inline constexpr TTextTable<2> MagneticMarks = {"", "M"};
/// Source of the floating-buoy current measurements.
inline constexpr TTextTable<3> BuoySourceNames = {"not activated", "Rivulet", "Drogue"};
/// Source of the live wind measurements.
inline constexpr TTextTable<3> WindSourceNames = {"not activated", "Expedition csv", "NMEA-0183"};
/// Course layouts 0..6 as shown.
inline constexpr TTextTable<7> CourseLayoutNames = {"Waypoints",
                                                    "Special Beat/Tracking",
                                                    "Special Run/Tracking",
                                                    "Simple Beat/Run",
                                                    "Beat/Run",
                                                    "Triangle",
                                                    "Trapezoid"};
/// The same layouts as section keys of the chart settings file.
inline constexpr TTextTable<7> CourseLayoutKeys = {"WAYPOINTS",       "SPECIAL BEAT", "SPECIAL RUN",
                                                   "SIMPLE BEAT/RUN", "BEAT/RUN",     "TRIANGLE",
                                                   "TRAPEZOID"};
/// Course layouts: `CourseType` of the course state, the index of the two tables above.
inline constexpr int32_t CourseWaypoints = 0;
inline constexpr int32_t CourseSpecialBeat = 1;
inline constexpr int32_t CourseSpecialRun = 2;
inline constexpr int32_t CourseSimpleBeatRun = 3;
inline constexpr int32_t CourseBeatRun = 4;
inline constexpr int32_t CourseTriangle = 5;
inline constexpr int32_t CourseTrapezoid = 6;
/// Whether the layout is one of the two special (tracking) layouts.
constexpr bool IsSpecialCourse(int32_t courseType) {
  return courseType == CourseSpecialBeat || courseType == CourseSpecialRun;
}
/// Method settings of a boat (IndexMethodBeat, IndexMethodRun, IndexMethodReach).
inline constexpr int32_t MethodDynamicGrid = 0;
inline constexpr int32_t MethodRhumbline = 0;
inline constexpr int32_t MethodIsochrone = 1;
/// Leg kinds of a routed leg. Results, boats and panels keep them as integer codes (the leg
/// result's `TypeOfCourse`, a boat's `CourseType`: the values below, LegNotComputed for a leg
/// not routed); code reads a code through LegKindOf, so that a switch names every kind.
enum class TLegKind : int32_t { Reach = 0, Run = 1, Beat = 2 };
inline constexpr int32_t LegNotComputed = -1;
/// The kind a stored code names; empty for LegNotComputed and any other code no kind has.
constexpr std::optional<TLegKind> LegKindOf(int32_t code) {
  if (code < 0 || code > static_cast<int32_t>(TLegKind::Beat)) return std::nullopt;
  return static_cast<TLegKind>(code);
}
/// The stored code of a kind.
constexpr int32_t LegCode(TLegKind kind) { return static_cast<int32_t>(kind); }
/// Tack sides of a routed boat, a grid point and a polar table.
inline constexpr int32_t TackPort = -1;
inline constexpr int32_t TackStarboard = 1;
/// Leg kind of a routing result, indexed by TypeOfCourse + 1 (-1 not computed, 0 reach,
/// 1 run, 2 beat).
inline constexpr TTextTable<4> CourseTypeNames = {"not computed", "Reach", "Run", "Beat"};
/// Low (0) and high (1) water in tide texts.
inline constexpr TTextTable<2> TideMarks = {"L", "H"};
/// Kind of a GRIB file: 1 wind, 2 current.
inline constexpr TTextTable<3> FieldKindNames = {"", "Wind", "Currents"};
/// Column separator choice of the current import.
inline constexpr TTextTable<4> SeparatorNames = {"Blank", ",", ";", "Tab"};
/// The separator character of the same index.
inline constexpr std::array<char, 4> SeparatorChars = {' ', ',', ';', '\t'};
/// What the simulator fields are laid over.
inline constexpr TTextTable<3> DataAreaNames = {"Course", "Data", "Coachboats"};

/// 1 January 1990 00:00 as a date-time (days from 1899-12-30): date-times up to it are unset
/// values, shown as nothing; the first date-time the program names lies after it.
inline constexpr double LastUnsetDateTime = 32874.0;
/// Whether dateTime is a date-time the program names, not an unset one.
inline constexpr bool IsSetDateTime(double dateTime) { return dateTime > LastUnsetDateTime; }

// ---------------------------------------------------------------------------------------------
// Time zones 0..10 (the daylight-saving rules are in TDateTools).

inline constexpr std::size_t TimeZoneCount = 11;
inline constexpr TTextTable<TimeZoneCount> TimeZoneNames = {"Greenwich Mean Time (GMT)",
                                                            "Central European Time (CET)",
                                                            "Brazil Time (BRT)",
                                                            "Canada Eastern Time (EDT)",
                                                            "Pacific Standard Time (PST)",
                                                            "Japan Standard Time (JST)",
                                                            "Australian Eastern Time (AEDT)",
                                                            "Eastern Daylight Time (EDT)",
                                                            "New Zealand Standard Time (NZST)",
                                                            "Australian Eastern Time NoDST (AEST)",
                                                            "Central Standard Time (CST)"};
/// Offset from GMT outside daylight saving, as text.
inline constexpr TTextTable<TimeZoneCount> TimeZoneOffsetTexts = {
    "+00:00", "+01:00", "-03:00", "-05:00", "-08:00", "+09:00",
    "+10:00", "-05:00", "+12:00", "+10:00", "-06:00"};
/// Offset from GMT in daylight saving, as text (the standard one for zones without it).
inline constexpr TTextTable<TimeZoneCount> TimeZoneSummerOffsetTexts = {
    "+01:00", "+02:00", "-02:00", "-04:00", "-07:00", "+09:00",
    "+11:00", "-04:00", "+13:00", "+10:00", "-05:00"};
/// Whole hours from GMT outside daylight saving.
inline constexpr std::array<int64_t, TimeZoneCount> TimeZoneHours = {0,  1,  -3, -5, -8, 9,
                                                                     10, -5, 12, 10, -6};

// ---------------------------------------------------------------------------------------------
// Choice lists and the numbers behind them.

/// Player step choice.
inline constexpr TTextTable<10> PlayerStepNames = {"1x", "2x", "3x", "4x", "5x",
                                                   "6x", "7x", "8x", "9x", "10x"};
/// Seconds per player tick.
inline constexpr std::array<int64_t, 10> PlayerStepSeconds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

/// Grid spacing of fields on the chart, metres.
inline constexpr TTextTable<16> GridSpacingNames = {"50",   "100",  "150",  "200", "250", "300",
                                                    "350",  "400",  "450",  "500", "750", "1000",
                                                    "1500", "2000", "2500", "5000"};
/// The number of each grid spacing text.
inline constexpr std::array<int32_t, 16> GridSpacingMeters = {
    50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 750, 1000, 1500, 2000, 2500, 5000};

/// Window of coach-boat currents by time to high water.
inline constexpr TTextTable<8> WindowWideNames = {"+/- 15 min",  "+/- 30 min", "+/- 45 min",
                                                  "+/- 60 min",  "+/- 75 min", "+/- 90 min",
                                                  "+/- 100 min", "+/- 120 min"};
inline constexpr std::array<int32_t, 8> WindowWideMinutes = {15, 30, 45, 60, 75, 90, 100, 120};

/// Window of coach-boat currents by time of day.
inline constexpr TTextTable<10> WindowNames = {
    "+/- 1 min",  "+/- 5 min",  "+/- 15 min", "+/- 30 min",  "+/- 45 min",
    "+/- 60 min", "+/- 75 min", "+/- 90 min", "+/- 100 min", "+/- 120 min"};
inline constexpr std::array<int32_t, 10> WindowMinutes = {1, 5, 15, 30, 45, 60, 75, 90, 100, 120};

/// Size of the start box.
inline constexpr TTextTable<9> StartBoxNames = {"25 m",  "50 m",  "75 m",  "100 m", "150 m",
                                                "200 m", "300 m", "400 m", "500 m"};
/// The number of each start-box text, metres.
inline constexpr std::array<int32_t, 9> StartBoxMeters = {25, 50, 75, 100, 150, 200, 300, 400, 500};

/// Time shift of GRIB and tidal-model currents; index i means TimeShiftMinutes(i).
inline constexpr TTextTable<13> TimeShiftNames = {
    "-60 min", "-50 min", "-40 min", "-30 min", "-20 min", "-10 min", "0 min",
    "+10 min", "+20 min", "+30 min", "+40 min", "+50 min", "+60 min"};
/// Minutes of time-shift choice index: 10 x index - 60.
constexpr int64_t TimeShiftMinutes(int32_t index) { return 10 * int64_t{index} - 60; }

/// Speed scale of GRIB, tidal-model and synthetic currents; index i means SpeedScaleFactor(i).
inline constexpr TTextTable<21> SpeedScaleNames = {
    "-50 %", "-45 %", "-40 %", "-35 %", "-30 %", "-25 %", "-20 %", "-15 %", "-10 %", "-5 %", "0 %",
    "+5 %",  "+10 %", "+15 %", "+20 %", "+25 %", "+30 %", "+35 %", "+40 %", "+45 %", "+50 %"};
/// Factor of speed-scale choice index: 1 + (5 x index - 50) / 100, in Single.
constexpr float SpeedScaleFactor(int32_t index) {
  return 1.0f + static_cast<float>(5 * index - 50) / 100.0f;
}

/// Time step of synthetic currents.
inline constexpr TTextTable<6> SynthStepNames = {"5 min",  "10 min", "15 min",
                                                 "30 min", "45 min", "60 min"};
inline constexpr std::array<int64_t, 6> SynthStepMinutes = {5, 10, 15, 30, 45, 60};

/// Angle choice of synthetic currents; index i means SynthAngleDeg(i).
inline constexpr TTextTable<37> SynthAngleNames = {
    "-90°", "-85°", "-80°", "-75°", "-70°", "-65°", "-60°", "-55°", "-50°", "-45°",
    "-40°", "-35°", "-30°", "-25°", "-20°", "-15°", "-10°", "-5°",  "0°",   "+5°",
    "+10°", "+15°", "+20°", "+25°", "+30°", "+35°", "+40°", "+45°", "+50°", "+55°",
    "+60°", "+65°", "+70°", "+75°", "+80°", "+85°", "+90°"};
/// Degrees of synthetic-angle choice index: 5 x index - 90.
constexpr int32_t SynthAngleDeg(int32_t index) { return 5 * index - 90; }

/// Linear speed change of a timed wind pattern; index i means PatternSpeedKn(i).
inline constexpr TTextTable<21> PatternSpeedNames = {"-10", "-9", "-8", "-7", "-6", "-5", "-4",
                                                     "-3",  "-2", "-1", "0",  "+1", "+2", "+3",
                                                     "+4",  "+5", "+6", "+7", "+8", "+9", "+10"};
/// Knots of pattern-speed choice index: index - 10.
constexpr int32_t PatternSpeedKn(int32_t index) { return index - 10; }

/// Linear angle change of a timed wind pattern, degrees.
inline constexpr TTextTable<29> PatternAngleNames = {
    "-30", "-25", "-20", "-15", "-10", "-9",  "-8",  "-7",  "-6", "-5",
    "-4",  "-3",  "-2",  "-1",  "0",   "+1",  "+2",  "+3",  "+4", "+5",
    "+6",  "+7",  "+8",  "+9",  "+10", "+15", "+20", "+25", "+30"};
/// The number of each pattern-angle text.
inline constexpr std::array<int32_t, 29> PatternAngleDegrees = {
    -30, -25, -20, -15, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0,
    1,   2,   3,   4,   5,   6,  7,  8,  9,  10, 15, 20, 25, 30};

/// Periodic speed change of a timed wind pattern; the number behind index i is i knots.
inline constexpr TTextTable<11> PatternSpeedAmplitudeNames = {
    "0", "+/-1", "+/-2", "+/-3", "+/-4", "+/-5", "+/-6", "+/-7", "+/-8", "+/-9", "+/-10"};

/// Periodic angle change of a timed wind pattern, degrees.
inline constexpr TTextTable<12> PatternAngleAmplitudeNames = {
    "0", "+/-1", "+/-2", "+/-3", "+/-4", "+/-5", "+/-6", "+/-7", "+/-8", "+/-9", "+/-10", "+/-15"};
/// The number of each pattern angle-amplitude text.
inline constexpr std::array<int32_t, 12> PatternAngleAmplitudeDegrees = {0, 1, 2, 3, 4,  5,
                                                                         6, 7, 8, 9, 10, 15};

/// Time step of the small boats along a route.
inline constexpr TTextTable<13> TimeStepNames = {"15 sec", "30 sec", "45 sec", "1 min", "2 min",
                                                 "3 min",  "4 min",  "5 min",  "6 min", "7 min",
                                                 "8 min",  "9 min",  "10 min"};
inline constexpr std::array<float, 13> TimeStepSeconds = {15,  30,  45,  60,  120, 180, 240,
                                                          300, 360, 420, 480, 540, 600};

/// Averaging window of coach-boat wind.
inline constexpr TTextTable<9> AveragingNames = {"0 sec",  "5 sec",  "10 sec", "15 sec", "30 sec",
                                                 "45 sec", "60 sec", "90 sec", "120 sec"};
/// The number of each averaging text, seconds.
inline constexpr std::array<int32_t, 9> AveragingSeconds = {0, 5, 10, 15, 30, 45, 60, 90, 120};

/// Time window of measured wind.
inline constexpr TTextTable<9> WindWindowNames = {"0 sec",     "+/-5 sec",  "+/-10 sec",
                                                  "+/-15 sec", "+/-30 sec", "+/-45 sec",
                                                  "+/-60 sec", "+/-90 sec", "+/-120 sec"};
/// The number of each wind-window text, seconds.
inline constexpr std::array<int32_t, 9> WindWindowSeconds = {0, 5, 10, 15, 30, 45, 60, 90, 120};

/// Routing accuracy choice.
inline constexpr TTextTable<7> AccuracyNames = {"best",     ">500 ms",  ">1000 ms", ">1500 ms",
                                                ">2000 ms", ">2500 ms", ">5000 ms"};
inline constexpr std::array<float, 7> AccuracySeconds = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 5.0f};

/// Wind-shift choice of the routing.
inline constexpr TTextTable<2> WindShiftNames = {"none", "<45 deg"};
inline constexpr std::array<float, 2> WindShiftDegrees = {0.0f, 45.0f};

/// Filter of recorded tracks.
inline constexpr TTextTable<7> TrackFilterNames = {"15 sec", "30 sec", "1 min", "2 min",
                                                   "3 min",  "4 min",  "5 min"};
inline constexpr std::array<float, 7> TrackFilterSeconds = {15, 30, 60, 120, 180, 240, 300};

/// Time span of boats placed on tracks and of the dynamic grid along tracks.
inline constexpr TTextTable<4> TrackCurrentNames = {"30 sec", "60 sec", "90 sec", "120 sec"};
inline constexpr std::array<int64_t, 4> TrackCurrentSeconds = {30, 60, 90, 120};

/// Side of the square data area of simulator fields.
inline constexpr TTextTable<11> SimulatorAreaNames = {
    "1000x1000m", "1500x1500m", "2000x2000m", "2500x2500m", "3000x3000m",  "3500x3500m",
    "4000x4000m", "4500x4500m", "5000x5000m", "7500x7500m", "10000x10000m"};
inline constexpr std::array<float, 11> SimulatorAreaMeters = {1000, 1500, 2000, 2500, 3000, 3500,
                                                              4000, 4500, 5000, 7500, 10000};

/// Fetch distance of the current strip chart.
inline constexpr TTextTable<6> StripFetchNames = {"50 m",  "100 m", "200 m",
                                                  "300 m", "500 m", "1000 m"};
/// The number of each fetch text, metres.
inline constexpr std::array<int32_t, 6> StripFetchMeters = {50, 100, 200, 300, 500, 1000};

// ---------------------------------------------------------------------------------------------
// Symbol kinds of chart items (`Bullit`) that are course marks.

/// A red movable mark.
inline constexpr int32_t MarkKindMovable = 13;
/// A blue mark of a layout, not drawn in the special layouts.
inline constexpr int32_t MarkKindLayoutMark = 26;
/// A start boat of a layout, not drawn in the special layouts.
inline constexpr int32_t MarkKindLayoutStartBoat = 28;
/// A blue mark.
inline constexpr int32_t MarkKindMark = 29;
/// A start boat.
inline constexpr int32_t MarkKindStartBoat = 31;
/// The mark kinds: their label is cut to its first character and they hide while a mark moves.
inline constexpr std::array<int32_t, 5> MarkKinds = {
    MarkKindMovable, MarkKindLayoutMark, MarkKindLayoutStartBoat, MarkKindMark, MarkKindStartBoat};
/// Kinds of marks that are never drawn and carry no label.
inline constexpr std::array<int32_t, 4> HiddenMarkKinds = {27, 30, 32, 33};
/// Whether kind is one of the mark kinds, or one of the hidden ones.
constexpr bool IsMarkKind(int32_t kind) {
  return std::ranges::find(MarkKinds, kind) != MarkKinds.end();
}
constexpr bool IsHiddenMarkKind(int32_t kind) {
  return std::ranges::find(HiddenMarkKinds, kind) != HiddenMarkKinds.end();
}
/// Whether kind is a course mark the user places and moves, drawn or hidden.
constexpr bool IsCourseMarkKind(int32_t kind) { return IsMarkKind(kind) || IsHiddenMarkKind(kind); }

// ---------------------------------------------------------------------------------------------
// Calculation constants.

/// Margin of IsSmaller and IsSmallerEqual.
inline constexpr float EpsilonSmaller = 1e-10f;
/// Tolerance of IsEqual, GetEquals7, GetInPolygon and the nearest-point searches.
inline constexpr float EpsilonEqual = 1e-7f;
/// Tolerance of GetEquals5 and the isochrone polar look-up.
inline constexpr float EpsilonEquals5 = 1e-5f;
/// Tolerance of GetEquals3 (0.0002, not 0.001).
inline constexpr float EpsilonEquals3 = 0.0002f;
/// Tolerance of GetEquals2.
inline constexpr float EpsilonEquals2 = 0.001f;
/// Exponent of the inverse-distance weighting of field look-ups.
inline constexpr float InterpolationPower = 2.0f;
/// Hours by which one routing time must beat another (0.1 second).
inline constexpr float FasterMargin = 1.0f / 36000.0f;
/// Lowest true wind speed in knots the routing works with.
inline constexpr int32_t MinRoutingWindSpeed = 6;
/// Highest static true wind speed in knots a boat is set up with.
inline constexpr int32_t MaxStaticWindSpeed = 30;
/// Threshold of the rhumb-line sailing-time iteration.
inline constexpr float RhumbLineThreshold = 1.0f;
/// Minimum-VMG factor of the routing methods.
inline constexpr float MinVMGFactor = 0.75f;
/// Distance given to marks that may not be picked, so the nearest-mark search skips them.
inline constexpr long double MarkFarDistance = 65535.0L;
/// Scale of chart graphics and of the chart by scale index.
inline constexpr std::array<float, 5> ScaleFactors = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};
/// Zoom level by zoom index.
inline constexpr std::array<float, 5> MobileZoomFactors = {0.5f, 0.6f, 0.75f, 1.2f, 1.9f};
/// Factor of the current-field drawing and pointer moves over the chart.
inline constexpr float CurrentFieldFactor = 0.095f;
/// Gap factor of label and numeric-current drawing.
inline constexpr float TextGapFactor = 5.0f;
/// cos 40 degrees, for wind-arrow heads.
inline constexpr float WindArrowCos = 0.766044f;
/// sin 40 degrees, for wind-arrow heads.
inline constexpr float WindArrowSin = 0.642788f;

// ---------------------------------------------------------------------------------------------
// Colours (AARRGGBB).

inline constexpr TAlphaColor ColorWater = 0xFFB4D6F1;
inline constexpr TAlphaColor ColorChart1 = 0xFF66AEF3;
inline constexpr TAlphaColor ColorChart2 = 0xFFFFFFFF;
inline constexpr TAlphaColor ColorChart3 = 0xFF669965;
/// Height layers, lowest first; the first also for fort symbols.
inline constexpr std::array<TAlphaColor, 5> ColorHeights = {0xFFFFD680, 0xFFFFC54A, 0xFFFFB415,
                                                            0xFFDF9700, 0xFFAA7300};
inline constexpr TAlphaColor ColorTileGrid = 0xFF000000;
/// Colour of chart labels read from a chart file: symbol labels, plain labels, marks.
inline constexpr std::array<TAlphaColor, 3> ColorTextItemDefaults = {0xFF000000, 0xFFFF0000,
                                                                     0xFF000000};
inline constexpr TAlphaColor ColorScaleBar = 0xFF000000;
inline constexpr TAlphaColor ColorMarkFill = 0xFF0000FF;
inline constexpr TAlphaColor ColorMarkLine = 0xFFFF0000;
inline constexpr TAlphaColor ColorWindField = 0xFFFF0000;
inline constexpr TAlphaColor ColorCurrentFieldA = 0xFF0000FF;
inline constexpr TAlphaColor ColorCurrentFieldB = 0xFFFF0000;
inline constexpr TAlphaColor ColorCurrentFieldC = 0xFF00FFFF;
inline constexpr TAlphaColor ColorMeasuredCurrent = 0xFF00FFFF;
inline constexpr TAlphaColor ColorMeasuredWind = 0xFF808080;
inline constexpr TAlphaColor ColorCoachBoat = 0xFF000000;
inline constexpr TAlphaColor ColorCoachBoatText = 0xFF000000;
inline constexpr TAlphaColor ColorTidesBar = 0xFFFFFFB7;
inline constexpr TAlphaColor ColorProgressBar = 0xFFEBEBEB;
/// Boats 1..4.
inline constexpr std::array<TAlphaColor, 4> BoatColors = {0xFFFFFF00, 0xFF7CFC00, 0xFFFFFFFF,
                                                          0xFFFFB6C1};
/// Recorded tracks by IndexColor.
inline constexpr std::array<TAlphaColor, 7> TrackColors = {
    0xFFEE82EE, 0xFFFF00FF, 0xFFFF8C00, 0xFFDEB887, 0xFF5F9EA0, 0xFFFF7F50, 0xFFFA8072};
