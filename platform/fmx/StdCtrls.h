#pragma once
// The standard controls: labels, edits, buttons, check boxes, radio buttons, switches and the
// range controls (progress bar, alpha track bar, spin box).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/fmx/Controls.h"

/// Calls fn for every object of class T in the tree below root (root included), depth first in
/// child order.
template <class T, class Fn>
void ForEachInTree(TFmxObject& root, Fn fn) {
  if (auto* match = dynamic_cast<T*>(&root)) fn(*match);
  for (TFmxObject* child : root.Children()) ForEachInTree<T>(*child, fn);
}

/// A text that shows, takes no mouse hits and no focus. With AutoSize it is as wide and as high
/// as its text in its font.
class TLabel : public TTextControl {
 public:
  explicit TLabel(TFmxObject* owner = nullptr);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

 protected:
  void TextLookChanged() override;

 private:
  bool autoSize_ = false;
};

/// A one-line text entry with a caret and a selection (positions in characters). Typing sends
/// each character through OnKeyDown (which may change or clear it), replaces the selection with
/// what is left (or inserts it at the caret) and fires OnChangeTracking; OnChange follows when
/// the user confirms (Return, or leaving the edit). Backspace and Delete remove the selection, or
/// the character before or after the caret; Left, Right, Home and End move the caret (with Shift
/// they stretch the selection); Ctrl+A selects the whole text. Entering the edit selects its whole
/// text, as a Tab into it shows; a press then puts the caret where it falls, a drag stretches the
/// selection to the pointer, and a double click selects the whole text again. A read-only edit
/// takes the caret and the selection (to be read and copied) but no typing. A text set by the
/// program fires OnChangeTracking and OnChange at once when it differs from the old one, and puts
/// the caret after it.
///
/// A text wider than the box shows in part, scrolled sideways: each caret move the user makes
/// (a key, a press, a drag, typing) scrolls it the least that brings the caret into view, and the
/// scroll never runs past the text's end; selecting the whole text leaves the view where it is, a
/// text set by the program shows from its start, and a text that fits shows whole at its
/// alignment. Painting and pressing both place the text by TextLeft, so a press on a scrolled
/// edit puts the caret under the pointer. An edit whose TextSettings wrap words (a read-only
/// message area several lines high) breaks its text at blanks into lines from its top and never
/// scrolls.
class TEdit : public TTextControl {
 public:
  explicit TEdit(TFmxObject* owner = nullptr);

  /// The text, cut to MaxLength characters when a maximum is set.
  void SetText(const std::string& text) override;
  /// Maximum number of characters; 0 means no limit. A shorter limit cuts the text.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  /// Whether typing is refused (the program can still set the text).
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  /// Where the caret stands: 0 (before the text) to the text's length.
  int CaretPosition() const { return caret_; }
  /// Moves the caret (clamped to the text) and drops the selection.
  void SetCaretPosition(int position);
  /// The first selected character and the selection's length (0: nothing selected).
  int SelStart() const { return std::min(anchor_, caret_); }
  int SelLength() const { return std::abs(caret_ - anchor_); }
  /// The selected text.
  std::string SelText() const;
  void SelectAll();
  /// Where the text starts, px from the edit's left edge, as the plain look draws it (left of
  /// the box when the text is scrolled).
  float TextLeft() const;

  /// How many of the user's actions went to reading the edit: presses in it and keys that moved
  /// its caret or selection (typing and deleting are none). Its form counts each among its
  /// Actions too.
  uint64_t Readings() const { return readings_; }

  /// Types text (UTF-8) key by key, as a user would.
  void TypeText(const std::string& text);

  /// What became of the newest message shown in the edit as a message line.
  enum class TMessageState { Shown, Held, Cleared };
  /// The message line's record, for tests that drive the windows from outside: each text shown
  /// as a message numbered in the order shown (1 first), the newest MessagesKept of them kept
  /// after their text is gone, and what became of the newest (still shown after its notice's time,
  /// or cleared). The record changes what the window reports, never what it shows.
  void NoteMessage(const std::string& text);
  void NoteMessageState(TMessageState state);
  static constexpr size_t MessagesKept = 64;
  /// The text; while it is scrolled, the character position of the gap nearest the left edge of
  /// the part shown as "ShownFrom"; each kept message as "Message <n>" and the newest one's state
  /// as "MessageState" ("<n> shown", "<n> held" or "<n> cleared").
  void AccessibleValues(TAccessibleValues& values) const override;

  TNotifyEvent OnChange;
  TNotifyEvent OnChangeTracking;

  void DoEnter() override;
  void DoExit() override;

 protected:
  void TextChanged() override;
  void KeyPressed(uint16_t& key, char16_t& keyChar, TShiftState shift) override;
  void MousePressed(TMouseButton button, TShiftState shift, float x, float y) override;
  void MouseMoved(TShiftState shift, float x, float y) override;
  void MouseReleased(TMouseButton button, TShiftState shift, float x, float y) override;

 private:
  void Confirm();
  /// Puts text in place of the selection (of the empty selection at the caret) and the caret
  /// after it.
  void ReplaceSelection(const std::string& text);
  /// Moves the caret to position; with extend the selection's other end stays.
  void MoveCaret(int position, bool extend);
  /// Keys that move the caret or edit around it; whether key was one.
  bool CaretKey(uint16_t key, TShiftState shift);
  /// Keys that move the caret or select; whether key was one.
  bool SelectingKey(uint16_t key, TShiftState shift);
  /// The character position of the gap nearest to x (px from the edit's left edge) in the part
  /// shown.
  int ColumnAt(float x) const;
  /// How far the text is scrolled to the left, px: the scroll kept, held within the text's
  /// overflow of the box as it is now (0 for a text that fits).
  float Scroll() const;
  /// Scroll for the text, textWidth px wide as its caller measured it already.
  float ScrollFor(float textWidth) const;
  /// Scrolls the least that brings the caret into view.
  void ScrollToCaret();

  int maxLength_ = 0;
  bool readOnly_ = false;
  std::string confirmedText_;
  int caret_ = 0;
  int anchor_ = 0;
  float scroll_ = 0;  // px; read through Scroll()
  bool selecting_ = false;  // a press went down in the text and a drag stretches the selection
  uint64_t readings_ = 0;
  std::deque<std::string> messages_;  // the newest last
  uint64_t messageCount_ = 0;
  TMessageState messageState_ = TMessageState::Shown;
};

/// Base of the push buttons: a caption and OnClick. A button with a ModalResult gives it to its
/// form after OnClick (which closes a modal form); Return in the form clicks its Default button
/// and Escape its Cancel button.
class TCustomButton : public TTextControl {
 public:
  explicit TCustomButton(TFmxObject* owner = nullptr);

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel);
  void Click() override;

 private:
  int modalResult_ = 0;
  bool default_ = false;
  bool cancel_ = false;
};

class TButton : public TCustomButton {
 public:
  explicit TButton(TFmxObject* owner = nullptr);
};

/// A button with rounded corners (drawn the same here).
class TCornerButton : public TCustomButton {
 public:
  explicit TCornerButton(TFmxObject* owner = nullptr);
};

/// A button that can stay pressed. Buttons with the same GroupName under the same form form a
/// group of which at most one is pressed; a click presses a grouped button, toggles one with
/// StaysPressed, and only clicks any other.
class TSpeedButton : public TCustomButton {
 public:
  explicit TSpeedButton(TFmxObject* owner = nullptr);

  bool IsPressed() const { return isPressed_; }
  /// Pressing a grouped button releases the others of its group.
  void SetIsPressed(bool pressed);
  bool StaysPressed() const { return staysPressed_; }
  void SetStaysPressed(bool staysPressed);
  const std::string& GroupName() const { return groupName_; }
  void SetGroupName(const std::string& groupName);

  void Click() override;

 private:
  bool isPressed_ = false;
  bool staysPressed_ = false;
  std::string groupName_;
};

/// A box with a tick; a click toggles it.
class TCheckBox : public TTextControl {
 public:
  explicit TCheckBox(TFmxObject* owner = nullptr);

  bool IsChecked() const { return isChecked_; }
  /// A changed state fires OnChange.
  void SetIsChecked(bool checked);
  void Click() override;
  void AccessibleValues(TAccessibleValues& values) const override;

  TNotifyEvent OnChange;

 private:
  bool isChecked_ = false;
};

/// One of a group of exclusive choices: the radio buttons with the same GroupName under the same
/// form (with an empty GroupName: under the same parent). Checking one unchecks the others; each
/// button whose state changes fires its OnChange. A click checks the button.
class TRadioButton : public TTextControl {
 public:
  explicit TRadioButton(TFmxObject* owner = nullptr);

  bool IsChecked() const { return isChecked_; }
  void SetIsChecked(bool checked);
  const std::string& GroupName() const { return groupName_; }
  void SetGroupName(const std::string& groupName);
  void Click() override;
  void AccessibleValues(TAccessibleValues& values) const override;

  TNotifyEvent OnChange;

 private:
  bool IsInGroupOf(const TRadioButton& other) const;
  void StoreChecked(bool checked);

  bool isChecked_ = false;
  std::string groupName_;
};

/// An on/off switch; a click toggles it and fires OnSwitch.
class TSwitch : public TControl {
 public:
  explicit TSwitch(TFmxObject* owner = nullptr);

  bool IsChecked() const { return isChecked_; }
  /// A changed state fires OnSwitch.
  void SetIsChecked(bool checked);
  void Click() override;
  void AccessibleValues(TAccessibleValues& values) const override;

  TNotifyEvent OnSwitch;

 private:
  bool isChecked_ = false;
};

/// A control with a value kept within Min..Max. A new Max below Min lowers Min to it (and a new
/// Min above Max raises Max), and the value is clamped again after every change of the range.
class TRangeControl : public TControl {
 public:
  TRangeControl(TFmxObject* owner, float min, float max, float value);

  float Min() const { return min_; }
  void SetMin(float min);
  float Max() const { return max_; }
  void SetMax(float max);
  float Value() const { return value_; }
  /// The value clamped to Min..Max; a changed value fires OnChange. NaN leaves the value as is.
  void SetValue(float value);

  TNotifyEvent OnChange;

 private:
  void Clamp();

  float min_;
  float max_;
  float value_;
};

/// A bar that shows progress (0..100 at creation).
class TProgressBar : public TRangeControl {
 public:
  explicit TProgressBar(TFmxObject* owner = nullptr);
};

/// A slider for an opacity (0..1 at creation).
class TAlphaTrackBar : public TRangeControl {
 public:
  explicit TAlphaTrackBar(TFmxObject* owner = nullptr);
};

/// A number entry with up and down buttons (0..100 at creation, step Increment).
class TSpinBox : public TRangeControl {
 public:
  explicit TSpinBox(TFmxObject* owner = nullptr);

  float Increment() const { return increment_; }
  void SetIncrement(float increment);
  /// The user's clicks on the up and down buttons.
  void StepUp();
  void StepDown();

 private:
  float increment_ = 1;
};
