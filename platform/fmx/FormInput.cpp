/*
 * Turns the pointer and key events of one form into handler calls on its controls. The overlay may
 * take an event before the control under the pointer or with the focus gets it, except during a
 * drag, when moves go straight to the captured control. The captured and hovered controls are
 * remembered from one event to the next, and handlers may remove or hide controls meanwhile, so
 * they pass through Alive before they are called.
 */
#include "platform/fmx/FormInput.h"

#include "platform/rtl/Encoding.h"

namespace {

// A point at (50, 40) over a control whose corner is at (30, 25) becomes (20, 15).
TPointF LocalPoint(const TControl& control, TPointF point) {
  const TRectF bounds = control.AbsoluteRect();
  return {point.X - bounds.Left, point.Y - bounds.Top};
}

TShiftState WithButton(TShiftState shift, TMouseButton button) {
  switch (button) {
    case TMouseButton::mbLeft:
      shift.Include(TShiftStateItem::ssLeft);
      break;
    case TMouseButton::mbRight:
      shift.Include(TShiftStateItem::ssRight);
      break;
    case TMouseButton::mbMiddle:
      shift.Include(TShiftStateItem::ssMiddle);
      break;
  }
  return shift;
}

}  // namespace

// Membership in the form's tree is tested before the control is asked for its visibility, because
// a remembered pointer may outlive its control.
TControl* TFormInput::Alive(TControl* control) const {
  if (control == nullptr || !IsInTree(form_, control) || !control->ParentedVisible())
    return nullptr;
  return control;
}

TControl* TFormInput::Captured() const { return Alive(captured_); }

void TFormInput::MouseDown(TMouseButton button, TShiftState shift, TPointF point, int clicks) {
  // Dropped first, so a press that the overlay takes leaves no control captured from before.
  captured_ = nullptr;
  form_.NoteAction();
  overlay_.HideHint();
  TControl* pressed = form_.ObjectAtPoint(point);
  // A press on a part inside the focused control does not count as elsewhere.
  if (TControl* focused = Alive(form_.Focused());
      focused != nullptr && pressed != focused && !IsInTree(*focused, pressed))
    focused->PointerPressedElsewhere();
  if (overlay_.MouseDown(point)) return;
  // Taken again: what the focused control gave may have changed the form.
  TControl* target = form_.ObjectAtPoint(point);
  captured_ = target;
  if (target == nullptr) return;
  // Focus moves before the press is delivered, so the control's handler already runs with it.
  // Other buttons leave the focus where it is.
  if (button == TMouseButton::mbLeft && target->CanFocus()) target->SetFocusByPress();
  shift = WithButton(shift, button);
  if (clicks == 2) shift.Include(TShiftStateItem::ssDouble);
  const TPointF local = LocalPoint(*target, point);
  target->MouseDown(button, shift, local.X, local.Y);
  // A third quick press is a press again, not a second double click.
  if (clicks == 2 && button == TMouseButton::mbLeft && Alive(target)) target->DblClick();
}

void TFormInput::MouseMove(TShiftState shift, TPointF point) {
  // A captured control gets the move wherever the pointer is, and hovering stands still meanwhile.
  // If it has gone, the move is handled as one without a drag.
  TControl* target = Alive(captured_);
  if (target == nullptr && overlay_.MouseMove(point)) return;
  if (target == nullptr) {
    target = form_.ObjectAtPoint(point);
    if (target != hovered_) {
      if (TControl* left = Alive(hovered_)) left->MouseLeave();
      hovered_ = target;
    }
    overlay_.Hover(target, point);
  }
  if (target == nullptr) return;
  const TPointF local = LocalPoint(*target, point);
  target->MouseMove(shift, local.X, local.Y);
}

void TFormInput::MouseUp(TMouseButton button, TShiftState shift, TPointF point) {
  if (overlay_.MouseUp(point)) return;
  TControl* target = Alive(captured_);
  // Cleared before the handlers run, so input arriving from within them finds no drag in progress.
  captured_ = nullptr;
  if (target == nullptr) return;
  const TPointF local = LocalPoint(*target, point);
  target->MouseUp(button, shift, local.X, local.Y);
  // Pressing a button, dragging off it and releasing gives no click; neither does a control that
  // its own MouseUp handler removed or hid.
  if (button != TMouseButton::mbLeft || !Alive(target) || form_.ObjectAtPoint(point) != target)
    return;
  target->ClickAt(local, overlay_);
}

void TFormInput::MouseLeave() {
  overlay_.HideHint();
  if (TControl* left = Alive(hovered_)) left->MouseLeave();
  hovered_ = nullptr;
}

void TFormInput::MouseWheel(TShiftState shift, TPointF point, int notches) {
  form_.NoteAction();
  if (overlay_.MouseWheel(point, notches)) return;
  // The cast yields null at a parent that is not a control, which ends the climb.
  for (TControl* control = form_.ObjectAtPoint(point); control != nullptr;
       control = dynamic_cast<TControl*>(control->Parent())) {
    if (control->MouseWheel(shift, notches * WheelNotch)) return;
  }
}

void TFormInput::KeyDown(uint16_t key, TShiftState shift) {
  form_.NoteAction();
  overlay_.HideHint();
  if (overlay_.KeyDown(key)) return;
  PressKey(key, 0, shift);
}

void TFormInput::PressKey(uint16_t key, char16_t keyChar, TShiftState shift) {
  uint16_t pressed = key;
  char16_t typed = keyChar;
  form_.KeyDown(pressed, typed, shift);
  // The release goes to the control that has the focus by then, with the key as it was pressed
  // (a key filter clears only what the press does).
  if (TControl* focused = Alive(form_.Focused())) focused->KeyUp(key, keyChar, shift);
}

void TFormInput::TypeText(const std::string& text, TShiftState shift) {
  form_.NoteAction();
  overlay_.HideHint();
  if (overlay_.IsOpen()) return;  // an open list takes the keyboard
  // Two bytes make one unit, low byte first: E9 00 becomes 0x00E9. A character beyond 16 bits
  // arrives as two presses, one for each half of its surrogate pair.
  const std::string units = Utf8ToUtf16LE(text);
  for (size_t i = 0; i + 1 < units.size(); i += 2)
    PressKey(0,
             static_cast<char16_t>(static_cast<unsigned char>(units[i]) |
                                   static_cast<unsigned char>(units[i + 1]) << 8),
             shift);
}
