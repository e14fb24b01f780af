#pragma once
// The quick presses at one place that make a double click, counted by the window system's time
// of each press.
#include <cstdint>

/// Counts the presses of a pointer button as SDL does (a press within DoubleClickMs of the last
/// press of the same button, and within DoubleClickRadius pixels of it either way, counts one
/// more), but by the time the window system gave each press, not the time the program took it:
/// a program busy for half a second between the two presses of a double click (a redraw on a
/// loaded machine) would otherwise see two single clicks.
class TClickCount {
 public:
  static constexpr uint32_t DoubleClickMs = 500;
  static constexpr int DoubleClickRadius = 32;

  /// The count of this press (1 for a single click, 2 for the second press of a double click).
  /// timeMs is the window system's clock in milliseconds, which wraps at 2^32.
  int Press(int button, uint32_t timeMs, int x, int y);

 private:
  int count_ = 0;  // 0: no press yet
  int button_ = 0;
  uint32_t timeMs_ = 0;
  int x_ = 0;
  int y_ = 0;
};
