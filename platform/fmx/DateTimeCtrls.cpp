#include "platform/fmx/DateTimeCtrls.h"

#include <algorithm>
#include <cmath>

#include "platform/fmx/FormRenderer.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

/// A field's digits: how many are shown (at least) and typed (at most), and its range.
struct TFieldUnit {
  char Unit;
  int Digits;
  int Min;
  int Max;
};

constexpr TFieldUnit kFieldUnits[] = {{'d', 2, 1, 31}, {'m', 2, 1, 12}, {'y', 4, 1, 9999},
                                      {'h', 2, 0, 23}, {'n', 2, 0, 59}, {'s', 2, 0, 59}};

const TFieldUnit* UnitOf(char unit) {
  for (const TFieldUnit& u : kFieldUnits)
    if (u.Unit == unit) return &u;
  return nullptr;
}

/// The unit a format letter stands for: 'm' after an hour field is the minutes, as in "hh:mm".
char FormatUnit(char letter, char previousUnit) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (lower == 'm' && previousUnit == 'h') return 'n';
  return UnitOf(lower) != nullptr ? lower : 0;
}

/// The format's fields and the literal text between them, in order.
struct TFormatPiece {
  char Unit = 0;  // 0: literal text
  std::string Literal;  // the separator's text
};

std::vector<TFormatPiece> SplitFormat(const std::string& format) {
  std::vector<TFormatPiece> pieces;
  char previousUnit = 0;
  for (size_t i = 0; i < format.size();) {
    const char unit = FormatUnit(format[i], previousUnit);
    if (unit == 0) {
      if (pieces.empty() || pieces.back().Unit != 0) pieces.push_back({});
      pieces.back().Literal += format[i++];
      continue;
    }
    // A run of the same letter is one field, however long ("d" or "dd").
    const char letter = format[i];
    while (i < format.size() && format[i] == letter) ++i;
    pieces.push_back({unit, {}});
    previousUnit = unit;
  }
  return pieces;
}

std::string Padded(int number, int digits) {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

bool IsSeparatorChar(char16_t c) {
  return c == u'.' || c == u':' || c == u'/' || c == u'-' || c == u' ';
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

TCustomDateTimeEdit::TCustomDateTimeEdit(TFmxObject* owner) : TControl(owner) { SetCanFocus(true); }

std::vector<TDateTimeField> TCustomDateTimeEdit::Fields() const {
  std::vector<TDateTimeField> fields;
  if (empty_) return fields;
  int column = 0;
  int index = 0;
  for (const TFormatPiece& piece : SplitFormat(Format())) {
    if (piece.Unit == 0) {
      column += Utf8Length(piece.Literal);
      continue;
    }
    const bool typing = index == selected_ && !typed_.empty();
    const int length =
        typing ? static_cast<int>(typed_.size())
               : static_cast<int>(
                     Padded(FieldValue(piece.Unit, value_), UnitOf(piece.Unit)->Digits).size());
    fields.push_back({piece.Unit, column, length});
    column += length;
    ++index;
  }
  return fields;
}

std::string TCustomDateTimeEdit::Text() const {
  std::string text;
  if (empty_) return text;
  int index = 0;
  for (const TFormatPiece& piece : SplitFormat(Format())) {
    if (piece.Unit == 0) {
      text += piece.Literal;
      continue;
    }
    const bool typing = index++ == selected_ && !typed_.empty();
    text += typing ? typed_ : Padded(FieldValue(piece.Unit, value_), UnitOf(piece.Unit)->Digits);
  }
  return text;
}

bool TCustomDateTimeEdit::HasField(char unit) const {
  const std::vector<TDateTimeField> fields = Fields();
  return std::any_of(fields.begin(), fields.end(),
                     [unit](const TDateTimeField& f) { return f.Unit == unit; });
}

void TCustomDateTimeEdit::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Text", Text());
}

void TCustomDateTimeEdit::AccessibleParts(TAccessibleParts& parts) const {
  const std::string text = Text();
  const auto x = [&](int column) {
    return TPlainLook::TextInset + PlainTextWidth(Utf8Left(text, column), kStyleFontSize);
  };
  for (const TDateTimeField& field : Fields())
    parts.emplace_back(std::string(1, field.Unit),
                       TRectF{x(field.Start), 0, x(field.Start + field.Length), Height()});
}

int TCustomDateTimeEdit::FieldAtColumn(int column) const {
  const std::vector<TDateTimeField> fields = Fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    // A column on a separator belongs to the field before it.
    const bool last = i + 1 == fields.size();
    if (last || column < fields[i + 1].Start) return static_cast<int>(i);
  }
  return 0;
}

void TCustomDateTimeEdit::SelectField(int index) {
  TakeTyped();
  const int count = static_cast<int>(Fields().size());
  selected_ = std::clamp(index, 0, std::max(count - 1, 0));
  Changed();
}

void TCustomDateTimeEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
}

void TCustomDateTimeEdit::SetValue(TDateTime value) {
  if (std::isnan(value)) return;
  typed_.clear();
  typedDate_.clear();
  value = Normalized(value);
  if (!empty_ && value == value_ && value == confirmed_) return;
  empty_ = false;
  value_ = value;
  confirmed_ = value;
  Changed();
  Notify(OnChange);
}

void TCustomDateTimeEdit::DoEnter() {
  typed_.clear();
  typedDate_.clear();
  selected_ = 0;
  Changed();
  TControl::DoEnter();
}

void TCustomDateTimeEdit::DoExit() {
  TakeTyped();
  Confirm();
  TControl::DoExit();
}

int TCustomDateTimeEdit::FieldValue(char unit, TDateTime value) const {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliSecond = 0;
  DecodeDateTime(value, year, month, day, hour, minute, second, milliSecond);
  switch (unit) {
    case 'd':
      return day;
    case 'm':
      return month;
    case 'y':
      return year;
    case 'h':
      return hour;
    case 'n':
      return minute;
    case 's':
      return second;
    default:
      return 0;
  }
}

TDateTime TCustomDateTimeEdit::WithField(TDateTime value, char unit, int number) const {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliSecond = 0;
  DecodeDateTime(value, year, month, day, hour, minute, second, milliSecond);
  // Seconds that the format does not show are none of what the user typed or stepped.
  if (!HasField('s')) second = 0;
  int fields[] = {year, month, day, hour, minute, second};
  const TFieldUnit& u = *UnitOf(unit);
  const int slot = unit == 'y'   ? 0
                   : unit == 'm' ? 1
                   : unit == 'd' ? 2
                   : unit == 'h' ? 3
                   : unit == 'n' ? 4
                                 : 5;
  fields[slot] = std::clamp(number, u.Min, u.Max);
  // Typed day by day, month and year, a date passes through months that lack its day: the day
  // typed comes back with the month that has it.
  const auto typedDay = typedDate_.find('d');
  if ((unit == 'm' || unit == 'y') && typedDay != typedDate_.end())
    fields[2] = std::clamp(typedDay->second, 1, UnitOf('d')->Max);
  // Meanwhile the value holds the month's last day; a date still lacking its day when it is
  // confirmed is refused (Confirm).
  fields[2] = std::min(fields[2], DaysInAMonth(fields[0], fields[1]));
  // The milliseconds show in no field: a value the user makes has none.
  TDateTime result = 0;
  if (!TryEncodeDateTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], 0,
                         result))
    return value;
  return Normalized(result);
}

TDateTime TCustomDateTimeEdit::Stepped(TDateTime value, char unit, int steps) const {
  constexpr int kSecondsPerDay = 24 * 60 * 60;
  switch (unit) {
    case 'd':
      return Normalized(IncDay(value, steps));
    case 'm': {
      const int months = FieldValue('y', value) * 12 + FieldValue('m', value) - 1 + steps;
      if (months < 12 || months >= 10000 * 12) return value;
      return WithField(WithField(value, 'y', months / 12), 'm', months % 12 + 1);
    }
    case 'y':
      return WithField(value, 'y', FieldValue('y', value) + steps);
    case 'h':
    case 'n':
    case 's': {
      // Whole seconds, so that a step never lands a hair below the minute it means; the time
      // of day wraps round midnight and the day stays.
      const int unitS = unit == 'h' ? 3600 : unit == 'n' ? 60 : 1;
      int seconds = FieldValue('h', value) * 3600 + FieldValue('n', value) * 60 +
                    (HasField('s') ? FieldValue('s', value) : 0);
      seconds = ((seconds + steps * unitS) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
      return Normalized(std::trunc(value) +
                        EncodeTime(seconds / 3600, seconds / 60 % 60, seconds % 60, 0));
    }
    default:
      return value;
  }
}

void TCustomDateTimeEdit::TakeTyped() {
  if (typed_.empty()) return;
  const std::vector<TDateTimeField> fields = Fields();
  const std::string typed = typed_;
  typed_.clear();
  if (selected_ >= static_cast<int>(fields.size())) return;
  const char unit = fields[selected_].Unit;
  const int number = std::stoi(typed);
  // A month typed into a 31st is a choice of that day as well.
  if (unit == 'm' || unit == 'y') typedDate_.try_emplace('d', FieldValue('d', value_));
  if (unit == 'd' || unit == 'm' || unit == 'y') typedDate_[unit] = number;
  value_ = WithField(value_, unit, number);
  Changed();
}

std::optional<std::string> TCustomDateTimeEdit::ImpossibleDate() const {
  if (typedDate_.empty()) return std::nullopt;
  const auto field = [&](char unit) {
    const auto typed = typedDate_.find(unit);
    return typed != typedDate_.end() ? typed->second : FieldValue(unit, value_);
  };
  TDateTime date = 0;
  if (TryEncodeDate(field('y'), field('m'), field('d'), date)) return std::nullopt;
  std::string text;
  for (const TFormatPiece& piece : SplitFormat(Format())) {
    text += piece.Unit == 0 ? piece.Literal : Padded(field(piece.Unit), UnitOf(piece.Unit)->Digits);
  }
  return text;
}

void TCustomDateTimeEdit::Refuse(const std::string& why) {
  typed_.clear();
  typedDate_.clear();
  value_ = confirmed_;
  refusal_ = why;
  Changed();
  Notify(OnRefuse);
}

void TCustomDateTimeEdit::Confirm() {
  if (const std::optional<std::string> impossible = ImpossibleDate()) {
    Refuse("Error: " + *impossible + " is not a date");
    return;
  }
  typedDate_.clear();
  if (value_ == confirmed_) return;
  confirmed_ = value_;
  Notify(OnChange);
}

void TCustomDateTimeEdit::TypeDigit(int digit) {
  const std::vector<TDateTimeField> fields = Fields();
  if (fields.empty()) return;
  const TFieldUnit& unit = *UnitOf(fields[selected_].Unit);
  typed_ += static_cast<char>('0' + digit);
  Changed();
  // The field is done when no further digit could keep it within its range.
  const int number = std::stoi(typed_);
  const bool full = static_cast<int>(typed_.size()) >= unit.Digits || number * 10 > unit.Max;
  if (!full) return;
  const bool last = selected_ + 1 >= static_cast<int>(fields.size());
  TakeTyped();
  if (last) {
    Confirm();
    return;
  }
  ++selected_;
}

void TCustomDateTimeEdit::Step(int steps) {
  const std::vector<TDateTimeField> fields = Fields();
  if (fields.empty()) return;
  TakeTyped();
  value_ = Stepped(value_, fields[selected_].Unit, steps);
  Changed();
  Confirm();
}

void TCustomDateTimeEdit::KeyPressed(uint16_t& key, char16_t& keyChar, TShiftState /*shift*/) {
  if (key == vkReturn || keyChar == u'\r') {
    TakeTyped();
    Confirm();
    return;
  }
  if (readOnly_) return;
  const int count = static_cast<int>(Fields().size());
  switch (key) {
    case vkLeft:
      SelectField(selected_ - 1);
      return;
    case vkRight:
      SelectField(selected_ + 1);
      return;
    case vkHome:
      SelectField(0);
      return;
    case vkEnd:
      SelectField(count - 1);
      return;
    case vkUp:
      Step(1);
      return;
    case vkDown:
      Step(-1);
      return;
    case vkBack:
      if (!typed_.empty()) typed_.pop_back();
      Changed();
      return;
    default:
      break;
  }
  if (IsDigit(keyChar)) TypeDigit(keyChar - u'0');
  if (IsSeparatorChar(keyChar) && !typed_.empty()) SelectField(selected_ + 1);
}

void TCustomDateTimeEdit::MousePressed(TMouseButton button, TShiftState /*shift*/, float x,
                                       float /*y*/) {
  if (button != TMouseButton::mbLeft) return;
  const float textX = x - TPlainLook::TextInset;
  // A press in the empty rest of the box hits no field: typing then starts at the first one, as
  // after entering the edit, so that a whole value typed there is taken whole.
  if (textX > PlainTextWidth(Text(), kStyleFontSize) + TPlainLook::TextInset) {
    SelectField(0);
    return;
  }
  SelectField(FieldAtColumn(PlainTextColumnAt(Text(), kStyleFontSize, textX)));
}

bool TCustomDateTimeEdit::WheelTurned(TShiftState /*shift*/, int wheelDelta) {
  if (readOnly_ || wheelDelta == 0 || !IsFocused()) return false;
  // A wheel of finer steps than a notch still moves the field by one.
  const int notches = wheelDelta / WheelNotch;
  Step(notches != 0 ? notches : (wheelDelta > 0 ? 1 : -1));
  return true;
}

// ---------------------------------------------------------------------------------------------
// TDateEdit, TTimeEdit

TDateEdit::TDateEdit(TFmxObject* owner) : TCustomDateTimeEdit(owner) {}

std::string TDateEdit::Format() const { return FormatSettings.ShortDateFormat; }

TDateTime TDateEdit::Normalized(TDateTime value) const { return std::trunc(value); }

TTimeEdit::TTimeEdit(TFmxObject* owner) : TCustomDateTimeEdit(owner) {}

std::string TTimeEdit::Format() const { return FormatSettings.ShortTimeFormat; }

// The time of day of a date-time before 1899-12-30 is its distance from the day's start too.
TDateTime TTimeEdit::Normalized(TDateTime value) const {
  return std::fabs(value - std::trunc(value));
}
