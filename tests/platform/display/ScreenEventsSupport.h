#pragma once
// Window system events queued by hand for the display tests on SDL's dummy video driver.
#include <SDL.h>

#include <cstdint>

namespace screenevents {

/// A press and release of the left button at (x, y) of the window, as the window system queues it.
inline void PushClick(uint32_t windowId, float x, float y) {
  for (const Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
    SDL_Event event{};
    event.type = type;
    event.button.timestamp = SDL_GetTicks();
    event.button.windowID = windowId;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(x);
    event.button.y = static_cast<Sint32>(y);
    SDL_PushEvent(&event);
  }
}

/// An event of the window itself (SDL_WINDOWEVENT_CLOSE, SDL_WINDOWEVENT_SIZE_CHANGED with the new
/// size in data1 and data2), as the window system queues it.
inline void PushWindowEvent(uint32_t windowId, Uint8 kind, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.timestamp = SDL_GetTicks();
  event.window.windowID = windowId;
  event.window.event = kind;
  event.window.data1 = data1;
  event.window.data2 = data2;
  SDL_PushEvent(&event);
}

}  // namespace screenevents
