#pragma once
// Menus: the main menu bar and its items, with keyboard shortcuts.
#include <cstdint>
#include <string>
#include <vector>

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
/// every item above it are enabled and visible. An item whose text is "-" is a separator line.
class TMenuItem : public TTextControl {
 public:
  explicit TMenuItem(TFmxObject* owner = nullptr);

  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);
  /// Whether the item shows a check mark.
  bool IsChecked() const { return isChecked_; }
  void SetIsChecked(bool checked);
  bool IsSeparator() const { return Text() == SeparatorText; }
  /// The sub-items (the children that are menu items).
  int ItemsCount() const;
  TMenuItem* Items(int index) const;

  static constexpr const char* SeparatorText = "-";

 private:
  TShortCut shortCut_ = 0;
  bool isChecked_ = false;
};

/// The menu bar of a form: a child of the form, its items are its children. The form's window
/// shows it above the client area.
class TMainMenu : public TFmxObject {
 public:
  explicit TMainMenu(TFmxObject* owner = nullptr);
};

/// The form's menu bar: its first child that is a main menu; nullptr when it has none.
TMainMenu* FormMainMenu(const TFmxObject& form);

/// The visible menu items among parent's children: a menu item's rows of its list, a main
/// menu's items on the bar.
std::vector<TMenuItem*> MenuRows(const TFmxObject& parent);

/// Clicks the first enabled, visible menu item below root whose shortcut is shortCut; returns
/// whether there was one.
bool DispatchShortCut(TFmxObject& root, TShortCut shortCut);
