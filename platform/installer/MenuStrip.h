#pragma once
// Where a window's menu bar lies on a screen: in a strip above the window's content, its menus'
// titles side by side from the left, an open menu's items listed below its title.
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

}  // namespace ifw
