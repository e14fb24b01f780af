// Text utilities, the line scanners of the buoy lines, the field scanners of the current-file
// import and the owner-key scrambler.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

static bool IsLineSeparator(char c) { return c == ' ' || c == '\t' || c == '_' || c == '@'; }

// A part of a date field: 99 (the unreadable marker) when it is no integer.
static int32_t DatePart(const std::string& text) { return StrToIntDef(text, 99); }

// Two-digit years of the import formats are years of this century; 99 when unreadable.
static int32_t TwoDigitYear(const std::string& text) {
  int32_t year = 0;
  return TryStrToInt(text, year) ? 2000 + year : 99;
}

std::string TStringTools::TrimAny(const std::string& value) const { return TrimAny(value, ' '); }

std::string TStringTools::TrimAny(const std::string& value, char chr) const {
  std::string result;
  result.reserve(value.size());
  for (char c : value) {
    if (c != chr) result += c;
  }
  return result;
}

int32_t TStringTools::CountOfChar(const std::string& value, char sep) const {
  return static_cast<int32_t>(std::count(value.begin(), value.end(), sep));
}

bool TStringTools::GetIsEmpty(const std::string& value, char sep) const {
  for (char c : value) {
    if (c != ' ' && c != sep) return false;
  }
  return true;
}

std::string TStringTools::ToUpperFirst(const std::string& value) const {
  if (value.empty()) return value;
  std::string result = LowerCase(value);
  result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
  return result;
}

std::string TStringTools::GetNextString(std::string& line) const {
  size_t begin = 0;
  while (begin < line.size() && IsLineSeparator(line[begin])) ++begin;
  size_t end = begin;
  while (end < line.size() && !IsLineSeparator(line[end])) ++end;
  std::string token = line.substr(begin, end - begin);
  line.erase(0, end);
  return Trim(token);
}

long double TStringTools::GetNextExtended(std::string& line) const {
  const std::string token = TrimLeft(GetNextString(line));
  size_t end = 0;
  while (end < token.size() &&
         (IsAsciiDigit(token[end]) || token[end] == ',' || token[end] == '.')) {
    ++end;
  }
  if (end == 0) return -1.0L;
  return StrToFloat(ConvToFloat(token.substr(0, end)));
}

// ---- Field scanners ----------------------------------------------------------------------------

bool TStringTools::GetDate(const std::string& value, int32_t format, int32_t& year, int32_t& month,
                           int32_t& day) const {
  const size_t length = value.size();
  switch (format) {
    case 0:
    case 1:
      if (length != (format == 0 ? 10u : 8u)) return false;
      day = DatePart(Copy(value, 1, 2));
      month = DatePart(Copy(value, 4, 2));
      year = format == 0 ? DatePart(Copy(value, 7, 4)) : TwoDigitYear(Copy(value, 7, 2));
      return day != 99 && month != 99 && year != 99;
    case 2:
    case 3: {
      // The dialog names these layouts "yyyy.mm.dd" and "yy.mm.dd": month before day.
      const int yearWidth = format == 2 ? 4 : 2;
      if (length != static_cast<size_t>(yearWidth + 6)) return false;
      year = format == 2 ? DatePart(Copy(value, 1, 4)) : TwoDigitYear(Copy(value, 1, 2));
      month = DatePart(Copy(value, yearWidth + 2, 2));
      day = DatePart(Copy(value, yearWidth + 5, 2));
      return day != 99 && month != 99 && year != 99;
    }
    case 4: {
      if (length < 6) return false;
      const int dot = Pos(".", value);
      day = DatePart(dot > 0 ? Copy(value, 1, dot - 1) : value);
      month = dot > 0 ? ParseMMM(Copy(value, dot + 2, 3)) : 99;
      uint16_t currentYear = 0, currentMonth = 0, currentDay = 0;
      DecodeDate(Date(), currentYear, currentMonth, currentDay);
      year = currentYear;
      return day != 99 && month != 99;
    }
    default:
      return false;
  }
}

// The seconds and the fraction behind them: "ss" alone, or "ss." and digits.
static bool HasSecondsWithFraction(const std::string& value, size_t secondsEnd) {
  if (value.size() == secondsEnd) return true;
  return value.size() > secondsEnd + 1 && value[secondsEnd] == '.';
}

// Fractions of a second must be digits, as every other part of the field.
static void CheckFraction(const std::string& value, size_t secondsEnd) {
  if (value.size() > secondsEnd + 1) StrToInt(value.substr(secondsEnd + 1));
}

bool TStringTools::GetTime(const std::string& value, int32_t format, int32_t& hour, int32_t& minute,
                           int32_t& second) const {
  switch (format) {
    case 0:
      if (value.size() != 5) return false;
      hour = StrToInt(Copy(value, 1, 2));
      minute = StrToInt(Copy(value, 4, 2));
      return true;
    case 1:
    case 2:
      if (format == 1 ? value.size() != 8 : !HasSecondsWithFraction(value, 8)) return false;
      CheckFraction(value, 8);
      hour = StrToInt(Copy(value, 1, 2));
      minute = StrToInt(Copy(value, 4, 2));
      second = StrToInt(Copy(value, 7, 2));
      return true;
    case 3:
      if (!HasSecondsWithFraction(value, 6)) return false;
      CheckFraction(value, 6);
      hour = StrToInt(Copy(value, 1, 2));
      minute = StrToInt(Copy(value, 3, 2));
      second = StrToInt(Copy(value, 5, 2));
      return true;
    default:
      return false;
  }
}

bool TStringTools::GetSpeed(const std::string& value, int32_t format, float& speed) const {
  const std::optional<double> read = ReadNumberCell(value);
  if (!read) return false;
  double number = *read;
  switch (format) {
    case 1:
      number = number * 60.0 / MetersPerSeaMile;
      break;
    case 2:
      number = number * 3600.0 / MetersPerSeaMile;
      break;
    default:
      break;
  }
  speed = static_cast<float>(number);
  return true;
}

bool TStringTools::GetDir(const std::string& value, int32_t format, float& dir) const {
  const std::optional<double> read = ReadNumberCell(value);
  if (!read) return false;
  double number = *read;
  // A direction past a turn is no direction measured: turned or wrapped, -30 and 404 would pass
  // for 150 and 44.
  if (!IsCompassDeg(number)) return false;
  // Format 1 gives where the current comes from; format 0 stays as written, 360 apart.
  if (format == 1) number = NormalizeDeg360(number + 180.0);
  if (number == 360.0) number = 0.0;
  dir = static_cast<float>(number);
  return true;
}

bool TStringTools::GetWind(const std::string& value, int32_t format, int32_t& aFrom,
                           int32_t& aTo) const {
  switch (format) {
    // No wind column, or a cell that holds no number: the wind was not measured, which a range
    // of 0 would turn into a calm from north.
    case 0:
      aFrom = NoWindRange;
      aTo = NoWindRange;
      return true;
    case 1: {
      // A cell with a digit is a value given: "1.2x" or "12.5" read as not measured would drop
      // it without a word.
      const std::string cell = Trim(value);
      int32_t wind = NoWindRange;
      if (std::ranges::any_of(cell, IsAsciiDigit) && !TryStrToInt(cell, wind)) return false;
      aFrom = wind;
      aTo = wind;
      return true;
    }
    case 2: {
      // Both separators, "to" and "..", are two characters long.
      size_t separator = value.find("to");
      if (separator == std::string::npos) separator = value.find("..");
      if (separator == std::string::npos || separator == 0) return false;
      int32_t from = 0, to = 0;
      if (!TryStrToInt(Trim(value.substr(0, separator)), from)) return false;
      if (!TryStrToInt(Trim(value.substr(separator + 2)), to)) return false;
      aFrom = from;
      aTo = to;
      return true;
    }
    default:
      return false;
  }
}

// ---- Identifier scrambler ----------------------------------------------------------------------

// Digit d becomes kScrambleTable[d]. The table pairs digits (0-7, 1-4, 2-9, 3-5, 6-8), so it is
// its own inverse and the result is again an 11-digit key.
static constexpr std::string_view kScrambleTable = "7495138062";

std::string TStringTools::CryptStringShort(const std::string& password) const {
  constexpr size_t kOwnerKeyLength = 11;
  if (password.size() != kOwnerKeyLength) return "";
  std::string result;
  result.reserve(kOwnerKeyLength);
  for (char c : password) {
    if (!IsAsciiDigit(c)) {
      throw EConvertError("'" + password + "' is no owner key: '" + std::string(1, c) +
                          "' is not a digit");
    }
    result += kScrambleTable[c - '0'];
  }
  return result;
}
