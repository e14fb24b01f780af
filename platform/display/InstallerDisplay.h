#pragma once
// The screen of the installer framework's windows: one real top-level window (through
// ScreenWindow) for each shown window of the application, showing what the installer renderer
// draws and passing the pointer, the wheel, keys, typed text and the close button to the window
// through TWindowInput and the window's own key handling. It is the application's window host:
// every yield to the background tasks takes the screen's events, so the install's waits and
// the modal loops keep the windows alive. The framework has no change notices (a refresh draws
// nothing), so a shown window is drawn again after each input and at least every RecheckMs, its
// screen window updated only when the pixels differ, and its layout and values files written
// (TLayoutFiles: its controls' places and the values that they report).
// What it shares with the forms' display is TDisplayCore's. UI thread only.
#include <cstdint>

#include "platform/display/DisplayCore.h"
#include "platform/installer/Application.h"

class TInstallerDisplay : public ifw::TWindowHost {
 public:
  /// A shown window is drawn again at least this often, ms, for what the install changes on it.
  static constexpr int64_t RecheckMs = 50;

  /// Becomes application's window host. DisplayAvailable() must have answered true.
  explicit TInstallerDisplay(ifw::TApplication& application);
  /// Closes the windows and leaves the application headless again.
  ~TInstallerDisplay() override;
  TInstallerDisplay(const TInstallerDisplay&) = delete;
  TInstallerDisplay& operator=(const TInstallerDisplay&) = delete;

  void Pump(int64_t waitMs, bool idle) override;
  void WindowGone(ifw::TWindow& window) override;

  /// How many times a window's picture was uploaded and shown.
  uint64_t Presents() const { return core_.Presents(); }
  /// The window system's id of window's screen window; 0 when it has none.
  uint32_t WindowId(const ifw::TWindow& window) const;

 private:
  struct TShownWindow;
  /// Delivers one event to a window.
  struct TDelivery;

  void SyncWindows();
  void DeliverEvents();
  void ShowPictures();

  ifw::TApplication& application_;
  TDisplayCore<TShownWindow, ifw::TWindow> core_;
};
