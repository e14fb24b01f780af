#pragma once
// What the displays of both programs share (the forms' and the installer framework's): a record
// for each of the program's windows on the screen, opened when the program shows the window and
// closed once it hides it or the window is gone; the window system's events taken and each
// delivered to the window it concerns, the user's input only to the newest modal window; changed
// pictures shown; and the layout files of the shown windows and the program's input state kept.
// Each program's display adds only what differs: how its windows are placed, drawn and reported,
// which one a modal window belongs to, and what an event means to a window of its own.
// UI thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/display/LayoutFiles.h"
#include "platform/display/ScreenWindow.h"
#include "platform/fmx/Graphics.h"
#include "platform/rtl/Exceptions.h"

/// What a display keeps of one of the program's windows on the screen, whatever draws it.
struct TDisplayWindow {
  /// Opens the screen window for content of width × height at (left, top), modal for parent when
  /// one is given; title and size are kept for Follow. False when the window system gives none.
  bool OpenScreen(const std::string& title, int left, int top, int width, int height,
                  bool resizable, const TScreenWindow* parent);
  /// The title and content size the program's window has now onto the screen window, where they
  /// changed; whether the size changed.
  bool FollowSource(const std::string& title, int width, int height);
  /// Whether the screen window is up and showing the program's window.
  bool Shown() const { return !Closed && !Failed; }

  TScreenWindow Screen;
  /// What was drawn last.
  TBitmap Picture;
  std::string Title;
  int Width = 0;
  int Height = 0;
  /// The picture may be out of date (input was taken, the window resized): drawn at the next round.
  bool Dirty = true;
  /// Closed for good once the program's window is hidden or gone; freed outside any delivery.
  bool Closed = false;
  /// The window system gave no window: the program's window goes without one while it is shown.
  bool Failed = false;
  /// The layout files written last.
  TLayoutFiles::TWindowReport Report;
};

/// The windows of one program on the screen. TSource is the program's kind of window (it has
/// Visible()); TWindow is the display's record of one: a TDisplayWindow made from a TSource&, with
///   const TSource* Source() const: the program's window; nullptr once it is gone;
///   bool Open(const TScreenWindow* parent): opens the screen window (OpenScreen);
///   void Follow(): the program's window's title and size onto the screen window (FollowSource).
template <class TWindow, class TSource>
class TDisplayCore {
 public:
  /// What a Sync changed.
  struct TSyncChanges {
    /// A window was closed.
    bool Closed = false;
    /// The window opened last; nullptr when none was.
    TWindow* Opened = nullptr;
  };

  TDisplayCore() { SetScreenTextInput(true); }
  ~TDisplayCore() {
    windows_.clear();
    SetScreenTextInput(false);
  }
  TDisplayCore(const TDisplayCore&) = delete;
  TDisplayCore& operator=(const TDisplayCore&) = delete;

  const std::vector<std::unique_ptr<TWindow>>& Windows() const { return windows_; }
  /// How many times a window's picture was uploaded and shown.
  uint64_t Presents() const { return presents_; }
  /// The shown window of source; nullptr when it has none.
  TWindow* ShownWindow(const TSource& source) const {
    for (const auto& window : windows_)
      if (window->Source() == &source && window->Shown()) return window.get();
    return nullptr;
  }
  /// The window system's id of source's window; 0 when it has none.
  uint32_t WindowId(const TSource& source) const {
    const TWindow* window = ShownWindow(source);
    return window != nullptr ? window->Screen.Id() : 0;
  }
  /// Whether the user's input may reach window while modal (the program's windows shown
  /// modally, the newest last) are shown: only the newest one takes it.
  static bool TakesInput(const TWindow& window, const std::vector<TSource*>& modal) {
    return modal.empty() || modal.back() == window.Source();
  }
  /// Whether event reaches window while modal are shown. What the window system did to the
  /// window (resized, moved, uncovered it, the pointer or the keyboard left it) always does: the
  /// window's size and place are the user's and the window manager's facts, which the program's
  /// window follows under a modal one too. The user's input, the pointer's moves with it, only
  /// while the window takes input.
  static bool Reaches(const TWindow& window, const TScreenEvent& event,
                      const std::vector<TSource*>& modal) {
    const bool fromUser =
        IsInputEvent(event) || std::holds_alternative<TScreenEvent::TMotion>(event.Payload);
    return !fromUser || TakesInput(window, modal);
  }

  /// Closes window for good (the program hid its window, or it is gone): hidden at once, its
  /// layout files removed; the record is freed at a Sync outside any event delivery or drawing.
  void Close(TWindow& window) {
    window.Closed = true;
    window.Screen.Hide();
    layoutFiles_.Remove(window.Report);
  }

  /// Brings the screen in line with sources (every window the program has): the window of each
  /// one hidden or gone is closed, the closed records are freed unless an event is being
  /// delivered or a picture drawn further up the stack (a modal show runs in its handler: the
  /// window it went to is still in use there), a window is opened for each shown source that has none, modal for
  /// parentOf(source) (a TScreenWindow*, nullptr for none), and the shown windows follow their
  /// sources. Throws Exception when the window system gives no window: the source then goes
  /// without one while it is shown, reported once.
  template <class TParentOf>
  TSyncChanges Sync(const std::vector<TSource*>& sources, TParentOf parentOf) {
    TSyncChanges changes;
    for (const auto& window : windows_)
      if (!window->Closed && !StillShown(*window, sources)) {
        Close(*window);
        changes.Closed = true;
      }
    if (deliveryDepth_ == 0 && drawingDepth_ == 0)
      std::erase_if(windows_, [](const auto& window) { return window->Closed; });
    for (TSource* source : sources) {
      if (!source->Visible() || HasOpenWindow(*source)) continue;
      const TScreenWindow* parent = parentOf(*source);
      auto window = std::make_unique<TWindow>(*source);
      window->Failed = !window->Open(parent);
      windows_.push_back(std::move(window));
      if (windows_.back()->Failed)
        throw Exception("The window \"" + windows_.back()->Title +
                        "\" cannot be opened: " + ScreenError());
      changes.Opened = windows_.back().get();
    }
    for (const auto& window : windows_)
      if (window->Shown()) window->Follow();
    return changes;
  }

  /// Takes the window system's waiting events, each counted for the state file before it is
  /// delivered (a modal show inside the delivery reports it as taken). An event that reaches
  /// its window while modal (the program's windows shown modally, the newest last, read at each
  /// event) are shown: an uncovered window shows its picture again, any other event makes the
  /// window's picture due again and goes to deliver(window, event). An event that concerns no
  /// shown window (a quit asked) goes to deliver(nullptr, event).
  template <class TDeliver>
  void DeliverEvents(const std::vector<TSource*>& modal, TDeliver deliver) {
    const TDeliveryScope delivery(deliveryDepth_);
    TScreenEvent event;
    while (NextScreenEvent(event)) {
      Count(event);
      TWindow* window = WindowOf(event.WindowId);
      if (window == nullptr) {
        deliver(nullptr, event);
      } else if (!Reaches(*window, event, modal)) {
        continue;
      } else if (std::holds_alternative<TScreenEvent::TExposed>(event.Payload)) {
        window->Screen.Present();
      } else {
        window->Dirty = true;
        deliver(window, event);
      }
    }
  }
  /// Whether an event delivery is in progress.
  bool Delivering() const { return deliveryDepth_ > 0; }

  /// Draws and shows the shown windows' pictures: draw(window) draws one anew into its Picture
  /// when it may have changed and answers whether it did; a picture drawn is shown where its
  /// pixels changed, and the window's layout files are written (report(window) gives its
  /// TLayoutFiles::TWindowReport). A picture the window system did not take leaves the window
  /// dirty: it is drawn and offered again at the next round, and the files wait for it.
  template <class TDraw, class TReport>
  void ShowPictures(TDraw draw, TReport report) {
    // A drawing may wait for a lock and run the program's loop meanwhile, where a handler opens
    // a window (the list grows, and moves) or closes one: the windows are visited by position,
    // and none is freed until the drawing is over.
    const TDeliveryScope drawing(drawingDepth_);
    for (std::size_t i = 0; i < windows_.size(); ++i) {
      TWindow& window = *windows_[i];
      if (!window.Shown() || !draw(window) || !window.Shown()) continue;
      const TScreenWindow::TShown shown = window.Screen.Show(window.Picture.Surface());
      if (shown == TScreenWindow::TShown::Failed) {
        window.Dirty = true;
        continue;
      }
      if (shown == TScreenWindow::TShown::New) ++presents_;
      if (layoutFiles_.Enabled()) layoutFiles_.Write(report(window), window.Report);
    }
  }

  /// Writes the program's input state, idle() telling whether every input taken is handled,
  /// every picture shown and no work runs (asked only while the layout files are written).
  template <class TIdle>
  void WriteState(TIdle idle) {
    if (layoutFiles_.Enabled()) layoutFiles_.WriteState(inputCounts_, idle());
  }

 private:
  /// Counts one event delivery in progress for as long as it lives, whichever way the delivery
  /// ends (a handler's exception, the program quitting).
  class TDeliveryScope {
   public:
    explicit TDeliveryScope(int& depth) : depth_(++depth) {}
    ~TDeliveryScope() { --depth_; }
    TDeliveryScope(const TDeliveryScope&) = delete;
    TDeliveryScope& operator=(const TDeliveryScope&) = delete;

   private:
    int& depth_;
  };

  /// Whether window's source is among sources and shown. A source freed since (a message box
  /// after its modal show) is compared, never read.
  static bool StillShown(const TWindow& window, const std::vector<TSource*>& sources) {
    const auto source = std::find(sources.begin(), sources.end(), window.Source());
    return source != sources.end() && (*source)->Visible();
  }
  /// Whether source has a window record while it is shown (also one the window system refused).
  bool HasOpenWindow(const TSource& source) const {
    return std::any_of(windows_.begin(), windows_.end(), [&](const auto& window) {
      return window->Source() == &source && !window->Closed;
    });
  }
  TWindow* WindowOf(uint32_t windowId) const {
    for (const auto& window : windows_)
      if (window->Shown() && window->Screen.Id() == windowId) return window.get();
    return nullptr;
  }
  void Count(const TScreenEvent& event) {
    if (IsInputEvent(event)) ++inputCounts_.Events;
    if (std::holds_alternative<TScreenEvent::TMotion>(event.Payload)) ++inputCounts_.Moves;
  }

  std::vector<std::unique_ptr<TWindow>> windows_;
  /// Event deliveries in progress (more than one while a modal show runs inside a handler).
  int deliveryDepth_ = 0;
  /// Picture rounds in progress (ShowPictures), during which no window record is freed.
  int drawingDepth_ = 0;
  uint64_t presents_ = 0;
  TLayoutFiles::TInputCounts inputCounts_;
  TLayoutFiles layoutFiles_;
};
