#include "platform/fmx/FormInput.h"

#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/Encoding.h"

namespace {

TPointF LocalPoint(const TControl& control, TPointF point) {
  const TRectF bounds = control.AbsoluteRect();
  return {point.X - bounds.Left, point.Y - bounds.Top};
}

/// The control itself or the nearest parent of class T; nullptr when none is one.
template <class T>
T* SelfOrParent(TControl& control) {
  for (TFmxObject* object = &control; object != nullptr; object = object->Parent())
    if (auto* typed = dynamic_cast<T*>(object)) return typed;
  return nullptr;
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

TControl* TFormInput::Alive(TControl* control) const {
  if (control == nullptr || !IsInTree(form_, control) || !control->ParentedVisible())
    return nullptr;
  return control;
}

TControl* TFormInput::Captured() const { return Alive(captured_); }

bool TFormInput::ClickPart(TControl& control, TPointF local) {
  if (auto* box = SelfOrParent<TComboBox>(control)) {
    box->Click();  // first: its handler may fill the entries the list shows, or empty it
    if (Alive(box)) overlay_.OpenComboList(*box);
    return true;
  }
  if (auto* item = dynamic_cast<TListBoxItem*>(&control)) {
    auto* list = dynamic_cast<TListBox*>(item->Parent());
    if (list == nullptr) return false;
    for (int i = 0; i < list->Count(); ++i)
      if (list->ListItems(i) == item) list->ClickItem(i);
    return true;
  }
  if (auto* expander = dynamic_cast<TExpander*>(&control)) {
    if (local.Y < TExpander::HeaderHeight) expander->ToggleByUser();
    return local.Y < TExpander::HeaderHeight;
  }
  return false;
}

void TFormInput::MouseDown(TMouseButton button, TShiftState shift, TPointF point, int clicks) {
  captured_ = nullptr;
  overlay_.HideHint();
  TControl* pressed = form_.ObjectAtPoint(point);
  if (TControl* focused = Alive(form_.Focused());
      focused != nullptr && pressed != focused && !IsInTree(*focused, pressed))
    focused->PointerPressedElsewhere();
  if (overlay_.MouseDown(point)) return;
  // Taken again: what the focused control gave may have changed the form.
  TControl* target = form_.ObjectAtPoint(point);
  captured_ = target;
  if (target == nullptr) return;
  if (button == TMouseButton::mbLeft && target->CanFocus()) target->SetFocusByPress();
  shift = WithButton(shift, button);
  if (clicks == 2) shift.Include(TShiftStateItem::ssDouble);
  const TPointF local = LocalPoint(*target, point);
  target->MouseDown(button, shift, local.X, local.Y);
  // A third quick press is a press again, not a second double click.
  if (clicks == 2 && button == TMouseButton::mbLeft && Alive(target)) target->DblClick();
}

void TFormInput::MouseMove(TShiftState shift, TPointF point) {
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
  captured_ = nullptr;
  if (target == nullptr) return;
  const TPointF local = LocalPoint(*target, point);
  target->MouseUp(button, shift, local.X, local.Y);
  if (button != TMouseButton::mbLeft || !Alive(target) || form_.ObjectAtPoint(point) != target)
    return;
  if (!ClickPart(*target, local)) target->Click();
}

void TFormInput::MouseLeave() {
  overlay_.HideHint();
  if (TControl* left = Alive(hovered_)) left->MouseLeave();
  hovered_ = nullptr;
}

void TFormInput::MouseWheel(TShiftState shift, TPointF point, int notches) {
  if (overlay_.MouseWheel(point, notches)) return;
  for (TControl* control = form_.ObjectAtPoint(point); control != nullptr;
       control = dynamic_cast<TControl*>(control->Parent())) {
    if (control->MouseWheel(shift, notches * WheelNotch)) return;
    // Only a focused combo box steps: one that a scrolled column moves past keeps its choice.
    if (auto* box = dynamic_cast<TComboBox*>(control); box != nullptr && box->IsFocused()) {
      if (box->AbsoluteEnabled()) box->StepItem(notches > 0 ? -1 : 1);
      return;
    }
  }
}

void TFormInput::KeyDown(uint16_t key, TShiftState shift) {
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
  overlay_.HideHint();
  if (overlay_.IsOpen()) return;  // an open list takes the keyboard
  const std::string units = Utf8ToUtf16LE(text);
  for (size_t i = 0; i + 1 < units.size(); i += 2)
    PressKey(0,
             static_cast<char16_t>(static_cast<unsigned char>(units[i]) |
                                   static_cast<unsigned char>(units[i + 1]) << 8),
             shift);
}
