/*
 * Turns pointer positions into menu choices and calls on controls. A press is offered to the menu
 * first, then, shifted by ContentTop, to the control under it. Between events, pressed_ keeps the
 * control that accepted the press and openMenu_ the open list.
 */
#include "platform/installer/WindowInput.h"

#include "platform/installer/Application.h"

namespace ifw {

TControl* TWindowInput::ControlAt(int x, int y) const {
  const std::vector<TControl*> controls = window_.Controls();
  // Later controls lie in front, so the search runs backwards. A disabled control is still found
  // and shields those behind it.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    TControl* control = *it;
    const TPixelRect r{control->Left, control->Top, control->Left + control->Width,
                       control->Top + control->Height};
    if (control->Visible && r.Contains(x, y)) return control;
  }
  return nullptr;
}

bool TWindowInput::MenuPress(int x, int y) {
  const TMenuBar* bar = TMenuStrip::Of(window_);
  if (!bar) return false;
  const int wasOpen = openMenu_;
  // Every press closes the open list, before a chosen item runs; wasOpen remembers which it was.
  openMenu_ = NoMenu;
  if (wasOpen != NoMenu) {
    const TMenuItem& menu = *bar->Items()[static_cast<size_t>(wasOpen)];
    for (size_t i = 0; i < menu.Items().size(); ++i) {
      const TMenuItem& item = *menu.Items()[i];
      if (TMenuStrip::IsSeparator(item) ||
          !TMenuStrip::ItemRect(*bar, static_cast<size_t>(wasOpen), i).Contains(x, y))
        continue;
      if (window_.Application()) window_.Application()->ChooseMenuItem(item.Name);
      return true;
    }
  }
  // Below the strip, a press that merely closed a list is used up and reaches no control.
  if (y >= TMenuStrip::Height) return wasOpen != NoMenu;
  for (size_t i = 0; i < bar->Items().size(); ++i)
    if (TMenuStrip::TitleRect(*bar, i).Contains(x, y) && static_cast<int>(i) != wasOpen)
      openMenu_ = static_cast<int>(i);
  return true;
}

void TWindowInput::MouseDown(int x, int y) {
  pressed_ = nullptr;
  if (MenuPress(x, y)) return;
  y -= TMenuStrip::ContentTop(window_);
  TControl* control = ControlAt(x, y);
  if (!control || !control->Enabled) return;
  if (control->MousePressed(x - control->Left, y - control->Top)) pressed_ = control;
}

void TWindowInput::MouseUp(int x, int y) {
  TControl* pressed = pressed_;
  // Cleared before Clicked, so input arriving during the click finds no held press.
  pressed_ = nullptr;
  if (pressed && ControlAt(x, y - TMenuStrip::ContentTop(window_)) == pressed) pressed->Clicked();
}

void TWindowInput::MouseWheel(int x, int y, int notches) {
  if (TControl* control = ControlAt(x, y - TMenuStrip::ContentTop(window_)))
    control->WheelTurned(-notches * WheelStepPx);
}

}  // namespace ifw
