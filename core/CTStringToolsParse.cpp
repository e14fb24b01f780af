// Parsers of numbers, positions, dates, times, file-name fields and tags.
//
// Outside texts are read leniently in one of three fixed ways per operation: a fallback value, a
// flag that is true when the text is unreadable, or EConvertError. Positions are minutes of arc.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

static bool Contains(std::string_view text, std::string_view sub) {
  return text.find(sub) != std::string_view::npos;
}

// chars is a set, not a word: each character of text is looked up in it singly.
static std::string WithoutChars(const std::string& text, std::string_view chars) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (!Contains(chars, std::string_view(&c, 1))) result += c;
  }
  return result;
}

// Digits are kept whatever chars says, so an empty chars reduces the text to its digits; the date
// and zone readers use it that way.
static std::string OnlyChars(const std::string& text, std::string_view chars) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (IsAsciiDigit(c) || Contains(chars, std::string_view(&c, 1))) result += c;
  }
  return result;
}

// Turns the flag and out parameter into an optional, which keeps a readable 0 apart from an
// unreadable text.
static std::optional<int32_t> ReadInt(const std::string& text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) return std::nullopt;
  return value;
}

// Does no normalising: the text must already carry the decimal separator of FormatSettings.
static std::optional<double> ReadFloat(const std::string& normalized) {
  double value = 0.0;
  if (!TryStrToFloat(normalized, value)) return std::nullopt;
  return value;
}

static bool EndsWith(std::string_view text, std::string_view end) {
  // The size check has to come first, because the unsigned subtraction would wrap for a text
  // shorter than the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// ---- Numbers -----------------------------------------------------------------------------------

std::optional<double> ReadEitherSeparator(const std::string& text) {
  std::string normalized = Trim(text);
  std::replace(normalized.begin(), normalized.end(), '.', FormatSettings.DecimalSeparator);
  std::replace(normalized.begin(), normalized.end(), ',', FormatSettings.DecimalSeparator);
  return ReadFloat(normalized);
}

// Keeps digits, "-" and separators and drops the rest, so "+5,5 kn" becomes 5.5 in the notation of
// FormatSettings. It only filters; whether the result is a number shows when the caller reads it.
std::string TStringTools::ConvToFloat(const std::string& value) const {
  if (value.empty()) return "";
  std::string result;
  result.reserve(value.size());
  for (char c : value) {
    if (IsAsciiDigit(c) || c == '-') {
      result += c;
    } else if (c == '.' || c == ',') {
      result += FormatSettings.DecimalSeparator;
    }
  }
  // An empty value stays empty, but a text with no usable character becomes "0" and therefore
  // reads as zero.
  return result.empty() ? "0" : result;
}

// The strict counterpart of ParseSingle. All characters are checked before ConvToFloat, which
// would silently drop foreign ones: "12 kn" is refused, while a number with a degree sign is read.
// A misplaced sign such as "1-2" passes the character check and fails in TryStrToFloat.
std::optional<double> TStringTools::ReadNumberCell(const std::string& value) const {
  bool digit = false;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    digit = digit || IsAsciiDigit(c);
    // A degree sign: "°" in Windows-1252 or UTF-8, "¡" where a UTF-8 one was read byte by byte.
    const bool degree = byte == 0xB0 || byte == 0xC2 || byte == 0xA1;
    if (!IsAsciiDigit(c) && c != '-' && c != '+' && c != '.' && c != ',' && c != ' ' && c != '\t' &&
        !degree)
      return std::nullopt;
  }
  double number = 0.0;
  // Without the digit test a cell of blanks would reach ConvToFloat, become "0" and count as a
  // measured zero.
  if (!digit || !TryStrToFloat(ConvToFloat(value), number) || !std::isfinite(number))
    return std::nullopt;
  return number;
}

float TStringTools::ParseSingle(const std::string& value) const {
  return static_cast<float>(ReadFloat(ConvToFloat(Trim(value))).value_or(0.0));
}

// The "-" is not among the kept characters, so the result has no sign: "-5,5 m" gives 5.5. A text
// without digits or separators gives "0".
std::string TStringTools::ParseNumber(const std::string& value) const {
  std::string digits = OnlyChars(Trim(value), ".,");
  return ConvToFloat(digits.empty() ? "0" : digits);
}

// The trimmed, normalised number limited to [low, high]; fault when empty or no number.
static float ParseLimited(const TStringTools& tools, const std::string& value, float fault,
                          double low, double high) {
  const std::string text = Trim(value);
  if (text.empty()) return fault;
  const std::optional<double> number = ReadFloat(tools.ConvToFloat(text));
  // The fault value is returned as it is, outside the limits too, so a caller can pass one that no
  // valid input produces.
  if (!number) return fault;
  return static_cast<float>(std::clamp(*number, low, high));
}

// Limited, not wrapped round the circle: "370" gives 360 and "-10" gives 0.
float TStringTools::ParseAngle(const std::string& value, float fault) const {
  return ParseLimited(*this, value, fault, 0.0, 360.0);
}

float TStringTools::ParseSpeed(const std::string& value, float fault) const {
  return ParseLimited(*this, value, fault, 0.0, 60.0);
}

float TStringTools::ParseTackTime(const std::string& value, float fault) const {
  return ParseLimited(*this, value, fault, 0.0, 20.0);
}

// Gives NoValue rather than 0 for an unreadable text, so a real zero can be told apart.
float TStringTools::ParseAnySingle(const std::string& value) const {
  return static_cast<float>(ReadEitherSeparator(value).value_or(NoValue));
}

float TStringTools::ParseAnySingleAbs(const std::string& value) const {
  return std::fabs(ParseAnySingle(value));
}

std::string TStringTools::ToNumberOfString(const std::string& value) const {
  int32_t startIndex = 0;
  return ToNumberOfString(value, startIndex);
}

// startIndex is moved to the first character behind the run, which lets GeoPosToMinutes walk
// through a text part by part. If no digit or "-" stands there, the result is empty and the index
// stays.
std::string TStringTools::ToNumberOfString(const std::string& value, int32_t& startIndex) const {
  if (startIndex < 0 || static_cast<size_t>(startIndex) >= value.size()) return "";
  const size_t begin = static_cast<size_t>(startIndex);
  size_t end = begin;
  while (end < value.size() && (IsAsciiDigit(value[end]) || value[end] == '-')) ++end;
  startIndex = static_cast<int32_t>(end);
  return value.substr(begin, end - begin);
}

std::string TStringTools::ToHemisphereOfString(const std::string& value, int32_t startIndex) const {
  if (startIndex < 0 || static_cast<size_t>(startIndex) >= value.size()) return "";
  const char letter =
      static_cast<char>(std::toupper(static_cast<unsigned char>(value[startIndex])));
  if (letter != 'N' && letter != 'S' && letter != 'E' && letter != 'W') return "";
  return std::string(1, letter);
}

// Uses the leading digits only: "10min" gives 600 and "30s" gives 30. A text without a leading
// digit leaves StrToInt an empty string, which raises EConvertError.
int32_t TStringTools::ToTimeStep(const std::string& value) const {
  size_t end = 0;
  while (end < value.size() && IsAsciiDigit(value[end])) ++end;
  const int32_t number = StrToInt(value.substr(0, end));
  return Contains(value, "min") ? number * 60 : number;
}

// ---- Positions ---------------------------------------------------------------------------------

float TStringTools::GeoPosToMinutes(const std::string& geoPos) const {
  // Each ++index steps over exactly one separator character. "54 30.25N" is taken apart into 54,
  // 30, 25 and N, and gives 54 * 60 + 30 + 0.250 = 3270.25. The separator cannot be a "-", which
  // ToNumberOfString counts as part of the number.
  int32_t index = 0;
  const std::string degrees = ToNumberOfString(geoPos, index);
  ++index;
  const std::string minutes = ToNumberOfString(geoPos, index);
  ++index;
  std::string thousandths = ToNumberOfString(geoPos, index);
  const std::string hemisphere = ToHemisphereOfString(geoPos, index);
  // The letter must directly follow the last digits. Without it the result is 0, before any of the
  // parts is converted.
  if (hemisphere.empty()) return 0.0f;
  // Padded on the right because the digits are a decimal fraction: "25" means 250 thousandths, not
  // 25.
  thousandths = PadRight(thousandths, 3, '0');
  const double value =
      StrToInt(degrees) * 60.0 + StrToInt(minutes) + StrToInt(thousandths) / 1000.0;
  return static_cast<float>(hemisphere == "S" || hemisphere == "W" ? -value : value);
}

// 3270.25 splits into 54, 30 and 250. The sign goes into iDeg; iMin and iDMin are magnitudes.
void TStringTools::GetSplitGeoPos(float geoPos, int32_t& iDeg, int32_t& iMin,
                                  int32_t& iDMin) const {
  const double position = geoPos;
  // The bound also keeps the degrees well inside int32_t. The negated comparison is what catches
  // NaN.
  if (!(std::fabs(position) < 1e9)) {  // NaN or infinity is no position
    iDeg = iMin = iDMin = 0;
    return;
  }
  iDeg = static_cast<int32_t>(std::trunc(position / 60.0));
  const double rest = std::fabs(position - iDeg * 60.0);
  iMin = static_cast<int32_t>(std::trunc(rest));
  iDMin = static_cast<int32_t>(std::nearbyint((rest - iMin) * 1000.0));
  // Rounding can reach a full minute: a rest of 30.9996 gives 30 minutes and 1000 thousandths,
  // which must become 31 and 0.
  if (iDMin >= 1000) {
    iDMin = 0;
    ++iMin;
  }
  if (iMin < 60) return;
  // The carried degree grows the magnitude: -54 degrees 60 minutes is -55 degrees.
  iMin = 0;
  // The sign is taken from position because iDeg is 0 within the first degree: -59.9998 carries to
  // -1 degree.
  iDeg += position < 0.0 ? -1 : 1;
}

// Reverses GetSplitGeoPos, with the sign read from the degrees alone: -54, 30 and 250 give
// -3270.25.
float TStringTools::GetUnsplitGeoPos(int32_t iDeg, int32_t iMin, int32_t iDMin) const {
  const double value = std::abs(iDeg) * 60.0 + iMin + iDMin / 1000.0;
  return static_cast<float>(iDeg < 0 ? -value : value);
}

namespace {

// A position as written: its minutes of arc and the sign and kind its hemisphere letter gave.
struct TWrittenPosition {
  double Minutes;
  // Kept apart from Minutes because SetGeoLimits checks only the upper end; a southern value with
  // its sign applied would pass unlimited.
  double Sign;
  // "LAT" or "LON" as SetGeoLimits expects it; ReadRivulet leaves it empty when the last character
  // is no hemisphere letter, and then no limit applies.
  std::string Kind;
  // Minutes and seconds below 60 where the text gives them: "55:72.000N" is no 56 12 N.
  bool PartsInRange = true;

  // Past the pole or the date line too: a reader of measurements refuses such a place rather
  // than draw it at the edge of the earth.
  float AsWritten() const { return static_cast<float>(Minutes * Sign); }
  // Held just inside the earth (SetGeoLimits).
  float Held(const TStringTools& tools) const {
    return static_cast<float>(tools.SetGeoLimits(Kind, static_cast<float>(Minutes)) * Sign);
  }
};

// "DDDMM.mmmmH", leading zeros optional.
TWrittenPosition ReadRivulet(const TStringTools& tools, const std::string& position) {
  std::string text = Trim(position);
  const size_t dot = text.find('.');
  // Restores the leading zeros so that the degrees fill three characters: "5430.25N" has its dot
  // at 4 and becomes "05430.25N", read as 054 degrees and 30.25 minutes.
  if (dot != std::string::npos && dot < 5) text.insert(0, 5 - dot, '0');
  const auto refused = [&] { return EConvertError("'" + position + "' is no Rivulet position"); };
  if (text.size() < 5) throw refused();
  const auto part = [&](const std::string& digits) {
    const std::optional<double> number = tools.ReadNumberCell(digits);
    if (!number) throw refused();
    return *number;
  };
  const double degrees = part(text.substr(0, 3));
  // The 4 stands for three degree digits and the closing letter. The length check above leaves at
  // least one character for the minutes and keeps the unsigned subtraction from wrapping.
  const double minutes = part(text.substr(3, text.size() - 4));
  const char hemisphere = text.back();
  const bool isLat = hemisphere == 'S' || hemisphere == 'N';
  const bool isLon = hemisphere == 'W' || hemisphere == 'E';
  return {degrees * 60.0 + minutes, hemisphere == 'S' || hemisphere == 'W' ? -1.0 : 1.0,
          isLat ? "LAT" : (isLon ? "LON" : ""), IsArcPart(minutes)};
}

}  // namespace

float TStringTools::PosRivuletToMinutes(const std::string& position) const {
  return ReadRivulet(*this, position).Held(*this);
}

// Items 2 to 4 hold degrees, minutes and letter of the latitude, items 5 to 7 those of the
// longitude. An unreadable number counts as 0, and only an exact "S" or "W" makes a value
// negative.
TMinutes TStringTools::PosDrogueToMinutes(const TStrings& posLine) const {
  if (posLine.Count() < 8) {
    throw EConvertError("Drogue position line with " + IntToStr(posLine.Count()) +
                        " items, 8 expected");
  }
  const auto coordinate = [&](int first, const char* negative) {
    const double degrees = ReadFloat(posLine[first]).value_or(0.0);
    const double minutes = ReadFloat(ConvToFloat(posLine[first + 1])).value_or(0.0);
    const double value = degrees * 60.0 + minutes;
    return static_cast<float>(posLine[first + 2] == negative ? -value : value);
  };
  TMinutes result;
  result.Lat = coordinate(2, "S");
  result.Lon = coordinate(5, "W");
  return result;
}

namespace {

// The three scanners the degree parsers share, over the trimmed text.
class TDegreeScanner {
 public:
  explicit TDegreeScanner(const std::string& pos) : text_(Trim(pos)) {}

  // A hemisphere letter at the current index (after blanks when trailing) sets the sign and
  // the kind; a blank in front of the letter must not lose it ("54 30.0 S" is south).
  void Hemisphere() {
    // Searches with a copy of the index, so blanks stay unread when no letter follows them.
    size_t index = index_;
    while (index < text_.size() && text_[index] == ' ') ++index;
    if (index >= text_.size()) return;
    const char letter = text_[index];
    if (letter != 'N' && letter != 'S' && letter != 'E' && letter != 'W') return;
    // Sign and kind change only when a letter is found. The readers can therefore call this before
    // and after the numbers, and the second call keeps what the first one found. North, east and
    // no letter at all leave the sign positive.
    if (letter == 'S' || letter == 'W') sign_ = -1.0;
    if (letter == 'N' || letter == 'S') kind_ = "LAT";
    // Blanks behind the letter are skipped too, so that the degrees of "S 54 30.0" start at the
    // index.
    index_ = index + 1;
    while (index_ < text_.size() && text_[index_] == ' ') ++index_;
  }
  std::string Integer() { return Take(false); }
  std::string Number() { return Take(true); }
  // May move past the end of the text; the other scanners compare the index with the size and then
  // find nothing.
  void Skip() { ++index_; }
  double Sign() const { return sign_; }
  const std::string& Kind() const { return kind_; }

 private:
  std::string Take(bool withSeparators) {
    std::string part;
    while (index_ < text_.size()) {
      const char c = text_[index_];
      if (IsAsciiDigit(c) || (withSeparators && (c == '.' || c == ','))) {
        part += c;
      } else if (withSeparators && c == ':') {
        // Translated here because ConvToFloat would drop a ":" and join the digits, reading "30:5"
        // as 305. A "." or "," can pass as it is, since DegreePart normalises it later.
        part += FormatSettings.DecimalSeparator;
      } else {
        break;
      }
      ++index_;
    }
    return part;
  }

  std::string text_;
  size_t index_ = 0;
  double sign_ = 1.0;
  std::string kind_ = "LON";
};

}  // namespace

// A part of a degree text; an empty part or one with two separators is an error.
static double DegreePart(const TStringTools& tools, const std::string& part,
                         const std::string& pos) {
  const std::optional<double> value = ReadFloat(tools.ConvToFloat(part));
  // The message quotes the whole position, not the part, so that the user can find the text in the
  // source.
  if (part.empty() || !value) throw EConvertError("'" + pos + "' is no valid position");
  return *value;
}

namespace {

// Must be called after the last Hemisphere, since it takes over sign and kind as they stand at
// that moment.
TWrittenPosition Written(const TDegreeScanner& scanner, double minutes, bool partsInRange) {
  return {minutes, scanner.Sign(), scanner.Kind(), partsInRange};
}

// "54 30 15.0N" gives 54 * 60 + 30 + 15 / 60 = 3270.25. Exactly one character may stand between
// the parts: with two blanks the next part is empty and DegreePart throws.
TWrittenPosition ReadDMS(const TStringTools& tools, const std::string& pos) {
  TDegreeScanner scanner(pos);
  scanner.Hemisphere();
  const double degrees = DegreePart(tools, scanner.Integer(), pos);
  scanner.Skip();
  const double minutes = DegreePart(tools, scanner.Integer(), pos);
  scanner.Skip();
  const double seconds = DegreePart(tools, scanner.Number(), pos);
  scanner.Hemisphere();
  return Written(scanner, degrees * 60.0 + minutes + seconds / 60.0,
                 IsArcPart(minutes) && IsArcPart(seconds));
}

TWrittenPosition ReadDMM(const TStringTools& tools, const std::string& pos) {
  TDegreeScanner scanner(pos);
  scanner.Hemisphere();
  const double degrees = DegreePart(tools, scanner.Integer(), pos);
  scanner.Skip();
  const double minutes = DegreePart(tools, scanner.Number(), pos);
  scanner.Hemisphere();
  return Written(scanner, degrees * 60.0 + minutes, IsArcPart(minutes));
}

TWrittenPosition ReadDDD(const TStringTools& tools, const std::string& pos) {
  TDegreeScanner scanner(pos);
  scanner.Hemisphere();
  // Number, not Integer, as the fraction belongs to the degrees: "54.5S" has a magnitude of 3270
  // minutes. There are no minutes or seconds to check, hence the constant true below.
  const double degrees = DegreePart(tools, scanner.Number(), pos);
  scanner.Hemisphere();
  return Written(scanner, degrees * 60.0, true);
}

TWrittenPosition ReadDrogue(const TStringTools& tools, const std::string& pos) {
  TDegreeScanner scanner(pos);
  const double degrees = DegreePart(tools, scanner.Integer(), pos);
  scanner.Skip();
  const double minutes = DegreePart(tools, scanner.Number(), pos);
  // Steps over the separator in front of the letter, so "54 30.25 S" is south; the letter has to
  // be set off by one character in this layout. A letter in front of the degrees is not read here
  // either.
  scanner.Skip();
  scanner.Hemisphere();
  return Written(scanner, degrees * 60.0 + minutes, IsArcPart(minutes));
}

}  // namespace

// This and the three parsers below hold the place inside the earth and do not look at
// PartsInRange; GetPosition does the reverse. Unreadable parts raise EConvertError in both.
float TStringTools::ParseDMS(const std::string& pos) const {
  return ReadDMS(*this, pos).Held(*this);
}

float TStringTools::ParseDMM(const std::string& pos) const {
  return ReadDMM(*this, pos).Held(*this);
}

float TStringTools::ParseDDD(const std::string& pos) const {
  return ReadDDD(*this, pos).Held(*this);
}

float TStringTools::ParseDrogue(const std::string& pos) const {
  return ReadDrogue(*this, pos).Held(*this);
}

// The fields of a laid-out current file are measurements: a place past the pole or the date line
// is given as written for the reader to refuse (TTypeTools::IsValidMinutes).
bool TStringTools::GetPosition(const std::string& value, int32_t format, float& position) const {
  struct TFormat {
    size_t MinLength;
    TWrittenPosition (*Read)(const TStringTools&, const std::string&);
  };
  // The index is the format number that callers pass, so the order is fixed and new layouts belong
  // at the end.
  static constexpr TFormat kFormats[] = {
      {9, ReadDMS}, {10, ReadDMM}, {10, ReadDDD}, {10, ReadRivulet}, {12, ReadDrogue}};
  if (format < 0 || format >= static_cast<int32_t>(std::size(kFormats))) return false;
  const TFormat& layout = kFormats[format];
  if (value.size() < layout.MinLength) return false;
  const TWrittenPosition written = layout.Read(*this, value);
  // False means an unknown format, a text too short for it, or minutes or seconds out of range,
  // and position is then unchanged. An unreadable part does not return false but throws from the
  // reader.
  if (!written.PartsInRange) return false;
  position = written.AsWritten();
  return true;
}

// An empty result means minutes out of range; a text that is no position at all still throws from
// ReadRivulet.
std::optional<float> TStringTools::PosRivuletAsWritten(const std::string& position) const {
  const TWrittenPosition written = ReadRivulet(*this, position);
  if (!written.PartsInRange) return std::nullopt;
  return written.AsWritten();
}

// True means unreadable, the opposite of GetPosition, and position then keeps its old value.
bool TStringTools::ParseAnyPosition(const std::string& value, float& position) const {
  std::string text = UpperCase(TrimAny(value));
  if (text.empty()) return true;
  // Has to be settled before the letters and signs are removed on the next line.
  const bool negative = text.front() == 'S' || text.front() == '-' || text.front() == 'W' ||
                        text.back() == 'S' || text.back() == 'W';
  text = WithoutChars(text, "+-ENSW");
  // A letter no hemisphere names is no part of a number: read around, "55.1x" gave 55.1 degrees
  // and "1y.3" 1.3, places the log never gave.
  if (std::ranges::any_of(text, [](char ch) { return ch >= 'A' && ch <= 'Z'; })) return true;
  const auto indexOf = [&](char c) {
    const size_t at = text.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  };
  const int d = indexOf('.'), c = indexOf(','), k = indexOf(':');
  // Parts a layout does not name stay 0; a named part must be readable.
  std::string degrees, minutes = "0", seconds = "0";
  // Decimal degrees have at most three digits in front of the dot, so a dot at index 4 or later
  // means the last two of them are minutes: "5430.25" is 54 degrees and 30.25 minutes, while
  // "54.5" falls through to decimal degrees.
  if (d >= 4 && c < 0 && k < 0) {  // DDDMM.mmmm as in NMEA
    degrees = text.substr(0, d - 2);
    minutes = text.substr(d - 2);
  } else if (c >= 2 && d >= 5 && k < 0) {  // DD,MM.mmm
    degrees = text.substr(0, c);
    minutes = text.substr(c + 1);
  } else if ((d >= 8 || d < 0) && c < 0 && k >= 2) {  // DD:MM:SS.s
    degrees = text.substr(0, k);
    // Copy counts from 1, so k + 2 is the character behind the first ":". For "54:30:15" k is 2,
    // the minutes start at 4 and the seconds at 7. Without seconds the part is empty and the text
    // is refused below.
    minutes = Copy(text, k + 2, 2);
    seconds = Copy(text, k + 5, static_cast<int>(text.size()));
  } else if (d >= 1 && c < 0 && k < 0) {  // decimal degrees
    degrees = text;
  } else {
    return true;
  }
  const auto part = [&](const std::string& p) { return ReadFloat(ConvToFloat(p)); };
  const std::optional<double> deg = part(degrees), min = part(minutes), sec = part(seconds);
  if (!deg || !min || !sec) return true;
  const double result = *deg * 60.0 + *min + *sec / 60.0;
  position = static_cast<float>(negative ? -result : result);
  return false;
}

TMinutes TStringTools::ParseMinutes(const std::string& lat, const std::string& lon) const {
  TMinutes result;
  result.Lat = ParseLatLon(lat);
  result.Lon = ParseLatLon(lon);
  return result;
}

// Takes decimal degrees and returns minutes: "54.5" gives 3270. ConvToFloat strips an attribute
// name and its quotes; a value that is still no number throws.
float TStringTools::ParseLatLon(const std::string& value) const {
  return static_cast<float>(StrToFloat(ConvToFloat(value)) * 60.0);
}

// Splits the tag at its blanks and takes the first item that contains "lat" and the first that
// contains "lon", in whichever order they stand. If one is missing, its empty text makes
// StrToFloat throw. The split replaces the object's delimited list.
TMinutes TStringTools::ParseXMLMinutes(const std::string& value) {
  SetDelimitedStringList(value, ' ');
  std::string lat, lon;
  for (int32_t i = 0; i < GetDelimitedStringCount(); ++i) {
    const std::string item = GetDelimitedString(i);
    if (lat.empty() && Contains(item, "lat")) lat = item;
    if (lon.empty() && Contains(item, "lon")) lon = item;
  }
  return ParseMinutes(lat, lon);
}

// Works on magnitudes in minutes: above 5400 (90 degrees) a latitude becomes 5399, above 10800
// (180 degrees) a longitude becomes 10799. The limits themselves stay, and another heading is not
// limited.
float TStringTools::SetGeoLimits(const std::string& heading, float value) const {
  if (heading == "LAT" && value > 5400.0f) return 5399.0f;
  if (heading == "LON" && value > 10800.0f) return 10799.0f;
  return value;
}

// Finds the name anywhere in the text; if several occur, the earliest month of the year wins. 99
// means that there is none, and the date parsers compare with it.
int32_t TStringTools::ParseMMM(const std::string& mmm) const {
  for (size_t month = 0; month < MonthNames.size(); ++month) {
    if (ContainsText(mmm, MonthNames[month])) return static_cast<int32_t>(month + 1);
  }
  return 99;
}

// ---- Dates and times ---------------------------------------------------------------------------

TDate TStringTools::ParseDate(const std::string& value) const {
  // Reads fixed places of "05.03.2019" and does not look at the separators; text other than digits
  // there raises EConvertError.
  return EncodeDate(StrToInt(Copy(value, 7, 4)), StrToInt(Copy(value, 4, 2)),
                    StrToInt(Copy(value, 1, 2)));
}

TDate TStringTools::ParseDate(const std::string& value, char seperator) const {
  std::string text = OnlyChars(value, std::string_view(&seperator, 1));
  const size_t first = text.find_first_not_of(seperator);
  if (first == std::string::npos) return 0.0;
  // Separators left over at either end, such as hyphens from the surrounding text, would shift the
  // places read below.
  text = text.substr(first, text.find_last_not_of(seperator) - first + 1);
  // Only a one-digit first part is padded; the month and a day behind it must already have two
  // digits.
  if (text.find(seperator) == 1) text.insert(0, "0");
  int year = 0, month = 0, day = 0;
  // The place of the first separator tells the order: index 4 means the year leads, index 2 the
  // day. Anything else, no separator included, gives 0.0, which stands for no date.
  switch (text.find(seperator)) {
    case 4:
      year = StrToInt(Copy(text, 1, 4));
      month = StrToInt(Copy(text, 6, 2));
      day = StrToInt(Copy(text, 9, 2));
      break;
    case 2:
      day = StrToInt(Copy(text, 1, 2));
      month = StrToInt(Copy(text, 4, 2));
      year = StrToInt(Copy(text, 7, 4));
      break;
    default:
      return 0.0;
  }
  TDateTime date = 0.0;
  return TryEncodeDate(year, month, day, date) ? date : 0.0;
}

namespace {

// The digits of a date from the first digit on, day first ("DDMMYYYY") or year first
// ("YYYYMMDD"), and whether its year was written with fewer than four digits.
struct TDateDigits {
  std::string Digits;
  bool ShortYear = false;
};

}  // namespace

// Dotted or slashed dates give their parts padded ("1.1.19" gives "01012019").
static TDateDigits DateDigits(const std::string& text) {
  const size_t first = text.find_first_of("./");
  const size_t second = first == std::string::npos ? first : text.find_first_of("./", first + 1);
  if (first == 0 || first == std::string::npos || second == std::string::npos ||
      second == first + 1) {
    // Without two separators enclosing a middle part the text counts as compact and is reduced to
    // its digits, with ShortYear left false.
    return {OnlyChars(text, "")};
  }
  const std::string part1 = OnlyChars(text.substr(0, first), "");
  const std::string part2 = OnlyChars(text.substr(first + 1, second - first - 1), "");
  std::string part3 = text.substr(second + 1);
  // Cut at the first character that is no digit, so a time behind the date does not join the year:
  // "19 14:07" gives "19".
  part3 = part3.substr(0, std::min(part3.size(), part3.find_first_not_of("0123456789")));
  if (part1.size() == 4) return {part1 + PadLeft(part2, 2, '0') + PadLeft(part3, 2, '0')};
  // A short year counts in the 2000s: "19" becomes "2019", "5" becomes "2005".
  return {PadLeft(part1, 2, '0') + PadLeft(part2, 2, '0') + PadLeft(PadLeft(part3, 3, '0'), 4, '2'),
          part3.size() < 4};
}

// Day first when the digits 5 and 6 hold no month but a century ("05032019", "01012100"): read
// year first they would give no date.
static bool IsDayFirst(const std::string& digits) {
  constexpr int32_t kMonths = 12;
  // "05032019" has "20" here, which is no month, so the day leads; "20190305" has "03" and is read
  // year first. The min keeps substr from throwing on fewer than four characters.
  const std::string century = digits.substr(std::min<size_t>(4, digits.size()), 2);
  const std::optional<int32_t> number =
      century.size() == 2 && std::all_of(century.begin(), century.end(), IsAsciiDigit)
          ? ReadInt(century)
          : std::nullopt;
  return number && (*number == 0 || *number > kMonths);
}

// A year written short counts in the 2000s, and only up to 2049: "60" may as well mean 1960. A
// year written in full is read as it stands (a log of 2060 is of a day the program shows); its
// caller holds it to the years it can use.
static TDate ValidDate(std::optional<int32_t> year, std::optional<int32_t> month,
                       std::optional<int32_t> day, bool shortYear) {
  constexpr int32_t kFirstUnreadShortYear = 2050;
  TDateTime date = 0.0;
  // Gathers every way to fail into the single 0.0 that callers take as no date: an unreadable
  // part, a short year from 2050 on, or a day the calendar lacks.
  if (!year || !month || !day || (shortYear && *year >= kFirstUnreadShortYear)) return 0.0;
  return TryEncodeDate(*year, *month, *day, date) ? date : 0.0;
}

TDate TStringTools::ParseAnyDate(const std::string& value) const {
  const size_t firstDigit = value.find_first_of("0123456789");
  if (firstDigit == std::string::npos) return 0.0;
  const std::string text = value.substr(firstDigit);
  // Looked up before DateDigits runs, which would drop the letters and leave too few digits.
  const int32_t monthName = ParseMMM(text);
  if (monthName != 99) {
    // "2019Mar05" (year first: four digits lead) or "05Mar2019" / "05Mar19".
    if (text.size() >= 4 && std::all_of(text.begin(), text.begin() + 4, IsAsciiDigit)) {
      return ValidDate(ReadInt(Copy(text, 1, 4)), monthName, ReadInt(Copy(text, 8, 2)), false);
    }
    // Characters 6 to 9 lie behind "05Mar". For "05Mar19" they give "19", which becomes 2019 and
    // is subject to the limit for short years.
    std::string year = OnlyChars(Copy(text, 6, 4), "");
    const bool shortYear = year.size() == 2;
    if (shortYear) year = "20" + year;
    return ValidDate(ReadInt(year), monthName, ReadInt(Copy(text, 1, 2)), shortYear);
  }
  const auto [digits, shortYear] = DateDigits(text);
  constexpr size_t kDayMonthShortYear = 6;
  if (digits.size() == kDayMonthShortYear) {  // DDMMYY as in NMEA
    return ValidDate(ReadInt("20" + Copy(digits, 5, 2)), ReadInt(Copy(digits, 3, 2)),
                     ReadInt(Copy(digits, 1, 2)), true);
  }
  // More than eight digits are fine: those behind the date, such as a time, are not looked at.
  if (digits.size() < 8) return 0.0;
  if (IsDayFirst(digits)) {
    return ValidDate(ReadInt(Copy(digits, 5, 4)), ReadInt(Copy(digits, 3, 2)),
                     ReadInt(Copy(digits, 1, 2)), shortYear);
  }
  return ValidDate(ReadInt(Copy(digits, 1, 4)), ReadInt(Copy(digits, 5, 2)),
                   ReadInt(Copy(digits, 7, 2)), false);
}

// A date-time number written with a ".": only digits and exactly one ".".
static bool IsDateTimeNumber(const std::string& value) {
  // Exactly one dot tells a day count such as "43529.5" from a dotted date, which has two.
  return std::count(value.begin(), value.end(), '.') == 1 &&
         std::all_of(value.begin(), value.end(),
                     [](char c) { return IsAsciiDigit(c) || c == '.'; });
}

namespace {

struct TZone {
  double Sign = 1.0;
  int32_t Hours = 0;
  int32_t Minutes = 0;
};

}  // namespace

// The zone behind the time ("+02:00", "-0500"), cut off the text; searched from the end down
// to index 13 so that the hyphens of the date are never taken for it.
static std::optional<TZone> CutZone(std::string& text) {
  if (text.size() <= 12) return std::nullopt;
  const size_t at = text.find_last_of("+-");
  // Index 13 is the earliest place a zone can have behind hours and minutes: in
  // "20190305T1407+0200" the "+" stands exactly there.
  if (at == std::string::npos || at < 13) return std::nullopt;
  const std::string zoneText = text.substr(at);
  text.erase(at);
  const std::string digits = OnlyChars(zoneText, "");
  TZone zone;
  zone.Sign = zoneText.front() == '-' ? -1.0 : 1.0;
  // Reduced to digits, "+02:00" and "+0200" are alike; for "+02" the minutes are empty and fall
  // back to 0.
  zone.Hours = StrToIntDef(Copy(digits, 1, 2), 0);
  zone.Minutes = StrToIntDef(Copy(digits, 3, 2), 0);
  return zone;
}

// Date and time parts of a compact date-time text ("20190305T140709", "05Mar2019T1407LT").
// monthName is the month of a name in the text, 99 when it has none.
static std::optional<TDateTime> CompactDate(const std::string& text, int32_t monthName) {
  if (text.size() < (monthName == 99 ? 8u : 9u)) return std::nullopt;
  const std::optional<int32_t> leadingYear = ReadInt(Copy(text, 1, 4));
  // With a month name, four leading digits are proof enough of a year. Without one "0503" would
  // pass as a year too, so IsDayFirst decides from digits 5 and 6.
  const bool yearFirst = leadingYear && (monthName != 99 || !IsDayFirst(text));
  std::optional<int32_t> year, month, day;
  if (yearFirst) {
    year = leadingYear;
    month = monthName != 99 ? std::optional<int32_t>(monthName) : ReadInt(Copy(text, 5, 2));
    // A month name takes three characters where a number takes two, so the day starts at 8 in
    // "2019Mar05" and at 7 in "20190305".
    day = ReadInt(monthName != 99 ? Copy(text, 8, 2) : Copy(text, 7, 2));
  } else {
    day = ReadInt(Copy(text, 1, 2));
    month = monthName != 99 ? std::optional<int32_t>(monthName) : ReadInt(Copy(text, 3, 2));
    year = ReadInt(monthName != 99 ? Copy(text, 6, 4) : Copy(text, 5, 4));
  }
  TDateTime date = 0.0;
  if (!year || !month || !day || !TryEncodeDate(*year, *month, *day, date)) return std::nullopt;
  return date;
}

// The time of day of the text behind the date: "hhmmss", or "hhmm" (seconds 0); fewer than four
// characters is midnight. A trailing "LT", "UTC" or "Z" marks the zone, not the time.
static std::optional<TDateTime> CompactTime(std::string timeText) {
  for (std::string_view marker : {"LT", "UTC", "Z"}) {
    if (EndsWith(timeText, marker)) {
      timeText.erase(timeText.size() - marker.size());
      break;
    }
  }
  // 0.0 is a valid result here, midnight; only an empty optional reports a bad time.
  if (timeText.size() < 4) return 0.0;
  const std::optional<int32_t> hour = ReadInt(Copy(timeText, 1, 2));
  const std::optional<int32_t> minute = ReadInt(Copy(timeText, 3, 2));
  const std::optional<int32_t> second =
      timeText.size() >= 6 ? ReadInt(Copy(timeText, 5, 2)) : std::optional<int32_t>(0);
  TDateTime time = 0.0;
  if (!hour || !minute || !second || !TryEncodeTime(*hour, *minute, *second, 0, time)) {
    return std::nullopt;
  }
  return time;
}

// True means unreadable. "2019-03-05 14:07+02:00" becomes "2019-03-05T14:07+02:00", loses its
// zone, shrinks to "20190305T1407" and gives 12:07 UTC on that day.
bool TStringTools::ParseAnyDateTime(const std::string& value, TDateTime& dateTime,
                                    bool& isUTC) const {
  if (IsDateTimeNumber(value)) {
    const std::optional<double> number = ReadEitherSeparator(value);
    if (!number) return true;
    dateTime = *number;
    isUTC = true;
    return false;
  }
  std::string text = value;
  std::replace(text.begin(), text.end(), ' ', 'T');
  // A date alone gets a "T" with nothing behind it, so CompactTime sees an empty text and gives
  // midnight.
  if (text.find('T') == std::string::npos) text += 'T';
  // The zone must be cut off before the next line removes the hyphens that mark a negative one.
  const std::optional<TZone> zone = CutZone(text);
  text = WithoutChars(text, " \"()-./:\\_");
  const int32_t monthName = ParseMMM(text);
  const std::optional<TDateTime> date = CompactDate(text, monthName);
  // The time starts at the first "T" behind the date, not at the "T" of "Oct".
  const size_t dateLength = monthName == 99 ? 8 : 9;
  const size_t t = text.find('T', std::min(dateLength, text.size()));
  const std::string timeText = t == std::string::npos ? "" : text.substr(t + 1);
  const std::optional<TDateTime> time = CompactTime(timeText);
  if (!date || !time) return true;
  // A time without any mark counts as UTC; only a closing "LT" with no numeric zone makes it
  // local.
  isUTC = zone.has_value() || !EndsWith(timeText, "LT");
  const TZone offset = zone.value_or(TZone{});
  // Zones east of Greenwich are ahead of UTC, so a positive offset is subtracted. 24 hours or 1440
  // minutes make one day.
  dateTime = *date + *time - offset.Sign * (offset.Hours / 24.0 + offset.Minutes / 1440.0);
  return false;
}

bool TStringTools::ParseAnyTime(const std::string& value, TDateTime& dateTime) const {
  const std::string digits = WithoutChars(value, " \"()-./:\\_");
  if (digits.empty()) return false;
  // A date-time that already has a time of day is left as it is, and this does not count as an
  // error.
  if (dateTime != std::trunc(dateTime)) return false;
  // Padding on the left gives back a missing leading zero of the hour: "90709" is 09:07:09.
  const std::string text = PadLeft(digits, 6, '0');
  const std::optional<int32_t> hour = ReadInt(Copy(text, 1, 2));
  const std::optional<int32_t> minute = ReadInt(Copy(text, 3, 2));
  const std::optional<int32_t> second = ReadInt(Copy(text, 5, 2));
  TDateTime time = 0.0;
  if (!hour || !minute || !second || !TryEncodeTime(*hour, *minute, *second, 0, time)) {
    return true;
  }
  dateTime = std::trunc(dateTime) + time;
  return false;
}

TTime TStringTools::ParseTime(const std::string& value) const {
  std::string text = Trim(value);
  if (!text.empty() && text.front() == 'T') text.erase(0, 1);
  if (EndsWith(text, "UTC")) text.erase(text.size() - 3);
  if (EndsWith(text, "Z")) text.erase(text.size() - 1);
  const int hour = StrToInt(Copy(text, 1, 2));
  const int minute = StrToInt(Copy(text, 4, 2));
  const int second = text.size() >= 6 ? StrToInt(Copy(text, 7, 2)) : 0;
  // The single digit behind the seconds counts tenths, so "14:07:09.5" gives 500 milliseconds;
  // further digits are ignored.
  const int tenths = text.size() >= 10 ? StrToInt(Copy(text, 10, 1)) : 0;
  return EncodeTime(hour, minute, second, tenths * 100);
}

TTime TStringTools::ParseTimeNoSep(const std::string& value) const {
  const std::string text = PadLeft(Trim(value), 6, '0');
  return EncodeTime(StrToInt(Copy(text, 1, 2)), StrToInt(Copy(text, 3, 2)),
                    StrToInt(Copy(text, 5, 2)), 0);
}

uint32_t TStringTools::ParseTimeAsSec(const std::string& value) const {
  // "14:07:09" gives 14 * 3600 + 7 * 60 + 9 = 50829. The separators are skipped by position and
  // not checked.
  return static_cast<uint32_t>(StrToInt(Copy(value, 1, 2)) * 3600 +
                               StrToInt(Copy(value, 4, 2)) * 60 + StrToInt(Copy(value, 7, 2)));
}

uint32_t TStringTools::ParseTimeAsSec(TDateTime value) const {
  uint16_t hour = 0, minute = 0, second = 0, milliSecond = 0;
  DecodeTime(value, hour, minute, second, milliSecond);
  return hour * 3600u + minute * 60u + second;
}

TTime TStringTools::ParseSecAsTime(uint32_t value) const {
  // 86400 would already be the next day, whose hour 24 is no time of day.
  if (value >= 86400u) throw EConvertError(IntToStr(value) + " seconds are no time of day");
  return EncodeTime(static_cast<int>(value / 3600), static_cast<int>(value % 3600 / 60),
                    static_cast<int>(value % 60), 0);
}

TDateTime TStringTools::ToDateTimeBySec(TDateTime dateTime, uint32_t aSec) const {
  // The old time of day is cut off first, so aSec counts from midnight and is not added to
  // dateTime.
  return std::trunc(dateTime) + ParseSecAsTime(aSec);
}

TDateTime TStringTools::ParseDateTime(const std::string& value) const {
  // ParseDate gives 0.0 for a layout it does not know, and the result is then the time alone. The
  // time is cut to eight characters, which leaves out fractions and zone marks.
  return ParseDate(Copy(value, 1, 10), '/') +
         ParseTime(Copy(Trim(Copy(value, 11, static_cast<int>(value.size()))), 1, 8));
}

TDateTime TStringTools::ParseDateTimeISO8601(const std::string& value, bool& isUTC) const {
  std::string text = ToDateOfString(value);
  isUTC = !EndsWith(text, "LT");
  if (!isUTC) text.erase(text.size() - 2);
  TDate date = ParseDate(text, '-');
  // The second separator is tried only when the first gave no date. If both fail, the whole text
  // is taken as a time and the result has no day.
  if (date == 0.0) date = ParseDate(text, '/');
  // ToDateOfString has removed any blank, so the time starts at character 11, with or without a
  // "T"; ParseTime removes the "T".
  const std::string timeText = date == 0.0 ? text : Copy(text, 11, static_cast<int>(text.size()));
  return date + ParseTime(timeText);
}

std::string TStringTools::ToDateOfString(const std::string& value) const {
  return OnlyChars(value, "-./:CLTUZ");
}

TDate TStringTools::ParseXMLDate(const std::string& value) const { return ParseAnyDate(value); }

TTime TStringTools::ParseXMLTime(const std::string& value) const {
  const size_t t = value.find('T');
  // Eight characters are "hh:mm:ss"; whatever follows, a zone included, is not evaluated.
  return ParseTime(t == std::string::npos ? value.substr(0, 8) : value.substr(t + 1, 8));
}

TDateTime TStringTools::ParseXMLDateTime(const std::string& value) const {
  return ParseXMLDate(value) + ParseXMLTime(value);
}

// ---- File names, keys and tags -----------------------------------------------------------------

// The part behind the last folder separator of either kind.
static std::string NameOnly(const std::string& value) {
  const size_t slash = value.find_last_of("/\\");
  return slash == std::string::npos ? value : value.substr(slash + 1);
}

std::string TStringTools::ToLocation(const std::string& value) const {
  return ExtractFileNameWithoutExt(value);
}

std::string TStringTools::ToCourseNameShort(const std::string& value) const {
  const size_t hyphen = value.find_last_of('-');
  if (hyphen == std::string::npos || hyphen < 1) return value;
  // Drops the hyphen and the character in front of it, normally a blank: "Kiel - 12" gives "Kiel".
  return value.substr(0, hyphen - 1);
}

std::string TStringTools::ParseWaypoint(const std::string& value) const {
  const size_t hyphen = value.find('-');
  // The hyphen must be among the first four characters, behind a short number: "12 - Kiel" gives
  // "Kiel", with the blank after the hyphen skipped as well.
  if (hyphen == std::string::npos || hyphen >= 4) return "";
  return hyphen + 2 < value.size() ? value.substr(hyphen + 2) : "";
}

std::string TStringTools::ParseRegion(const std::string& value,
                                      const TListRegions& mapListRegions) const {
  const std::string name = NameOnly(value);
  for (const TRegions& region : mapListRegions) {
    // An empty name would match every file, as each text starts with an empty one. The first match
    // in list order wins, so of two names where one begins the other, the longer must come first.
    if (!region.Name.empty() && name.starts_with(region.Name)) return region.Name;
  }
  return "";
}

std::string TStringTools::ParseValueInFileName(const std::string& region,
                                               const std::string& value) const {
  const std::string text =
      region.empty() ? value : StringReplace(value, region, "", {rfReplaceAll});
  // The same eleven closing characters as in ParseOwnerInFileName; both constants have to change
  // together.
  constexpr size_t kOwnerKeyLength = 11;
  return text.size() > kOwnerKeyLength ? text.substr(0, text.size() - kOwnerKeyLength) : "";
}

std::optional<int32_t> TStringTools::ParseOwnerInFileName(const std::string& /*region*/,
                                                          const std::string& value) const {
  constexpr size_t kOwnerKeyLength = 11;
  if (value.size() < kOwnerKeyLength) return std::nullopt;
  // Nine digits, followed by two characters that are not examined. Nine digits cannot overflow
  // int32_t.
  const std::string digits = value.substr(value.size() - kOwnerKeyLength, 9);
  if (!std::all_of(digits.begin(), digits.end(), IsAsciiDigit)) return std::nullopt;
  return ReadInt(digits);
}

std::optional<TDate> TStringTools::ParseDateInFileName(const std::string& value) const {
  const size_t firstDigit = value.find_first_of("0123456789");
  if (firstDigit == std::string::npos) return std::nullopt;
  TDateTime dateTime = 0.0;
  bool isUTC = false;
  // Ten characters hold a date such as "2019-03-05"; digits of a time caught in them are cut off
  // by the trunc below.
  if (ParseAnyDateTime(value.substr(firstDigit, 10), dateTime, isUTC)) return std::nullopt;
  return std::trunc(dateTime);
}

std::optional<int32_t> TStringTools::GetYearOfFileName(const std::string& fileName) {
  const std::string name = NameOnly(fileName);
  // The last "_": a chart's own name may hold one ("Kiel_Bay_2019.tid").
  const size_t underscore = name.rfind('_');
  if (underscore == std::string::npos) return std::nullopt;
  // Searched from the underscore on, so a dot earlier in the name does not matter.
  const size_t dot = name.find('.', underscore);
  if (dot == std::string::npos) return std::nullopt;
  const std::string year = name.substr(underscore + 1, dot - underscore - 1);
  if (year.empty() || !std::all_of(year.begin(), year.end(), IsAsciiDigit)) return std::nullopt;
  return ReadInt(year);
}

std::string TStringTools::ParseKeyValue(const std::string& key,
                                        const std::vector<std::string>& listKey,
                                        const std::vector<std::string>& listValue) const {
  const auto found = std::find(listKey.begin(), listKey.end(), key);
  const size_t index = static_cast<size_t>(found - listKey.begin());
  // The two lists run in parallel. The key itself is the answer when it has no value at its index.
  return index < listValue.size() ? listValue[index] : key;
}

int32_t TStringTools::ParseValueIndex(const std::string& value,
                                      const std::vector<std::string>& listValue) const {
  const auto found = std::find(listValue.begin(), listValue.end(), value);
  return found == listValue.end() ? -1 : static_cast<int32_t>(found - listValue.begin());
}

std::string TStringTools::ParseGarminJsonUserName(const std::string& value) const {
  std::string text = Trim(value);
  constexpr std::string_view kPrefix = "json-data_";
  if (text.starts_with(kPrefix)) text.erase(0, kPrefix.size());
  // Starts at 1 so that an underscore in first place does not empty the name. "json-data_crew_12"
  // gives "CREW".
  const size_t underscore = text.find('_', 1);
  if (underscore != std::string::npos) text.erase(underscore);
  return WithoutChars(UpperCase(text), " ,./");
}

std::string TStringTools::ParseXML(const std::string& /*tag*/, const std::string& value) const {
  const auto opening = std::count(value.begin(), value.end(), '<');
  const auto closing = std::count(value.begin(), value.end(), '>');
  if (opening == 2 && closing == 2) {
    // Two pairs of brackets mean an element with content: the content lies between the second "<"
    // and the last ">" before it, so "<name>Kiel</name>" gives "Kiel".
    const size_t closingTag = value.find('<', value.find('<') + 1);
    const size_t contentStart = value.rfind('>', closingTag);
    if (contentStart == std::string::npos) return TrimLeft(value);
    return value.substr(contentStart + 1, closingTag - contentStart - 1);
  }
  if (opening == 1 && closing == 1) {
    // A single tag gives everything behind its first blank, that is its attributes together with
    // the closing bracket.
    const size_t blank = value.find(' ');
    return blank == std::string::npos ? value : value.substr(blank + 1);
  }
  return TrimLeft(value);
}
