#pragma once
// Number, string and file-name conversions of the run-time library. Numbers are read and written
// with `FormatSettings`, never with the C locale. Character positions given to or returned by the
// 1-based helpers count from 1, as the platform's own string functions do.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"

/// The separators and date-time formats number and date texts are read and written with.
/// In the date-time formats "/" stands for `DateSeparator` and ":" for `TimeSeparator`.
struct TFormatSettings {
  char DecimalSeparator = '.';  ///< between the integer and the fraction digits
  char DateSeparator = '.';  ///< what "/" writes in a date format
  char TimeSeparator = ':';  ///< what ":" writes in a time format
  std::string ShortDateFormat = "dd.mm.yyyy";  ///< dates in settings files and "ddddd"
  std::string LongDateFormat = "dd mmmm yyyy";  ///< "dddddd"
  std::string LongTimeFormat = "hh:nn:ss";  ///< times in settings files and "tt"
  std::string ShortTimeFormat = "hh:nn";  ///< "t"
  /// English month and day names ("mmm", "mmmm", "ddd", "dddd").
  std::array<std::string, 12> ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
  /// Sunday first, as the platform's day-of-week numbering (1 = Sunday).
  std::array<std::string, 7> ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
};

/// The process's format settings. The programs only read them; tests may change them and must
/// restore them (see `TFormatSettings` copy semantics). Not to be changed while other threads run.
extern TFormatSettings FormatSettings;

// ---- Integers ------------------------------------------------------------------------------

/// '0' to '9' only, whatever the C locale takes for a digit.
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

/// Decimal text of value ("-" in front when negative).
std::string IntToStr(int64_t value);
/// Decimal text of value with at least `digits` digits, zero-padded; "-" stands before the zeros.
std::string IntToStrPadded(int64_t value, int digits);
/// Reads an Integer: optional blanks, optional "+" or "-", decimal digits, optional blanks.
/// Throws EConvertError ("'<text>' is not a valid integer value") on any other text or overflow.
int32_t StrToInt(const std::string& text);
/// As StrToInt for 64-bit values.
int64_t StrToInt64(const std::string& text);
/// As StrToInt; false (value untouched) instead of an exception.
bool TryStrToInt(const std::string& text, int32_t& value);
/// As StrToInt64; false (value untouched) instead of an exception.
bool TryStrToInt64(const std::string& text, int64_t& value);
/// As StrToInt; `fallback` for unreadable text.
int32_t StrToIntDef(const std::string& text, int32_t fallback);
/// As StrToInt64; `fallback` for unreadable text.
int64_t StrToInt64Def(const std::string& text, int64_t fallback);

// ---- Booleans ------------------------------------------------------------------------------

/// "0" is false, any other integer true, and "True"/"False" in any letter case.
/// Throws EConvertError ("'<text>' is not a valid boolean value") otherwise.
bool StrToBool(const std::string& text);
/// As StrToBool; false (value untouched) instead of an exception.
bool TryStrToBool(const std::string& text, bool& value);
/// "True"/"False" when useBoolStrs, else "-1"/"0" (the platform's default).
std::string BoolToStr(bool value, bool useBoolStrs = false);

// ---- Real numbers --------------------------------------------------------------------------

/// ffGeneral: shortest of fixed or scientific with `precision` significant digits, trailing zeros
/// removed; ffFixed: fixed point with `digits` decimals, no thousands separator.
enum TFloatFormat { ffGeneral, ffFixed };

/// Reads a real number: optional blanks, optional sign, digits with at most one decimal separator
/// (settings.DecimalSeparator only; the other of "." and "," is refused), an optional exponent
/// ("E" or "e", optional sign, digits), optional blanks. At least one digit must stand before the
/// exponent. Throws EConvertError ("'<text>' is not a valid floating point value") otherwise or
/// when the value overflows a double.
double StrToFloat(const std::string& text, const TFormatSettings& settings = FormatSettings);
/// As StrToFloat; false (value untouched) instead of an exception.
bool TryStrToFloat(const std::string& text, double& value,
                   const TFormatSettings& settings = FormatSettings);
/// As StrToFloat; `fallback` for unreadable text.
double StrToFloatDef(const std::string& text, double fallback,
                     const TFormatSettings& settings = FormatSettings);

/// The value as text. Its decimal form is the value to 18 significant digits, then rounded with
/// halves away from zero to `precision` (1..18) significant digits and, for ffFixed, to `digits`
/// (0..18) decimals; "-" only when the written digits are not all zero. A fixed value with more
/// integer digits than `precision` is written in the general form ("1.5E20"). NaN and infinities
/// give "NAN", "INF" and "-INF".
std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings = FormatSettings);
/// FloatToStrF(value, ffGeneral, 15, 0): "12.5", "0.1", "1E20", "1.5E-6".
std::string FloatToStr(long double value, const TFormatSettings& settings = FormatSettings);

// ---- Strings -------------------------------------------------------------------------------

/// Up to `count` characters of text from 1-based position `index` (below 1 counts as 1);
/// an empty text when index is past the end or count is not positive.
std::string Copy(const std::string& text, int index, int count);
/// 1-based position of the first `sub` in text at or after `offset`; 0 when absent or sub is empty.
int Pos(const std::string& sub, const std::string& text, int offset = 1);
/// Text without leading and trailing blanks and control characters (bytes up to " ").
std::string Trim(const std::string& text);
/// Text without leading blanks and control characters.
std::string TrimLeft(const std::string& text);
/// Text without trailing blanks and control characters.
std::string TrimRight(const std::string& text);
/// ASCII letters upper-cased; other bytes unchanged.
std::string UpperCase(const std::string& text);
/// ASCII letters lower-cased; other bytes unchanged.
std::string LowerCase(const std::string& text);
/// Text padded on the left with `fill` to at least `width` bytes.
std::string PadLeft(const std::string& text, int width, char fill = ' ');
/// Text padded on the right with `fill` to at least `width` bytes.
std::string PadRight(const std::string& text, int width, char fill = ' ');
/// `count` copies of c (none when count is not positive).
std::string StringOfChar(char c, int count);
/// Text with its characters in reverse order.
std::string ReverseString(const std::string& text);

/// rfReplaceAll: every occurrence, not only the first; rfIgnoreCase: ASCII letters in any case.
enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
/// A set of TReplaceFlag, written like the platform's set literal: `{rfReplaceAll, rfIgnoreCase}`.
class TReplaceFlags {
 public:
  TReplaceFlags(std::initializer_list<TReplaceFlag> flags = {});
  /// True when flag is in the set.
  bool Has(TReplaceFlag flag) const { return (bits_ & (1u << flag)) != 0; }

 private:
  unsigned bits_ = 0;
};
/// Text with the first (or, with rfReplaceAll, every) `oldPattern` replaced by `newPattern`,
/// scanning left to right without rescanning replacements; rfIgnoreCase matches ASCII letters
/// in either case. An empty oldPattern changes nothing.
std::string StringReplace(const std::string& text, const std::string& oldPattern,
                          const std::string& newPattern, TReplaceFlags flags = {});

/// Compares ASCII-case-insensitively: negative, 0 or positive as a sorts before, equal to or
/// after b.
int CompareText(std::string_view a, std::string_view b);
/// Compares bytes exactly: negative, 0 or positive.
int CompareStr(std::string_view a, std::string_view b);
/// True when a and b are equal ignoring ASCII letter case.
bool SameText(std::string_view a, std::string_view b);
/// True when sub occurs in text, ignoring ASCII letter case (an empty sub always occurs).
bool ContainsText(std::string_view text, std::string_view sub);
/// True when text begins with sub, ignoring ASCII letter case.
bool StartsText(std::string_view sub, std::string_view text);

// ---- File names ----------------------------------------------------------------------------

/// The separator of folders in a path.
inline constexpr char PathDelim = '/';

/// The part after the last "/": "c.txt" of "/a/b/c.txt".
std::string ExtractFileName(const std::string& fileName);
/// The part up to and including the last "/": "/a/b/" of "/a/b/c.txt"; empty when there is none.
std::string ExtractFilePath(const std::string& fileName);
/// The part from the last "." of the file name on: ".txt"; empty when the name has no ".".
std::string ExtractFileExt(const std::string& fileName);
/// fileName with its extension (see ExtractFileExt) replaced by ext (which includes its ".").
std::string ChangeFileExt(const std::string& fileName, const std::string& ext);
/// The file name without folder and extension: "c" of "/a/b/c.txt".
std::string ExtractFileNameWithoutExt(const std::string& fileName);
/// path ending in "/": one is added when missing (an empty path gives "/").
std::string IncludeTrailingPathDelimiter(const std::string& path);
/// path without its trailing "/" (the root "/" stays).
std::string ExcludeTrailingPathDelimiter(const std::string& path);
