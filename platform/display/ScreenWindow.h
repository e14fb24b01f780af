#pragma once
// What every window of the screen shares, whatever draws its picture: starting the window system
// (SDL2), one top-level window per picture source that hands the window system only the rows of a
// cairo picture that differ from the shown ones, and the window system's events translated into
// the pointer, wheel, key and text terms of the forms. The form display and the installer's
// display both build on it. UI thread only.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/fmx/Controls.h"

typedef struct _cairo_surface cairo_surface_t;
struct SDL_Window;
struct SDL_Surface;

/// Whether a screen is there: DISPLAY or WAYLAND_DISPLAY is set (or SDL_VIDEODRIVER names a
/// driver) and SDL's video starts. The first call starts it; later calls give the same answer.
bool DisplayAvailable();

/// The size of the screen's usable area in pixels; false when the window system does not say.
bool ScreenUsableSize(int& width, int& height);

/// The window system's account of its last failure.
std::string ScreenError();

/// Starts (or stops) typed-text events for the windows.
void SetScreenTextInput(bool on);

/// One top-level window showing a picture.
class TScreenWindow {
 public:
  /// A left or top that centres the window on the screen.
  static const int Centered;
  /// What became of a picture offered to the window.
  enum class TShown {
    /// The window shows it now.
    New,
    /// The window showed these pixels already.
    Unchanged,
    /// The window system did not take it: the window shows what it showed before.
    Failed
  };

  TScreenWindow() = default;
  virtual ~TScreenWindow();
  TScreenWindow(const TScreenWindow&) = delete;
  TScreenWindow& operator=(const TScreenWindow&) = delete;

  /// Opens the window with its content of width × height at (left, top), modal for parent when
  /// one is given; false when the window system gives none.
  bool Open(const std::string& title, int left, int top, int width, int height, bool resizable,
            const TScreenWindow* parent);
  /// The window system's id; 0 before Open.
  uint32_t Id() const;
  void SetTitle(const std::string& title);
  /// Sets the content size (at least one pixel each way).
  void SetSize(int width, int height);
  void Hide();
  /// Raises the window and gives it the keyboard, as a window manager does for a window the
  /// user turns to.
  void Focus();
  /// Uploads and shows the rows of surface's picture that differ from the shown ones (all of
  /// them in a window whose pixels the window system has made anew, as after a resize). A
  /// picture the window system did not take is not taken for shown: offered again, it is
  /// uploaded again, whole.
  TShown Show(cairo_surface_t* surface);
  /// Shows the uploaded picture again (the window was uncovered).
  void Present();

 protected:
  /// A picture's pixels: rows of stride bytes, width 32-bit pixels each.
  struct TPicture {
    const unsigned char* Pixels = nullptr;
    int Stride = 0;
    int Width = 0;
    int Height = 0;
  };
  /// Hands the picture's rows [firstRow, endRow) to the window system; whether it took them.
  virtual bool Upload(const TPicture& picture, int firstRow, int endRow);

 private:
  /// The window's own pixels, made anew by the window system when the window's size changed;
  /// nullptr when it gives none.
  SDL_Surface* WindowPixels();

  SDL_Window* window_ = nullptr;
  /// The window's pixels the shown picture went into, and their size: pixels made anew since
  /// hold none of it.
  const SDL_Surface* shownTarget_ = nullptr;
  int shownTargetWidth_ = 0;
  int shownTargetHeight_ = 0;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  /// The window holds the shown picture: the last one offered was taken.
  bool shown_ = false;
  /// A copy of the shown picture, kept only for window pixels of another format than the
  /// picture's.
  std::vector<unsigned char> shownPixels_;
};

/// One event of the window system in the forms' terms: the window it concerns and what happened,
/// each kind of event with its own payload, so that a reader takes from an event only what its
/// kind gives (a new size is never read as the pointer).
struct TScreenEvent {
  /// A place in the window's content, pixels.
  struct TPoint {
    int X = 0;
    int Y = 0;
  };
  /// The user resized the window: its new content size.
  struct TResized {
    int Width = 0;
    int Height = 0;
  };
  /// The window was moved (by the user, the window manager): where its content starts on the
  /// screen now.
  struct TMoved {
    int Left = 0;
    int Top = 0;
  };
  /// Part of the window was uncovered: its picture is wanted again.
  struct TExposed {};
  /// The pointer left the window.
  struct TLeft {};
  /// The window lost the keyboard.
  struct TFocusLost {};
  /// The window's close button (the window manager's request to close it).
  struct TCloseAsked {};
  /// A press of a pointer button At; Clicks: quick presses at one place (2: the second press of a
  /// double click). Shift: the modifier keys.
  struct TButtonDown {
    TPoint At;
    TMouseButton Button = TMouseButton::mbLeft;
    int Clicks = 1;
    TShiftState Shift;
  };
  /// A release of a pointer button At.
  struct TButtonUp {
    TPoint At;
    TMouseButton Button = TMouseButton::mbLeft;
    TShiftState Shift;
  };
  /// The pointer moved to At; Shift: the modifier keys and the held buttons.
  struct TMotion {
    TPoint At;
    TShiftState Shift;
  };
  /// The wheel turned by Notches (> 0 away from the user) with the pointer At.
  struct TWheel {
    TPoint At;
    int Notches = 0;
    TShiftState Shift;
  };
  /// A key that types no text (vkReturn, vkBack, a shortcut's letter).
  struct TKey {
    uint16_t Key = 0;
    TShiftState Shift;
  };
  /// Typed text, UTF-8.
  struct TText {
    std::string Text;
    TShiftState Shift;
  };
  /// The window system asks the program to quit (its session ends); it concerns no window.
  struct TQuitAsked {};

  using TPayload = std::variant<TExposed, TResized, TMoved, TLeft, TFocusLost, TCloseAsked,
                                TButtonDown, TButtonUp, TMotion, TWheel, TKey, TText, TQuitAsked>;

  /// The window system's id of the window the event concerns; 0 for none.
  uint32_t WindowId = 0;
  TPayload Payload;
};

/// The next waiting event that concerns a window; false when none is waiting. Events the forms
/// have no use for (other buttons, keys that only type text) are passed over.
bool NextScreenEvent(TScreenEvent& event);

/// Waits at most timeoutMs for an event of the window system, leaving it waiting.
void WaitForScreenEvent(int timeoutMs);

/// Whether an event of the window system waits to be taken.
bool ScreenEventWaiting();

/// Whether event is the user's input (a press, release, wheel turn, key, typed text or a close
/// request), which the layout files' state counts; pointer motion, window events and a quit
/// asked by the window system are not.
bool IsInputEvent(const TScreenEvent& event);
