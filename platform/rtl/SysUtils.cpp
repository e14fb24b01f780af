/*
 * Converts integers, booleans and real numbers to and from text, and offers string and path
 * helpers that work on bytes and ASCII letters. Each reader trims the text, checks it in full and
 * sets its result only on success; the throwing and fallback variants are thin wrappers over the
 * Try functions. Real numbers are read by rewriting the text for strtod_l, and written by turning
 * the value into a string of decimal digits that is rounded and laid out without further
 * floating-point arithmetic. Case-insensitive matching rests on one comparison, which SameText,
 * StringReplace and the search helpers share.
 */
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

// The real-number functions take this as a default argument, which is evaluated at each call, so a
// changed separator counts from the next call on.
TFormatSettings FormatSettings;

// The cast keeps bytes from 0x80 up from turning negative where char is signed; otherwise they
// would count as blanks and be trimmed away.
static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
static char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
static char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The result points into the caller's characters and must not outlive them.
static std::string_view TrimView(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// ---- Integers ------------------------------------------------------------------------------

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToStrPadded(int64_t value, int digits) {
  // The magnitude of INT64_MIN does not fit an int64_t; an unsigned holds it.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
  // Padding the magnitude alone keeps the sign in front and out of the width: -5 with 3 digits
  // gives "-005".
  const std::string text = PadLeft(std::to_string(magnitude), digits, '0');
  return value < 0 ? "-" + text : text;
}

// Shared by the 32-bit and 64-bit readers; value is written only after the last check, which is
// what lets the Try functions leave it untouched on failure.
template <typename TInteger>
static bool TryReadInteger(const std::string& text, TInteger& value) {
  std::string_view body = TrimView(text);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // The emptiness test must come first, since front() needs a character. A second sign ("+-5") or
  // a blank after the sign ("- 5") is refused here.
  if (body.empty() || !IsAsciiDigit(body.front())) return false;
  // Read the magnitude unsigned so that the most negative value is accepted too.
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  // Stopping before the end means trailing characters, as in "12a"; an error here means the digits
  // overflow even 64 unsigned bits.
  if (error != std::errc() || end != body.data() + body.size()) return false;
  // The negative side reaches one further: for int32_t the limit is 2147483647, or 2147483648
  // after a "-".
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<TInteger>::max()) + negative;
  if (magnitude > limit) return false;
  // The subtraction wraps in unsigned arithmetic, and the cast then yields the negative value, so
  // the lowest integer needs no special case.
  value = negative ? static_cast<TInteger>(0 - magnitude) : static_cast<TInteger>(magnitude);
  return true;
}

static EConvertError NotAnInteger(const std::string& text) {
  return EConvertError("'" + text + "' is not a valid integer value");
}

bool TryStrToInt(const std::string& text, int32_t& value) { return TryReadInteger(text, value); }

bool TryStrToInt64(const std::string& text, int64_t& value) { return TryReadInteger(text, value); }

int32_t StrToInt(const std::string& text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw NotAnInteger(text);
  return value;
}

int64_t StrToInt64(const std::string& text) {
  int64_t value = 0;
  if (!TryStrToInt64(text, value)) throw NotAnInteger(text);
  return value;
}

int32_t StrToIntDef(const std::string& text, int32_t fallback) {
  int32_t value = fallback;
  return TryStrToInt(text, value) ? value : fallback;
}

int64_t StrToInt64Def(const std::string& text, int64_t fallback) {
  int64_t value = fallback;
  return TryStrToInt64(text, value) ? value : fallback;
}

// ---- Booleans ------------------------------------------------------------------------------

bool TryStrToBool(const std::string& text, bool& value) {
  const std::string_view body = TrimView(text);
  // The comma expression stores the result and then returns true for "recognised".
  if (SameText(body, "True")) return value = true, true;
  if (SameText(body, "False")) return value = false, true;
  // A separate variable keeps value untouched when the text is not an integer either.
  int64_t number = 0;
  if (!TryStrToInt64(text, number)) return false;
  value = number != 0;
  return true;
}

bool StrToBool(const std::string& text) {
  bool value = false;
  if (!TryStrToBool(text, value)) {
    throw EConvertError("'" + text + "' is not a valid boolean value");
  }
  return value;
}

// Both styles can be read back by TryStrToBool, as "-1" is a non-zero integer.
std::string BoolToStr(bool value, bool useBoolStrs) {
  if (useBoolStrs) return value ? "True" : "False";
  return value ? "-1" : "0";
}

// ---- Real numbers --------------------------------------------------------------------------

// Checks the accepted grammar and returns the number with "." as separator, or "" when the text
// is not a number. strtod alone would also take hexadecimal, "inf" and "nan".
static std::string NormalisedNumber(std::string_view body, char decimalSeparator) {
  std::string out;
  size_t i = 0;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) out += body[i++];
  // Counts digits on both sides of the separator, so "5." and ".5" pass while "." and a lone sign
  // do not.
  int mantissaDigits = 0;
  bool hasSeparator = false;
  for (; i < body.size(); ++i) {
    const char c = body[i];
    if (IsAsciiDigit(c)) {
      out += c;
      ++mantissaDigits;
      continue;
    }
    // A second separator or a foreign character ends the mantissa; unless it is an exponent mark,
    // the text is refused below. With "." in force, "1,5" fails this way.
    if (c != decimalSeparator || hasSeparator) break;
    hasSeparator = true;
    out += '.';
  }
  if (mantissaDigits == 0) return "";
  if (i == body.size()) return out;
  if (body[i] != 'e' && body[i] != 'E') return "";
  out += body[i++];
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) out += body[i++];
  // An exponent mark needs digits after it: "1E" and "1E+" are refused.
  if (i == body.size()) return "";
  for (; i < body.size(); ++i) {
    if (!IsAsciiDigit(body[i])) return "";
    out += body[i];
  }
  return out;
}

// The handle is created on the first call and kept for the life of the process, so callers must
// not free it.
static locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

bool TryStrToFloat(const std::string& text, double& value, const TFormatSettings& settings) {
  const std::string number = NormalisedNumber(TrimView(text), settings.DecimalSeparator);
  if (number.empty()) return false;
  // strtod_l sets errno on a range error but does not clear it on success, so an old ERANGE has to
  // go first.
  errno = 0;
  // No end pointer is needed, because NormalisedNumber has already accepted the whole text.
  const double result = strtod_l(number.c_str(), nullptr, CLocale());
  // Underflow gives the nearest representable value, which is what the text means.
  if (errno == ERANGE && std::isinf(result)) return false;
  value = result;
  return true;
}

double StrToFloat(const std::string& text, const TFormatSettings& settings) {
  double value = 0.0;
  if (!TryStrToFloat(text, value, settings)) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
  }
  return value;
}

double StrToFloatDef(const std::string& text, double fallback, const TFormatSettings& settings) {
  double value = fallback;
  return TryStrToFloat(text, value, settings) ? value : fallback;
}

namespace {

// A decimal value 0.Digits x 10^Exponent; no digits, or only zeros, is zero.
struct TDecimal {
  // Also set for negative zero and for values that later round to zero; the writers decide whether
  // "-" appears.
  bool Negative = false;
  std::string Digits;
  // Places the point relative to Digits: 12.5 is "125" with 2, and 0.05 is "5" with -1.
  int Exponent = 0;
};

}  // namespace

// The value to 18 significant digits: every conversion starts from this form, so the rounding
// of a written number is judged on it, as the platform does.
static TDecimal ToDecimal18(long double value) {
  // The value must be finite, since the scan below relies on an "e" in the text; FloatToStrF
  // handles NaN and infinities beforehand.
  char text[64];
  // One digit before the point and 17 after it make the 18.
  std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
  TDecimal decimal;
  decimal.Negative = std::signbit(value);
  const char* p = text;
  // Skip whatever the C library writes as the point; only the digits and the exponent matter.
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (IsAsciiDigit(*p)) decimal.Digits += *p;
  }
  // The printed form has one digit before the point and TDecimal none, hence the 1 added: 12.5
  // prints as 1.25...e+01 and gets exponent 2.
  decimal.Exponent = std::atoi(p + 1) + 1;
  return decimal;
}

static bool IsZero(const TDecimal& decimal) {
  return decimal.Digits.find_first_not_of('0') == std::string::npos;
}

// Keeps the first `count` digits, rounding halves away from zero. A count of 0 or below can
// still round up to a single "1" one place further left.
static void RoundDigits(TDecimal& decimal, int count) {
  if (count >= static_cast<int>(decimal.Digits.size())) return;
  // The first dropped place is then a zero in front of Digits, so nothing can round up: 0.004 to
  // one decimal has exponent -2 and count -1.
  if (count < 0) {
    decimal.Digits.clear();
    return;
  }
  // With count 0 the first digit decides: 0.05 to one decimal drops its "5" and becomes "1" with
  // exponent 0, which is 0.1.
  const bool up = decimal.Digits[count] >= '5';
  decimal.Digits.resize(count);
  if (!up) return;
  for (int i = count - 1; i >= 0; --i) {
    if (decimal.Digits[i] != '9') {
      ++decimal.Digits[i];
      return;
    }
    decimal.Digits[i] = '0';
  }
  // Every kept digit was a 9 and is now 0, so the carry needs a new leading digit: 9.96 to two
  // digits goes from "99" to "100", with the exponent raised from 1 to 2.
  decimal.Digits.insert(decimal.Digits.begin(), '1');
  ++decimal.Exponent;
}

// Places outside Digits read as zero, which supplies both the zeros after the point of a small
// number and trailing zeros.
static char DigitAt(const TDecimal& decimal, int index) {
  if (index < 0 || index >= static_cast<int>(decimal.Digits.size())) return '0';
  return decimal.Digits[index];
}

static std::string WriteFixed(TDecimal decimal, int digits, char separator) {
  // Exponent counts the integer digits, so this sum is the number of digits kept up to the last
  // decimal. Only the local copy is rounded.
  RoundDigits(decimal, decimal.Exponent + digits);
  std::string text;
  // Tested after rounding, so -0.004 with two decimals gives "0.00" without a sign.
  if (decimal.Negative && !IsZero(decimal)) text += '-';
  if (decimal.Exponent <= 0) text += '0';
  for (int i = 0; i < decimal.Exponent; ++i) text += DigitAt(decimal, i);
  if (digits > 0) text += separator;
  // For 0.05 with two decimals the indexes are -1 and 0, giving "05".
  for (int i = 0; i < digits; ++i) text += DigitAt(decimal, decimal.Exponent + i);
  return text;
}

// Fixed while the value has at most `precision` integer digits and is at least 0.00001,
// otherwise scientific ("1.5E-6", "1E20"); no trailing zeros either way.
static std::string WriteGeneral(TDecimal decimal, int precision, char separator) {
  RoundDigits(decimal, precision);
  while (!decimal.Digits.empty() && decimal.Digits.back() == '0') decimal.Digits.pop_back();
  // Zero has lost all its digits by now, and its sign goes with them.
  if (decimal.Digits.empty()) return "0";
  const int count = static_cast<int>(decimal.Digits.size());
  // 0.00001 has exponent -4 and stays fixed; 0.0000015 has -5 and becomes "1.5E-6".
  if (decimal.Exponent > precision || decimal.Exponent < -4) {
    std::string text;
    if (decimal.Negative) text += '-';
    text += decimal.Digits[0];
    if (count > 1) text.append(1, separator).append(decimal.Digits, 1);
    return text.append("E").append(std::to_string(decimal.Exponent - 1));
  }
  // Asks for just the decimals that remain, so nothing more is rounded off: 12.5 needs 3 - 2 = 1,
  // while 100, stripped to "1" with exponent 3, needs none.
  return WriteFixed(decimal, std::max(0, count - decimal.Exponent), separator);
}

std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  precision = std::clamp(precision, 1, 18);
  digits = std::clamp(digits, 0, 18);
  TDecimal decimal = ToDecimal18(value);
  // Fixed output is rounded twice, here and again in WriteFixed: 0.1449 with precision 3 and two
  // decimals becomes 0.145 and then "0.15".
  RoundDigits(decimal, precision);
  switch (format) {
    case ffGeneral:
      return WriteGeneral(decimal, precision, settings.DecimalSeparator);
    case ffFixed:
      // Checked after rounding, which can add an integer digit: 999.6 with precision 3 becomes
      // 1000 and is written "1E3".
      if (decimal.Exponent > precision) {
        return WriteGeneral(decimal, precision, settings.DecimalSeparator);
      }
      return WriteFixed(decimal, digits, settings.DecimalSeparator);
  }
  return "";
}

std::string FloatToStr(long double value, const TFormatSettings& settings) {
  // Fifteen digits hide the binary remainder of a double, so 0.1 is written "0.1".
  return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

// ---- Strings -------------------------------------------------------------------------------

std::string Copy(const std::string& text, int index, int count) {
  if (index < 1) index = 1;
  // Both tests protect substr: a negative count would turn into a huge size, and a start past the
  // end would throw.
  if (count <= 0 || index > static_cast<int>(text.size())) return "";
  return text.substr(index - 1, count);
}

int Pos(const std::string& sub, const std::string& text, int offset) {
  if (sub.empty() || offset < 1 || offset > static_cast<int>(text.size())) return 0;
  const size_t found = text.find(sub, offset - 1);
  return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

std::string Trim(const std::string& text) { return std::string(TrimView(text)); }

std::string TrimLeft(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return text.substr(start);
}

std::string TrimRight(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string UpperCase(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = UpperChar(c);
  return out;
}

std::string LowerCase(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = LowerChar(c);
  return out;
}

std::string PadLeft(const std::string& text, int width, char fill) {
  // Computed in int so that a text longer than width gives a negative number instead of wrapping
  // round.
  const int missing = width - static_cast<int>(text.size());
  return missing > 0 ? std::string(missing, fill) + text : text;
}

std::string PadRight(const std::string& text, int width, char fill) {
  const int missing = width - static_cast<int>(text.size());
  return missing > 0 ? text + std::string(missing, fill) : text;
}

std::string StringOfChar(char c, int count) { return count > 0 ? std::string(count, c) : ""; }

std::string ReverseString(const std::string& text) {
  return std::string(text.rbegin(), text.rend());
}

TReplaceFlags::TReplaceFlags(std::initializer_list<TReplaceFlag> flags) {
  // Each flag's enum value is its bit number, so repeating a flag has no effect.
  for (const TReplaceFlag flag : flags) bits_ |= 1u << flag;
}

static bool MatchesAt(std::string_view text, size_t at, std::string_view pattern, bool ignoreCase) {
  // Must come before substr, which would shorten the part near the end of text. An empty pattern
  // matches anywhere up to the end.
  if (at + pattern.size() > text.size()) return false;
  const std::string_view part = text.substr(at, pattern.size());
  return ignoreCase ? SameText(part, pattern) : part == pattern;
}

std::string StringReplace(const std::string& text, const std::string& oldPattern,
                          const std::string& newPattern, TReplaceFlags flags) {
  // An empty pattern would match without advancing i, and with rfReplaceAll the loop would never
  // end.
  if (oldPattern.empty()) return text;
  const bool ignoreCase = flags.Has(rfIgnoreCase);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (!MatchesAt(text, i, oldPattern, ignoreCase)) {
      out += text[i++];
      continue;
    }
    out += newPattern;
    // Skips the matched text, so matches cannot overlap: replacing every "aa" in "aaa" with "a"
    // gives "aa".
    i += oldPattern.size();
    if (!flags.Has(rfReplaceAll)) return out + text.substr(i);
  }
  return out;
}

int CompareText(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const int difference =
        static_cast<unsigned char>(UpperChar(a[i])) - static_cast<unsigned char>(UpperChar(b[i]));
    if (difference != 0) return difference;
  }
  // When one text begins with the other, the shorter sorts first.
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

int CompareStr(std::string_view a, std::string_view b) { return a.compare(b); }

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

bool ContainsText(std::string_view text, std::string_view sub) {
  // Written as a sum because the unsigned difference of the sizes would wrap when sub is longer
  // than text.
  for (size_t at = 0; at + sub.size() <= text.size(); ++at) {
    if (MatchesAt(text, at, sub, true)) return true;
  }
  return false;
}

bool StartsText(std::string_view sub, std::string_view text) {
  return MatchesAt(text, 0, sub, true);
}

// ---- File names ----------------------------------------------------------------------------

std::string ExtractFileName(const std::string& fileName) {
  const size_t slash = fileName.rfind(PathDelim);
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string ExtractFilePath(const std::string& fileName) {
  const size_t slash = fileName.rfind(PathDelim);
  // Keeping the slash means this result followed by that of ExtractFileName gives back fileName.
  return slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
}

// Index of the extension's "." in fileName, npos when the name part has none.
static size_t ExtensionStart(const std::string& fileName) {
  // Finds whichever of "." and the delimiter comes last; if that is the delimiter, any dot belongs
  // to a folder, as in "/a.b/c".
  const size_t dot = fileName.find_last_of(std::string(".") + PathDelim);
  if (dot == std::string::npos || fileName[dot] != '.') return std::string::npos;
  return dot;
}

std::string ExtractFileExt(const std::string& fileName) {
  const size_t dot = ExtensionStart(fileName);
  return dot == std::string::npos ? "" : fileName.substr(dot);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& ext) {
  // Without an extension the length is npos, which keeps the whole name, so ext is simply
  // appended.
  return fileName.substr(0, ExtensionStart(fileName)) + ext;
}

std::string ExtractFileNameWithoutExt(const std::string& fileName) {
  // Only the last extension goes: "a.tar.gz" gives "a.tar", and ".profile" gives an empty text.
  return ChangeFileExt(ExtractFileName(fileName), "");
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (!path.empty() && path.back() == PathDelim) return path;
  return path + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& path) {
  // The size test keeps the root and also guards back() against an empty path. One delimiter is
  // removed at most, so "a//" becomes "a/".
  if (path.size() <= 1 || path.back() != PathDelim) return path;
  return path.substr(0, path.size() - 1);
}
