// Bootpack's windows on a real window: the time from the window system's input event to the
// repainted window, for a click that ticks the main window's check box and for a wheel notch that
// scrolls the license's long text. Each step is the event taken, delivered, the window drawn, its
// picture compared, uploaded and shown. Without a display SDL's off-screen driver stands in (no
// screen, the same upload and present calls).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench/WindowEvents.h"
#include "installer/ui/BootpackWindow.h"
#include "installer/ui/LicenseAgreementWindow.h"
#include "platform/display/InstallerDisplay.h"
#include "platform/installer/Application.h"
#include "platform/installer/MenuStrip.h"

namespace {

using namespace benchdisplay;

void PushWheel(uint32_t windowId, int notches) {
  SDL_Event event{};
  event.wheel.type = SDL_MOUSEWHEEL;
  event.wheel.timestamp = SDL_GetTicks();
  event.wheel.windowID = windowId;
  event.wheel.y = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&event);
}

// A click (press and release) on the main window's "Create Desktop Alias" box: ticked and
// unticked in turn.
void BM_ClickEventToRepaintedMainWindow(benchmark::State& state) {
  if (!StartDisplay(state)) return;
  ifw::TApplication application;
  bootpack::BootpackWindow window;
  window.AliasCheckBox().Visible = true;
  window.Show();
  TInstallerDisplay display(application);
  display.Pump(0, false);
  const ifw::TCheckBox& box = window.AliasCheckBox();
  const int x = box.Left + 6, y = box.Top + box.Height / 2;
  int unchanged = 0;
  for (auto _ : state) {
    PushButton(SDL_MOUSEBUTTONDOWN, display.WindowId(window), x, y);
    PushButton(SDL_MOUSEBUTTONUP, display.WindowId(window), x, y);
    const uint64_t shown = display.Presents();
    display.Pump(0, false);
    unchanged += display.Presents() == shown ? 1 : 0;
  }
  state.counters["unchanged"] = unchanged;
}
BENCHMARK(BM_ClickEventToRepaintedMainWindow)->Unit(benchmark::kMillisecond)->Iterations(200);

// A wheel notch over the license's text of 400 lines, down and up in turn.
void BM_WheelEventToRepaintedLicense(benchmark::State& state) {
  if (!StartDisplay(state)) return;
  ifw::TApplication application;
  bootpack::LicenseAgreementWindow window;
  std::string text = "LICENSE AGREEMENT\n";
  for (int i = 1; i <= 400; ++i) {
    text += '\n';
    text += std::to_string(i);
    text += ". This paragraph stands for a clause of the license; read it before you agree.";
  }
  window.AgreementEdit().Text = text;
  window.AgreementEdit().Scroll.Top = 2000;
  window.Show();
  TInstallerDisplay display(application);
  display.Pump(0, false);
  const ifw::TTextArea& area = window.AgreementEdit();
  SDL_WarpMouseInWindow(SDL_GetWindowFromID(display.WindowId(window)), area.Left + area.Width / 2,
                        area.Top + area.Height / 2 + ifw::TMenuStrip::ContentTop(window));
  int unchanged = 0;
  int notches = 1;
  for (auto _ : state) {
    PushWheel(display.WindowId(window), notches);
    notches = -notches;
    const uint64_t shown = display.Presents();
    display.Pump(0, false);
    unchanged += display.Presents() == shown ? 1 : 0;
  }
  state.counters["unchanged"] = unchanged;
}
BENCHMARK(BM_WheelEventToRepaintedLicense)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
