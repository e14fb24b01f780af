#pragma once
// The main window's control tree as data: one row per control (name, kind, parent, caption,
// alignment, size, event and handler, flags), from which the window builds its controls. Rows
// that follow a pattern (the time-shift buttons, the four strip-chart panels, the X-jumbo rows,
// the menus) are made from their own tables, so each such family is written once.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/fmx/Controls.h"

class TForm;
class TMainMenu;

/// The control classes the main window is made of.
enum class TControlKind {
  Layout,
  FlowLayout,
  VertScrollBox,
  Expander,
  Rectangle,
  Image,
  Label,
  Text,
  Edit,
  Memo,
  Button,
  SpeedButton,
  CheckBox,
  RadioButton,
  ComboBox,
  ListBox,
  ListBoxItem,
  ListView,
  ProgressBar,
  DateEdit,
  TimeEdit,
  Grid,
  MenuItem
};

/// The event a row's handler is bound to.
enum class TControlEvent {
  None,
  OnClick,
  OnChange,
  OnMouseUp,
  OnResize,
  OnExpandedChanging,
  OnCalcContentBounds,
  OnPaint
};

/// Row flags.
namespace ControlFlag {
inline constexpr uint8_t Closed = 1;  ///< an expander that starts collapsed
inline constexpr uint8_t Hidden = 2;  ///< Visible false at load
inline constexpr uint8_t Disabled = 4;  ///< Enabled false at load
inline constexpr uint8_t NoMargins = 8;  ///< no margins (else 2 on every side)
inline constexpr uint8_t StaysPressed = 16;
inline constexpr uint8_t Default = 32;  ///< the window's default button: Return presses it
/// an expander that fills its place: its header is a title bar that does not collapse it
inline constexpr uint8_t TitleBar = 64;
}  // namespace ControlFlag

/// One control of the main window. Text is the caption; for a combo box it holds its items
/// separated by "|". Width and Height 0 keep the class's default (or what the alignment gives).
/// A speed button's GroupName is the row's Group.
struct TControlRow {
  std::string Name;
  TControlKind Kind;
  std::string Parent;  ///< "" for the form itself, "MainMenu" for the menu bar
  std::string Text;
  TAlignLayout Align = TAlignLayout::None;
  float Width = 0;
  float Height = 0;
  TControlEvent Event = TControlEvent::None;
  std::string Handler{};
  uint8_t Flags = 0;
  std::string Group{};
};

/// A combo-box row's text of items ("a|b|c").
std::string JoinControlItems(std::span<const std::string_view> items);
/// The items of a combo-box row's text ("a|b|c"); empty for an empty text.
std::vector<std::string> SplitControlItems(std::string_view text);

/// Every row of the main window, parents before their children, in child order.
const std::vector<TControlRow>& MainWindowRows();

/// Looks a control up by name; nullptr when there is none.
using TNamedControls = std::unordered_map<std::string, TFmxObject*>;

/// Binds one row's handler: called once per row that names a handler.
using THandlerBinder = std::function<void(TFmxObject& control, const TControlRow& row)>;

/// Makes the rows' controls, owned by form, in the given menu bar and form; returns them by
/// name. EArgumentException for a row whose parent comes later or does not exist, or a name
/// used twice.
TNamedControls BuildControlTree(TForm& form, TMainMenu& mainMenu,
                                const std::vector<TControlRow>& rows, const THandlerBinder& bind);
