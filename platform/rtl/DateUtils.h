#pragma once
// Calendar arithmetic on TDateTime (days since 1899-12-30 00:00, time of day as the fraction),
// compatible with the platform's date-time functions. Days before 1899-12-30 are negative whole
// numbers whose time of day counts away from zero: -1.25 is 1899-12-29 06:00. Decoding rounds to
// the nearest millisecond. Years run from 1 to 9999.
#include <cstdint>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

inline constexpr int64_t MSecsPerDay = 86400000;
inline constexpr int64_t MSecsPerHour = 3600000;
inline constexpr int64_t SecsPerDay = 86400;

/// True for Gregorian leap years.
bool IsLeapYear(int year);
/// Days in month (1..12) of year; 0 for a month outside 1..12.
int DaysInAMonth(int year, int month);
/// True when year 1..9999, month 1..12 and day 1..DaysInAMonth form a date.
bool IsValidDate(int year, int month, int day);
/// True when hour 0..23, minute and second 0..59 and milliSecond 0..999.
bool IsValidTime(int hour, int minute, int second, int milliSecond);

/// The date as a whole TDateTime; false (value untouched) when the parts are not a valid date.
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
/// The time of day as a fraction of a day; false (value untouched) for an invalid time.
bool TryEncodeTime(int hour, int minute, int second, int milliSecond, TDateTime& value);
/// Date and time in one value; false (value untouched) when either is invalid.
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                       int milliSecond, TDateTime& value);
/// As TryEncodeDate; throws EConvertError for an invalid date.
TDateTime EncodeDate(int year, int month, int day);
/// As TryEncodeTime; throws EConvertError for an invalid time.
TDateTime EncodeTime(int hour, int minute, int second, int milliSecond);
/// As TryEncodeDateTime; throws EConvertError when the parts are invalid.
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int milliSecond);

/// Year, month and day of value; all 0 for a value before year 1 or not finite.
void DecodeDate(TDateTime value, uint16_t& year, uint16_t& month, uint16_t& day);
/// Time of day of value, rounded to the nearest millisecond (a value a hair below midnight
/// decodes as 00:00:00.000).
void DecodeTime(TDateTime value, uint16_t& hour, uint16_t& minute, uint16_t& second,
                uint16_t& milliSecond);
/// Both at once; a time that rounds up to midnight moves the date to the next day.
void DecodeDateTime(TDateTime value, uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour,
                    uint16_t& minute, uint16_t& second, uint16_t& milliSecond);

/// Day of the week, 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);
/// Day of the week, 1 = Monday .. 7 = Sunday.
int DayOfTheWeek(TDateTime value);

/// value plus whole days.
TDateTime IncDay(TDateTime value, int64_t days = 1);
/// value plus hours, computed in whole milliseconds.
TDateTime IncHour(TDateTime value, int64_t hours = 1);
/// value plus minutes, computed in whole milliseconds.
TDateTime IncMinute(TDateTime value, int64_t minutes = 1);
/// value plus seconds, computed in whole milliseconds.
TDateTime IncSecond(TDateTime value, int64_t seconds = 1);
/// value (rounded to the millisecond) plus milliSeconds.
TDateTime IncMilliSecond(TDateTime value, int64_t milliSeconds = 1);

/// The clock's local date and time.
TDateTime Now();
/// The clock's date and time in UTC.
TDateTime NowUTC();
/// The clock's local date (midnight).
TDateTime Date();
/// The clock's local time of day.
TDateTime Time();

/// Seconds since 1970-01-01 00:00, rounded to the nearest second.
int64_t DateTimeToUnix(TDateTime value);
/// The TDateTime of seconds since 1970-01-01 00:00.
TDateTime UnixToDateTime(int64_t seconds);

/// Value formatted by pattern: d/dd day, ddd/dddd day name, ddddd short date, m/mm month
/// (minutes when directly after an h/hh), mmm/mmmm month name, yy two-digit and yyy/yyyy
/// four-digit year, h/hh hour, n/nn minute, s/ss second, z/zzz millisecond, t short time,
/// tt long time, c short date and long time (time left out at midnight), "/" the date and ":" the
/// time separator, text in "..." or '...' as it stands; any other character is copied.
std::string FormatDateTime(const std::string& pattern, TDateTime value,
                           const TFormatSettings& settings = FormatSettings);
/// Value in the short date format.
std::string DateToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);
/// Value in the long time format.
std::string TimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);
/// Short date, a blank and long time; the time is left out at exactly midnight.
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);

/// Reads a date with the day, month and year in the order of the short date format, separated by
/// its separator, blanks around allowed; a one- or two-digit year lies within 50 years of the
/// clock's year. Throws EConvertError ("'<text>' is not a valid date").
TDateTime StrToDate(const std::string& text, const TFormatSettings& settings = FormatSettings);
/// Reads hours, minutes and optional seconds and milliseconds ("10:15", "10:15:30",
/// "10:15:30.250") separated by the time separator. Throws EConvertError ("... is not a valid
/// time").
TDateTime StrToTime(const std::string& text, const TFormatSettings& settings = FormatSettings);
/// A date, optionally followed by blanks and a time. Throws EConvertError ("... is not a valid
/// date and time").
TDateTime StrToDateTime(const std::string& text, const TFormatSettings& settings = FormatSettings);
/// As StrToDate; false (value untouched) instead of an exception.
bool TryStrToDate(const std::string& text, TDateTime& value,
                  const TFormatSettings& settings = FormatSettings);
/// As StrToTime; false (value untouched) instead of an exception.
bool TryStrToTime(const std::string& text, TDateTime& value,
                  const TFormatSettings& settings = FormatSettings);
/// As StrToDateTime; false (value untouched) instead of an exception.
bool TryStrToDateTime(const std::string& text, TDateTime& value,
                      const TFormatSettings& settings = FormatSettings);
