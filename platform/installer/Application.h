#pragma once
// The installer framework's application object: open event, quit, the tick counter, yielding to
// background tasks, random numbers, the window list with the front window, menu commands,
// modal shows answered by the modal script (or by the user, when a display back end lends its
// screen), and message boxes. Single user-interface thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/installer/ModalScript.h"
#include "platform/installer/WindowHost.h"

namespace ifw {

class TMenuBar;
class TWindow;

/// Thrown by TApplication::Quit to unwind every handler and modal show at once. It is not an
/// `Exception` (nor a std::exception), so handlers that catch errors do not swallow it;
/// TApplication::Run catches it.
struct EQuit {};

/// The application's mouse cursor.
enum class TMouseCursor { Standard, Wait };

/// The application object. Constructing one makes it the current application `App()`; the
/// previous one comes back when it is destroyed.
class TApplication {
 public:
  TApplication();
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// Runs once when Run starts, before the default window is made.
  virtual void Event_Open() {}

  /// Runs the application: its open event, then makes the default window and runs that
  /// window's open event; then handles background tasks until none is left (and, on a screen,
  /// no window is shown) or Quit is called, by the program or at the system's request
  /// (a signal the program's TQuitSignals noted). Returns 0. The default window lives until Run
  /// returns.
  int Run(const std::function<std::unique_ptr<TWindow>()>& makeDefaultWindow);
  /// Ends the application at once: records the request and throws EQuit.
  [[noreturn]] void Quit();
  /// True once Quit has been called.
  bool QuitRequested() const { return quitRequested_; }

  /// The tick counter: 60 ticks a second of the rtl clock.
  int64_t Ticks() const;
  /// Runs every background task once, then lets waitMs milliseconds of the rtl clock pass (on a
  /// screen: takes its events, waiting at most waitMs for them). Quits first when the system
  /// asked the program to end (TQuitSignals), also from inside a modal show.
  void DoEvents(int64_t waitMs = 0);
  /// Adds a task that DoEvents runs until it returns false (tests use it to play the
  /// other processes a wait is waiting for).
  void AddBackgroundTask(std::function<bool()> task);
  /// While one lives, a quit the system asks waits for a yield after it: a cleanup that yields
  /// inside a catch handler, where no exception counts as unwinding, runs to its end.
  struct TQuitHeld {
    explicit TQuitHeld(TApplication& application) : Application(application) {
      ++Application.quitHeld_;
    }
    ~TQuitHeld() { --Application.quitHeld_; }
    TQuitHeld(const TQuitHeld&) = delete;
    TQuitHeld& operator=(const TQuitHeld&) = delete;
    TApplication& Application;
  };

  /// A random integer from low to high inclusive, from the run-time library's generator.
  int32_t RandomInRange(int32_t low, int32_t high);
  /// Seeds the run-time library's generator: the same seed gives the same sequence.
  void SeedRandom(uint32_t seed);

  /// The application's menu bar (not owned); nullptr for none.
  TMenuBar* MenuBar = nullptr;
  TMouseCursor MouseCursor = TMouseCursor::Standard;

  /// Asks the system to make this process the front process.
  void BringToFront() { ++frontRequests_; }
  /// How often BringToFront was asked.
  int FrontRequests() const { return frontRequests_; }

  /// Every window in existence, the front-most last.
  const std::vector<TWindow*>& Windows() const { return windows_; }
  /// The front-most visible window; nullptr when none is visible.
  TWindow* FrontWindow() const;
  /// The first existing window of class T; nullptr when there is none.
  template <class T>
  T* FindWindow() const {
    for (TWindow* window : windows_)
      if (T* found = dynamic_cast<T*>(window)) return found;
    return nullptr;
  }

  /// Chooses the menu item of that name as a user would: the front window's handler for it
  /// runs when it has one, else the quit item quits. False when nothing handled it or the menu
  /// bar cannot be reached (the front window hides it).
  bool ChooseMenuItem(const std::string& name);
  /// The same for the item whose shortcut is shortcut ("Cmd+Q").
  bool PressShortcut(const std::string& shortcut);

  /// The screen the windows are shown on (not owned); nullptr while headless.
  TWindowHost* WindowHost() const { return host_; }
  void SetWindowHost(TWindowHost* host) { host_ = host; }
  /// For TWindow only, on a screen: shows window modally until it is hidden, yielding to the
  /// background tasks and the screen's events.
  void RunModal(TWindow& window);
  /// The windows shown modally, the newest last: only the newest takes the user's input.
  const std::vector<TWindow*>& ModalWindows() const { return modalWindows_; }

  /// The script that answers modal shows.
  TModalScript& ModalScript() { return script_; }
  /// Shows a message box with one OK button and records the text; headless, only records it.
  void MsgBox(const std::string& text);
  /// The texts of the message boxes shown so far.
  const std::vector<std::string>& MessageBoxes() const { return messageBoxes_; }

  // For TWindow only: keeps the window list.
  void RegisterWindow(TWindow* window);
  void UnregisterWindow(TWindow* window);
  void MoveToFront(TWindow* window);

 private:
  /// DoEvents; waitsForUser: called by a loop that waits for the user (the run loop, a modal
  /// window's), which the screen reports as idle once no background task is left.
  void RunEvents(int64_t waitMs, bool waitsForUser);
  TMenuBar* ReachableMenuBar() const;
  bool RunMenuItem(const std::string& name);

  TApplication* previous_ = nullptr;
  bool quitRequested_ = false;
  int quitHeld_ = 0;
  int frontRequests_ = 0;
  std::vector<std::function<bool()>> tasks_;
  std::vector<TWindow*> windows_;
  TModalScript script_;
  std::vector<std::string> messageBoxes_;
  TWindowHost* host_ = nullptr;
  std::vector<TWindow*> modalWindows_;
};

/// The current application; a default one when no other exists.
TApplication& App();
/// Shows a message box through the current application.
void MsgBox(const std::string& text);

}  // namespace ifw
