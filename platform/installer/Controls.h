#pragma once
// The installer framework's controls: plain objects with the design properties and events the
// installer uses. Positions and sizes are in points from the top-left corner of the window's
// content. The window that a control is added to owns it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/installer/Picture.h"

namespace ifw {

class TWindow;

/// Alignment of a label's or text area's text.
enum class TTextAlign { Left, Center, Right };

/// How far a scrolling text is scrolled down, px; the renderer sets how far it can go.
struct TScrollState {
  int Top = 0;
  int Limit = 0;
  /// Scrolls by px (> 0: down), staying within 0 and Limit.
  void ScrollBy(int px);
};

/// What a control shows, as (property, value) pairs.
using TAccessibleValues = std::vector<std::pair<std::string, std::string>>;

/// What every control has.
class TControl {
 public:
  TControl(std::string name, int index) : Name(std::move(name)), Index(index) {}
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  /// The name the control is registered under; members of a control array share it.
  std::string Name;
  /// The index within its control array; -1 for a control that is no member of one.
  int Index = -1;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int TabIndex = 0;
  bool Visible = true;
  bool Enabled = true;
  bool TabStop = true;
  /// Deactivated together with its window.
  bool AutoDeactivate = true;
  std::string HelpTag;
  std::string TextFont = "System";
  /// Points; 0 is the system's default size.
  int TextSize = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor TextColor = kBlack;
  /// Window edges whose distance the control keeps when the window is resized.
  bool LockLeft = false;
  bool LockTop = false;
  bool LockRight = false;
  bool LockBottom = false;

  /// Sets the rectangle in one step.
  void SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
  }
  /// Sets which window edges the control keeps its distance to.
  void SetLocks(bool left, bool top, bool right, bool bottom) {
    LockLeft = left;
    LockTop = top;
    LockRight = right;
    LockBottom = bottom;
  }

  /// The window holding the control; nullptr before it is added to one.
  TWindow* Window() const { return window_; }
  void SetWindow(TWindow* window) { window_ = window; }
  /// Redraws the control at once: nothing to do, since a screen draws its shown windows again
  /// after every input and every short while.
  void Refresh() {}
  /// Adds what the control shows (its texts, marks) to values, for those who read the screen
  /// without seeing it.
  virtual void AccessibleValues(TAccessibleValues& /*values*/) const {}

  // The pointer, as the window's input hands it to the shown, enabled control under it; each
  // control answers for itself, so the window's input names no kind of control.
  /// A press at (x, y) relative to the top-left corner; whether the control holds the press
  /// until its release, which completes a click when it falls on the control (Clicked).
  virtual bool MousePressed(int /*x*/, int /*y*/) { return true; }
  /// A press the control held was released on it: the control's click (nothing here).
  virtual void Clicked() {}
  /// The wheel turned over the control, asking its content to scroll px down (< 0: up);
  /// nothing here.
  virtual void WheelTurned(int /*px*/) {}

 private:
  TWindow* window_ = nullptr;
};

/// A push button; Return presses the window's default button, Escape its cancel button.
class TPushButton : public TControl {
 public:
  using TControl::TControl;
  std::string Caption;
  bool Default = false;
  bool Cancel = false;
  /// Runs when the button is pushed.
  std::function<void()> Action;
  /// Pushes the button as a click does: nothing happens while it is hidden or disabled.
  void Push();
  void AccessibleValues(TAccessibleValues& values) const override;
  void Clicked() override { Push(); }
};

/// A label with static text.
class TLabel : public TControl {
 public:
  using TControl::TControl;
  std::string Text;
  bool Multiline = false;
  TTextAlign TextAlign = TTextAlign::Left;
  bool Selectable = false;
  bool Transparent = false;
  /// Runs on a mouse-down inside the label at (x, y) relative to its top-left corner.
  std::function<void(int x, int y)> MouseDown;
  /// A click at (x, y); nothing happens while the label is hidden or disabled.
  void Click(int x = 0, int y = 0);
  void AccessibleValues(TAccessibleValues& values) const override;
  /// A label acts on the press itself and holds none.
  bool MousePressed(int x, int y) override;
};

/// A text area.
class TTextArea : public TControl {
 public:
  using TControl::TControl;
  std::string Text;
  bool ReadOnly = false;
  bool Multiline = true;
  bool ScrollbarVertical = true;
  bool ScrollbarHorizontal = false;
  bool HasBorder = true;
  bool Styled = false;
  bool AcceptTabs = false;
  bool HideSelection = true;
  bool UseFocusRing = true;
  bool SpellChecking = false;
  TColor BackColor = kWhite;
  TTextAlign TextAlign = TTextAlign::Left;
  /// The most characters it takes; 0 for no limit.
  int LimitText = 0;
  TScrollState Scroll;
  /// Runs after the user's typing changed the text.
  std::function<void()> TextChanged;

  /// Whether the user may type into it: shown, enabled and not read-only.
  bool Editable() const { return Visible && Enabled && !ReadOnly; }
  /// Typed text (UTF-8) in place of the selected text, else added at the end, as far as
  /// LimitText lets it; a one-line area takes no line breaks. Nothing unless Editable. Either
  /// change runs TextChanged.
  void Type(const std::string& text);
  /// Removes the selected text, else the last character, as the Backspace key; nothing unless
  /// Editable.
  void DeleteBackward();
  /// Selects the whole text (Cmd+A, or a one-line box taking the focus); typing or Backspace
  /// then replaces it. The selection ends when the text changes, or with Deselect.
  void SelectAll() { selected_ = Text; }
  /// Ends the selection; typing goes on at the end of the text.
  void Deselect() { selected_.reset(); }
  /// The selected text; empty when nothing is selected.
  std::string SelectedText() const { return selected_ == Text ? Text : std::string(); }
  void AccessibleValues(TAccessibleValues& values) const override;
  /// A press on an editable area makes it the one its window's typed text goes to; a press in
  /// the one that already is ends its selection, putting the caret back at the end.
  bool MousePressed(int x, int y) override;
  void WheelTurned(int px) override { Scroll.ScrollBy(px); }

 private:
  /// The text as it was selected whole; the selection holds while the text is still this.
  std::optional<std::string> selected_;
};

/// A check box.
class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  std::string Caption;
  bool Value = false;
  /// A click: toggles the value, unless the box is hidden or disabled.
  void Click();
  void AccessibleValues(TAccessibleValues& values) const override;
  void Clicked() override { Click(); }
};

/// A radio button; the radio buttons of one window form one group.
class TRadioButton : public TControl {
 public:
  using TControl::TControl;
  std::string Caption;
  bool Value() const { return value_; }
  /// Selecting a button clears every other radio button of its window.
  void SetValue(bool value);
  /// A click selects the button, unless it is hidden or disabled.
  void Click();
  void AccessibleValues(TAccessibleValues& values) const override;
  void Clicked() override { Click(); }

 private:
  bool value_ = false;
};

/// A progress bar showing Value of Maximum.
class TProgressBar : public TControl {
 public:
  using TControl::TControl;
  int Maximum = 100;
  int Value = 0;
};

/// A canvas showing its backdrop picture.
class TCanvas : public TControl {
 public:
  using TControl::TControl;
  std::shared_ptr<const TPicture> Backdrop;
  bool Transparent = false;
  bool EraseBackground = true;
  bool DoubleBuffer = false;
  bool AcceptFocus = false;
  bool UseFocusRing = true;
};

/// An HTML viewer. The stand-in keeps the page and its base folder; the selection, copy and
/// paste work on the page's text (its tags removed).
class THTMLViewer : public TControl {
 public:
  using TControl::TControl;
  /// The renderer: 0 is the framework's default.
  int Renderer = 0;
  /// Loads the page html, whose relative references are taken from the folder baseFolder.
  void LoadPage(const std::string& html, const std::string& baseFolder);
  const std::string& Html() const { return html_; }
  const std::string& BaseFolder() const { return baseFolder_; }
  /// The page's text as the user reads it: tags removed (a line break and the end of a block
  /// end a line), the five basic entities decoded.
  std::string PlainText() const;
  /// The selected text; empty when nothing is selected.
  const std::string& SelectedText() const { return selected_; }
  void SelectAll() { selected_ = PlainText(); }
  /// Puts the selected text on the clipboard (nothing when nothing is selected).
  void Copy() const;
  /// The page is read-only: cut copies, and clear and paste change nothing.
  void Cut() const { Copy(); }
  void Paste() {}
  void Clear() {}
  TScrollState Scroll;
  void WheelTurned(int px) override { Scroll.ScrollBy(px); }

 private:
  std::string html_;
  std::string baseFolder_;
  std::string selected_;
};

}  // namespace ifw
