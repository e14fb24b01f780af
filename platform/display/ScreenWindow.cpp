#include "platform/display/ScreenWindow.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr const char* kLayoutFolderVariable = "GYB_DISPLAY_LAYOUT_DIR";

/// The key code a key without text gives the form; 0 for keys that only type text.
uint16_t VirtualKey(SDL_Keycode key, bool commandHeld) {
  switch (key) {
    case SDLK_BACKSPACE:
      return vkBack;
    case SDLK_TAB:
      return vkTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return vkReturn;
    case SDLK_ESCAPE:
      return vkEscape;
    case SDLK_PAGEUP:
      return vkPrior;
    case SDLK_PAGEDOWN:
      return vkNext;
    case SDLK_END:
      return vkEnd;
    case SDLK_HOME:
      return vkHome;
    case SDLK_LEFT:
      return vkLeft;
    case SDLK_UP:
      return vkUp;
    case SDLK_RIGHT:
      return vkRight;
    case SDLK_DOWN:
      return vkDown;
    case SDLK_DELETE:
      return vkDelete;
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint16_t>(112 + (key - SDLK_F1));
  // Letters and digits reach the form as keys only for shortcuts; typed, they come as text.
  if (!commandHeld) return 0;
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint16_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint16_t>(key);
  return 0;
}

TShiftState ShiftOf(Uint16 modifiers) {
  TShiftState shift;
  if (modifiers & KMOD_SHIFT) shift.Include(TShiftStateItem::ssShift);
  if (modifiers & KMOD_CTRL) shift.Include(TShiftStateItem::ssCtrl);
  if (modifiers & KMOD_ALT) shift.Include(TShiftStateItem::ssAlt);
  if (modifiers & KMOD_GUI) shift.Include(TShiftStateItem::ssCommand);
  return shift;
}

TShiftState WithButtons(TShiftState shift, Uint32 buttons) {
  if (buttons & SDL_BUTTON_LMASK) shift.Include(TShiftStateItem::ssLeft);
  if (buttons & SDL_BUTTON_RMASK) shift.Include(TShiftStateItem::ssRight);
  if (buttons & SDL_BUTTON_MMASK) shift.Include(TShiftStateItem::ssMiddle);
  return shift;
}

bool ButtonOf(Uint8 button, TMouseButton& result) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      result = TMouseButton::mbLeft;
      return true;
    case SDL_BUTTON_RIGHT:
      result = TMouseButton::mbRight;
      return true;
    case SDL_BUTTON_MIDDLE:
      result = TMouseButton::mbMiddle;
      return true;
    default:
      return false;
  }
}

bool WindowEvent(const SDL_WindowEvent& window, TScreenEvent& event) {
  using K = TScreenEvent::TKind;
  event.WindowId = window.windowID;
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      event.Kind = K::Resized;
      event.X = window.data1;
      event.Y = window.data2;
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
      event.Kind = K::Exposed;
      return true;
    case SDL_WINDOWEVENT_LEAVE:
      event.Kind = K::Left;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      event.Kind = K::FocusLost;
      return true;
    case SDL_WINDOWEVENT_CLOSE:
      event.Kind = K::CloseAsked;
      return true;
    default:
      return false;
  }
}

/// The SDL event in the forms' terms; false for one they have no use for.
bool Translate(const SDL_Event& sdl, TScreenEvent& event) {
  using K = TScreenEvent::TKind;
  event = TScreenEvent{};
  event.Shift = ShiftOf(SDL_GetModState());
  switch (sdl.type) {
    case SDL_WINDOWEVENT:
      return WindowEvent(sdl.window, event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event.Kind = sdl.type == SDL_MOUSEBUTTONDOWN ? K::ButtonDown : K::ButtonUp;
      event.WindowId = sdl.button.windowID;
      event.X = sdl.button.x;
      event.Y = sdl.button.y;
      event.Clicks = sdl.button.clicks;
      return ButtonOf(sdl.button.button, event.Button);
    case SDL_MOUSEMOTION:
      event.Kind = K::Motion;
      event.WindowId = sdl.motion.windowID;
      event.X = sdl.motion.x;
      event.Y = sdl.motion.y;
      event.Shift = WithButtons(event.Shift, sdl.motion.state);
      return true;
    case SDL_MOUSEWHEEL:
      event.Kind = K::Wheel;
      event.WindowId = sdl.wheel.windowID;
      SDL_GetMouseState(&event.X, &event.Y);
      event.Notches = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
      return event.Notches != 0;
    case SDL_KEYDOWN: {
      event.Kind = K::Key;
      event.WindowId = sdl.key.windowID;
      const bool command = event.Shift.Contains(TShiftStateItem::ssCtrl) ||
                           event.Shift.Contains(TShiftStateItem::ssAlt) ||
                           event.Shift.Contains(TShiftStateItem::ssCommand);
      event.Key = VirtualKey(sdl.key.keysym.sym, command);
      return event.Key != 0;
    }
    case SDL_TEXTINPUT:
      event.Kind = K::Text;
      event.WindowId = sdl.text.windowID;
      event.Text = sdl.text.text;
      return true;
    case SDL_QUIT:
      event.Kind = K::QuitAsked;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool DisplayAvailable() {
  static const bool available = [] {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr)
      return false;
    SDL_SetMainReady();
    // Only a real screen: without a named driver SDL falls back to drawing off the screen when
    // the X server or compositor refuses it, and the program would run on with no window to see.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // The pictures are drawn by cairo in memory: SDL's software renderer hands them to the window
    // system as they are (shared memory on X11). An OpenGL renderer copies each into a texture
    // first, and without a graphics card (a virtual X server, a remote desktop) draws it again on
    // the CPU with threads of its own; left to itself, SDL would even put the software renderer's
    // window surface on an OpenGL texture.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  return available;
}

bool ScreenUsableSize(int& width, int& height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return false;
  width = usable.w;
  height = usable.h;
  return true;
}

std::string ScreenError() { return SDL_GetError(); }

void SetScreenTextInput(bool on) {
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

bool NextScreenEvent(TScreenEvent& event) {
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl) != 0)
    if (Translate(sdl, event)) return true;
  return false;
}

void WaitForScreenEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

bool ScreenEventWaiting() {
  SDL_PumpEvents();
  // Keys, typed text and the pointer: the window system's events that the forms take as input.
  return SDL_HasEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL) == SDL_TRUE;
}

bool IsInputEvent(const TScreenEvent& event) {
  using K = TScreenEvent::TKind;
  switch (event.Kind) {
    case K::ButtonDown:
    case K::ButtonUp:
    case K::Wheel:
    case K::Key:
    case K::Text:
    case K::CloseAsked:
      return true;
    case K::Resized:
    case K::Exposed:
    case K::Left:
    case K::FocusLost:
    case K::Motion:
    case K::QuitAsked:
      return false;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// One window

const int TScreenWindow::Centered = SDL_WINDOWPOS_CENTERED;

TScreenWindow::~TScreenWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool TScreenWindow::Open(const std::string& title, int left, int top, int width, int height,
                         bool resizable, const TScreenWindow* parent) {
  // Hidden until its renderer stands: a renderer the window was not made for (OpenGL) makes
  // SDL destroy the window and make it anew, so a window shown at once would vanish and come
  // back under another id.
  const Uint32 flags =
      SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ =
      SDL_CreateWindow(title.c_str(), left, top, std::max(width, 1), std::max(height, 1), flags);
  if (window_ == nullptr) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return false;
  if (parent != nullptr && parent->window_ != nullptr)
    SDL_SetWindowModalFor(window_, parent->window_);
  SDL_ShowWindow(window_);
  return true;
}

uint32_t TScreenWindow::Id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

void TScreenWindow::SetTitle(const std::string& title) {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

void TScreenWindow::SetSize(int width, int height) {
  if (window_ != nullptr) SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

void TScreenWindow::Hide() {
  if (window_ != nullptr) SDL_HideWindow(window_);
}

void TScreenWindow::Focus() {
  if (window_ == nullptr) return;
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
}

bool TScreenWindow::Show(cairo_surface_t* surface) {
  if (surface == nullptr || renderer_ == nullptr) return false;
  cairo_surface_flush(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  if (width == textureWidth_ && height == textureHeight_ && shownPixels_.size() == bytes &&
      std::memcmp(shownPixels_.data(), pixels, bytes) == 0)
    return false;
  shownPixels_.assign(pixels, pixels + bytes);
  if (!Upload(pixels, stride, width, height)) return false;
  Present();
  return true;
}

bool TScreenWindow::Upload(const unsigned char* pixels, int stride, int width, int height) {
  if (texture_ == nullptr || textureWidth_ != width || textureHeight_ != height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    // cairo's ARGB32 is a native-endian 32-bit word per pixel, as SDL's ARGB8888.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    textureWidth_ = width;
    textureHeight_ = height;
  }
  return texture_ != nullptr && SDL_UpdateTexture(texture_, nullptr, pixels, stride) == 0;
}

void TScreenWindow::Present() {
  if (texture_ == nullptr) return;
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

// ---------------------------------------------------------------------------------------------
// Layout files

TLayoutFiles::TLayoutFiles() {
  if (const char* folder = std::getenv(kLayoutFolderVariable)) folder_ = folder;
}

std::string TLayoutFiles::Stem(const std::string& name, const std::string& caption) {
  if (!name.empty()) return name;
  std::string stem = caption;
  for (char& c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return stem.empty() ? "Form" : stem;
}

void TLayoutFiles::Write(TWindowReport report, TWindowReport& last) const {
  if (folder_.empty()) return;
  if (report.Stem != last.Stem) Remove(last);
  const std::string path = IncludeTrailingPathDelimiter(folder_) + report.Stem;
  if (report.Layout != last.Layout || last.Stem.empty()) SaveBytes(path + ".layout", report.Layout);
  if (report.Values != last.Values || last.Stem.empty()) SaveBytes(path + ".values", report.Values);
  last = std::move(report);
}

void TLayoutFiles::Remove(TWindowReport& last) const {
  if (folder_.empty() || last.Stem.empty()) return;
  const std::string path = IncludeTrailingPathDelimiter(folder_) + last.Stem;
  DeleteFile(path + ".layout");
  DeleteFile(path + ".values");
  last = {};
}

void TLayoutFiles::TInputCounts::Count(const TScreenEvent& event) {
  if (IsInputEvent(event)) ++Events;
  if (event.Kind == TScreenEvent::TKind::Motion) ++Moves;
}

void TLayoutFiles::WriteState(const TInputCounts& counts, bool idle) {
  if (folder_.empty()) return;
  std::string state = "events " + std::to_string(counts.Events) + "\nmoves " +
                      std::to_string(counts.Moves) + "\nidle " + (idle ? "1" : "0") + "\n";
  if (state == state_) return;
  state_ = std::move(state);
  SaveBytes(IncludeTrailingPathDelimiter(folder_) + "program.state", state_);
}

std::string TLayoutFiles::Line(const std::string& name, float left, float top, float right,
                               float bottom, bool enabled) {
  std::ostringstream out;
  out << name << ' ' << left << ' ' << top << ' ' << right << ' ' << bottom << ' '
      << (enabled ? 1 : 0) << '\n';
  return std::move(out).str();
}

std::string TLayoutFiles::ValueLine(const std::string& name, const std::string& property,
                                    const std::string& value) {
  std::string line = name + '\t' + property + '\t';
  for (const char c : value) {
    switch (c) {
      case '\\':
        line += "\\\\";
        break;
      case '\t':
        line += "\\t";
        break;
      case '\n':
        line += "\\n";
        break;
      default:
        line += c;
    }
  }
  return line + '\n';
}
