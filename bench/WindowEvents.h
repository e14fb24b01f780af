#pragma once
// What the benchmarks on a real window share: a display to show it on, and the window system's
// mouse-button events pushed to it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "platform/display/ScreenWindow.h"

namespace benchdisplay {

/// Whether windows can be shown: without a display SDL's off-screen driver stands in (no screen,
/// the same upload and present calls). When neither starts, the benchmark is skipped with why.
inline bool StartDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (DisplayAvailable()) return true;
  state.SkipWithError("no display and no off-screen video driver");
  return false;
}

/// Pushes a press (SDL_MOUSEBUTTONDOWN) or release of the left button at x, y of the window.
inline void PushButton(Uint32 type, uint32_t windowId, int x, int y) {
  SDL_Event event{};
  event.button = {type,
                  SDL_GetTicks(),
                  windowId,
                  0,
                  SDL_BUTTON_LEFT,
                  Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                  1,
                  0,
                  x,
                  y};
  SDL_PushEvent(&event);
}

}  // namespace benchdisplay
