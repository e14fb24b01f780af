#pragma once
// Text in and out of the program: delimited lists and line scanners, parsers of numbers,
// positions, dates and times, display texts of values, and the fixed-width packed fields of
// the program's record lines.
//
// Units: positions in minutes of arc (`TMinutes`, longitude east positive), speeds in knots,
// directions in degrees unless a radian `TPolar` is given, date-times as `TDateTime`.
// Numbers are read with both "." and "," as decimal separator and written with the one of
// `FormatSettings`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CTTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"

class TMathTools;

/// The first current speed in knots that the three digits of hundredths of PackSpeedCurrent cannot
/// hold: a faster current would be packed, and read back, as 9.99.
inline constexpr float PackedCurrentSpeedLimitKn = 9.995f;

/// What a packed field should hold, as a refusal names it.
enum class TPackedValue { Number, Switch };

/// The refusal of field number (from 1) of a packed record whose text holds no value of its
/// kind, the record named as a sentence names it ("the course record"):
/// "field 3 of the course record ('abcde') is no number". Every reader of a packed record names
/// a bad field this way, so that a user finds it whatever record it stands in.
EConvertError PackedFieldError(int32_t number, std::string_view record, const std::string& text,
                               TPackedValue kind);
/// Whether text is what packing writes for a number: blanks, an optional "-", then digits (zero
/// padding included), blanks.
bool IsPackedForm(const std::string& text);

/// The number of a text whose "." and "," both stand for the decimal separator, as a user may
/// type either; nothing else is removed, so a text with letters ("9o", "n/a") or two separators
/// holds no number.
std::optional<double> ReadEitherSeparator(const std::string& text);

/// The text tool object. Each owner keeps its own: the scratch list `StringList` makes the
/// delimited-list operations non-reentrant, so one object must not be used by two threads, nor by
/// a second split while a caller walks the list.
class TStringTools {
 public:
  TStringTools();
  ~TStringTools();
  TStringTools(const TStringTools&) = delete;
  TStringTools& operator=(const TStringTools&) = delete;

  /// Scratch list every split fills; valid until the next split on this object.
  std::unique_ptr<TStringList> StringList;
  /// Used for the direction convention of `ToVektor`.
  std::unique_ptr<TMathTools> MathTools;

  // ---- Delimited lists ------------------------------------------------------------------------
  // Splitting rule: one trailing delimiter is dropped first; the text is split at every
  // delimiter (empty items stay, blanks are ordinary characters); an item that begins with a
  // double quote is a quoted item (quotes removed, doubled quotes collapsed). An empty text gives
  // no item.

  /// Splits delimitedText into the scratch list; with a blank delimiter, empty items are dropped
  /// afterwards so that runs of blanks separate like one.
  void SetDelimitedStringList(const std::string& delimitedText, char delimiter);
  /// Number of items in the scratch list.
  int32_t GetDelimitedStringCount() const;
  /// Item `index` (from 0) of the scratch list; empty when index is outside it.
  std::string GetDelimitedString(int32_t index) const;
  /// Splits into the scratch list (no blank-run rule) and returns item `index`; empty when outside.
  std::string GetDelimitedString(int32_t index, const std::string& delimitedText, char delimiter);
  /// Deletes item `index` of the scratch list when it exists.
  void DelDelimitedStringList(int32_t index);
  /// The scratch list joined with its current delimiter; items holding the delimiter or a double
  /// quote are quoted.
  std::string GetDelimitedText() const;
  /// Clears list and splits delimitedText into it; the scratch list is not touched.
  void GetDelimitedStringList(const std::string& delimitedText, char delimiter,
                              TStrings& list) const;
  /// The items read as integers. Throws EConvertError for an item that is no integer.
  TListInteger GetDelimitedListInteger(const std::string& delimitedText, char delimiter);
  /// The integers joined with delimiter, none at the end ("3;7;12"); empty for an empty list.
  std::string SetDelimitedListInteger(const TListInteger& listInteger, char delimiter) const;
  /// The integers of delimitedText without item `index` (nothing removed when outside).
  /// Throws EConvertError for an item that is no integer.
  TListInteger DelDelimitedListInteger(int32_t index, const std::string& delimitedText,
                                       char delimiter);
  /// Lon and Lat of the first `count` items' positions (all when fewer), each fixed with 6
  /// decimals, every number separated from the next by delimiter.
  std::string SetDelimitedListTextItem(const TListTextItem& listTextItem, char delimiter,
                                       int32_t count) const;
  /// Reads value (split without the trailing-delimiter rule) into Lon, Lat of the items the list
  /// already holds, two numbers per item; numbers beyond the list are ignored.
  /// Throws EConvertError for an item that is no number or a Lon without its Lat.
  void GetDelimitedListTextItem(const std::string& value, char delimiter,
                                TListTextItem& listTextItem);
  /// Clears list and adds every string of the array in order.
  void ParseStringList(const std::vector<std::string>& stringDynArray, TStrings& list) const;
  /// True when 0 <= index < the list's count.
  bool GetIndexValid(int32_t index, const TStrings& list) const;
  /// Index of the first line of list that begins with item (case-sensitive); -1 when none.
  int32_t GetLineIndex(const std::string& item, const TStrings& list) const;

  // ---- Text utilities ---------------------------------------------------------------------------

  /// The text with every blank removed.
  std::string TrimAny(const std::string& value) const;
  /// The text with every occurrence of chr removed.
  std::string TrimAny(const std::string& value, char chr) const;
  /// Number of occurrences of sep.
  int32_t CountOfChar(const std::string& value, char sep) const;
  /// True when nothing is left after removing all blanks and all sep characters (";;;").
  bool GetIsEmpty(const std::string& value, char sep) const;
  /// First character upper case, all others lower case ("gOLD fLEET" gives "Gold fleet").
  std::string ToUpperFirst(const std::string& value) const;

  // ---- Line scanners of the buoy lines ----------------------------------------------------------

  /// Skips blanks, tabs, "_" and "@" at the front of line, takes the characters up to the next
  /// such separator, removes them from line (the separator stays) and returns them trimmed;
  /// empty at the end of the line.
  std::string GetNextString(std::string& line) const;
  /// The leading run of digits, "," and "." of the next token as a number; -1 when the token does
  /// not begin with one of them (a negative number therefore reads as -1). Throws EConvertError
  /// for a run with two separators.
  long double GetNextExtended(std::string& line) const;

  // ---- Field scanners of the current-file import (true when the field was read) ---------------

  /// Date by format 0 "dd.mm.yyyy", 1 "dd.mm.yy", 2 "yyyy.mm.dd", 3 "yy.mm.dd", 4 "dd. MMM"
  /// (current year). Two-digit years count in the 2000s. False, parts unchanged, when the length
  /// does not fit; false when a part is unreadable.
  bool GetDate(const std::string& value, int32_t format, int32_t& year, int32_t& month,
               int32_t& day) const;
  /// Time by format 0 "hh:mm" (second unchanged), 1 "hh:mm:ss", 2 "hh:mm:ss.msec",
  /// 3 "hhmmss.msec"; fractions of a second are dropped. False, parts unchanged, when the
  /// layout does not fit. Throws EConvertError for a part that is no integer.
  bool GetTime(const std::string& value, int32_t format, int32_t& hour, int32_t& minute,
               int32_t& second) const;
  /// Position in minutes of arc by format 0 DMS, 1 DMM, 2 DDD, 3 Rivulet, 4 Drogue, as written
  /// (past the pole too); false, position unchanged, when the text is shorter than the format
  /// needs or gives minutes or seconds of 60 or more. The parsers throw EConvertError for text
  /// they cannot read.
  bool GetPosition(const std::string& value, int32_t format, float& position) const;
  /// Speed in knots from format 0 knots, 1 metres per minute, 2 metres per second; false,
  /// speed unchanged, when the text is no number.
  bool GetSpeed(const std::string& value, int32_t format, float& speed) const;
  /// Direction in degrees 0..360 (360 becomes 0); format 1 turns it by 180 degrees; false,
  /// direction unchanged, when the text is no number or no compass direction (IsCompassDeg).
  bool GetDir(const std::string& value, int32_t format, float& dir) const;
  /// Wind range by format 0 none, 1 one value, 2 "a to b" or "a..b"; both ends NoWindRange for
  /// none and for a single value cell without a digit ("", "n/a"); false when a single value
  /// with a digit is no integer ("1.2x", "12.5"), when format 2 finds no separator or a part is
  /// no integer.
  bool GetWind(const std::string& value, int32_t format, int32_t& aFrom, int32_t& aTo) const;

  // ---- Identifier scrambler ---------------------------------------------------------------------

  /// The 11-digit owner key with every digit substituted by a fixed table (its own inverse, so
  /// scrambling twice gives the key back); empty for any other length. Throws EConvertError for a
  /// character that is not a digit.
  std::string CryptStringShort(const std::string& password) const;

  // ---- Parsing numbers --------------------------------------------------------------------------

  /// Number text with "-" and digits kept, "." and "," turned into the locale's decimal
  /// separator, everything else dropped; "0" when nothing is left, empty for an empty text.
  std::string ConvToFloat(const std::string& value) const;
  /// The number of a data cell read from outside: digits with signs, "." or "," as the decimal
  /// separator, blanks and a degree sign, read as `ConvToFloat` reads them; none for a cell with
  /// no digit, with anything else in it (a letter, a unit), or beyond double precision.
  std::optional<double> ReadNumberCell(const std::string& value) const;
  /// The trimmed, normalised number; 0 when it is none.
  float ParseSingle(const std::string& value) const;
  /// The trimmed text reduced to digits, "." and ",", "0" when empty, then `ConvToFloat`.
  std::string ParseNumber(const std::string& value) const;
  /// Angle in degrees limited to 0..360; fault for an empty text or no number.
  float ParseAngle(const std::string& value, float fault) const;
  /// Speed in knots limited to 0..60; fault for an empty text or no number.
  float ParseSpeed(const std::string& value, float fault) const;
  /// Tack time limited to 0..20; fault for an empty text or no number.
  float ParseTackTime(const std::string& value, float fault) const;
  /// The number with either decimal separator; 99999 when the text is none ("n/a").
  float ParseAnySingle(const std::string& value) const;
  /// The absolute value of `ParseAnySingle` (99999 stays 99999).
  float ParseAnySingleAbs(const std::string& value) const;
  /// The run of "-" and digits at index 0; empty when there is none.
  std::string ToNumberOfString(const std::string& value) const;
  /// The run of "-" and digits starting exactly at startIndex (from 0); startIndex moves behind
  /// it. Empty, startIndex unchanged, when that character is no digit and no "-".
  std::string ToNumberOfString(const std::string& value, int32_t& startIndex) const;
  /// The character at startIndex upper-cased when it is a hemisphere letter; otherwise empty.
  std::string ToHemisphereOfString(const std::string& value, int32_t startIndex) const;
  /// Seconds of a time-step choice ("10 min" gives 600, "30 sec" 30).
  /// Throws EConvertError when the text does not begin with a digit.
  int32_t ToTimeStep(const std::string& value) const;

  // ---- Parsing positions (minutes of arc) -------------------------------------------------------

  /// "054:12.345N" (any one separator after degrees and minutes); 0 when no hemisphere letter
  /// directly follows the thousandths. Throws EConvertError for an empty degrees or minutes part.
  float GeoPosToMinutes(const std::string& geoPos) const;
  /// Whole degrees (sign kept), whole minutes and thousandths of a minute (half to even), for
  /// the degree-minute edit boxes.
  void GetSplitGeoPos(float geoPos, int32_t& iDeg, int32_t& iMin, int32_t& iDMin) const;
  /// abs(iDeg) x 60 + iMin + iDMin / 1000, negative when iDeg is.
  float GetUnsplitGeoPos(int32_t iDeg, int32_t iMin, int32_t iDMin) const;
  /// One Rivulet buoy coordinate "DDDMM.mmmmH" (leading zeros optional), limited to the globe.
  /// Throws EConvertError for an unreadable text.
  float PosRivuletToMinutes(const std::string& position) const;
  /// The same coordinate as the buoy wrote it, past the pole or the date line too, for a reader
  /// of measurements to refuse; none when its minutes are 60 or more. Throws as
  /// `PosRivuletToMinutes`.
  std::optional<float> PosRivuletAsWritten(const std::string& position) const;
  /// A Drogue buoy position line: latitude from items 2-4, longitude from items 5-7.
  /// Throws EConvertError for a line with fewer than eight items.
  TMinutes PosDrogueToMinutes(const TStrings& posLine) const;
  /// "[H]DD?MM?SS.s[H]"; a hemisphere letter may stand after a blank.
  /// Throws EConvertError for an empty part or a part with two separators.
  float ParseDMS(const std::string& pos) const;
  /// "[H]DD?MM.mmm[H]"; errors as `ParseDMS`.
  float ParseDMM(const std::string& pos) const;
  /// "[H]DD.ddd[H]"; errors as `ParseDMS`.
  float ParseDDD(const std::string& pos) const;
  /// "DD?MM.mmm?H"; errors as `ParseDMS`.
  float ParseDrogue(const std::string& pos) const;
  /// Free-form position of outside data (NMEA "DDDMM.mmmm", "DD,MM.mmm", "DD:MM:SS.s", decimal
  /// degrees, with hemisphere letters or signs). True when unreadable (position unchanged).
  bool ParseAnyPosition(const std::string& value, float& position) const;
  /// Texts in decimal degrees to minutes. Throws EConvertError for an unreadable number.
  TMinutes ParseMinutes(const std::string& lat, const std::string& lon) const;
  /// Decimal degrees to minutes. Throws EConvertError for an unreadable number.
  float ParseLatLon(const std::string& value) const;
  /// The lat and lon attributes of an element text (a GPX track point), via the scratch list.
  /// Throws EConvertError when one is missing or unreadable.
  TMinutes ParseXMLMinutes(const std::string& value);
  /// "LAT": above 5400 becomes 5399; "LON": above 10800 becomes 10799; otherwise unchanged.
  float SetGeoLimits(const std::string& heading, float value) const;
  /// 1..12 for the first month name contained in the text (any letter case); 99 when none.
  int32_t ParseMMM(const std::string& mmm) const;

  // ---- Parsing dates and times -----------------------------------------------------------------

  /// "DD?MM?YYYY" at fixed positions. Throws EConvertError for a part that is no integer or an
  /// invalid date.
  TDate ParseDate(const std::string& value) const;
  /// "YYYY-MM-DD" or "DD-MM-YYYY" with the given separator; 0 when no valid date.
  /// Throws EConvertError for a part that is no integer.
  TDate ParseDate(const std::string& value, char seperator) const;
  /// Free-form date ("2019Mar05", "05Mar2019", "2019-03-05", "05.03.2019", "1.1.19",
  /// "20190305"); a year of fewer than four digits counts in the 2000s, up to 2049; 0 when no
  /// valid date.
  TDate ParseAnyDate(const std::string& value) const;
  /// Free-form date-time of outside data, with an optional zone ("+02:00") or "Z"/"LT" marker.
  /// True when unreadable (dateTime unchanged). isUTC is false for a time ending in "LT".
  bool ParseAnyDateTime(const std::string& value, TDateTime& dateTime, bool& isUTC) const;
  /// Sets the time of day of a dateTime that has none yet; true when the text is unreadable then.
  bool ParseAnyTime(const std::string& value, TDateTime& dateTime) const;
  /// "hh?mm[?ss[?t]]" with optional leading "T" and trailing "UTC" or "Z".
  /// Throws EConvertError for an unreadable part or an invalid time.
  TTime ParseTime(const std::string& value) const;
  /// "hhmmss", zeros added on the left when shorter. Throws EConvertError when unreadable.
  TTime ParseTimeNoSep(const std::string& value) const;
  /// Seconds of the day of "hh:mm:ss". Throws EConvertError for an unreadable part.
  uint32_t ParseTimeAsSec(const std::string& value) const;
  /// Seconds of the day of the time of day of value (to the nearest millisecond).
  uint32_t ParseTimeAsSec(TDateTime value) const;
  /// The time of day of that many seconds. Throws EConvertError for 24 hours or more.
  TTime ParseSecAsTime(uint32_t value) const;
  /// The day of dateTime at `ParseSecAsTime`(aSec). Throws EConvertError for 24 hours or more.
  TDateTime ToDateTimeBySec(TDateTime dateTime, uint32_t aSec) const;
  /// "DD/MM/YYYY hh:mm:ss". Throws EConvertError as `ParseTime`.
  TDateTime ParseDateTime(const std::string& value) const;
  /// ISO 8601 date and time; isUTC false when it ends in "LT". Throws as `ParseTime`.
  TDateTime ParseDateTimeISO8601(const std::string& value, bool& isUTC) const;
  /// The text reduced to "-", ".", "/", digits, ":", "C", "L", "T", "U", "Z".
  std::string ToDateOfString(const std::string& value) const;
  /// `ParseAnyDate` of the text.
  TDate ParseXMLDate(const std::string& value) const;
  /// `ParseTime` of the 8 characters behind the first "T" (the first 8 without one).
  TTime ParseXMLTime(const std::string& value) const;
  /// `ParseXMLDate` plus `ParseXMLTime`.
  TDateTime ParseXMLDateTime(const std::string& value) const;

  // ---- File names, keys and tags ----------------------------------------------------------------

  /// The file name without folder and extension.
  std::string ToLocation(const std::string& value) const;
  /// "Gold - 12345678901" gives "Gold"; the whole text without a "-" behind its first character.
  std::string ToCourseNameShort(const std::string& value) const;
  /// The name of a waypoint entry "3 - Start"; empty when there is none.
  std::string ParseWaypoint(const std::string& value) const;
  /// Name of the first region the file name (folder removed) begins with; empty when none.
  std::string ParseRegion(const std::string& value, const TListRegions& mapListRegions) const;
  /// A data-set file name without every occurrence of region and without its last 11 characters.
  std::string ParseValueInFileName(const std::string& region, const std::string& value) const;
  /// The first nine digits of the 11-digit owner key ending the name; nullopt for a foreign name.
  std::optional<int32_t> ParseOwnerInFileName(const std::string& region,
                                              const std::string& value) const;
  /// The date (whole day) of the 10 characters from the first digit; nullopt when none is there.
  std::optional<TDate> ParseDateInFileName(const std::string& value) const;
  /// The year between the last "_" and the "." behind it of a file name ("Area_2019.txt" and
  /// "Kiel_Bay_2019.tid" give 2019); nullopt when there is no such number.
  static std::optional<int32_t> GetYearOfFileName(const std::string& fileName);
  /// listValue at the first index where listKey equals key; key itself when none.
  std::string ParseKeyValue(const std::string& key, const std::vector<std::string>& listKey,
                            const std::vector<std::string>& listValue) const;
  /// First index where listValue equals value; -1 when none.
  int32_t ParseValueIndex(const std::string& value,
                          const std::vector<std::string>& listValue) const;
  /// The user name of a watch export file name, upper case, without blanks, ",", "." and "/".
  std::string ParseGarminJsonUserName(const std::string& value) const;
  /// The content of "<name>Gold</name>"; for a text with one "<" and one ">", everything behind
  /// its first blank; otherwise the left-trimmed text. tag is not used.
  std::string ParseXML(const std::string& tag, const std::string& value) const;

  // ---- Unit conversions -------------------------------------------------------------------------

  /// Knots to metres per second.
  float KtsToMs(float value) const;
  /// Knots to metres per minute.
  float KtsToMMin(float value) const;
  /// A speed in knots in display unit 0 knots, 1 metres per minute, 2 metres per second; 0 for
  /// any other unit.
  float SingleAsUnits(int32_t units, float value) const;
  /// `SingleAsUnits` of the polar's magnitude.
  float PolarAsUnits(const TPolar& polar, int32_t units) const;

  // ---- Formatting numbers and short texts ------------------------------------------------------
  // "Fixed with n decimals": rounded to n decimals, halves away from zero, with the locale's
  // decimal separator, "-" only when the written digits are not all zero.

  /// Fixed with 3 decimals.
  std::string Format(double value) const;
  /// Fixed with digits decimals.
  std::string Format(double value, int32_t digits) const;
  /// Fixed with digits decimals, its sign kept (an extra value's -1 is no 1); empty for 99999
  /// (not available) or more, either sign.
  std::string FormatSingle(float value, int32_t digits) const;
  /// Fixed with digits decimals and always "." (CSV export).
  std::string FormatSingleAsFloat(float value, int32_t digits) const;
  /// The date-time number fixed with 6 decimals and "." (CSV export).
  std::string FormatDateTimeAsFloat(TDateTime dateTime) const;
  /// Metres with 0 decimals and " m"; empty for 0.
  std::string FormatMeter(float value) const;
  /// Minutes in the shortest general form and " min"; empty for 0.
  std::string FormatMinute(float value) const;
  /// Seconds with 1 decimal and " sec".
  std::string FormatSecond(float value) const;
  /// Degrees with 1 decimal and "°".
  std::string FormatAngle(float value) const;
  /// "2.5 deg  EAST" / "2.5 deg  WEST".
  std::string FormatDeviation(float deviation) const;
  /// "Applied" or "Not applied".
  std::string FormatApplied(bool applied) const;
  /// Empty when valueFrom is -1; valueFrom alone when both are equal; else "from . . to".
  std::string FormatFromTo(int32_t valueFrom, int32_t valueTo) const;
  /// "True wind" and the speed and angle, or "none" for a speed of -1.
  std::string FormatTrueWind(int32_t tws, int32_t twa) const;

  // ---- Speeds (knots) ---------------------------------------------------------------------------

  /// Fixed with digits decimals and " kts".
  std::string ToSpeed(float speed, int32_t digits) const;
  /// Fixed with 1 decimal and " kts"; "not computed" when not valid.
  std::string ToSpeed(float speed, bool valid) const;
  /// In display unit `units` with its decimals, a blank and its name ("5.4 m/sec").
  std::string ToSpeedAsUnits(float speed, int32_t units) const;
  /// Metres fixed with digits decimals and " m".
  std::string ToDist(float dist, int32_t digits) const;
  /// Fixed with 1 decimal; empty for 99999 or more.
  std::string FormatSpeed(float value) const;
  /// In display unit `units` with its decimals, no unit word; empty when negative or 99999 or
  /// more.
  std::string FormatSpeed(float value, int32_t units) const;
  /// A typed speed in knots: its digits with the decimal point behind the first one, 1 decimal.
  std::string FormatSpeedKts(const std::string& value) const;
  /// A typed speed in metres per second: digits padded to three, point behind the first, 2
  /// decimals.
  std::string FormatSpeedMs(const std::string& value) const;
  /// A typed speed in metres per minute: at most its first four digits, 0 decimals.
  std::string FormatSpeedMMin(const std::string& value) const;

  // ---- Angles and directions --------------------------------------------------------------------

  /// Degrees with 0 decimals and " deg".
  std::string ToAngleDeg(float angle) const;
  /// Degrees with digits decimals and " deg".
  std::string ToAngleDeg(float angle, int32_t digits) const;
  /// Degrees with 0 decimals and " deg" when valid and 0 or more; else "not computed".
  std::string ToAngleDeg(float angle, bool valid) const;
  /// Radians shown in degrees with 0 decimals and " deg" (no reduction to 0..360).
  std::string ToAngle(long double angle) const;
  /// Radians shown in degrees with digits decimals and " deg".
  std::string ToAngle(long double angle, int32_t digits) const;
  /// Degrees with 0 decimals, "+" in front when above 0, " deg"; "not computed" when not valid.
  std::string ToWindshift(float windshift, bool valid) const;
  /// A bias choice 0..20 as -10..+10 degrees ("+3 deg").
  std::string ToBias(int32_t value) const;
  /// Degrees with 0 decimals, zero-padded to 3 digits ("007"); empty when negative or 99999 or
  /// more.
  std::string FormatDir(float value) const;
  /// A stored direction dirDeg (degrees the flow goes to, 0..360) as FormatDir gives it in the
  /// direction convention defAngle (1: where it comes from, turned by 180 degrees): whole
  /// degrees "000" to "359", so that north is "000" whichever way it is stored, turned or
  /// rounded ("360" never shows); empty for a negative direction or one of 99999 or more.
  std::string FormatDirByConvention(float dirDeg, int32_t defAngle) const;
  /// "S 12" (starboard, 0 or more) or "P 12" (port), blank-padded to 5 characters; 5 blanks for
  /// 99999 or more.
  std::string FormatDirRel(float value) const;
  /// Absolute value with digits decimals, blank-padded to 5 characters; 5 blanks for 99999 or more.
  std::string FormatDirDelta(float value, int32_t digits) const;
  /// A typed angle: "360" becomes "0", integers above 360 become "359", empty stays empty.
  /// Throws EConvertError for a text that is no integer.
  std::string FormatAngleDeg(const std::string& value) const;

  // ---- Vectors ----------------------------------------------------------------------------------

  /// "12.3 kts   270 deg"; "not computed" when not valid.
  std::string ToVektor(const TPolar& polar, bool valid) const;
  /// In display unit `units`: "6.33 m/sec   270 deg"; "not computed" when not valid.
  std::string ToVektor(const TPolar& polar, int32_t units, bool valid) const;
  /// A measurement's speed and direction: "0.8kts 270°".
  std::string ToVektor(const TMeasured& measured, int32_t units) const;
  /// The same with the direction turned by the direction convention defAngle (1: from).
  std::string ToVektor(const TMeasured& measured, int32_t units, int32_t defAngle) const;
  /// `ToVektor` (polar, true).
  std::string FormatVektor(const TPolar& polar) const;
  /// `ToVektor` (polar, units, true).
  std::string FormatVektor(const TPolar& polar, int32_t units) const;
  /// `ToVektor` (polar, units, true) with the direction turned by defAngle.
  std::string FormatVektor(const TPolar& polar, int32_t defAngle, int32_t units) const;
  /// Magnitude with 2 decimals, "   ", degrees with 0 decimals (data file lines).
  std::string Format(const TPolar& polar) const;
  /// Magnitude with 4 decimals, "   ", degrees with 4 decimals (debug output).
  std::string FormatPolar(const TPolar& polar) const;
  /// X and Y with 0 decimals joined by two blanks.
  std::string Format(const TPointF& pointF) const;
  /// "12.3 kts  270 deg"; empty for a magnitude of 0.
  std::string ToWindString(const TPolar& polar) const;

  // ---- Positions --------------------------------------------------------------------------------

  /// "DDD:MM.mmm" and xn for a negative value, xp otherwise ("054:12.346N"); empty for NaN.
  std::string MinutesToGeoPos(float minutes, const std::string& xn, const std::string& xp) const;
  /// cFormat 0: Lon and Lat with 3 decimals joined by two blanks; 1: "008:05.250W  054:12.346N".
  std::string Format(const TMinutes& minutes, int32_t cFormat) const;
  /// Both longitudes as geographic texts joined by " - "; empty when both are 0.
  std::string FormatLongitude(const TMinutes& m1, const TMinutes& m2) const;
  /// Both latitudes joined by " - ", the smaller absolute value first; empty when both are 0.
  std::string FormatLatitude(const TMinutes& m1, const TMinutes& m2) const;

  // ---- Durations and times ----------------------------------------------------------------------

  /// A duration in hours as "hh:mm:ss", each part truncated.
  std::string ToTimes(float times) const;
  /// `ToTimes` and " h:m:s"; "not computed" when not valid.
  std::string ToTimes(float times, bool valid) const;
  /// The time of day as "hh:nn:ss" and " h:m:s"; "not computed" when not valid.
  std::string ToTimes(TDateTime times, bool valid) const;
  /// "Layline ashore" for a valid time of exactly -1; otherwise `ToTimes` (times, valid).
  std::string ToTimesLayline(float times, bool valid) const;
  /// A duration in hours as whole seconds, each part truncated as in `ToTimes`.
  int64_t ToTimesInt(float times) const;
  /// `ToTimesInt` and " sec".
  std::string ToTimesSec(float times) const;
  /// Seconds and " sec".
  std::string ToTimesSec(int64_t times) const;
  /// Hours as seconds with 0 decimals and " sec"; "not computed" when not valid.
  std::string ToSecond(float value, bool valid) const;
  /// Seconds as "250 msec" below 1 second or "2.3 sec"; "not computed" when not valid or not
  /// above 0.
  std::string ToAccuracy(float accuracy, bool valid) const;
  /// Seconds as "hh:mm:ss" (hours may exceed two digits).
  std::string ToTimesBySec(uint32_t value) const;
  /// Seconds as "hh:mm".
  std::string ToTimesAsHHMM(uint32_t value) const;
  /// "hh:mm".
  std::string FormatTime(int32_t hour, int32_t minute) const;
  /// Seconds as "mm:ss" (minutes may exceed two digits).
  std::string FormatTime(int64_t second) const;
  /// "hh:mm:ss".
  std::string FormatTimeHMS(int32_t hour, int32_t minute, int32_t second) const;
  /// "dd.mm.yyyy" and the locale's short time; empty up to 1 January 1990 00:00.
  std::string FormatTime(TDateTime dateTime) const;
  /// "hh:mm:ss" of the time of day; empty up to 1 January 1990 00:00.
  std::string FormatTimeHMS(TDateTime dateTime) const;
  /// Minutes to high water in hours with 3 decimals and a sign ("+1.500"); "-" for 99999.
  std::string FormatTimeToHW(float value) const;
  /// Minutes as "hh:mm" (125 gives "02:05").
  std::string MinutesToString(int64_t minutes) const;

  // ---- Dates and names --------------------------------------------------------------------------

  /// "2019Mar05": the date part of measurement and track file names. Throws EConvertError for a
  /// value that is no date.
  std::string ToDate(TDate date) const;
  /// "2019Mar05" as "05.03.2019"; empty when characters 5-7 hold no month name.
  std::string FormatDate(const std::string& value) const;
  /// "3 - Start" for index 2 (index + 1, then the name when there is one).
  std::string ToWaypoint(int32_t index, const std::string& value) const;
  /// "value - userID".
  std::string ToCourseNameLong(const std::string& value, const std::string& userID) const;
  /// A folder path shortened to "Documents/" and the path from its first "Gybeline" on.
  std::string FormatHotFolder(const std::string& value) const;

  // ---- Packed fixed-width fields ----------------------------------------------------------------
  // A Pack operation writes its value right-aligned in a fixed width, rounded to an integer with
  // halves away from zero after scaling, padded with blanks or zeros; a negative value is written
  // sign first ("-005"). A value that does not fit its width is written as the nearest value the
  // width holds (999 for three characters), so the fields behind it never shift. Every Pack
  // operation throws EConvertError for a NaN or infinite value.
  // An Unpack operation takes its field off the front of `value` and returns it; a text shorter
  // than the field gives the fallback and consumes nothing; an unreadable field gives 0. A
  // real-valued field holding a number in a form packing never writes (an exponent, a point:
  // "2e222", "9e99 ") throws EConvertError and consumes nothing: the caller drops the record.

  /// Integer in 3 characters, blank-padded (-99..999).
  std::string PackInteger(int32_t value) const;
  /// Integer of a 3-character field; 0 when shorter (nothing consumed) or unreadable.
  int32_t UnpackInteger(std::string& value) const;
  /// Integer of a 3-character field; fault when shorter (nothing consumed), 0 when unreadable.
  int32_t UnpackInteger(std::string& value, int32_t fault) const;
  /// Rounded value in 4 characters, zero-padded (-999..9999).
  std::string PackNumber(float value) const;
  /// Value of a 4-character field.
  float UnpackNumber(std::string& value) const;
  /// Rounded value in 5 characters, zero-padded (-9999..99999).
  std::string PackNumberLong(float value) const;
  /// Value of a 5-character field.
  float UnpackNumberLong(std::string& value) const;
  /// Rounded minutes in 5 characters, blank-padded (-9999..99999; 99999 is "not available").
  std::string PackMinute(float value) const;
  /// Minutes of a 5-character field.
  float UnpackMinute(std::string& value) const;
  /// Direction in degrees, sign dropped, rounded, in 3 characters (0..999).
  std::string PackDir(float value) const;
  /// Direction of a 3-character field.
  float UnpackDir(std::string& value) const;
  /// Current speed in knots, sign dropped, times 100 rounded, in 3 characters (up to 9.99 kn).
  std::string PackSpeedCurrent(float value) const;
  /// Current speed in knots of a 3-character field.
  float UnpackSpeedCurrent(std::string& value) const;
  /// Wind speed in knots times 100 rounded in 4 characters; 0 above 30 kn, sign dropped.
  std::string PackSpeedWind(float value) const;
  /// Wind speed in knots of a 4-character field.
  float UnpackSpeedWind(std::string& value) const;
  /// Lon then Lat times 1000 rounded, 10 blank-padded characters each.
  std::string PackMinutes(const TMinutes& value) const;
  /// Position of a 20-character field; each half read on its own, 0 when unreadable; (0, 0)
  /// when shorter (nothing consumed). Throws EConvertError as the real-valued fields do.
  TMinutes UnpackMinutes(std::string& value) const;
  /// "1" or "0".
  std::string PackBool(bool value) const;
  /// True exactly when the first character is "1"; one character consumed, none of an empty text.
  bool UnpackBool(std::string& value) const;
  /// True, and the flag consumed, when the text begins with flag; otherwise false.
  bool UnpackFlag(std::string& value, char flag) const;
  /// "yyyymmdd". Throws EConvertError for a date outside the years 1..9999.
  std::string PackDate(TDate value) const;
  /// "hhnnss".
  std::string PackTime(TTime value) const;
  /// "yyyymmddhhnnss" (milliseconds dropped). Throws EConvertError outside the years 1..9999.
  std::string PackDateTime(TDateTime value) const;
  /// Date-time of a 14-character field (milliseconds 0). nullopt for a damaged field, which the
  /// caller drops: when shorter or a part is no integer nothing is consumed; when the parts form
  /// no valid date-time the 14 characters are consumed.
  std::optional<TDateTime> UnpackDateTime(std::string& value) const;

  /// Every item's Lon and Lat times 1,000,000 rounded, 12 blank-padded characters each.
  std::string PackListMinutes(const TListTextItem& listTextItem) const;
  /// The same for the first count items (all when fewer).
  std::string PackListMinutes(int32_t count, const TListTextItem& listTextItem) const;
  /// Stores the 12-character fields of pack into Lon, Lat of the positions of the items the list
  /// already holds (a shorter tail and fields beyond the list are ignored); other members stay.
  /// Throws EConvertError for a field that is no number (the `PackedFieldError` of the field of
  /// record, the name of pack in a sentence), or a Lon without its Lat.
  void UnpackListMinutes(const std::string& pack, TListTextItem& listTextItem,
                         std::string_view record) const;
  /// The `PackInteger` fields of all elements.
  std::string PackListInteger(const TListInteger& listInteger) const;
  /// Every element zero-padded to 3 characters, no separator ("007012130"); -99..999.
  std::string SetPack3ListInteger(const TListInteger& listInteger) const;
  /// The 3-character groups as integers (a shorter tail is ignored).
  /// Throws EConvertError for a group that is no integer: the `PackedFieldError` of the group of
  /// record, the name of pack3 in a sentence.
  TListInteger GetPack3ListInteger(const std::string& pack3, std::string_view record) const;
  /// Every element followed by ";" ("a;b;"); empty for an empty list.
  std::string PackListString(const TListString& listString) const;
  /// The items of pack split at ";" by the scratch list (one trailing ";" dropped first).
  TListString UnpackListString(const std::string& pack);
};
