#pragma once
// The installer framework's window: design properties, the controls registered by name (and
// index, for control arrays), default and cancel keys, menu handlers, resizing with anchors,
// and the modal show, which the application answers from its modal script.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/installer/Controls.h"
#include "platform/installer/ModalScript.h"
#include "platform/installer/Picture.h"
#include "platform/rtl/Exceptions.h"

namespace ifw {

class TApplication;
class TMenuBar;

/// Frame types of a window.
enum class TFrameType { Document = 0, MovableModal = 1, Modal = 2, Floating = 3, Plain = 4 };

/// A window. It registers with the current application while it exists and owns its controls.
class TWindow {
 public:
  TWindow();
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  /// Runs when the window opens.
  virtual void Event_Open() {}
  /// Runs when the window is asked to close; true refuses the close.
  virtual bool Event_CancelClose() { return false; }

  std::string Title;
  TFrameType FrameType = TFrameType::Document;
  bool Resizeable = true;
  bool LiveResize = true;
  int MinWidth = 64;
  int MinHeight = 64;
  int MaxWidth = 32000;
  int MaxHeight = 32000;
  /// The framework's placement value; 0 is the platform's default.
  int Placement = 0;
  bool HasBackColor = false;
  TColor BackColor = kWhite;
  /// Picture drawn behind the controls; nullptr for none.
  std::shared_ptr<const TPicture> Backdrop;
  /// The window's menu bar (not owned); nullptr for the application's.
  TMenuBar* MenuBar = nullptr;
  /// Whether the menu bar shows while this window is in front.
  bool MenuBarVisible = true;
  bool Composite = false;
  bool FullScreen = false;

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Sets the content size; anchored controls keep their distances to the anchored edges.
  void SetSize(int width, int height);
  /// Resizes as the user drags the frame: only a resizeable window, kept within its minimum
  /// and maximum size.
  void UserResize(int width, int height);

  bool Visible() const { return visible_; }
  /// Runs the open event (once) and shows the window when it is visible by design.
  void Open();
  /// Shows the window and brings it to the front.
  void Show();
  /// Hides the window; this ends its modal show.
  void Hide() { visible_ = false; }
  /// Shows the window modally and returns once it is hidden. On a screen the user answers it;
  /// headless, the answer comes from the application's modal script, and it throws
  /// EModalNotAnswered when no step is left, the step is not for a window, or the window is
  /// still shown after it.
  void ShowModal();
  /// Asks the window to close: unless Event_CancelClose refuses, it is hidden for good.
  void Close();
  /// Return pushes the visible default button (in a multi-line text area being typed into, it
  /// breaks the line), Escape the visible cancel button; Back removes the selected text or the
  /// last typed character, SelectAll selects the whole text of the area being typed into.
  void KeyDown(TKey key);
  /// Typed text (UTF-8) for the text area being typed into; nothing when there is none.
  void TypeText(const std::string& text);
  /// The text area that typed text goes to; nullptr for none.
  TTextArea* TextFocus() const { return textFocus_; }
  /// Makes area (one of this window's, editable) the one typed text goes to; nullptr for none.
  /// A one-line box that takes the focus selects its text, so that typing replaces it.
  void SetTextFocus(TTextArea* area);
  /// Redraws the window at once: nothing to do, since a screen draws its shown windows again
  /// after every input and every short while.
  void Refresh() {}

  /// Adds control to the window (which owns it) and returns it.
  template <class T>
  T& AddControl(std::unique_ptr<T> control) {
    T& added = *control;
    Adopt(std::move(control));
    return added;
  }
  /// Makes a control of kind T named name (index: its place in a control array, or -1) with the
  /// given rectangle and tab order, adds it and returns it.
  template <class T>
  T& AddControlAt(const std::string& name, int index, int left, int top, int width, int height,
                  int tabIndex) {
    T& added = AddControl(std::make_unique<T>(name, index));
    added.SetBounds(left, top, width, height);
    added.TabIndex = tabIndex;
    return added;
  }
  /// The controls in creation order.
  std::vector<TControl*> Controls() const;
  /// The control registered under name and index (-1: no control array); nullptr when none.
  TControl* Control(const std::string& name, int index = -1) const;
  /// The same as a control of kind T; throws EListError when there is none and EInvalidCast
  /// when it is of another kind.
  template <class T>
  T& ControlAs(const std::string& name, int index = -1) const {
    TControl* control = Control(name, index);
    if (!control) throw EListError(Title + ": no control " + name + DescribeIndex(index));
    T* typed = dynamic_cast<T*>(control);
    if (!typed)
      throw EInvalidCast(Title + ": control " + name + DescribeIndex(index) +
                         " is of another kind");
    return *typed;
  }

  /// The application the window belongs to; nullptr once that application is gone.
  TApplication* Application() const { return application_; }
  /// For TApplication only: the application is going away.
  void DetachApplication() { application_ = nullptr; }

  /// Binds the menu item of that name to handler while this window is in front.
  void AddMenuHandler(const std::string& itemName, std::function<void()> handler);
  /// Runs this window's handler for the menu item; false when it has none.
  bool RunMenuHandler(const std::string& itemName);

 protected:
  /// The design's visibility: whether Open shows the window.
  bool VisibleWhenOpened = true;

 private:
  static std::string DescribeIndex(int index);
  void Adopt(std::unique_ptr<TControl> control);

  TApplication* application_ = nullptr;
  int width_ = 300;
  int height_ = 300;
  bool visible_ = false;
  bool opened_ = false;
  TTextArea* textFocus_ = nullptr;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::map<std::string, std::function<void()>> menuHandlers_;
};

}  // namespace ifw
