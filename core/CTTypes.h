#pragma once
// The plain value types that more than one subsystem exchanges, the array families over them,
// and the byte-exact codecs of the three records stored as they are in data files.
//
// Units, unless a field says otherwise: positions in minutes of arc (longitude east positive,
// -10800..10800; latitude north positive, -5400..5400), radian positions the same times
// pi/10800, directions clockwise from north, speeds in knots, distances in sea miles.
// Every field starts at zero, false or empty, as a new element of a dynamic array does.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/rtl/Types.h"
#include "platform/rtl/UITypes.h"

// UI and stream objects that some per-boat and control lists refer to; the lists never own them.
class TButton;
class TMemoryStream;
class TProgressBar;
class TRadioButton;
class TSpeedButton;

// ---------------------------------------------------------------------------------------------
// Dynamic arrays of scalars (zero-based; an empty array has length 0).

using TListBoolean = std::vector<bool>;
using TListInteger = std::vector<int32_t>;
using TListInt32 = std::vector<int32_t>;
using TListString = std::vector<std::string>;
using TListInt64 = std::vector<int64_t>;
using TListUInt64 = std::vector<uint64_t>;
using TListCardinal = std::vector<uint32_t>;
using TListSingle = std::vector<float>;
using TListExtended = std::vector<long double>;
using TListPointF = std::vector<TPointF>;
using TListPolygon = std::vector<TPolygon>;
using TListDateTime = std::vector<TDateTime>;
using TListSpeedButton = std::vector<TSpeedButton*>;
using TListRadioButton = std::vector<TRadioButton*>;
using TListButton = std::vector<TButton*>;

// ---------------------------------------------------------------------------------------------
// Positions and vectors.

/// A position in minutes of arc (degrees x 60), as 32-bit floats.
struct TMinutes {
  float Lon = 0.0f;  ///< longitude, east positive
  float Lat = 0.0f;  ///< latitude, north positive
  bool operator==(const TMinutes&) const = default;
};

/// The same position in radians, in extended precision for the spherical formulas.
struct TBogen {
  long double xRad = 0.0L;  ///< longitude in radians
  long double yRad = 0.0L;  ///< latitude in radians
  bool operator==(const TBogen&) const = default;
};

/// A vector by components: X east, Y north (knots for wind and current).
struct TCartesian {
  float X = 0.0f;
  float Y = 0.0f;
  bool operator==(const TCartesian&) const = default;
};

/// A vector by magnitude and direction; X = Betrag sin(Winkel), Y = Betrag cos(Winkel).
struct TPolar {
  long double Betrag = 0.0L;  ///< knots for wind and current, sea miles for a way
  long double Winkel = 0.0L;  ///< radians clockwise from north, the direction it points to
  bool operator==(const TPolar&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Chart areas, regions and tiles.

/// A rectangle of the chart.
struct TMapArea {
  TMinutes P1;  ///< lower-left corner (smallest Lon and Lat)
  TMinutes P2;  ///< upper-right corner
  TMinutes PC;  ///< centre
  float Width = 0.0f;  ///< minutes of arc
  float Height = 0.0f;  ///< minutes of arc
  std::string Name;
  bool operator==(const TMapArea&) const = default;
};

/// A named data region of a chart.
struct TRegions {
  int32_t Account = 0;  ///< code stored with the region in its region file
  int32_t Source = 0;  ///< code stored with the region in its region file
  std::string Name;  ///< also the first part of the region's data file names
  TMinutes P1;  ///< lower-left corner
  TMinutes P2;  ///< upper-right corner
  uint8_t TimeZone = 0;  ///< time-zone index 0..10
  float Deviation = 0.0f;  ///< magnetic deviation in degrees; true = magnetic - Deviation
  bool operator==(const TRegions&) const = default;
};

/// An open-waters chart without tiles.
struct TOpenWaters {
  std::string FileName;
  std::string TideTable;  ///< name of its tide table
  bool Loaded = false;
  TMinutes P1;
  TMinutes P2;
  int32_t TimeZone = 0;  ///< time-zone index 0..10
  float Deviation = 0.0f;  ///< degrees
  bool operator==(const TOpenWaters&) const = default;
};

/// One tile of a sea chart with its polygon layers.
struct TTiles {
  bool Draw = false;
  TMinutes P1;
  TMinutes P2;
  int32_t nHor = 0;  ///< tile column
  int32_t nVer = 0;  ///< tile row
  int32_t Typ = 0;  ///< tile kind
  TListPolygon CoastLine;
  TListPolygon ShallowWaters;
  TListPolygon InWaterLines;
  TListPolygon InversInWaterLines;
  TListPolygon Lines20m;
  TListPolygon Lines10m;
  TListPolygon Lines5m;
  TListPolygon Heights;
  TListPolygon Waters;
  bool operator==(const TTiles&) const = default;
};

/// A label or mark of the chart.
struct TTextItem {
  std::string Name;  ///< the label
  int32_t Bullit = 0;  ///< symbol kind drawn at the position
  TMinutes Position;
  TTextAlign Align = TTextAlign::Center;
  TAlphaColor Color = 0;
  std::string ShortCut;  ///< short label
  float ScaleText = 0.0f;  ///< size factor of the text
  float ScaleBullit = 0.0f;  ///< size factor of the symbol
  float Angle = 0.0f;  ///< rotation
  bool Hide = false;
  bool operator==(const TTextItem&) const = default;
};

/// Geometry of the chart's scale bar, in screen points.
struct TScaleBarMap {
  std::string Text;
  TPointF P1, P2, P11, P21, PT;
  bool operator==(const TScaleBarMap&) const = default;
};

/// The current scale arrow.
struct TScaleBarCurrent {
  std::string Text;
  TPolar Polar;
  TPointF PA, PT;
  bool operator==(const TScaleBarCurrent&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Tides.

/// One tide event.
struct TTides {
  uint8_t Gauge = 0;
  uint16_t Hour = 0;
  uint16_t Minute = 0;
  long double Level = 0.0L;  ///< metres
  bool operator==(const TTides&) const = default;
};

/// One tide as texts.
struct TTideOfDay {
  TDateTime DateTime = 0.0;
  std::string Times;
  std::string Gauge;
  std::string Level;
  bool operator==(const TTideOfDay&) const = default;
};

/// One tide of a day as texts.
struct TDayTide {
  std::string Gauge;
  std::string Times;
  std::string Level;
  bool operator==(const TDayTide&) const = default;
};

/// The tides of one day as texts.
struct TDayTides {
  std::string Day;
  TListString Tides;
  std::vector<TDayTide> DayTide;
  bool operator==(const TDayTides&) const = default;
};

/// Arrow points of one step of the tide bar's level scale.
struct TTidesBarArrow {
  TPointF PL, PC, PR, PT;
  bool operator==(const TTidesBarArrow&) const = default;
};

/// Geometry of the tide bar drawn on the chart, in pixels of the view window.
struct TTidesBar {
  TRectF TidesBarRect;
  TRectF TidesBarFill;
  std::vector<TTidesBarArrow> TidesBarArrow;
  float TideLevel = 0.0f;  ///< metres
  TPointF TideLevelHL, TideLevelHR, TideLevelLL, TideLevelLR, TideCurrent;
  std::string TideTimeH;  ///< time of high water
  std::string TideTimeL;  ///< time of low water
  bool operator==(const TTidesBar&) const = default;
};

/// The high-water times of one year, and the days of the year on which its table gives a tide.
struct TTidesAll {
  /// Days of a month as the tide tables count them, those a short month lacks included.
  static constexpr int32_t TableDaysPerMonth = 31;
  uint16_t Year = 0;
  TListDateTime HighWater;
  /// A bit for each day of the table: set where it gives a high or a low water. A day without
  /// (its slots empty) may hide a high water.
  std::bitset<12 * TableDaysPerMonth> DaysWithTides{};
  /// Where a table cut short stops giving tides (GMT): a day's start, or the last tide of the
  /// slots it keeps of the day it ends inside. None for a whole table.
  std::optional<TDateTime> TidesEnd{};
  /// Month 1..12 and day 1..31.
  void SetDayWithTides(int32_t month, int32_t day) { DaysWithTides.set(DayBit(month, day)); }
  bool IsDayWithTides(int32_t month, int32_t day) const {
    return DaysWithTides.test(DayBit(month, day));
  }
  bool operator==(const TTidesAll&) const = default;

 private:
  static size_t DayBit(int32_t month, int32_t day) {
    return static_cast<size_t>((month - 1) * TableDaysPerMonth + (day - 1));
  }
};

// ---------------------------------------------------------------------------------------------
// Measurements and vectors at places.

/// One current measurement.
struct TMeasured {
  bool IsUTC = false;  ///< time is UTC, else local time of the region
  bool IsMAG = false;  ///< direction is magnetic
  bool IsFROM = false;  ///< direction is where the current comes from, else where it flows to
  std::string Owner;  ///< owner key, 11 digits
  bool Delete = false;  ///< marked for deletion
  TDateTime DateTime = 0.0;
  TMinutes Position;
  float Speed = 0.0f;  ///< knots
  float Dir = 0.0f;  ///< degrees
  int32_t WindSpeedFrom = 0;
  int32_t WindSpeedTo = 0;
  int32_t WindAngleFrom = 0;
  int32_t WindAngleTo = 0;
  float TimeToHW = 0.0f;  ///< minutes to high water; 99999 when not available
  int32_t Region = 0;  ///< region index; 255 outside every region
  std::string sFileName;  ///< the file the measurement came from
  bool operator==(const TMeasured&) const = default;
};

/// One wind measurement; stored byte for byte in the measured-wind files (40 bytes, see the
/// codecs below).
struct TMeasuredWind {
  uint32_t Flags = 0;  ///< bit 0: time is UTC; bit 1: direction is magnetic; other bits 0
  uint32_t Region = 0;  ///< region index
  uint64_t Owner = 0;  ///< owner key as a number
  TDateTime DateTime = 0.0;
  TMinutes Position;
  float Speed = 0.0f;  ///< knots
  float Dir = 0.0f;  ///< degrees
  bool operator==(const TMeasuredWind&) const = default;
};

/// A current vector at a time.
struct TCVektor {
  TDateTime DateTime = 0.0;
  float TimeToHW = 0.0f;  ///< minutes to high water
  TMinutes Position;
  TCartesian Cartesian;  ///< knots
  bool operator==(const TCVektor&) const = default;
};

/// A vector at a place.
struct TPVektor {
  TMinutes Position;
  TPolar Polar;
  bool operator==(const TPVektor&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Wind patterns.

/// One event of a timed wind pattern.
struct TWindEvent {
  int32_t EventTimeBase = 0;
  TTime EventBeginTime = 0.0;  ///< begin time
  TTime EventBeginStart = 0.0;  ///< begin relative to the start
  TTime EventLength = 0.0;  ///< duration
  int32_t EventType = 0;  ///< kind of change (linear or periodic)
  int32_t EventSpeedLinear = 0;
  int32_t EventAngleLinear = 0;
  TTime EventPeriod = 0.0;  ///< period of the periodic change
  int32_t EventSpeedPeriodic = 0;
  int32_t EventAnglePeriodic = 0;
  bool operator==(const TWindEvent&) const = default;
};

/// A wind pattern.
struct TPatternWind {
  bool IsLoaded = false;
  bool IsEdited = false;
  std::vector<TWindEvent> ListEvents;
  bool operator==(const TPatternWind&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Courses.

/// One leg of a race course.
struct TCourseLeg {
  bool Routing = false;  ///< the leg is to be routed
  bool DrawLeg = false;  ///< the leg is to be drawn
  int32_t CountLegs = 0;  ///< number of legs of the course
  int32_t TrackMarkStartIndex = 0;
  int32_t TrackMarkFinishIndex = 0;
  std::string TrackMarkStart;
  std::string TrackMarkFinish;
  TMinutes TrackStart, TrackCenter, TrackFinish;
  TBogen TrackStartBogen, TrackCenterBogen, TrackFinishBogen;
  float TrackAngle = 0.0f;  ///< degrees 0..360 from start to finish
  float TrackDistance = 0.0f;  ///< whole metres from start to finish
  /// Whether the ends lie apart: a leg from a mark to the same place has no direction, whatever
  /// TrackAngle holds.
  bool HasLength() const { return TrackDistance > 0.0f; }
  bool operator==(const TCourseLeg&) const = default;
};

/// One point of a computed course.
struct TCoursePoint {
  TMinutes Position;
  float SailingAngle = 0.0f;
  float AttackAngle = 0.0f;
  float WindAngle = 0.0f;
  int32_t TackSide = 0;
  float SailingTime = 0.0f;  ///< from the start of the course; the key of the time searches
  float SOW = 0.0f;  ///< speed over water
  float HDG = 0.0f;  ///< heading
  float TWS = 0.0f;  ///< true wind speed
  float TWA = 0.0f;  ///< true wind angle
  float AWA = 0.0f;  ///< apparent wind angle
  bool Tacked = false;  ///< a tack or gybe happens here
  bool operator==(const TCoursePoint&) const = default;
};

/// A course area circle.
struct TTCourseArea {
  TMinutes Position;
  float Diameter = 0.0f;
  std::string Name;
  bool operator==(const TTCourseArea&) const = default;
};

/// A named group of course areas.
struct TTAreasGroup {
  std::string Name;
  std::string UserID;  ///< owner key
  bool IsLoaded = false;
  bool IsEdited = false;
  std::vector<TTCourseArea> ListAreas;
  bool operator==(const TTAreasGroup&) const = default;
};

/// A boat as drawn on the chart.
struct TBoat {
  bool Valid = false;
  TMinutes Position;
  float SailingAngle = 0.0f;
  float AttackAngle = 0.0f;
  int32_t TackSide = 0;
  int32_t CourseType = 0;  ///< leg kind (course-type names)
  bool DrawSails = false;
  bool operator==(const TBoat&) const = default;
};

/// Switches of the current derived from a boat's track.
struct TTrackCurrent {
  bool IsApplied = false;
  bool IsActive = false;
  bool operator==(const TTrackCurrent&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Tracks.

/// Number of extra values of a track sample.
inline constexpr std::size_t TrackExtraValues = 10;

/// One sample of a boat track; stored byte for byte in the track point files (96 bytes).
struct TTrackPoint {
  TTime Time = 0.0;  ///< time of day
  TMinutes Minutes;
  float SOW = 0.0f;  ///< speed over water, knots
  float HDG = 0.0f;  ///< heading, degrees
  float TWA = 0.0f;  ///< true wind angle
  float AWA = 0.0f;  ///< apparent wind angle
  float HEEL = 0.0f;  ///< heel angle
  float RUD = 0.0f;  ///< rudder angle
  float TWS = 0.0f;  ///< true wind speed, knots
  float TWD = 0.0f;  ///< true wind direction, degrees
  float TCS = 0.0f;  ///< current speed, knots
  float TCD = 0.0f;  ///< current direction, degrees
  std::array<float, TrackExtraValues> XVAL{};  ///< extra values named by the track's ListNames
  bool operator==(const TTrackPoint&) const = default;
};

/// The ten measured values of a sample, in record order; each NoValue when not available.
inline constexpr float TTrackPoint::*TrackPointValues[] = {
    &TTrackPoint::SOW, &TTrackPoint::HDG, &TTrackPoint::TWA, &TTrackPoint::AWA, &TTrackPoint::HEEL,
    &TTrackPoint::RUD, &TTrackPoint::TWS, &TTrackPoint::TWD, &TTrackPoint::TCS, &TTrackPoint::TCD};

/// The sample of the older track point files (48 bytes); only read.
struct TTrackPointDEP {
  TTime Time = 0.0;
  TMinutes Minutes;
  float SOW = 0.0f;
  float HDG = 0.0f;
  float TWA = 0.0f;
  float AWA = 0.0f;
  float TWS = 0.0f;
  float TWD = 0.0f;
  float TCS = 0.0f;
  float TCD = 0.0f;
  bool operator==(const TTrackPointDEP&) const = default;
};

using TListPolar = std::vector<TPolar>;
using TListTrackPoint = std::vector<TTrackPoint>;
using TListTrackPointDEP = std::vector<TTrackPointDEP>;

/// One boat's track.
struct TTrack {
  std::string Source;  ///< where the track came from
  bool Select = false;  ///< selected for display
  int32_t BoatNo = 0;
  bool IsUTC = false;  ///< times are UTC
  bool IsMAGTWD = false;  ///< wind direction is magnetic
  bool IsCURRFROM = false;  ///< current direction is where it comes from
  bool IsCURRMAG = false;  ///< current direction is magnetic
  TDate Date = 0.0;  ///< the day of the track
  std::string FileNameParm;
  std::string FileNameData;
  TTime TimeBeg = 0.0;  ///< first sample time
  TTime TimeEnd = 0.0;  ///< last sample time
  uint32_t TimeBegSec = 0;  ///< TimeBeg in seconds of the day
  uint32_t TimeEndSec = 0;  ///< TimeEnd in seconds of the day
  TTime TimeStart = 0.0;  ///< start time of the race
  std::string SailNo;
  std::string Polar;  ///< polar table name
  std::string Helm;
  TBoat Boat;  ///< the boat as drawn at the shown time
  TListString ListNames;  ///< names of the value columns
  TListInteger ListUnits;  ///< unit index of each column (unit words)
  TListInteger ListDigits;  ///< decimals of each column
  TListInteger ListHeader;  ///< header column indices
  int32_t IndexColor = 0;  ///< index into the track colours
  TListInteger IndicesCurrent;  ///< sample indices at which a current was derived
  TListPolar PolarCurrent;  ///< the derived currents
  TListTrackPoint ListPoints;  ///< the samples
  /// The boat's samples next to midnight on the neighbouring days, where its log runs on across
  /// midnight: the day before's latest (time below 0) and the next day's earliest (time 1 or
  /// later), counted from the day's midnight. Set by the track filter, never stored.
  std::optional<TTrackPoint> SampleFromDayBefore;
  std::optional<TTrackPoint> SampleIntoDayAfter;
  bool operator==(const TTrack&) const = default;
};

/// One instrument sample as read from logs.
struct TNMEAData {
  bool IsUTC = false;
  bool IsMAGTWD = false;  ///< wind direction magnetic
  bool IsMAGTCD = false;  ///< current direction magnetic
  bool IsFROMTCD = false;  ///< current direction is where it comes from
  TDateTime DateTime = 0.0;
  TMinutes Position;
  int32_t BoatNo = 0;
  float SOW = 0.0f, HDG = 0.0f, TWA = 0.0f, AWA = 0.0f, HEEL = 0.0f, RUD = 0.0f;
  float TWS = 0.0f, TWD = 0.0f, TCS = 0.0f, TCD = 0.0f;
  std::array<float, TrackExtraValues> XVAL{};
  bool operator==(const TNMEAData&) const = default;
};

/// One row of the leader board.
struct TLeaderBoard {
  int32_t Ranking = 0;
  TAlphaColor Color = 0;
  float Distance = 0.0f;  ///< the sort key
  std::string SailNo;
  std::string Helm;
  bool operator==(const TLeaderBoard&) const = default;
};

/// An advantage line on the chart.
struct TAdvantageLine {
  TPointF P, LP;
  float CL = 0.0f;
  float TrackAngle = 0.0f;
  bool operator==(const TAdvantageLine&) const = default;
};

/// One entry of the watch-import boat list.
struct TSyncGarmin {
  std::string Helm;
  std::string SailNo;
  std::string Polars;
  bool operator==(const TSyncGarmin&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Dynamic arrays of records.

using TListCartesian = std::vector<TCartesian>;
using TListMinutes = std::vector<TMinutes>;
using TListBogen = std::vector<TBogen>;
using TListTiles = std::vector<TTiles>;
using TListTextItem = std::vector<TTextItem>;
using TListTideOfDay = std::vector<TTideOfDay>;
using TListDayTides = std::vector<TDayTides>;
using TListRegions = std::vector<TRegions>;
using TListMeasured = std::vector<TMeasured>;
using TTidesListAll = std::vector<TTidesAll>;
using TCourseListLegs = std::vector<TCourseLeg>;
/// A computed best course, in time order.
using TBestCourse = std::vector<TCoursePoint>;
using TListBoats = std::vector<TBoat>;
using TListTrack = std::vector<TTrack>;
using TListLeaderBoard = std::vector<TLeaderBoard>;
using TListNMEAData = std::vector<TNMEAData>;
using TListMeasuredWind = std::vector<TMeasuredWind>;
using TListPVektor = std::vector<TPVektor>;
using TListCVektor = std::vector<TCVektor>;
using TListSyncGarmin = std::vector<TSyncGarmin>;

// Two-level arrays: rows of different lengths allowed.
using TMatrixInteger = std::vector<TListInteger>;
using TMatrixInt32 = std::vector<TListInt32>;
using TMatrixInt64 = std::vector<TListInt64>;
using TMatrixBoolean = std::vector<TListBoolean>;
using TMatrixSingle = std::vector<TListSingle>;
using TMatrixCartesian = std::vector<TListCartesian>;
using TMatrixMinutes = std::vector<TListMinutes>;
using TMatrixBogen = std::vector<TListBogen>;
using TMatrixPolar = std::vector<TListPolar>;

// Per-boat arrays: index 0..3 is "Boat 1".."Boat 4".
inline constexpr std::size_t BoatCount = 4;
using TListBoatInteger = std::array<int32_t, BoatCount>;
using TListBoatBoolean = std::array<bool, BoatCount>;
using TListBoatSingle = std::array<float, BoatCount>;
using TListBoatString = std::array<std::string, BoatCount>;
using TListBoatPolar = std::array<TPolar, BoatCount>;
using TListBoatPatternWind = std::array<TPatternWind, BoatCount>;
using TListBoatMatrixInt32 = std::array<TMatrixInt32, BoatCount>;
using TListBoatMemoryStream = std::array<TMemoryStream*, BoatCount>;
using TListBoatProgressBar = std::array<TProgressBar*, BoatCount>;
using TListBoatTrackCurrent = std::array<TTrackCurrent, BoatCount>;

// ---------------------------------------------------------------------------------------------
// Byte-exact codecs of the records stored in files: little-endian, IEEE 754, no gaps, whatever
// the layout of the structs in memory.

/// Bytes of one TMeasuredWind in a measured-wind file.
inline constexpr std::size_t MeasuredWindBytes = 40;
/// Bytes of one TTrackPoint in a track point file.
inline constexpr std::size_t TrackPointBytes = 96;
/// Bytes of one TTrackPointDEP in an older track point file.
inline constexpr std::size_t TrackPointDEPBytes = 48;

/// Writes the 40 file bytes of record.
void WriteMeasuredWind(const TMeasuredWind& record, std::span<uint8_t, MeasuredWindBytes> bytes);
/// Reads a record from its 40 file bytes.
TMeasuredWind ReadMeasuredWind(std::span<const uint8_t, MeasuredWindBytes> bytes);
/// Writes the 96 file bytes of record.
void WriteTrackPoint(const TTrackPoint& record, std::span<uint8_t, TrackPointBytes> bytes);
/// Reads a record from its 96 file bytes.
TTrackPoint ReadTrackPoint(std::span<const uint8_t, TrackPointBytes> bytes);
/// Writes the 48 file bytes of record (used by tests and conversions; the program only reads).
void WriteTrackPointDEP(const TTrackPointDEP& record, std::span<uint8_t, TrackPointDEPBytes> bytes);
/// Reads a record from its 48 file bytes.
TTrackPointDEP ReadTrackPointDEP(std::span<const uint8_t, TrackPointDEPBytes> bytes);

/// The records one after another, as a file block.
std::vector<uint8_t> ListMeasuredWindToBytes(const TListMeasuredWind& list);
/// The whole records in bytes (size div 40 of them); a trailing partial record is ignored.
TListMeasuredWind ListMeasuredWindFromBytes(std::span<const uint8_t> bytes);
/// The samples one after another, as a track point file.
std::vector<uint8_t> ListTrackPointToBytes(const TListTrackPoint& list);
/// The whole samples in bytes (size div 96 of them); a trailing partial record is ignored.
TListTrackPoint ListTrackPointFromBytes(std::span<const uint8_t> bytes);
/// The whole older samples in bytes (size div 48 of them); a trailing partial record is ignored.
TListTrackPointDEP ListTrackPointDEPFromBytes(std::span<const uint8_t> bytes);
