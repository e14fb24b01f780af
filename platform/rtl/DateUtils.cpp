/*
 * Converts between TDateTime doubles and calendar parts, and writes and reads both as text.
 * Decoding splits a value into a day number and whole milliseconds in ToTimeStamp and then
 * resolves the day number in CivilDate; encoding goes back through DayNumber and FromTimeStamp.
 * Formatting decodes the value first and then walks the pattern, while parsing moves one scanner
 * over the text, date before time. The Try functions hold the checks, and the throwing functions
 * build on them. The clock supplies the current time and also settles the century of one- and
 * two-digit years.
 */
#include "platform/rtl/DateUtils.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/rtl/Clock.h"

// Day numbers count days from 0001-01-01 (day 1) in the proleptic Gregorian calendar; a
// TDateTime's whole part is the day number minus kDateDelta.
static constexpr int64_t kDateDelta = 693594;  // day number of 1899-12-30
// CivilDate gives no date beyond this day, so a decoded year stays within four digits.
static constexpr int64_t kMaxDayNumber = 3652059;  // 9999-12-31
// Row 0 is for common years, row 1 for leap years. Entry m - 1 holds the days before month m and
// entry 12 the length of the year, so neighbouring entries differ by one month's length.
static constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int leap = IsLeapYear(year) ? 1 : 0;
  // February of a leap year: 60 - 31 = 29.
  return kDaysBeforeMonth[leap][month] - kDaysBeforeMonth[leap][month - 1];
}

bool IsValidDate(int year, int month, int day) {
  // The month needs no check of its own: DaysInAMonth returns 0 for a bad month, and no day is
  // both at least 1 and at most 0.
  return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInAMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int milliSecond) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         milliSecond >= 0 && milliSecond < 1000;
}

// Needs a month of 1..12, since it indexes the table unchecked; callers validate first. The full
// years before this one give 365 days each plus their leap days. For 1899-12-30: 1898 * 365 + 474
// - 18 + 4 = 693230, plus 334 + 30 is 693594, which is kDateDelta.
static int64_t DayNumber(int year, int month, int day) {
  const int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400 +
         kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1] + day;
}

namespace {

// A date-time as a day number and whole milliseconds of that day (0..MSecsPerDay-1).
struct TTimeStamp {
  // The default 0 is the day before day 1, so a default stamp decodes to an all-zero date.
  int64_t Date = 0;
  int64_t Time = 0;
};

// All zeros mean that there is no date.
struct TCivilDate {
  uint16_t Year = 0, Month = 0, Day = 0;
};

}  // namespace

static std::optional<TTimeStamp> ToTimeStamp(TDateTime value) {
  // The bound keeps the cast to an integer defined and the millisecond totals far from overflow.
  // It is wider than the calendar, whose last day is 2958465, so CivilDate still has to check the
  // range.
  if (!std::isfinite(value) || std::fabs(value) > 1e7) return std::nullopt;
  // Truncation goes towards zero and the fraction is taken without its sign, which suits negative
  // values: -1.25 gives day -1 and 0.25, so day number 693593 at 21600000 ms, 06:00.
  const double whole = std::trunc(value);
  // In extended precision and with ties to even, as the platform rounds.
  const long double fraction = std::fabs(static_cast<long double>(value) - whole);
  TTimeStamp stamp{static_cast<int64_t>(whole) + kDateDelta,
                   static_cast<int64_t>(std::llrint(fraction * MSecsPerDay))};
  // A fraction less than half a millisecond short of a full day rounds up to 86400000, which is
  // outside the range of Time. It becomes midnight of the next day, also for negative values,
  // because Date already runs forwards here.
  if (stamp.Time == MSecsPerDay) {
    stamp.Time = 0;
    ++stamp.Date;
  }
  return stamp;
}

// Inverse of ToTimeStamp. Before day 0 the time is subtracted, so day -1 at 06:00 becomes -1.25.
// Day 0 itself takes the positive form: -0.25 and 0.25 both decode to 06:00 of that day and come
// back as 0.25.
static TDateTime FromTimeStamp(TTimeStamp stamp) {
  const double date = static_cast<double>(stamp.Date - kDateDelta);
  const double time = static_cast<double>(stamp.Time) / MSecsPerDay;
  return date < 0 ? date - time : date + time;
}

// Strips whole cycles of 400, 100, 4 and 1 years from a zero-based day count; what remains is the
// day within the year.
static TCivilDate CivilDate(int64_t dayNumber) {
  if (dayNumber < 1 || dayNumber > kMaxDayNumber) return {};
  int64_t n = dayNumber - 1;
  const int64_t y400 = n / 146097;
  n %= 146097;
  int64_t y100 = n / 36524;
  n %= 36524;
  // The fourth century of a cycle is one day longer than the others, so that day divides out as a
  // fifth century. With n = 146096, y100 is 4 and the rest 0; put back to 3 and 36524, it ends as
  // 31 December of year 400.
  if (y100 == 4) y100 = 3, n += 36524;  // the last day of a 400-year cycle
  const int64_t y4 = n / 1461;
  n %= 1461;
  int64_t y1 = n / 365;
  n %= 365;
  // The same correction for day 366: a rest of 1460 gives y1 = 4, which becomes year index 3 and
  // day index 365.
  if (y1 == 4) y1 = 3, n += 365;  // the last day of a leap year
  TCivilDate date;
  date.Year = static_cast<uint16_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  const int leap = IsLeapYear(date.Year) ? 1 : 0;
  // The search stops by month 12 at the latest, as n is below the year's length in entry 12. With
  // n = 59, a leap year stops at month 2, day 29, and a common year goes on to month 3, day 1.
  int month = 1;
  while (n >= kDaysBeforeMonth[leap][month]) ++month;
  date.Month = static_cast<uint16_t>(month);
  date.Day = static_cast<uint16_t>(n - kDaysBeforeMonth[leap][month - 1] + 1);
  return date;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
  if (!IsValidDate(year, month, day)) return false;
  // Dates before 1899-12-30 come out negative; 1900-01-01 is 2.
  value = static_cast<double>(DayNumber(year, month, day) - kDateDelta);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int milliSecond, TDateTime& value) {
  if (!IsValidTime(hour, minute, second, milliSecond)) return false;
  // For 10:15:30.250 this is 36930 * 1000 + 250 = 36930250.
  const int64_t ms = ((hour * 60 + minute) * 60 + second) * int64_t{1000} + milliSecond;
  value = static_cast<double>(ms) / MSecsPerDay;
  return true;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                       int milliSecond, TDateTime& value) {
  if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second, milliSecond)) {
    return false;
  }
  const int64_t ms = ((hour * 60 + minute) * 60 + second) * int64_t{1000} + milliSecond;
  // Adding an encoded date and an encoded time would go wrong before day 0: 1899-12-29 06:00 would
  // become -0.75, which reads as 18:00 of the next day. FromTimeStamp gives -1.25.
  value = FromTimeStamp({DayNumber(year, month, day), ms});
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime value = 0;
  if (!TryEncodeDate(year, month, day, value)) {
    throw EConvertError("Invalid argument to date encode: " + std::to_string(year) + "-" +
                        std::to_string(month) + "-" + std::to_string(day));
  }
  return value;
}

TDateTime EncodeTime(int hour, int minute, int second, int milliSecond) {
  TDateTime value = 0;
  if (!TryEncodeTime(hour, minute, second, milliSecond, value)) {
    throw EConvertError("Invalid argument to time encode: " + std::to_string(hour) + ":" +
                        std::to_string(minute) + ":" + std::to_string(second) + "." +
                        std::to_string(milliSecond));
  }
  return value;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int milliSecond) {
  TDateTime value = 0;
  if (!TryEncodeDateTime(year, month, day, hour, minute, second, milliSecond, value)) {
    // Runs the two checks again so that the failing half throws with its own message; the date is
    // reported when both are bad. One of the calls must throw, because the combined check fails
    // only for an invalid date or time.
    EncodeDate(year, month, day);
    EncodeTime(hour, minute, second, milliSecond);
  }
  return value;
}

void DecodeDate(TDateTime value, uint16_t& year, uint16_t& month, uint16_t& day) {
  // The time is decoded and dropped, so that the carry at midnight gives the same date as
  // DecodeDateTime.
  uint16_t hour, minute, second, milliSecond;
  DecodeDateTime(value, year, month, day, hour, minute, second, milliSecond);
}

void DecodeTime(TDateTime value, uint16_t& hour, uint16_t& minute, uint16_t& second,
                uint16_t& milliSecond) {
  uint16_t year, month, day;
  DecodeDateTime(value, year, month, day, hour, minute, second, milliSecond);
}

void DecodeDateTime(TDateTime value, uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour,
                    uint16_t& minute, uint16_t& second, uint16_t& milliSecond) {
  // A value that is not finite or is far out of range decodes to zeros throughout. One that is
  // only outside years 1 to 9999 gets a zero date but keeps its time of day.
  const TTimeStamp stamp = ToTimeStamp(value).value_or(TTimeStamp{});
  const TCivilDate date = CivilDate(stamp.Date);
  year = date.Year;
  month = date.Month;
  day = date.Day;
  hour = static_cast<uint16_t>(stamp.Time / MSecsPerHour);
  minute = static_cast<uint16_t>(stamp.Time / 60000 % 60);
  second = static_cast<uint16_t>(stamp.Time / 1000 % 60);
  milliSecond = static_cast<uint16_t>(stamp.Time % 1000);
}

int DayOfWeek(TDateTime value) {
  // Day 1 (0001-01-01) was a Monday.
  const int64_t date = ToTimeStamp(value).value_or(TTimeStamp{}).Date;
  // Multiples of 7 are Sundays, so a remainder of 0 gives 1. Adding 7 lifts the negative
  // remainders of days before day 0, which keeps the result in 1..7 for any value, as the day name
  // lookup needs. Value 0 has 693594 % 7 = 6 and gives 7, a Saturday.
  return static_cast<int>(((date % 7) + 7) % 7) + 1;
}

// Sunday moves from 1 to 7, and Monday from 2 to 1.
int DayOfTheWeek(TDateTime value) { return (DayOfWeek(value) + 5) % 7 + 1; }

TDateTime IncDay(TDateTime value, int64_t days) { return value + static_cast<double>(days); }

TDateTime IncHour(TDateTime value, int64_t hours) {
  return IncMilliSecond(value, hours * MSecsPerHour);
}

TDateTime IncMinute(TDateTime value, int64_t minutes) {
  return IncMilliSecond(value, minutes * 60000);
}

TDateTime IncSecond(TDateTime value, int64_t seconds) {
  return IncMilliSecond(value, seconds * 1000);
}

TDateTime IncMilliSecond(TDateTime value, int64_t milliSeconds) {
  const std::optional<TTimeStamp> stamp = ToTimeStamp(value);
  // A value that cannot be split into day and time is returned unchanged.
  if (!stamp) return value;
  // One running count of milliseconds passes day 0 correctly: -1.25 plus 18 hours is 693593 *
  // 86400000 + 21600000 + 64800000, exactly the start of day 693594, so the result is 0. Adding
  // 0.75 to the double would give -0.5, which is noon.
  const int64_t total = stamp->Date * MSecsPerDay + stamp->Time + milliSeconds;
  int64_t date = total / MSecsPerDay;
  int64_t time = total % MSecsPerDay;
  // Integer division truncates towards zero, so a negative total leaves a negative time. A total
  // of -1 becomes day -1 at 86399999 ms.
  if (time < 0) time += MSecsPerDay, --date;
  return FromTimeStamp({date, time});
}

TDateTime Now() { return Clock().Now(); }

TDateTime NowUTC() { return Clock().NowUTC(); }

TDateTime Date() { return std::floor(Clock().Now()); }

TDateTime Time() {
  // The clock is read once, so the whole part removed belongs to the same moment as the fraction
  // kept.
  const TDateTime now = Clock().Now();
  return now - std::floor(now);
}

int64_t DateTimeToUnix(TDateTime value) {
  // Most seconds have no exact binary fraction of a day, so the product can land just beside the
  // whole number; truncating could lose a second.
  return std::llround((value - UnixDateDelta) * SecsPerDay);
}

TDateTime UnixToDateTime(int64_t seconds) {
  return UnixDateDelta + static_cast<double>(seconds) / SecsPerDay;
}

// ---- Formatting ----------------------------------------------------------------------------

namespace {

// FormatDateTime fills this once. For an undecodable value the date and time parts are 0, while
// WeekDay still lies in 1..7.
struct TDateTimeParts {
  uint16_t Year, Month, Day, Hour, Minute, Second, MilliSecond;
  int WeekDay;  // 1 = Sunday
  bool IsMidnight;
};

// Append cuts a pattern into quoted text and runs of one character; AppendToken writes a run and
// calls Append again for tokens that stand for a whole format. Nested formats therefore add to the
// same text and share lastLetter_.
class TDateTimeWriter {
 public:
  TDateTimeWriter(const TDateTimeParts& parts, const TFormatSettings& settings)
      : parts_(parts), settings_(settings) {}
  void Append(const std::string& pattern, int depth);
  const std::string& Text() const { return text_; }

 private:
  void AppendNumber(int value, int digits) { text_ += IntToStrPadded(value, digits); }
  void AppendToken(char original, char token, int count, int depth);

  // Parts and settings are held by reference and must outlive the writer.
  const TDateTimeParts& parts_;
  const TFormatSettings& settings_;
  std::string text_;
  // The last letter token in upper case, with minutes stored as N. Separators and quoted text
  // leave it alone, so the m in "hh:mm" still follows an H.
  char lastLetter_ = 0;
};

}  // namespace

static char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Nested formats (c, ddddd, t) may refer to further formats; two levels are all that make sense.
void TDateTimeWriter::Append(const std::string& pattern, int depth) {
  // The limit also ends a format that refers to itself, such as a short date format containing
  // ddddd, which would otherwise recurse without end.
  if (depth > 2) return;
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '"' || c == '\'') {
      // Only the same kind of quote closes the text, so the other kind can stand inside it.
      // Without a closing quote the rest of the pattern is literal, and i moves past the end,
      // which ends the loop.
      const size_t close = pattern.find(c, i + 1);
      const size_t end = close == std::string::npos ? pattern.size() : close;
      text_ += pattern.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    // Runs are compared before case is folded, so "dD" is two one-letter tokens, not one dd.
    size_t count = 1;
    while (i + count < pattern.size() && pattern[i + count] == c) ++count;
    char token = UpperLetter(c);
    if (token >= 'A' && token <= 'Z') {
      // Turning M into N here also updates lastLetter_, so only the first m run after the hour
      // means minutes: in "h:m m" the second m is the month.
      if (token == 'M' && lastLetter_ == 'H') token = 'N';
      lastLetter_ = token;
    }
    AppendToken(c, token, static_cast<int>(count), depth);
    i += count;
  }
}

void TDateTimeWriter::AppendToken(char original, char token, int count, int depth) {
  const TDateTimeParts& p = parts_;
  switch (token) {
    case 'Y':
      return count <= 2 ? AppendNumber(p.Year % 100, 2) : AppendNumber(p.Year, 4);
    case 'M':
      if (count <= 2) return AppendNumber(p.Month, count);
      // An undecodable date has month 0, which would index before the first name.
      if (p.Month == 0) return;
      text_ += count == 3 ? settings_.ShortMonthNames[p.Month - 1]
                          : settings_.LongMonthNames[p.Month - 1];
      return;
    case 'D':
      if (count <= 2) return AppendNumber(p.Day, count);
      if (count == 3) text_ += settings_.ShortDayNames[p.WeekDay - 1];
      if (count == 4) text_ += settings_.LongDayNames[p.WeekDay - 1];
      if (count == 5) Append(settings_.ShortDateFormat, depth + 1);
      if (count >= 6) Append(settings_.LongDateFormat, depth + 1);
      return;
    case 'H':
      // Longer runs count as two, so hhh prints like hh; minutes and seconds do the same.
      return AppendNumber(p.Hour, std::min(count, 2));
    case 'N':
      return AppendNumber(p.Minute, std::min(count, 2));
    case 'S':
      return AppendNumber(p.Second, std::min(count, 2));
    case 'Z':
      return AppendNumber(p.MilliSecond, count >= 3 ? 3 : 1);
    case 'T':
      return Append(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, depth + 1);
    case 'C':
      // At midnight the blank goes too, leaving the bare date. Midnight is judged on the decoded
      // parts, after rounding to the millisecond.
      Append(settings_.ShortDateFormat, depth + 1);
      if (p.IsMidnight) return;
      text_ += ' ';
      return Append(settings_.LongTimeFormat, depth + 1);
    case '/':
      text_.append(count, settings_.DateSeparator);
      return;
    case ':':
      text_.append(count, settings_.TimeSeparator);
      return;
    default:
      // Letters without a meaning and every other character stand for themselves.
      break;
  }
  text_.append(count, original);
}

std::string FormatDateTime(const std::string& pattern, TDateTime value,
                           const TFormatSettings& settings) {
  TDateTimeParts parts{};
  DecodeDateTime(value, parts.Year, parts.Month, parts.Day, parts.Hour, parts.Minute, parts.Second,
                 parts.MilliSecond);
  // DayOfWeek rounds through the same ToTimeStamp, so the day name matches the date even when the
  // time carries into the next day.
  parts.WeekDay = DayOfWeek(value);
  parts.IsMidnight =
      parts.Hour == 0 && parts.Minute == 0 && parts.Second == 0 && parts.MilliSecond == 0;
  TDateTimeWriter writer(parts, settings);
  writer.Append(pattern.empty() ? "c" : pattern, 0);
  return writer.Text();
}

std::string DateToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime("ddddd", value, settings);
}

std::string TimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime("tt", value, settings);
}

std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime("c", value, settings);
}

// ---- Parsing -------------------------------------------------------------------------------

namespace {

// Reads numbers and separators from left to right, skipping blanks between them.
class TDateTimeScanner {
 public:
  // The scanner keeps only a view, so the text must outlive it.
  explicit TDateTimeScanner(std::string_view text) : text_(text) {}
  // The next run of digits, with its length; nullopt when none stands here.
  std::optional<int> Number(int* digits = nullptr) {
    SkipBlanks();
    // Nine digits at most, because 999999999 still fits an int; any further digits stay unread for
    // the next call.
    size_t end = at_;
    while (end < text_.size() && end - at_ < 9 && text_[end] >= '0' && text_[end] <= '9') ++end;
    if (end == at_) return std::nullopt;
    int value = 0;
    for (size_t i = at_; i < end; ++i) value = value * 10 + (text_[i] - '0');
    if (digits) *digits = static_cast<int>(end - at_);
    at_ = end;
    return value;
  }
  bool Separator(char separator) {
    // A miss consumes nothing but blanks, so a caller can probe for an optional part and carry on
    // from the same place.
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != separator) return false;
    ++at_;
    return true;
  }
  bool AtEnd() {
    SkipBlanks();
    return at_ == text_.size();
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

// The separator the short date format writes between its numbers ("/" meaning DateSeparator).
static char DateSeparatorOf(const TFormatSettings& settings) {
  // The first character that is not a day, month or year letter decides: "yyyy-mm-dd" gives '-',
  // while "dd/mm/yyyy" gives DateSeparator. A format of letters alone falls through to
  // DateSeparator as well.
  for (const char c : settings.ShortDateFormat) {
    const char letter = UpperLetter(c);
    if (letter == 'D' || letter == 'M' || letter == 'Y') continue;
    return c == '/' ? settings.DateSeparator : c;
  }
  return settings.DateSeparator;
}

// "DMY", "MDY" or "YMD": the order of the first letters of the short date format.
static std::string DateOrderOf(const TFormatSettings& settings) {
  // Repeated letters count once, so "dd/mm/yyyy" gives DMY. A format that lacks one of the three
  // falls back to DMY, so ScanDate can rely on three distinct letters.
  std::string order;
  for (const char c : settings.ShortDateFormat) {
    const char letter = UpperLetter(c);
    if ((letter == 'D' || letter == 'M' || letter == 'Y') &&
        order.find(letter) == std::string::npos) {
      order += letter;
    }
  }
  return order.size() == 3 ? order : "DMY";
}

// A one- or two-digit year is taken within 50 years of the clock's year.
static int ExpandYear(int year, int digits) {
  // The digits typed decide, not the number: "0025" stays year 25.
  if (digits > 2) return year;
  uint16_t nowYear, month, day;
  DecodeDate(Now(), nowYear, month, day);
  // With a clock year of 2030 the window starts at 1980 and the century base is 1900. 80 gives
  // 1980 and is kept; 79 gives 1979, falls before the window and becomes 2079.
  const int windowStart = nowYear - 50;
  int expanded = windowStart / 100 * 100 + year;
  if (expanded < windowStart) expanded += 100;
  return expanded;
}

static std::optional<TDateTime> ScanDate(TDateTimeScanner& scanner,
                                         const TFormatSettings& settings) {
  // Leaves the scanner right after the last number, so the caller decides whether more text may
  // follow.
  const std::string order = DateOrderOf(settings);
  const char separator = DateSeparatorOf(settings);
  int day = 0, month = 0, year = 0, yearDigits = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && !scanner.Separator(separator)) return std::nullopt;
    int digits = 0;
    const std::optional<int> number = scanner.Number(&digits);
    if (!number) return std::nullopt;
    if (order[i] == 'D') day = *number;
    if (order[i] == 'M') month = *number;
    if (order[i] == 'Y') year = *number, yearDigits = digits;
  }
  TDateTime value = 0;
  // The numbers are unchecked up to here; the range check runs on the expanded year, so 29
  // February is judged by the right century.
  if (!TryEncodeDate(ExpandYear(year, yearDigits), month, day, value)) return std::nullopt;
  return value;
}

static std::optional<TDateTime> ScanTime(TDateTimeScanner& scanner,
                                         const TFormatSettings& settings) {
  const std::optional<int> hour = scanner.Number();
  if (!hour || !scanner.Separator(settings.TimeSeparator)) return std::nullopt;
  const std::optional<int> minute = scanner.Number();
  if (!minute) return std::nullopt;
  int second = 0, milliSecond = 0;
  // Seconds are optional, but once their separator has been read a number must follow; the same
  // holds for the fraction.
  if (scanner.Separator(settings.TimeSeparator)) {
    const std::optional<int> seconds = scanner.Number();
    if (!seconds) return std::nullopt;
    second = *seconds;
    if (scanner.Separator(settings.DecimalSeparator)) {
      int digits = 0;
      const std::optional<int> fraction = scanner.Number(&digits);
      if (!fraction || digits > 3) return std::nullopt;
      // The digits are a decimal fraction of a second, so the scale depends on their count: ".5"
      // is 500 ms, ".25" is 250 ms and ".025" is 25 ms.
      milliSecond = *fraction * (digits == 1 ? 100 : digits == 2 ? 10 : 1);
    }
  }
  TDateTime value = 0;
  if (!TryEncodeTime(*hour, *minute, second, milliSecond, value)) return std::nullopt;
  return value;
}

bool TryStrToDate(const std::string& text, TDateTime& value, const TFormatSettings& settings) {
  TDateTimeScanner scanner(text);
  const std::optional<TDateTime> date = ScanDate(scanner, settings);
  // Text left over after the date is a failure, and value is assigned only after this check.
  if (!date || !scanner.AtEnd()) return false;
  value = *date;
  return true;
}

bool TryStrToTime(const std::string& text, TDateTime& value, const TFormatSettings& settings) {
  TDateTimeScanner scanner(text);
  const std::optional<TDateTime> time = ScanTime(scanner, settings);
  if (!time || !scanner.AtEnd()) return false;
  value = *time;
  return true;
}

bool TryStrToDateTime(const std::string& text, TDateTime& value, const TFormatSettings& settings) {
  TDateTimeScanner scanner(text);
  const std::optional<TDateTime> date = ScanDate(scanner, settings);
  if (!date) return false;
  if (scanner.AtEnd()) return value = *date, true;
  const std::optional<TDateTime> time = ScanTime(scanner, settings);
  if (!time || !scanner.AtEnd()) return false;
  // Before day 0 the time counts away from zero, as in FromTimeStamp: day -1 with 0.25 becomes
  // -1.25.
  value = *date < 0 ? *date - *time : *date + *time;
  return true;
}

// Gives the three StrTo functions one way to throw; what completes the message. A reader called
// through a pointer has no default arguments, so settings is always passed on.
template <typename TReader>
static TDateTime ReadOrThrow(TReader reader, const std::string& text,
                             const TFormatSettings& settings, const char* what) {
  TDateTime value = 0;
  if (!reader(text, value, settings)) throw EConvertError("'" + text + "' is not a valid " + what);
  return value;
}

TDateTime StrToDate(const std::string& text, const TFormatSettings& settings) {
  return ReadOrThrow(TryStrToDate, text, settings, "date");
}

TDateTime StrToTime(const std::string& text, const TFormatSettings& settings) {
  return ReadOrThrow(TryStrToTime, text, settings, "time");
}

TDateTime StrToDateTime(const std::string& text, const TFormatSettings& settings) {
  return ReadOrThrow(TryStrToDateTime, text, settings, "date and time");
}
