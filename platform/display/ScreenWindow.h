#pragma once
// What every window of the screen shares, whatever draws its picture: starting the window system
// (SDL2), one top-level window per picture source that uploads a cairo picture as a texture only
// when its pixels differ from the shown ones, and the window system's events translated into
// the pointer, wheel, key and text terms of the forms. The form display and the installer's
// display both build on it. UI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"

typedef struct _cairo_surface cairo_surface_t;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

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

  TScreenWindow() = default;
  ~TScreenWindow();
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
  /// Uploads and shows surface's picture when its pixels differ from the shown ones; whether it
  /// showed a new picture.
  bool Show(cairo_surface_t* surface);
  /// Shows the uploaded picture again (the window was uncovered), stretched to the window's
  /// pixels on a screen that scales.
  void Present();

 private:
  bool Upload(const unsigned char* pixels, int stride, int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  std::vector<unsigned char> shownPixels_;
};

/// One event of the window system in the forms' terms.
struct TScreenEvent {
  enum class TKind {
    Resized,
    Exposed,
    Left,
    FocusLost,
    CloseAsked,
    ButtonDown,
    ButtonUp,
    Motion,
    Wheel,
    Key,
    Text
  };
  TKind Kind = TKind::Exposed;
  uint32_t WindowId = 0;
  /// The pointer in the window's content (Resized: the new content size).
  int X = 0;
  int Y = 0;
  TMouseButton Button = TMouseButton::mbLeft;
  /// Quick presses at one place (2: the second press of a double click).
  int Clicks = 1;
  /// Wheel notches, > 0 turned away from the user.
  int Notches = 0;
  /// Modifier keys, and for Motion the held buttons.
  TShiftState Shift;
  /// Key: the key code of a key that types no text (vkReturn, vkBack, a shortcut's letter).
  uint16_t Key = 0;
  /// Text: the typed text, UTF-8.
  std::string Text;
};

/// The next waiting event that concerns a window; false when none is waiting. Events the forms
/// have no use for (other buttons, keys that only type text) are passed over.
bool NextScreenEvent(TScreenEvent& event);

/// Waits at most timeoutMs for an event of the window system, leaving it waiting.
void WaitForScreenEvent(int timeoutMs);

/// Whether an event of the window system waits to be taken.
bool ScreenEventWaiting();

/// Whether event is the user's input (a press, release, wheel turn, key, typed text or a close
/// request), which the layout files' state counts; pointer motion and window events are not.
bool IsInputEvent(const TScreenEvent& event);

/// Counts one event delivery in progress in depth for as long as it lives, whichever way the
/// delivery ends (a handler's exception, the program quitting): while a modal show runs inside a
/// handler, the window the outer delivery went to must stay.
class TDeliveryScope {
 public:
  explicit TDeliveryScope(int& depth) : depth_(++depth) {}
  ~TDeliveryScope() { --depth_; }
  TDeliveryScope(const TDeliveryScope&) = delete;
  TDeliveryScope& operator=(const TDeliveryScope&) = delete;

 private:
  int& depth_;
};

/// Writes what a window shows, for tests that drive the windows from outside, into the folder
/// named by GYB_DISPLAY_LAYOUT_DIR (nothing is written while the variable is unset), each file
/// written whole (temporary file, then rename) and only when it changed. A window's files are
/// named after the window's name, or its caption when it has none; they are there while the
/// window is shown (a changed caption renames them):
/// - "<window>.layout": one "<name> <left> <top> <right> <bottom> <1|0>" line per control (client
///   pixels; 1: takes input);
/// - "<window>.values": one "<name>\t<property>\t<value>" line per value a control shows (its
///   text, check mark, chosen item), with "\\", tab and line end in the value written "\\",
///   "\t" and "\n";
/// - "program.state": "events <n>", "moves <m>" and "idle <1|0>" lines: how many input events
///   (IsInputEvent) and pointer moves the program has taken from the window system, and
///   whether it has handled them all, shown every changed picture and runs no work (no job thread,
///   task or hand-over waiting). A test that waits for a higher count with idle 1 knows that its
///   input was taken and everything it started is done.
class TLayoutFiles {
 public:
  /// What one window shows: its files' name without extension, and their contents.
  struct TWindowReport {
    std::string Stem;
    std::string Layout;
    std::string Values;
  };

  TLayoutFiles();
  bool Enabled() const { return !folder_.empty(); }
  /// The name of the files of the window named name (its caption, letters and digits kept,
  /// when name is empty).
  static std::string Stem(const std::string& name, const std::string& caption);
  /// Writes report as a window's files, those that differ from last (the files written
  /// before, which go when the stem changed); last then takes report.
  void Write(TWindowReport report, TWindowReport& last) const;
  /// Removes the files of last (a window no longer shown), which is then empty.
  void Remove(TWindowReport& last) const;
  /// The input a program has taken from the window system.
  struct TInputCounts {
    /// IsInputEvent's events.
    uint64_t Events = 0;
    /// Pointer moves.
    uint64_t Moves = 0;
    /// Counts event (of a window of the program).
    void Count(const TScreenEvent& event);
  };
  /// Writes the program's input state when it differs from the last one written.
  void WriteState(const TInputCounts& counts, bool idle);
  /// One layout line.
  static std::string Line(const std::string& name, float left, float top, float right, float bottom,
                          bool enabled);
  /// One values line.
  static std::string ValueLine(const std::string& name, const std::string& property,
                               const std::string& value);

 private:
  std::string folder_;
  std::string state_;
};
