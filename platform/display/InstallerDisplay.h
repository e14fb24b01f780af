#pragma once
// The screen of the installer framework's windows: one real top-level window (through
// ScreenWindow) for each shown window of the application, showing what the installer renderer
// draws and passing the pointer, the wheel, keys, typed text and the close button to the window
// through TWindowInput and the window's own key handling. It is the application's window host:
// every yield to the background tasks takes the screen's events, so the install's waits and
// the modal loops keep the windows alive. The framework has no change notices (a refresh draws
// nothing), so a shown window is drawn again after each input and at least every RecheckMs, and
// its screen window is only updated when the pixels differ; then the window's layout and values
// files are written too (TLayoutFiles: its controls' places and the values that they report).
// UI thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/ScreenWindow.h"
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
  uint64_t Presents() const { return presents_; }
  /// The window system's id of window's screen window; 0 when it has none.
  uint32_t WindowId(const ifw::TWindow& window) const;

 private:
  struct TShownWindow;

  void SyncWindows();
  void DeliverEvents();
  void Deliver(TShownWindow& shown, const TScreenEvent& event);
  void ShowPictures();
  TShownWindow* ShownOf(uint32_t windowId);
  /// Whether input may reach shown: while windows are shown modally only the newest takes it.
  bool TakesInput(const TShownWindow& shown) const;

  ifw::TApplication& application_;
  std::vector<std::unique_ptr<TShownWindow>> windows_;
  /// Event deliveries in progress (more than one while a modal show runs inside a handler).
  int deliveryDepth_ = 0;
  uint64_t presents_ = 0;
  TLayoutFiles::TInputCounts inputCounts_;
  TLayoutFiles layoutFiles_;
};
