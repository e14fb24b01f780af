#pragma once
// Local time and GMT by the time-zone index 0..10 of charts, regions and data files, with each
// zone's daylight-saving rule, and the small date-time helpers of the program.
#include <cstdint>
#include <string>

#include "platform/rtl/Types.h"

/// The date-time tools. GetIsSummerTime and the two conversions write the scratch fields
/// DST_Begin and DST_End, so one instance serves one thread at a time; the other operations are
/// static and free for any thread.
class TDateTools {
 public:
  /// Bounds of daylight saving last computed, on the zone's summer clock, both included: the
  /// first second after the clocks went forward and the last second before they go back.
  /// Northern zones: its start and end. Southern zones (2, 6, 8): the end of the summer time
  /// that began the year before, and the start of the one that runs into the next year (January
  /// 1 of the next year when none starts). Both 0 for a zone and year without daylight saving.
  TDateTime DST_Begin = 0.0;
  TDateTime DST_End = 0.0;

  /// True when the local DateTime lies in the zone's daylight-saving time (bounds included, in
  /// whole seconds). A local time of the hour the clocks skip is standard time; one of the hour
  /// they repeat is summer time, its first reading. Throws EArgumentOutOfRangeException for a
  /// zone index above 10.
  bool GetIsSummerTime(uint8_t TimeZone, TDateTime DateTime);
  /// True when the zone keeps summer time at the moment DateTimeGMT: unambiguous, also in the
  /// hour the clocks repeat. Throws as GetIsSummerTime.
  bool GetIsSummerTimeAtGMT(uint8_t TimeZone, TDateTime DateTimeGMT);
  /// GMT to local time: plus 60 minutes in summer time (GetIsSummerTimeAtGMT), plus the zone's
  /// hours. Throws EArgumentOutOfRangeException for a zone index above 10.
  TDateTime GMTToLocal(uint8_t TimeZone, TDateTime DateTime);
  /// Local time to GMT, the mirror (the summer test is GetIsSummerTime on the local value). A
  /// local time of the hour the clocks skip is read on the standard clock, so its GMT shows as
  /// the hour after it (02:30 as 03:30); one of the hour they repeat gives its first moment.
  TDateTime LocalToGMT(uint8_t TimeZone, TDateTime DateTime);

  /// The years the program's dates may fall in: the tide tables, the daylight-saving rules and
  /// the date texts know no others.
  static constexpr uint16_t FirstValidYear = 1991;
  static constexpr uint16_t LastValidYear = 2099;
  /// True when the year is FirstValidYear..LastValidYear (month and day then valid by
  /// decoding); false when the value cannot be decoded.
  static bool GetDateTimeValid(TDateTime DateTime);
  /// "outside the years 1991 to 2099": how a refusal of a date that is not valid says why.
  static std::string OutsideValidYears();
  /// DateTime clamped to DateFirst..DateLast.
  static TDateTime GetDateTimeInRange(TDateTime DateTime, TDateTime DateFirst, TDateTime DateLast);
  /// DateTime plus the time of day of Time.
  static TDateTime AddTime(TDateTime DateTime, TTime Time);
  /// The day of Date at the time of day of Time.
  static TDateTime SetDateTime(TDate Date, TTime Time);
  /// Minutes of the time-shift choice index: 10 x IndexTimeShift - 60.
  static int64_t GetTimeShift(int32_t IndexTimeShift);
  /// DateTime plus Hours as whole seconds (cut towards zero).
  static TDateTime AddHours(TDateTime DateTime, float Hours);
  /// Hour + minute / 60 + second / 3600 of the time of day.
  static float GetHourDecimal(TDateTime DateTime);
  /// Seconds of the day of Time (hour x 3600 + minute x 60 + second).
  static uint32_t GetTimeAsSeconds(TTime Time);
  /// The start of the next whole minute.
  static TDateTime GetNextMinute(TDateTime DateTime);
  /// Whole seconds from DateTimeNow to DateTimeThen (cut towards zero; negative when Then is
  /// before Now), counted from the two moments in whole milliseconds. Throws ERangeError as
  /// DateTimeToMSec.
  static int64_t GetSecondsBetween(TDateTime DateTimeNow, TDateTime DateTimeThen);
  static TDateTime MSecToDateTime(int64_t MSec);
  /// Round(DateTime x 86400000), ties to even. Throws ERangeError for a value that is no
  /// number or too large to count.
  static int64_t DateTimeToMSec(TDateTime DateTime);
  static TDateTime UNIXTimeToDateTime(int64_t UnixTime);
  /// Round((DateTime - 25569) x 86400), ties to even. Throws ERangeError as DateTimeToMSec.
  static int64_t DateTimeToUNIXTime(TDateTime DateTime);

  /// Day of the month of the N-th Sunday (N above 5 counts as 5, which is the last Sunday);
  /// 0 for N = 0 or a month that is not a valid date.
  static int32_t GetNthSunday(int32_t Year, int32_t Month, int32_t N);

 private:
  // Computes DST_Begin and DST_End of the zone for the year of DateTime; false when that zone
  // has no daylight saving in that year (both are then 0).
  bool SetSummerTime(uint8_t TimeZone, TDateTime DateTime);
};
