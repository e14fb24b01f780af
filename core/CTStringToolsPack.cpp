// Fixed-width packed fields of the program's record lines. The widths are file formats: a
// record line carries no separators, so every field must keep its width.
#include <algorithm>
#include <cmath>

#include "core/CTStringTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// One numeric field: its width, pad character, scale, and whether the sign is dropped.
struct TNumberField {
  // Counts every character of the field, the "-" and the padding included; FieldInteger derives
  // the range of values from it.
  int Width;
  // A '0' goes between the sign and the digits, any other character goes in front of the sign;
  // PackField makes that choice.
  char Pad;
  // Multiplied in when packing and divided out when reading, so the whole number in the text
  // carries fixed decimals: at scale 100 the text "125" stands for 1.25.
  long double Scale;
  // The sign is gone from the text, so reading such a field back gives the magnitude.
  bool Absolute;
};

}  // namespace

// Width 3 leaves room for -99 to 999, as the "-" costs one digit; values beyond are held at these
// ends.
constexpr TNumberField kIntegerField{3, ' ', 1.0L, false};
constexpr TNumberField kNumberField{4, '0', 1.0L, false};
constexpr TNumberField kNumberLongField{5, '0', 1.0L, false};
constexpr TNumberField kMinuteField{5, ' ', 1.0L, false};
constexpr TNumberField kDirField{3, ' ', 1.0L, true};
// Three digits at scale 100 end at 9.99, so a larger speed is written as "999".
constexpr TNumberField kSpeedCurrentField{3, ' ', 100.0L, true};
constexpr TNumberField kSpeedWindField{4, ' ', 100.0L, true};
// 10800 minutes, half way round the earth, become 10800000 here: eight digits, nine characters
// with a sign, so one blank remains.
constexpr TNumberField kMinutesHalfField{10, ' ', 1000.0L, false};
// At this scale 10800 minutes become 10800000000, eleven digits, so a western longitude of that
// size fills all twelve characters and touches the field in front of it.
constexpr TNumberField kListMinutesField{12, ' ', 1000000.0L, false};
constexpr TNumberField kPack3Field{3, '0', 1.0L, false};

// Eight characters from PackDate and six from PackTime; it must change together with both of them
// and with the part table in UnpackDateTime.
constexpr size_t kDateTimeWidth = 14;
constexpr float kMaxPackedWindKn = 30.0f;

// The result is 64 bits wide because the twelve-character field needs 10 to the power of 12, more
// than 32 bits hold.
static int64_t PowerOfTen(int exponent) {
  int64_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

// The integer the field writes for value: scaled, rounded half away from zero, then held to what
// the width can show (a "-" takes one character).
static int64_t FieldInteger(const TNumberField& field, long double value) {
  // NaN and infinity are refused first, since clamping does not catch NaN and converting it to an
  // integer is undefined.
  if (!std::isfinite(value)) throw EConvertError("a packed field cannot hold " + FloatToStr(value));
  long double scaled = value * field.Scale;
  if (field.Absolute) scaled = std::fabs(scaled);
  // For width 3 the limits are 999 and -99. Clamping happens while the number is still floating
  // point, so a huge value is cut down before the conversion to int64_t could overflow.
  const long double largest = static_cast<long double>(PowerOfTen(field.Width) - 1);
  const long double smallest = -static_cast<long double>(PowerOfTen(field.Width - 1) - 1);
  return static_cast<int64_t>(std::clamp(std::roundl(scaled), smallest, largest));
}

// With value -7, kNumberField gives "-007" and kIntegerField gives " -7". The padding cannot
// become negative, because FieldInteger has already held the number to what the width can show.
static std::string PackField(const TNumberField& field, long double value) {
  const int64_t number = FieldInteger(field, value);
  const std::string digits = IntToStr(number < 0 ? -number : number);
  const std::string sign = number < 0 ? "-" : "";
  const int padding = field.Width - static_cast<int>(digits.size() + sign.size());
  const std::string pad = StringOfChar(field.Pad, padding);
  // Zeros must follow the sign: "00-7" would fail IsPackedForm when the field is read back.
  return field.Pad == '0' ? sign + pad + digits : pad + sign + digits;
}

// Builds the exception and leaves the throw to the caller; number is the place as a user counts
// it, from 1.
EConvertError PackedFieldError(int32_t number, std::string_view record, const std::string& text,
                               TPackedValue kind) {
  const char* expected = kind == TPackedValue::Switch ? "switch" : "number";
  return EConvertError("field " + IntToStr(number) + " of " + std::string(record) + " ('" + text +
                       "') is no " + expected);
}

// Accepts blanks around the number, one leading "-" and at least one digit: "  -7" passes, while
// "-", "- 7", "+7" and a blank field do not.
bool IsPackedForm(const std::string& text) {
  const std::string number = Trim(text);
  const size_t sign = number.starts_with('-') ? 1 : 0;
  return number.size() > sign &&
         std::all_of(number.begin() + static_cast<std::ptrdiff_t>(sign), number.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The value of the field at the front of value, consumed; fallback when the text is shorter.
// A field that is no number at all (blanks, a damaged field) reads as 0. A number in a form
// packing never writes ("2e222", "1.5", "inf") is refused: it would be read as another value
// than the one written, up to infinity, which no later save could write again.
static long double UnpackField(const TNumberField& field, std::string& value,
                               long double fallback) {
  // A short text stays in value unconsumed, so a record that ends early yields fallback for this
  // field and for equally wide or wider ones after it.
  if (value.size() < static_cast<size_t>(field.Width)) return fallback;
  const std::string text = value.substr(0, field.Width);
  double number = 0.0;
  if (IsPackedForm(text)) {
    number = StrToFloat(Trim(text));
  } else if (TryStrToFloat(Trim(text), number)) {
    throw EConvertError("packed field '" + text + "' is not in the packed form");
  }
  // Consumed only after the form check, so value is still complete when the exception above leaves
  // the function.
  value.erase(0, field.Width);
  return number / field.Scale;
}

// Field index (from 0) of pack, a list of fields of field's width, read strictly: blanks around
// the digits allowed, nothing else. A bad field is named by its place in record: its line alone
// left the user to count the characters.
static long double ListFieldValue(const TNumberField& field, const std::string& pack, size_t index,
                                  std::string_view record) {
  // Reads from a copy of the field and consumes nothing, unlike UnpackField. The index must lie
  // within the whole fields of pack; both callers bound it by pack.size() / width.
  const size_t width = static_cast<size_t>(field.Width);
  const std::string text = pack.substr(index * width, width);
  int64_t value = 0;
  if (!TryStrToInt64(text, value)) {
    throw PackedFieldError(static_cast<int32_t>(index + 1), record, text, TPackedValue::Number);
  }
  return static_cast<long double>(value) / field.Scale;
}

std::string TStringTools::PackInteger(int32_t value) const {
  return PackField(kIntegerField, value);
}

int32_t TStringTools::UnpackInteger(std::string& value) const { return UnpackInteger(value, 0); }

// A text that is too short gives fault and is left alone; a full field that is no integer is
// consumed and gives 0, not fault.
int32_t TStringTools::UnpackInteger(std::string& value, int32_t fault) const {
  if (value.size() < static_cast<size_t>(kIntegerField.Width)) return fault;
  const std::string text = value.substr(0, kIntegerField.Width);
  value.erase(0, kIntegerField.Width);
  return StrToIntDef(text, 0);
}

// Whole numbers only: 12.5 is written as "0013", since halves round away from zero.
std::string TStringTools::PackNumber(float value) const { return PackField(kNumberField, value); }

float TStringTools::UnpackNumber(std::string& value) const {
  return static_cast<float>(UnpackField(kNumberField, value, 0.0L));
}

std::string TStringTools::PackNumberLong(float value) const {
  return PackField(kNumberLongField, value);
}

float TStringTools::UnpackNumberLong(std::string& value) const {
  return static_cast<float>(UnpackField(kNumberLongField, value, 0.0L));
}

std::string TStringTools::PackMinute(float value) const { return PackField(kMinuteField, value); }

float TStringTools::UnpackMinute(std::string& value) const {
  return static_cast<float>(UnpackField(kMinuteField, value, 0.0L));
}

// Dropping the sign does not turn the angle: -45 is written as " 45", not as "315".
std::string TStringTools::PackDir(float value) const { return PackField(kDirField, value); }

float TStringTools::UnpackDir(std::string& value) const {
  return static_cast<float>(UnpackField(kDirField, value, 0.0L));
}

std::string TStringTools::PackSpeedCurrent(float value) const {
  return PackField(kSpeedCurrentField, value);
}

float TStringTools::UnpackSpeedCurrent(std::string& value) const {
  return static_cast<float>(UnpackField(kSpeedCurrentField, value, 0.0L));
}

// Above the limit the field is written as "   0", while exactly 30 still gives "3000". NaN fails
// the comparison and goes on to FieldInteger, which throws.
std::string TStringTools::PackSpeedWind(float value) const {
  return PackField(kSpeedWindField, value > kMaxPackedWindKn ? 0.0f : value);
}

float TStringTools::UnpackSpeedWind(std::string& value) const {
  return static_cast<float>(UnpackField(kSpeedWindField, value, 0.0L));
}

// Longitude comes first, then latitude, twenty characters in all; UnpackMinutes relies on this
// order.
std::string TStringTools::PackMinutes(const TMinutes& value) const {
  return PackField(kMinutesHalfField, value.Lon) + PackField(kMinutesHalfField, value.Lat);
}

TMinutes TStringTools::UnpackMinutes(std::string& value) const {
  if (value.size() < 2u * kMinutesHalfField.Width) return TMinutes{};
  // Works on a copy so that value loses both halves or neither: if the latitude throws, the
  // longitude has not been consumed either.
  std::string rest = value;
  TMinutes result;
  result.Lon = static_cast<float>(UnpackField(kMinutesHalfField, rest, 0.0L));
  result.Lat = static_cast<float>(UnpackField(kMinutesHalfField, rest, 0.0L));
  value = std::move(rest);
  return result;
}

std::string TStringTools::PackBool(bool value) const { return value ? "1" : "0"; }

bool TStringTools::UnpackBool(std::string& value) const {
  if (value.empty()) return false;
  // Any character other than '1' counts as false and is consumed all the same.
  const bool result = value.front() == '1';
  value.erase(0, 1);
  return result;
}

// Consumes the character only when it is the flag; otherwise it stays for the next reader, which
// lets the flag be an optional part of a record.
bool TStringTools::UnpackFlag(std::string& value, char flag) const {
  if (value.empty() || value.front() != flag) return false;
  value.erase(0, 1);
  return true;
}

// Decoded parts of a date-time that a packed field can hold (years 1..9999).
static void DecodePackable(TDateTime value, uint16_t& year, uint16_t& month, uint16_t& day,
                           uint16_t& hour, uint16_t& minute, uint16_t& second) {
  constexpr TDateTime kFirstDay = -693593.0;  // 0001-01-01
  constexpr TDateTime kAfterLastDay = 2958466.0;  // 10000-01-01
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(value >= kFirstDay && value < kAfterLastDay)) {
    throw EConvertError("a packed date-time cannot hold " + FloatToStr(value));
  }
  // Needed by the call but not handed on, so packed times are cut to whole seconds.
  uint16_t milliSecond = 0;
  DecodeDateTime(value, year, month, day, hour, minute, second, milliSecond);
}

std::string TStringTools::PackDate(TDate value) const {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  DecodePackable(value, year, month, day, hour, minute, second);
  return IntToStrPadded(year, 4) + IntToStrPadded(month, 2) + IntToStrPadded(day, 2);
}

// The entire date-time is decoded and range-checked although only the time is written; 0.5 gives
// "120000".
std::string TStringTools::PackTime(TTime value) const {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  DecodePackable(value, year, month, day, hour, minute, second);
  return IntToStrPadded(hour, 2) + IntToStrPadded(minute, 2) + IntToStrPadded(second, 2);
}

std::string TStringTools::PackDateTime(TDateTime value) const {
  return PackDate(value) + PackTime(value);
}

std::optional<TDateTime> TStringTools::UnpackDateTime(std::string& value) const {
  if (value.size() < kDateTimeWidth) return std::nullopt;
  int32_t parts[6] = {};
  // Positions count from 1, as Copy does: "20190305140709" splits into 2019, 3, 5, 14, 7 and 9.
  constexpr int kStarts[6] = {1, 5, 7, 9, 11, 13};
  constexpr int kWidths[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    if (!TryStrToInt(Copy(value, kStarts[i], kWidths[i]), parts[i])) return std::nullopt;
  }
  // Six readable numbers are consumed even if they form no date, such as month 13, whereas an
  // unreadable part returns above with value untouched.
  value.erase(0, kDateTimeWidth);
  TDateTime result = 0.0;
  if (!TryEncodeDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 0, result)) {
    return std::nullopt;
  }
  return result;
}

// ---- List forms --------------------------------------------------------------------------------

std::string TStringTools::PackListMinutes(const TListTextItem& listTextItem) const {
  return PackListMinutes(static_cast<int32_t>(listTextItem.size()), listTextItem);
}

std::string TStringTools::PackListMinutes(int32_t count, const TListTextItem& listTextItem) const {
  // The max matters: a negative count converted straight to size_t would turn huge and select the
  // whole list.
  const size_t items = std::min(listTextItem.size(), static_cast<size_t>(std::max(count, 0)));
  std::string result;
  result.reserve(items * 2 * kListMinutesField.Width);
  for (size_t i = 0; i < items; ++i) {
    result += PackField(kListMinutesField, listTextItem[i].Position.Lon);
    result += PackField(kListMinutesField, listTextItem[i].Position.Lat);
  }
  return result;
}

// The list must already have its final size, since it is filled and never grown. Fields beyond it
// and an incomplete field at the end of pack are ignored.
void TStringTools::UnpackListMinutes(const std::string& pack, TListTextItem& listTextItem,
                                     std::string_view record) const {
  const size_t width = static_cast<size_t>(kListMinutesField.Width);
  const size_t fields = std::min(pack.size() / width, listTextItem.size() * 2);
  for (size_t field = 0; field < fields; ++field) {
    const float number = static_cast<float>(ListFieldValue(kListMinutesField, pack, field, record));
    TMinutes& position = listTextItem[field / 2].Position;
    (field % 2 == 0 ? position.Lon : position.Lat) = number;
  }
  // The list side is even, so an odd count means pack ran out after a longitude. The positions
  // read until then are already stored in the list.
  if (fields % 2 == 1) throw EConvertError("packed positions end with a longitude alone");
}

std::string TStringTools::PackListInteger(const TListInteger& listInteger) const {
  std::string result;
  result.reserve(listInteger.size() * kIntegerField.Width);
  for (int32_t value : listInteger) result += PackInteger(value);
  return result;
}

// Zero padding is the difference to PackListInteger: 7 and -12 give "007-12" here and "  7-12"
// there.
std::string TStringTools::SetPack3ListInteger(const TListInteger& listInteger) const {
  std::string result;
  result.reserve(listInteger.size() * kPack3Field.Width);
  for (int32_t value : listInteger) result += PackField(kPack3Field, value);
  return result;
}

TListInteger TStringTools::GetPack3ListInteger(const std::string& pack3,
                                               std::string_view record) const {
  const size_t width = static_cast<size_t>(kPack3Field.Width);
  TListInteger result;
  result.reserve(pack3.size() / width);
  for (size_t group = 0; group < pack3.size() / width; ++group) {
    result.push_back(static_cast<int32_t>(ListFieldValue(kPack3Field, pack3, group, record)));
  }
  return result;
}

// Every item is closed by ";", the last one too. The separator is not escaped, so an item must not
// contain one.
std::string TStringTools::PackListString(const TListString& listString) const {
  std::string result;
  for (const std::string& item : listString) result += item + ";";
  return result;
}

// Splits through the object's own delimited list, replacing whatever an earlier call left there;
// that is why this method is not const.
TListString TStringTools::UnpackListString(const std::string& pack) {
  SetDelimitedStringList(pack, ';');
  TListString result;
  result.reserve(static_cast<size_t>(GetDelimitedStringCount()));
  for (int32_t i = 0; i < GetDelimitedStringCount(); ++i) result.push_back(GetDelimitedString(i));
  return result;
}
