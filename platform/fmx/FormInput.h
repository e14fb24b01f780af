#pragma once
// A pointer and a keyboard over one form, as a window system delivers them: the form's overlay
// (its menu bar and open drop-down lists) takes them first; a press anywhere but on the focused
// control lets that control give its typed text first; else the control under a press gets
// the press, keeps the pointer until the release (so a drag stays with it) and is
// clicked when the release falls on it (the control itself says which of its parts the click
// takes: a list row, an expander's header, a combo box that drops its list down through the
// overlay); a second quick press is a double click; the wheel goes
// to the control under the pointer and up its parents until one takes it (a combo box, a date
// or a time edit takes it only while focused, so that scrolling a column past them changes none
// of them); keys go to the form
// (menu shortcuts first, then the focused control with its key filter), each followed by its
// release at the focused control, and typed text goes there character by character; the pointer resting on a control shows its hint until a press,
// a key or the pointer leaving it. The same entry points the tests call on the controls, so a
// display back end and a test reach the same handlers. UI thread only.
#include <cstdint>
#include <string>

#include "platform/fmx/FormOverlay.h"
#include "platform/fmx/Forms.h"

class TFormInput {
 public:
  explicit TFormInput(TForm& form) : form_(form), overlay_(form) {}

  /// The menu bar and the open drop-down lists, for drawing them.
  const TFormOverlay& Overlay() const { return overlay_; }

  /// point is in the form's client coordinates (the menu bar lies above them, at negative y);
  /// clicks counts the quick presses at one place (2: the second press of a double click, after
  /// which the control gets its DblClick).
  void MouseDown(TMouseButton button, TShiftState shift, TPointF point, int clicks = 1);
  void MouseMove(TShiftState shift, TPointF point);
  void MouseUp(TMouseButton button, TShiftState shift, TPointF point);
  /// The pointer left the form.
  void MouseLeave();
  /// The window lost the keyboard focus (another window took it): the open lists close, as a
  /// platform's menus do.
  void FocusLost() { overlay_.Close(); }
  /// notches > 0 turn the wheel away from the user.
  void MouseWheel(TShiftState shift, TPointF point, int notches);
  /// A key that types no text (Return, Escape, Back, Tab, a shortcut's key).
  void KeyDown(uint16_t key, TShiftState shift);
  /// Typed text (UTF-8), one key press per UTF-16 character, with no key code.
  void TypeText(const std::string& text, TShiftState shift = {});

  /// The control that holds the pointer during a drag; nullptr when no button is held.
  TControl* Captured() const;

 private:
  /// One key pressed and released: the form takes the press, the focused control the release.
  void PressKey(uint16_t key, char16_t keyChar, TShiftState shift);
  /// control while it still belongs to the form and takes input, else nullptr.
  TControl* Alive(TControl* control) const;

  TForm& form_;
  TFormOverlay overlay_;
  TControl* captured_ = nullptr;
  TControl* hovered_ = nullptr;
};
