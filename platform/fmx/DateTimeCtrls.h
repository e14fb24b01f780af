#pragma once
// Date and time pickers. Both show their value in the run-time library's FormatSettings (the
// short date, the short time) as fields of digits ("dd", "mm", "yyyy"; "hh", "nn", "ss") between
// literal separators, and take input field by field, as FMX's date and time edits do:
// - a press selects the field under the pointer (one beside the digits, in the empty rest of
//   the box, the first field); entering the edit selects its first field;
// - typed digits replace the selected field's value; once the field can take no further digit
//   the next field is selected; a separator, Left and Right move between the fields, Home and
//   End to the first and the last one;
// - Backspace takes the last digit back from the field being typed;
// - Up and Down, and the wheel while the edit has the focus, step the selected field (a day past
//   the month's end moves into the next month; a time wraps round midnight).
// A field that is left takes its typed value (clamped to its range; seconds and milliseconds
// that no field shows become 0), but a date whose typed day, month or year gives no date (a
// 29.02.2025, a month 13) is refused when it is confirmed: the edit goes back to the value it
// had, fires OnRefuse with Refusal() naming the date, and no OnChange;
// OnChange fires when the value has changed by the time the user confirms it: at the end of the
// last field, on Return, on leaving the edit, and after every step. A value set by the program
// fires OnChange at once when it differs.
// A new edit holds no value and shows nothing, and takes no input, until the program sets one:
// a value nobody chose (the zero date, 30.12.1899) is never shown as if it were one.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"
#include "platform/rtl/Types.h"

/// One field of a date or time edit's text: the letter of its unit (d, m, y, h, n, s), where it
/// starts and how many characters it has.
struct TDateTimeField {
  char Unit = 0;
  int Start = 0;
  int Length = 0;
};

/// Base of the date and time edits: the value, the shown fields and the field-wise input.
class TCustomDateTimeEdit : public TControl {
 public:
  /// The value as shown: the text of the format with the fields of the value filled in (a field
  /// being typed shows what has been typed so far); empty while the edit holds no value.
  std::string Text() const;
  /// Whether the edit holds no value yet (a new edit, before the program sets one).
  bool IsEmpty() const { return empty_; }
  /// The fields of Text(), left to right; none while the edit holds no value.
  std::vector<TDateTimeField> Fields() const;
  /// The field that input goes to (0 = the first one).
  int SelectedField() const { return selected_; }
  /// Selects field index (clamped to the fields), taking the typed value of the field left.
  void SelectField(int index);
  /// The field whose characters lie at or nearest to character position column of Text().
  int FieldAtColumn(int column) const;
  void AccessibleValues(TAccessibleValues& values) const override;
  /// Each field's characters, named by its unit's letter ("d", "m", "y", "h", "n", "s"): a
  /// press there picks the field.
  void AccessibleParts(TAccessibleParts& parts) const override;
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  /// The value changed by the user and confirmed, or set by the program.
  TNotifyEvent OnChange;
  /// A typed date that does not exist was refused; Refusal() says which.
  TNotifyEvent OnRefuse;
  /// The last refusal: "Error: " + the date as typed + " is not a date".
  const std::string& Refusal() const { return refusal_; }

  void DoEnter() override;
  void DoExit() override;

 protected:
  explicit TCustomDateTimeEdit(TFmxObject* owner);
  /// The format the edit shows (read each time: FormatSettings may change).
  virtual std::string Format() const = 0;
  /// The value kept as the edit's kind keeps it (a whole day, a time of day).
  virtual TDateTime Normalized(TDateTime value) const = 0;
  /// The value, 0 while the edit holds none.
  TDateTime Value() const { return value_; }
  /// A value from the program: no typing in progress, OnChange when it differs (a first value
  /// always differs from none).
  void SetValue(TDateTime value);

  void KeyPressed(uint16_t& key, char16_t& keyChar, TShiftState shift) override;
  void MousePressed(TMouseButton button, TShiftState shift, float x, float y) override;
  bool WheelTurned(TShiftState shift, int wheelDelta) override;

 private:
  /// Whether the format shows a field of unit.
  bool HasField(char unit) const;
  /// The field value of unit in value.
  int FieldValue(char unit, TDateTime value) const;
  /// value with the field of unit set to number (clamped to the field's range).
  TDateTime WithField(TDateTime value, char unit, int number) const;
  /// value with the field of unit moved by steps, carrying into the larger units.
  TDateTime Stepped(TDateTime value, char unit, int steps) const;
  void TypeDigit(int digit);
  /// Takes the digits typed into the selected field into the value.
  void TakeTyped();
  /// Fires OnChange when the value differs from the one last confirmed; a typed date that does
  /// not exist is refused instead.
  void Confirm();
  /// The date as typed (typedDate_ over the value's fields) as the format shows it, when it is
  /// no date; nullopt when it is one.
  std::optional<std::string> ImpossibleDate() const;
  /// Goes back to the value last confirmed and fires OnRefuse with why.
  void Refuse(const std::string& why);
  void Step(int steps);

  TDateTime value_ = 0;
  TDateTime confirmed_ = 0;
  bool empty_ = true;
  int selected_ = 0;
  std::string typed_;
  bool readOnly_ = false;
  /// The day, month and year fields typed since the value was last confirmed, as typed (a 31
  /// typed into a June, a month 13): the day comes back with a month typed after it that has it,
  /// and a date they do not give is refused when confirmed.
  std::map<char, int> typedDate_;
  std::string refusal_;
};

/// Picks a date: Date is a whole day (the time of day of a value set is dropped).
class TDateEdit : public TCustomDateTimeEdit {
 public:
  explicit TDateEdit(TFmxObject* owner = nullptr);

  TDate Date() const { return Value(); }
  /// The whole-day part of date (truncated); a change fires OnChange; NaN is ignored.
  void SetDate(TDate date) { SetValue(date); }

 protected:
  std::string Format() const override;
  TDateTime Normalized(TDateTime value) const override;
};

/// Picks a time of day: Time is the fraction of a day (the date part of a value set is dropped).
class TTimeEdit : public TCustomDateTimeEdit {
 public:
  explicit TTimeEdit(TFmxObject* owner = nullptr);

  TTime Time() const { return Value(); }
  /// The time-of-day part of time; a change fires OnChange; NaN is ignored.
  void SetTime(TTime time) { SetValue(time); }

 protected:
  std::string Format() const override;
  TDateTime Normalized(TDateTime value) const override;
};
