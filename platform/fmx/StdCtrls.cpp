/*
 * Keeps the state of the standard controls and turns the user's input into changes of it. Check
 * boxes, switches and the spin box pass a click or step to the setter the program calls too, which
 * stores the value before it fires the event, so a handler reads the new one. In an edit, caret_
 * and anchor_ are the two ends of the selection; typing and deleting both go through
 * ReplaceSelection, and OnChange then waits for Confirm. Groups of radio and speed buttons are
 * kept in no list: checking or pressing one walks the tree from Root to find the others.
 */
#include "platform/fmx/StdCtrls.h"

#include <algorithm>
#include <cmath>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Graphics.h"

// ---------------------------------------------------------------------------------------------
// TLabel

TLabel::TLabel(TFmxObject* owner) : TTextControl(owner) { SetHitTest(false); }

// TextLookChanged is called by hand so that the label takes its text's size at once; switched off,
// it keeps the size it had.
void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Changed();
  TextLookChanged();
}

void TLabel::TextLookChanged() {
  if (!autoSize_) return;
  TBitmap measure;
  // The scratch canvas needs the label's font before it measures, or the size would be that of
  // another font.
  measure.Canvas().Font = EffectiveFont();
  SetSize(measure.Canvas().TextWidth(Text()), measure.Canvas().TextHeight(Text()));
}

// ---------------------------------------------------------------------------------------------
// TEdit

TEdit::TEdit(TFmxObject* owner) : TTextControl(owner) { SetCanFocus(true); }

void TEdit::SetText(const std::string& text) {
  TTextControl::SetText(maxLength_ > 0 ? Utf8Left(text, maxLength_) : text);
}

// The new text counts as confirmed, since OnChange fires right here; leaving the edit afterwards
// does not fire it again.
void TEdit::TextChanged() {
  confirmedText_ = Text();
  caret_ = anchor_ = Utf8Length(Text());
  scroll_ = 0;  // a message is read from its start
  Notify(OnChangeTracking);
  Notify(OnChange);
}

void TEdit::NoteMessage(const std::string& text) {
  messages_.push_back(text);
  if (messages_.size() > MessagesKept) messages_.pop_front();
  ++messageCount_;
  messageState_ = TMessageState::Shown;
  NoteUiChange();
}

void TEdit::NoteMessageState(TMessageState state) {
  if (messageState_ == state) return;
  messageState_ = state;
  NoteUiChange();
}

void TEdit::AccessibleValues(TAccessibleValues& values) const {
  TTextControl::AccessibleValues(values);
  if (Scroll() > 0)
    values.emplace_back("ShownFrom", std::to_string(ColumnAt(TPlainLook::TextInset)));
  if (messageCount_ == 0) return;
  // Numbers count on from the messages already dropped: with 70 noted and 64 kept this starts at
  // 6, so the list runs from Message 7 to Message 70.
  uint64_t number = messageCount_ - messages_.size();
  for (const std::string& message : messages_)
    values.emplace_back("Message " + std::to_string(++number), message);
  // Indexed by TMessageState, so the order must match the enum's.
  static constexpr const char* kStates[] = {" shown", " held", " cleared"};
  values.emplace_back("MessageState",
                      std::to_string(messageCount_) + kStates[static_cast<int>(messageState_)]);
}

void TEdit::SetMaxLength(int maxLength) {
  maxLength_ = std::max(maxLength, 0);
  Changed();
  if (maxLength_ > 0 && Utf8Length(Text()) > maxLength_) SetText(Text());
}

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
}

// The text from character position from on.
static std::string Utf8From(const std::string& text, int from) {
  // The byte length of the first characters is the offset to cut at: for "aéb" and from 2 it is 3,
  // which leaves "b".
  return text.substr(Utf8Left(text, from).size());
}

void TEdit::SetCaretPosition(int position) { MoveCaret(position, false); }

std::string TEdit::SelText() const { return Utf8Left(Utf8From(Text(), SelStart()), SelLength()); }

// Sets both ends directly, since MoveCaret would scroll a long text to its end.
void TEdit::SelectAll() {
  anchor_ = 0;
  caret_ = Utf8Length(Text());
  Changed();
}

void TEdit::MoveCaret(int position, bool extend) {
  caret_ = std::clamp(position, 0, Utf8Length(Text()));
  if (!extend) anchor_ = caret_;
  ScrollToCaret();
  Changed();
}

// The width of the part of the box the text shows in, px.
static float ShownWidth(const TEdit& edit) { return edit.Width() - 2 * TPlainLook::TextInset; }

float TEdit::Scroll() const { return ScrollFor(PlainTextWidth(Text(), EffectiveFontSize())); }

float TEdit::ScrollFor(float textWidth) const {
  if (TextSettings().WordWrap) return 0;  // its lines show the whole text
  // The inner max keeps the upper bound from falling below 0 when the text fits, as std::clamp
  // requires.
  return std::clamp(scroll_, 0.0f, std::max(textWidth - ShownWidth(*this), 0.0f));
}

void TEdit::ScrollToCaret() {
  const float caret = PlainTextWidth(Utf8Left(Text(), caret_), EffectiveFontSize());
  // With 100 px shown and no scroll, a caret at 130 scrolls to 30. From there a caret at 10
  // scrolls back to 10, and one between 30 and 130 leaves the view alone.
  scroll_ = std::min(std::max(Scroll(), caret - ShownWidth(*this)), caret);
  scroll_ = Scroll();  // kept within the text, for the next move to start from
}

int TEdit::ColumnAt(float x) const {
  return PlainTextColumnAt(Text(), EffectiveFontSize(), x - TextLeft());
}

void TEdit::ReplaceSelection(const std::string& text) {
  // Both remainders are cut out before caret_ and anchor_ move, as the selection is derived from
  // those two.
  const std::string before = Utf8Left(Text(), SelStart());
  const std::string after = Utf8From(Text(), SelStart() + SelLength());
  std::string inserted = text;
  if (maxLength_ > 0) {
    // With a limit of 10 and 4 and 3 characters around the selection, 3 fit: "hello" goes in as
    // "hel".
    const int room = maxLength_ - Utf8Length(before) - Utf8Length(after);
    inserted = Utf8Left(inserted, std::max(room, 0));
  }
  caret_ = anchor_ = Utf8Length(before) + Utf8Length(inserted);
  StoreText(before + inserted + after);
  ScrollToCaret();
  Notify(OnChangeTracking);
}

// Decodes UTF-8 into the UTF-16 characters a keyboard would send (characters beyond the basic
// plane, which no key filter lets through anyway, become U+FFFD).
static std::u16string Utf8ToKeyChars(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask strips the length bits from the lead byte. For the euro sign, E2 82 AC, the length
    // is 3 and the mask 0x0F, which leaves 2; the next two bytes add six bits each and give
    // 0x20AC.
    uint32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    // The second condition stops a sequence cut off at the end of the text from being read past
    // it.
    for (size_t k = 1; k < length && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out += cp > 0xFFFF ? u'\uFFFD' : static_cast<char16_t>(cp);
    i += length;
  }
  return out;
}

void TEdit::TypeText(const std::string& text) {
  for (char16_t c : Utf8ToKeyChars(text)) {
    // Both are set afresh for each character, because a key handler may change or clear them.
    uint16_t key = 0;
    char16_t keyChar = c;
    KeyDown(key, keyChar);
  }
}

bool TEdit::SelectingKey(uint16_t key, TShiftState shift) {
  const bool extend = shift.Contains(TShiftStateItem::ssShift);
  const bool command =
      shift.Contains(TShiftStateItem::ssCtrl) || shift.Contains(TShiftStateItem::ssCommand);
  switch (key) {
    case vkLeft:
      // Without Shift a selection collapses to its edge instead of moving a step: with 2 to 5
      // selected, Left goes to 2 and Right to 5. Steps beyond the text are left to MoveCaret to
      // clamp.
      MoveCaret(SelLength() > 0 && !extend ? SelStart() : caret_ - 1, extend);
      return true;
    case vkRight:
      MoveCaret(SelLength() > 0 && !extend ? SelStart() + SelLength() : caret_ + 1, extend);
      return true;
    case vkHome:
      MoveCaret(0, extend);
      return true;
    case vkEnd:
      MoveCaret(Utf8Length(Text()), extend);
      return true;
    case 'A':
      if (!command) return false;
      SelectAll();
      return true;
    default:
      return false;
  }
}

bool TEdit::CaretKey(uint16_t key, TShiftState shift) {
  if (SelectingKey(key, shift)) {
    // Counted here and not in SelectingKey's cases, so Backspace and Delete never count as
    // reading.
    ++readings_;
    return true;
  }
  if (readOnly_ || (key != vkBack && key != vkDelete)) return false;
  if (SelLength() == 0) {
    // Nothing selected: the character before (Backspace) or after (Delete) the caret.
    const int other = key == vkBack ? caret_ - 1 : caret_ + 1;
    // At either end of the text there is nothing to remove, but the key still counts as handled.
    if (other < 0 || other > Utf8Length(Text())) return true;
    // Selects that one character for ReplaceSelection to remove: Backspace with the caret at 3
    // puts the anchor at 2.
    anchor_ = other;
  }
  ReplaceSelection("");
  return true;
}

void TEdit::KeyPressed(uint16_t& key, char16_t& keyChar, TShiftState shift) {
  // TypeText sends key 0, so a carriage return in its text is known by its character alone.
  if (key == vkReturn || keyChar == u'\r') {
    Confirm();
    return;
  }
  if (CaretKey(key, shift)) return;
  if (readOnly_ || keyChar < u' ') return;
  ReplaceSelection(Utf16CharToUtf8(keyChar));
}

void TEdit::MousePressed(TMouseButton button, TShiftState shift, float x, float /*y*/) {
  ++readings_;
  selecting_ = false;
  if (button != TMouseButton::mbLeft) return;
  // Returns with selecting_ still false, so moving the mouse after a double click does not shrink
  // the selection.
  if (shift.Contains(TShiftStateItem::ssDouble)) {
    SelectAll();
    return;
  }
  SetCaretPosition(ColumnAt(x));
  selecting_ = true;
}

void TEdit::MouseMoved(TShiftState /*shift*/, float x, float /*y*/) {
  if (selecting_) MoveCaret(ColumnAt(x), true);
}

void TEdit::MouseReleased(TMouseButton /*button*/, TShiftState /*shift*/, float /*x*/,
                          float /*y*/) {
  selecting_ = false;
}

float TEdit::TextLeft() const {
  const float width = PlainTextWidth(Text(), EffectiveFontSize());
  // A text wider than the box ignores its alignment and is placed by the scroll; the width just
  // measured is passed on to spare a second measuring.
  if (width > ShownWidth(*this)) return TPlainLook::TextInset - ScrollFor(width);
  switch (TextSettings().HorzAlign) {
    case TTextAlign::Leading:
      return TPlainLook::TextInset;
    case TTextAlign::Center:
      return (Width() - width) / 2;
    case TTextAlign::Trailing:
      return Width() - TPlainLook::TextInset - width;
  }
  return TPlainLook::TextInset;
}

void TEdit::Confirm() {
  if (Text() == confirmedText_) return;
  // Stored before OnChange fires, so a handler that makes the edit lose the focus does not get a
  // second OnChange for the same text.
  confirmedText_ = Text();
  Notify(OnChange);
}

void TEdit::DoEnter() {
  SelectAll();
  TTextControl::DoEnter();
}

void TEdit::DoExit() {
  // Comes before the base's exit handling, so OnChange has already run by then.
  Confirm();
  TTextControl::DoExit();
}

// ---------------------------------------------------------------------------------------------
// Buttons

TCustomButton::TCustomButton(TFmxObject* owner) : TTextControl(owner) {}

void TCustomButton::SetModalResult(int result) {
  modalResult_ = result;
  Changed();
}

void TCustomButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  Changed();
}

void TCustomButton::SetCancel(bool cancel) {
  cancel_ = cancel;
  Changed();
}

void TCustomButton::Click() {
  if (!TakesInput()) return;
  Notify(OnClick);
  // Read after OnClick, so the handler can still set the result, or set mrNone to keep it from
  // reaching the form.
  if (modalResult_ == mrNone) return;
  if (auto* form = dynamic_cast<TForm*>(Root())) form->SetModalResult(modalResult_);
}

// A push button takes the focus when pressed, as the framework's does: the edit left behind
// gets its exit (which applies what was typed) before the button's click. A speed button
// does not, so a tool button leaves the focus where it is.
TButton::TButton(TFmxObject* owner) : TCustomButton(owner) { SetCanFocus(true); }

TCornerButton::TCornerButton(TFmxObject* owner) : TCustomButton(owner) { SetCanFocus(true); }

TSpeedButton::TSpeedButton(TFmxObject* owner) : TCustomButton(owner) {}

void TSpeedButton::SetIsPressed(bool pressed) {
  isPressed_ = pressed;
  Changed();
  // Releasing a button leaves its group alone, so a group may have none pressed.
  if (!pressed || groupName_.empty()) return;
  ForEachInTree<TSpeedButton>(*Root(), [this](TSpeedButton& other) {
    if (&other == this || other.groupName_ != groupName_ || !other.isPressed_) return;
    // Written directly, as only the pressed button needs to walk the group.
    other.isPressed_ = false;
    other.Changed();
  });
}

void TSpeedButton::SetStaysPressed(bool staysPressed) {
  staysPressed_ = staysPressed;
  Changed();
}

void TSpeedButton::SetGroupName(const std::string& groupName) {
  groupName_ = groupName;
  Changed();
}

void TSpeedButton::Click() {
  // Checked here as well as in the base, because the pressed state changes before the base is
  // called. OnClick thus sees the new state. In a group StaysPressed has no say: clicking the
  // pressed button leaves it pressed.
  if (!TakesInput()) return;
  if (!groupName_.empty()) {
    SetIsPressed(true);
  } else if (staysPressed_) {
    SetIsPressed(!isPressed_);
  }
  TCustomButton::Click();
}

// ---------------------------------------------------------------------------------------------
// TCheckBox

TCheckBox::TCheckBox(TFmxObject* owner) : TTextControl(owner) { SetCanFocus(true); }

void TCheckBox::SetIsChecked(bool checked) {
  // An unchanged state fires nothing, which also ends the round when an OnChange handler sets the
  // same state again.
  if (checked == isChecked_) return;
  isChecked_ = checked;
  Changed();
  Notify(OnChange);
}

void TCheckBox::AccessibleValues(TAccessibleValues& values) const {
  TTextControl::AccessibleValues(values);
  values.emplace_back("IsChecked", isChecked_ ? "1" : "0");
}

void TCheckBox::Click() {
  if (!TakesInput()) return;
  // OnChange fires from the setter, so it comes before OnClick.
  SetIsChecked(!isChecked_);
  Notify(OnClick);
}

// ---------------------------------------------------------------------------------------------
// TRadioButton

TRadioButton::TRadioButton(TFmxObject* owner) : TTextControl(owner) { SetCanFocus(true); }

bool TRadioButton::IsInGroupOf(const TRadioButton& other) const {
  if (groupName_ != other.groupName_) return false;
  return !groupName_.empty() || Parent() == other.Parent();
}

// Changes this button alone; SetIsChecked uses it on the others so that unchecking them starts no
// further walk.
void TRadioButton::StoreChecked(bool checked) {
  if (checked == isChecked_) return;
  isChecked_ = checked;
  Changed();
  Notify(OnChange);
}

void TRadioButton::SetIsChecked(bool checked) {
  // The new choice is stored first, so its OnChange fires before that of the button it replaces,
  // and both read as checked meanwhile. The walk below runs even if this button was checked
  // already.
  StoreChecked(checked);
  if (!checked) return;
  ForEachInTree<TRadioButton>(*Root(), [this](TRadioButton& other) {
    if (&other != this && IsInGroupOf(other)) other.StoreChecked(false);
  });
}

void TRadioButton::SetGroupName(const std::string& groupName) {
  groupName_ = groupName;
  Changed();
}

void TRadioButton::AccessibleValues(TAccessibleValues& values) const {
  TTextControl::AccessibleValues(values);
  values.emplace_back("IsChecked", isChecked_ ? "1" : "0");
}

void TRadioButton::Click() {
  if (!TakesInput()) return;
  SetIsChecked(true);
  Notify(OnClick);
}

// ---------------------------------------------------------------------------------------------
// TSwitch

TSwitch::TSwitch(TFmxObject* owner) : TControl(owner) { SetCanFocus(true); }

void TSwitch::SetIsChecked(bool checked) {
  if (checked == isChecked_) return;
  isChecked_ = checked;
  Changed();
  Notify(OnSwitch);
}

void TSwitch::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("IsChecked", isChecked_ ? "1" : "0");
}

void TSwitch::Click() {
  if (!TakesInput()) return;
  SetIsChecked(!isChecked_);
  Notify(OnClick);
}

// ---------------------------------------------------------------------------------------------
// Range controls

TRangeControl::TRangeControl(TFmxObject* owner, float min, float max, float value)
    : TControl(owner), min_(min), max_(max), value_(value) {}

void TRangeControl::SetMin(float min) {
  if (std::isnan(min)) return;
  min_ = min;
  // The other bound moves before Clamp, so min_ never exceeds max_ there. With 0 to 100 and a
  // value of 40, a new minimum of 150 makes the range 150 to 150 and the value 150.
  max_ = std::max(max_, min_);
  Changed();
  Clamp();
}

void TRangeControl::SetMax(float max) {
  if (std::isnan(max)) return;
  max_ = max;
  min_ = std::min(min_, max_);
  Changed();
  Clamp();
}

void TRangeControl::SetValue(float value) {
  // NaN would pass through std::clamp unchanged and never equal the stored value, so it is turned
  // away first.
  if (std::isnan(value)) return;
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  // The value moves the bar or the thumb within the control: its rectangle alone is drawn anew.
  ChangedInPlace();
  Notify(OnChange);
}

// Sends the value through SetValue again, so OnChange fires only if the new range moved it.
void TRangeControl::Clamp() { SetValue(value_); }

TProgressBar::TProgressBar(TFmxObject* owner) : TRangeControl(owner, 0, 100, 0) {}

TAlphaTrackBar::TAlphaTrackBar(TFmxObject* owner) : TRangeControl(owner, 0, 1, 0) {
  SetCanFocus(true);
}

TSpinBox::TSpinBox(TFmxObject* owner) : TRangeControl(owner, 0, 100, 0) { SetCanFocus(true); }

void TSpinBox::SetIncrement(float increment) {
  increment_ = increment;
  Changed();
}

void TSpinBox::StepUp() {
  // SetValue stops the step at the range's end: 99.5 plus 1 gives 100, and a further step changes
  // nothing and fires no OnChange.
  if (TakesInput()) SetValue(Value() + increment_);
}

void TSpinBox::StepDown() {
  if (TakesInput()) SetValue(Value() - increment_);
}
