#pragma once
// Menus: the main menu bar and its items, with keyboard shortcuts.
#include <cstdint>
#include <string>

#include "platform/fmx/Controls.h"

/// A key with its modifiers in one number: the virtual key code in the low byte, plus scShift,
/// scCtrl, scAlt and scCommand; 0 is no shortcut.
using TShortCut = uint16_t;
inline constexpr TShortCut scCommand = 0x1000;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

/// The shortcut of key pressed with the modifiers of shift.
TShortCut ShortCut(uint16_t key, TShiftState shift);

/// An entry of a menu. Its sub-items are its children. A click runs OnClick while the item and
/// every item above it are enabled and visible.
class TMenuItem : public TTextControl {
 public:
  explicit TMenuItem(TFmxObject* owner = nullptr);

  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);
  /// The sub-items (the children that are menu items).
  int ItemsCount() const;
  TMenuItem* Items(int index) const;

 private:
  TShortCut shortCut_ = 0;
};

/// The menu bar of a form; its items are its children.
class TMainMenu : public TFmxObject {
 public:
  explicit TMainMenu(TFmxObject* owner = nullptr);
};

/// Clicks the first enabled, visible menu item below root whose shortcut is shortCut; returns
/// whether there was one.
bool DispatchShortCut(TFmxObject& root, TShortCut shortCut);
