#pragma once
// The pointer over one window, as a screen delivers it. A press goes to the shown, enabled
// control under it, which says whether it holds the press; a release on the control holding the
// press is its click, a release elsewhere lets the press go. The wheel goes to the control under
// the pointer. What each control does with them is its own (TControl's MousePressed, Clicked,
// WheelTurned): a button pushes, a label acts on the press, a text area takes the typing or
// scrolls. On a window that shows a menu bar (MenuStrip), a press on a menu's title opens its
// list and a press on an item chooses it.
// Points are in the screen window's pixels, menu strip included. UI thread only.
#include "platform/installer/MenuStrip.h"
#include "platform/installer/Window.h"

namespace ifw {

class TWindowInput {
 public:
  /// Pixels a wheel notch scrolls.
  static constexpr int WheelStepPx = 48;
  /// No menu is open.
  static constexpr int NoMenu = -1;

  explicit TWindowInput(TWindow& window) : window_(window) {}

  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  /// notches > 0 turn the wheel away from the user, which scrolls up.
  void MouseWheel(int x, int y, int notches);
  /// The window's close button: asks the window to close.
  void CloseAsked() { window_.Close(); }
  /// The user resized the screen window to width × height pixels, strip included.
  void Resized(int width, int height) {
    window_.UserResize(width, height - TMenuStrip::ContentTop(window_));
  }

  /// The menu whose list is open; NoMenu for none.
  int OpenMenu() const { return openMenu_; }
  /// The control a press holds until its release; nullptr when none.
  const TControl* Pressed() const { return pressed_; }

 private:
  /// The front-most shown control at the content point (x, y); nullptr for none.
  TControl* ControlAt(int x, int y) const;
  /// Handles a press on the menu strip or an open list; false when it concerns no menu.
  bool MenuPress(int x, int y);

  TWindow& window_;
  TControl* pressed_ = nullptr;
  int openMenu_ = NoMenu;
};

}  // namespace ifw
