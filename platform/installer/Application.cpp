/*
 * Drives an installer's windows, menus and background tasks from one loop body, RunEvents. Run,
 * RunModal and DoEvents all go through it, so tasks keep running behind a modal window. Quit
 * throws EQuit, which unwinds any nested loops until Run catches it. The window lists hold plain
 * pointers that windows_ orders from back to front. With no host_ there is no screen: Run lasts
 * only while tasks remain, and message boxes are merely recorded.
 */
#include "platform/installer/Application.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "platform/installer/Launch.h"
#include "platform/installer/MessageBox.h"
#include "platform/installer/Menus.h"
#include "platform/installer/Window.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/QuitSignals.h"
#include "platform/rtl/Random.h"

namespace ifw {

// How long a loop that waits for the user lets the screen wait for an event, ms.
constexpr int64_t kScreenWaitMs = 10;

static TApplication*& CurrentApplication() {
  static TApplication* current = nullptr;
  return current;
}

// Applications nest: the newest is current and its destructor restores the one before, so they
// must be destroyed in reverse order.
TApplication::TApplication() : previous_(CurrentApplication()) { CurrentApplication() = this; }

TApplication::~TApplication() {
  for (TWindow* window : windows_) window->DetachApplication();
  CurrentApplication() = previous_;
}

TApplication& App() {
  // Constructing the fallback makes it current, so later calls return it from this line.
  if (TApplication* current = CurrentApplication()) return *current;
  static TApplication fallback;
  return fallback;
}

void MsgBox(const std::string& text) { App().MsgBox(text); }

int TApplication::Run(const std::function<std::unique_ptr<TWindow>()>& makeDefaultWindow) {
  // Declared outside the try so that the window outlives the unwinding of a quit.
  std::unique_ptr<TWindow> defaultWindow;
  try {
    Event_Open();
    defaultWindow = makeDefaultWindow();
    defaultWindow->Open();
    while (!tasks_.empty() || (host_ && FrontWindow())) RunEvents(host_ ? kScreenWaitMs : 0, true);
  } catch (const EQuit&) {
  }
  return 0;
}

void TApplication::Quit() {
  quitRequested_ = true;
  throw EQuit{};
}

// Sixtieths of a second: 500 ms gives 30. Dividing first would lose everything below a whole
// second.
int64_t TApplication::Ticks() const { return Clock().TickMs() * 60 / 1000; }

void TApplication::DoEvents(int64_t waitMs) { RunEvents(waitMs, false); }

void TApplication::RunEvents(int64_t waitMs, bool waitsForUser) {
  // A quit thrown out of a cleanup that yields while an exception unwinds (the quit's own, most
  // often, or caught for the cleanup and held) would end the program where it stands: the
  // request waits for a yield after it.
  if (std::uncaught_exceptions() == 0 && quitHeld_ == 0 && TQuitSignals::TakeRequest()) Quit();
  // A task may add tasks; they first run on the next pass.
  std::vector<std::function<bool()>> running;
  // Emptying tasks_ first also means a task that yields through DoEvents is not entered again from
  // inside itself.
  running.swap(tasks_);
  for (size_t i = 0; i < running.size(); ++i) {
    bool keep = false;
    try {
      keep = running[i]();
    } catch (...) {
      // The task that threw is dropped and those not yet run go to the front: if A is kept and B
      // throws, C then A remain.
      tasks_.insert(tasks_.begin(), running.begin() + static_cast<long>(i) + 1, running.end());
      throw;
    }
    if (keep) tasks_.push_back(std::move(running[i]));
  }
  ReapLaunchedPrograms();
  // The host may wait for the user only when no task is left to run.
  if (host_) host_->Pump(waitMs, waitsForUser && tasks_.empty());
  else if (waitMs > 0) Clock().SleepMs(waitMs);
}

void TApplication::RunModal(TWindow& window) {
  modalWindows_.push_back(&window);
  // Quit unwinds through here: the window leaves the list on every way out.
  struct TLeave {
    std::vector<TWindow*>& Windows;
    TWindow* Window;
    ~TLeave() { std::erase(Windows, Window); }
  } leave{modalWindows_, &window};
  while (window.Visible()) RunEvents(kScreenWaitMs, true);
}

void TApplication::MsgBox(const std::string& text) {
  messageBoxes_.push_back(text);
  if (!host_) return;
  TMessageBoxWindow box(text);
  box.ShowModal();
}

void TApplication::AddBackgroundTask(std::function<bool()> task) {
  tasks_.push_back(std::move(task));
}

int32_t TApplication::RandomInRange(int32_t low, int32_t high) {
  // The bounds may come in either order and both count: 5 and 3 give 3 + Random(3). 64-bit
  // arithmetic keeps the span of the full int32_t range from overflowing before it is capped.
  const int64_t from = std::min(low, high);
  const int64_t to = std::max(low, high);
  return static_cast<int32_t>(
      from + Random(static_cast<int32_t>(std::min<int64_t>(to - from + 1, INT32_MAX))));
}

void TApplication::SeedRandom(uint32_t seed) { SetRandSeed(seed); }

TWindow* TApplication::FrontWindow() const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if ((*it)->Visible()) return *it;
  return nullptr;
}

TMenuBar* TApplication::ReachableMenuBar() const {
  const TWindow* front = FrontWindow();
  if (!front) return MenuBar;
  // A front window that hides its menu bar blocks the application's bar too, shortcuts included.
  if (!front->MenuBarVisible) return nullptr;
  return front->MenuBar ? front->MenuBar : MenuBar;
}

bool TApplication::RunMenuItem(const std::string& name) {
  TMenuBar* bar = ReachableMenuBar();
  if (!bar) return false;
  const TMenuItem* item = bar->Find(name);
  if (!item) return false;
  // The front window's handler goes first; a quit item quits only when that handler did not take
  // it.
  if (TWindow* front = FrontWindow(); front && front->RunMenuHandler(name)) return true;
  if (item->IsQuitItem) Quit();
  return false;
}

bool TApplication::ChooseMenuItem(const std::string& name) { return RunMenuItem(name); }

bool TApplication::PressShortcut(const std::string& shortcut) {
  const TMenuBar* bar = ReachableMenuBar();
  if (!bar) return false;
  const TMenuItem* item = bar->FindByShortcut(shortcut);
  return item && RunMenuItem(item->Name);
}

void TApplication::RegisterWindow(TWindow* window) { windows_.push_back(window); }

void TApplication::UnregisterWindow(TWindow* window) {
  // Both lists must forget the window, or FrontWindow and later loops would follow a dangling
  // pointer.
  std::erase(windows_, window);
  std::erase(modalWindows_, window);
  if (host_) host_->WindowGone(*window);
}

void TApplication::MoveToFront(TWindow* window) {
  std::erase(windows_, window);
  windows_.push_back(window);
}

}  // namespace ifw
