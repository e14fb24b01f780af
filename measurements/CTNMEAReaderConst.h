#pragma once
// The keyword tables of the instrument logs: the column keywords of boat-data CSV files, the
// header word groups of wind, current and track logs, and what each header word's value is.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// Lines a keyword-header CSV log (wind, current, track, boat data) begins with before its data.
inline constexpr int64_t CsvHeaderLines = 1;
/// Number of parameters of a boat-data file, one row of CsvKeywordTable each.
inline constexpr std::size_t CsvKeywordRows = 14;
/// Most keywords a row holds.
inline constexpr std::size_t CsvKeywordsPerRow = 5;

/// One row of CsvKeywordTable: up to five upper-case keywords, searched in order; unused places
/// are empty.
using TCsvKeywordRow = std::array<std::string_view, CsvKeywordsPerRow>;

/// The keyword table of CSV logs, by parameter: 0 date-time, 1 time of day, 2 latitude,
/// 3 longitude, 4 speed through water, 5 heading, 6 true wind angle, 7 apparent wind angle,
/// 8 heel, 9 rudder, 10 true wind speed, 11 true wind direction, 12 current speed, 13 current
/// direction.
inline constexpr std::array<TCsvKeywordRow, CsvKeywordRows> CsvKeywordTable = {{
    {"UTC", "DATETIME", "THEDATETIME", "DD/MM/YY", "TIME"},
    {"HHMMSS"},
    {"LAT", "LATITUDE"},
    {"LON", "LONGITUDE"},
    {"SOW", "BOATSPEED", "SPEED", "BSP", "BS"},
    {"HDG", "HEADING", "DIRECTION"},
    {"TWA", "TW_ANGLE"},
    {"AWA", "AW_ANGLE"},
    {"HEEL"},
    {"RUDDER"},
    {"TWS", "ORIG_TWS"},
    {"TWD", "ORIG_TWD"},
    {"MCUR_RATE", "CURRENTSPEED"},
    {"MCUR_DIR", "CURRENTDIRECTION"},
}};
/// By keyword position in row 0: the date-time is local time (only "THEDATETIME").
inline constexpr std::array<bool, CsvKeywordsPerRow> CsvKeywordLocalTime = {false, false, true,
                                                                            false, false};
/// By keyword position in row 13: the current direction is where the current flows to (none).
inline constexpr std::array<bool, CsvKeywordsPerRow> CsvKeywordCurrentTo = {false, false, false,
                                                                            false, false};
/// By keyword position in row 13: the current direction is magnetic (only "MCUR_DIR").
inline constexpr std::array<bool, CsvKeywordsPerRow> CsvKeywordCurrentMagnetic = {
    true, false, false, false, false};

/// The parameters of a boat-data file: the rows of CsvKeywordTable.
enum class TCsvParameter : int {
  DateTime,
  Time,
  Latitude,
  Longitude,
  SOW,
  HDG,
  TWA,
  AWA,
  Heel,
  Rudder,
  TWS,
  TWD,
  TCS,
  TCD
};
static_assert(static_cast<std::size_t>(TCsvParameter::TCD) + 1 == CsvKeywordRows);

/// What a header word's column holds and how its text is read.
enum class TCsvValue {
  Date,  ///< date part: a date of three numbers "DD?MM?YYYY"
  DateTimeSerial,  ///< the date-time number (days since 1899-12-30), or a time of day; UTC
  DateTimeUTC,  ///< "DD/MM/YYYY hh:mm:ss" or ISO 8601, UTC
  TimeDigitsUTC,  ///< time part: "hhmmss" without separators, UTC
  TimeLocal,  ///< time part: a time text, local time
  TimeUTC,  ///< time part: a time text, UTC
  DateTimeISO,  ///< ISO 8601 (or a time of day alone); local when the text ends in "LT"
  DateTimeISOLocal,  ///< ISO 8601 (or a time of day alone), local time
  Latitude,  ///< decimal degrees
  Longitude,  ///< decimal degrees
  WindSpeedKn,
  WindSpeedMMin,
  WindSpeedMs,
  WindDirTrue,
  WindDirMagnetic,
  CurrentSpeedKn,
  CurrentSpeedMMin,
  CurrentSpeedMs,
  CurrentDirFrom,
  CurrentDirTo,
  BoatNo,
  SOW,
  HDG,
  TWA,
  AWA,
};

/// A header word and the kind of its values.
struct TCsvHeaderWord {
  std::string_view Word;
  TCsvValue Value;
};

/// Every header word of wind, current and track logs with the kind of its values.
inline constexpr TCsvHeaderWord CsvHeaderWords[] = {
    {"DATE (LOC)", TCsvValue::Date},
    {"DD/MM/YY", TCsvValue::Date},
    {"UTC", TCsvValue::DateTimeSerial},
    {"DATETIMEUTC", TCsvValue::DateTimeUTC},
    {"TIME (UTC, HHMMSS)", TCsvValue::TimeDigitsUTC},
    {"TIME (LOC)", TCsvValue::TimeLocal},
    {"HHMMSS", TCsvValue::TimeUTC},
    {"TIME", TCsvValue::DateTimeISO},
    {"UTCISO8601", TCsvValue::DateTimeISO},
    {"DATETIME", TCsvValue::DateTimeISO},
    {"THEDATETIME", TCsvValue::DateTimeISOLocal},
    {"LAT", TCsvValue::Latitude},
    {"LATITUDE", TCsvValue::Latitude},
    {"Y", TCsvValue::Latitude},
    {"LON", TCsvValue::Longitude},
    {"LONGITUDE", TCsvValue::Longitude},
    {"X", TCsvValue::Longitude},
    {"TWS", TCsvValue::WindSpeedKn},
    {"WIND SPEED (KTS)", TCsvValue::WindSpeedKn},
    {"ORIG_TWS", TCsvValue::WindSpeedKn},
    {"WIND SPEED (MMIN)", TCsvValue::WindSpeedMMin},
    {"WIND SPEED (MSEC)", TCsvValue::WindSpeedMs},
    {"TWD", TCsvValue::WindDirTrue},
    {"TRUE WIND DIRECTION", TCsvValue::WindDirTrue},
    {"ORIG_TWD", TCsvValue::WindDirTrue},
    {"DIRECTION (M)", TCsvValue::WindDirMagnetic},
    {"CURRENT SPEED (KTS)", TCsvValue::CurrentSpeedKn},
    {"CURRENT SPEED (MMIN)", TCsvValue::CurrentSpeedMMin},
    {"CURRENT SPEED (MSEC)", TCsvValue::CurrentSpeedMs},
    {"CURRENT DIRECTION (FROM)", TCsvValue::CurrentDirFrom},
    {"CURRENT DIRECTION (TO)", TCsvValue::CurrentDirTo},
    {"BOAT NO", TCsvValue::BoatNo},
    {"SOW", TCsvValue::SOW},
    {"BOATSPEED", TCsvValue::SOW},
    {"HDG", TCsvValue::HDG},
    {"HEADING", TCsvValue::HDG},
    {"TWA", TCsvValue::TWA},
    {"TW_ANGLE", TCsvValue::TWA},
    {"AWA", TCsvValue::AWA},
    {"AW_ANGLE", TCsvValue::AWA},
};

/// One group of the header check: the words searched in order, the message when none is there.
struct TCsvHeaderGroup {
  std::span<const std::string_view> Words;
  std::string_view Message;
};

// "UTC" also names a time column, so it stands in for a date only where no other column gives
// one (CsvDateStandIns): a log headed "DD/MM/YY" and "UTC" has its date in the one and the time
// of day in the other.
inline constexpr std::string_view CsvDateWords[] = {"DATE (LOC)", "DD/MM/YY", "DATETIME",
                                                    "DATETIMEUTC"};
inline constexpr std::string_view CsvTimeWords[] = {
    "UTC", "TIME (UTC, HHMMSS)", "TIME", "TIME (LOC)", "UTCISO8601", "HHMMSS", "THEDATETIME"};
inline constexpr std::string_view CsvWindSpeedWords[] = {
    "TWS", "WIND SPEED (KTS)", "WIND SPEED (MSEC)", "WIND SPEED (MMIN)", "ORIG_TWS"};
inline constexpr std::string_view CsvCurrentSpeedWords[] = {
    "CURRENT SPEED (KTS)", "CURRENT SPEED (MSEC)", "CURRENT SPEED (MMIN)"};
inline constexpr std::string_view CsvWindDirWords[] = {"TWD", "DIRECTION (M)",
                                                       "TRUE WIND DIRECTION", "ORIG_TWD"};
inline constexpr std::string_view CsvCurrentDirWords[] = {"CURRENT DIRECTION (FROM)",
                                                          "CURRENT DIRECTION (TO)"};
inline constexpr std::string_view CsvLatitudeWords[] = {"LAT", "LATITUDE", "Y"};
inline constexpr std::string_view CsvLongitudeWords[] = {"LON", "LONGITUDE", "X"};

inline constexpr TCsvHeaderGroup CsvDateGroup = {CsvDateWords, "Date not found in header"};
inline constexpr TCsvHeaderGroup CsvTimeGroup = {CsvTimeWords, "Time not found in header"};
inline constexpr TCsvHeaderGroup CsvWindSpeedGroup = {CsvWindSpeedWords, "TWS not found in header"};
inline constexpr TCsvHeaderGroup CsvWindDirGroup = {CsvWindDirWords, "TWD not found in header"};
inline constexpr TCsvHeaderGroup CsvCurrentSpeedGroup = {CsvCurrentSpeedWords,
                                                         "Speed not found in header"};
inline constexpr TCsvHeaderGroup CsvCurrentDirGroup = {CsvCurrentDirWords,
                                                       "Direction not found in header"};
inline constexpr TCsvHeaderGroup CsvLatitudeGroup = {CsvLatitudeWords,
                                                     "Latitude not found in header"};
inline constexpr TCsvHeaderGroup CsvLongitudeGroup = {CsvLongitudeWords,
                                                      "Longitude not found in header"};

/// Columns that stand in for a missing group, tried in order and read in its place: a date-time
/// column of the wind and track logs (ISO 8601, local time) or of the current logs, then the day
/// number "UTC".
inline constexpr std::string_view CsvDateStandIns[] = {"THEDATETIME", "UTC"};
inline constexpr std::string_view CsvCurrentDateStandIns[] = {"UTCISO8601", "UTC"};
/// Columns whose presence makes the time group unnecessary.
inline constexpr std::string_view CsvDateTimeUTCWord = "DATETIMEUTC";
inline constexpr std::string_view CsvDateTimeOnlyWord = "DATETIME";
inline constexpr std::string_view CsvBoatNoWord = "BOAT NO";
