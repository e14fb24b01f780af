#pragma once
// The pointer over one window, as a screen delivers it, and where the window's menu bar lies on
// the screen. A push button, check box or radio button acts when a press and its release both
// fall on it (a release elsewhere lets the press go); a label takes the press itself; a press on
// an editable text area makes it the one typed text goes to; the wheel scrolls the text area or
// HTML viewer under the pointer. A window that shows a menu bar has it in a strip above its
// content: a press on a menu's title opens its list, a press on an item chooses it. Points are in
// the screen window's pixels, strip included. UI thread only.
#include <cstddef>
#include <string>

#include "platform/installer/Menus.h"
#include "platform/installer/Window.h"

namespace ifw {

/// A rectangle in whole pixels; Right and Bottom lie just outside.
struct TPixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

/// The menu bar's strip and its lists.
struct TMenuStrip {
  static constexpr int Height = 22;
  static constexpr int ItemHeight = 20;
  static constexpr int ListWidth = 200;
  /// Width of a menu's title: a margin and a generous width per character of its caption.
  static constexpr int TitleMargin = 16;
  static constexpr int TitleCharWidth = 8;

  /// The menu bar window shows on a screen (its own, else the application's); nullptr when it
  /// shows none.
  static const TMenuBar* Of(const TWindow& window);
  /// How far the window's content lies below the screen window's top.
  static int ContentTop(const TWindow& window) { return Of(window) ? Height : 0; }
  /// Where the title of the bar's menu number index lies.
  static TPixelRect TitleRect(const TMenuBar& bar, size_t index);
  /// Where the row of item number item of the bar's menu number menu lies in its open list.
  static TPixelRect ItemRect(const TMenuBar& bar, size_t menu, size_t item);
  /// A caption as shown: its "&" mnemonic marks removed ("&&" shows one "&").
  static std::string ShownCaption(const std::string& caption);
  /// Whether an item is a separator line.
  static bool IsSeparator(const TMenuItem& item) { return item.Caption == "-"; }
};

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
  void Resized(int width, int height) { window_.UserResize(width, height - TMenuStrip::ContentTop(window_)); }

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
