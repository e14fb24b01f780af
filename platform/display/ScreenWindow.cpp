#include "platform/display/ScreenWindow.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/display/ClickCount.h"
#include "platform/rtl/Memory.h"

namespace {

/// A press as the window system gave it: its button (X11 numbers the left, middle and right
/// buttons as SDL does) and the time of its clock.
struct TWindowSystemPress {
  unsigned Button = 0;
  uint32_t TimeMs = 0;
};

/// The presses of the pointer buttons, by the window system's time when it gives one (X11): the
/// press SDL passes on next, and the count so far. The events come on the UI thread only.
struct TPressClock {
  std::optional<TWindowSystemPress> Next;
  TClickCount Count;
};
TPressClock pressClock;

/// Keeps the window system's press that SDL passes on next.
void NoteWindowSystemEvent(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ButtonPress) return;
  const XButtonEvent& press = message.msg.x11.event.xbutton;
  pressClock.Next = TWindowSystemPress{press.button, static_cast<uint32_t>(press.time)};
#else
  (void)message;
#endif
}

/// The press's count of quick presses at one place: by the window system's time of the press
/// when it gave one, else as SDL counted it.
int ClicksOf(const SDL_MouseButtonEvent& button) {
  const std::optional<TWindowSystemPress> press = std::exchange(pressClock.Next, std::nullopt);
  if (!press || press->Button != button.button) return button.clicks;
  return pressClock.Count.Press(button.button, press->TimeMs, button.x, button.y);
}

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
  using E = TScreenEvent;
  event.WindowId = window.windowID;
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      event.Payload = E::TResized{window.data1, window.data2};
      return true;
    case SDL_WINDOWEVENT_MOVED:
      event.Payload = E::TMoved{window.data1, window.data2};
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
      event.Payload = E::TExposed{};
      return true;
    case SDL_WINDOWEVENT_LEAVE:
      event.Payload = E::TLeft{};
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      event.Payload = E::TFocusLost{};
      return true;
    case SDL_WINDOWEVENT_CLOSE:
      event.Payload = E::TCloseAsked{};
      return true;
    default:
      return false;
  }
}

bool ButtonEvent(const SDL_MouseButtonEvent& button, TShiftState shift, TScreenEvent& event) {
  using E = TScreenEvent;
  event.WindowId = button.windowID;
  TMouseButton pressed = TMouseButton::mbLeft;
  if (!ButtonOf(button.button, pressed)) return false;
  const E::TPoint at{button.x, button.y};
  if (button.type == SDL_MOUSEBUTTONUP) {
    event.Payload = E::TButtonUp{at, pressed, shift};
    return true;
  }
  event.Payload = E::TButtonDown{at, pressed, ClicksOf(button), shift};
  return true;
}

bool KeyEvent(const SDL_KeyboardEvent& key, TScreenEvent& event) {
  event.WindowId = key.windowID;
  // The modifiers held at this key, not those of the last key the window system has passed on:
  // a quick Ctrl+A whose releases came in the same round would otherwise arrive as a plain "a".
  const TShiftState shift = ShiftOf(key.keysym.mod);
  const bool command = shift.Contains(TShiftStateItem::ssCtrl) ||
                       shift.Contains(TShiftStateItem::ssAlt) ||
                       shift.Contains(TShiftStateItem::ssCommand);
  const uint16_t code = VirtualKey(key.keysym.sym, command);
  event.Payload = TScreenEvent::TKey{code, shift};
  return code != 0;
}

/// The SDL event in the forms' terms; false for one they have no use for.
bool Translate(const SDL_Event& sdl, TScreenEvent& event) {
  using E = TScreenEvent;
  event = TScreenEvent{};
  const TShiftState shift = ShiftOf(SDL_GetModState());
  switch (sdl.type) {
    case SDL_WINDOWEVENT:
      return WindowEvent(sdl.window, event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return ButtonEvent(sdl.button, shift, event);
    case SDL_MOUSEMOTION:
      event.WindowId = sdl.motion.windowID;
      event.Payload =
          E::TMotion{{sdl.motion.x, sdl.motion.y}, WithButtons(shift, sdl.motion.state)};
      return true;
    case SDL_MOUSEWHEEL: {
      event.WindowId = sdl.wheel.windowID;
      E::TWheel wheel;
      SDL_GetMouseState(&wheel.At.X, &wheel.At.Y);
      wheel.Notches = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
      wheel.Shift = shift;
      event.Payload = wheel;
      return wheel.Notches != 0;
    }
    case SDL_KEYDOWN:
      return KeyEvent(sdl.key, event);
    case SDL_TEXTINPUT:
      event.WindowId = sdl.text.windowID;
      event.Payload = E::TText{sdl.text.text, shift};
      return true;
    case SDL_QUIT:
      event.Payload = E::TQuitAsked{};
      return true;
    case SDL_SYSWMEVENT:
      NoteWindowSystemEvent(*sdl.syswm.msg);
      return false;
    default:
      return false;
  }
}

/// Whether payload holds one of the kinds TKinds.
template <class... TKinds, class TPayload>
bool HoldsOneOf(const TPayload& payload) {
  return (std::holds_alternative<TKinds>(payload) || ...);
}

/// Rows [First, End) of a picture; empty when First == End.
struct TRowSpan {
  int First = 0;
  int End = 0;
};

/// One picture's rows: rows of stride bytes, of which the first width bytes hold the pixels.
struct TRows {
  const unsigned char* Pixels;
  size_t Stride;
};

/// The rows from the first to the last in which the first width bytes of height rows of two
/// pictures differ.
TRowSpan ChangedRows(TRows shown, TRows now, size_t width, int height) {
  const auto differs = [&](int row) {
    const auto at = static_cast<size_t>(row);
    return std::memcmp(shown.Pixels + at * shown.Stride, now.Pixels + at * now.Stride, width) != 0;
  };
  TRowSpan rows{0, height};
  while (rows.First < rows.End && !differs(rows.First)) ++rows.First;
  while (rows.End > rows.First && !differs(rows.End - 1)) --rows.End;
  return rows;
}

/// Whether the window's pixels of format take cairo's ARGB32 words as they are (CopyRows).
bool TakesWordsAsTheyAre(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

/// Copies rows of width 32-bit pixels of cairo's ARGB32 into the window's pixels of format.
bool CopyRows(const unsigned char* from, int fromStride, unsigned char* to, int toStride,
              Uint32 format, int width, int rows) {
  // cairo's ARGB32 is a native-endian 32-bit word per pixel, as SDL's ARGB8888; a window without
  // alpha (X11's RGB888) takes the same words and ignores their top byte.
  if (!TakesWordsAsTheyAre(format))
    return SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_ARGB8888, from, fromStride, format, to,
                             toStride) == 0;
  for (int row = 0; row < rows; ++row)
    std::memcpy(to + static_cast<ptrdiff_t>(row) * toStride,
                from + static_cast<ptrdiff_t>(row) * fromStride, static_cast<size_t>(width) * 4);
  return true;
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
    // The pictures are drawn by cairo in memory and their changed rows copied into the window's
    // own pixels, which the window system takes as they are (shared memory on X11). Left to
    // itself, SDL would put those pixels on an OpenGL texture, which without a graphics card (a
    // virtual X server, a remote desktop) is drawn again on the CPU with threads of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The requests to end the program (SIGTERM, SIGINT, SIGHUP) are the program's own
    // (TQuitSignals), taken the same way with a window and without one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click into a window acts on what it lands on also when it gives the window the keyboard.
    // Left to itself, SDL drops a press that it takes within a few milliseconds of the window's
    // focus, and the release with it: a click on a window just shown or turned to (the program
    // focuses those itself, as SDL does without a window manager) is lost whenever the focus
    // arrives in the same round as the click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // The window system's own events come too: a press's time, by which a double click is
    // counted (ClicksOf).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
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
  using E = TScreenEvent;
  return HoldsOneOf<E::TButtonDown, E::TButtonUp, E::TWheel, E::TKey, E::TText, E::TCloseAsked>(
      event.Payload);
}

// ---------------------------------------------------------------------------------------------
// One window

const int TScreenWindow::Centered = SDL_WINDOWPOS_CENTERED;

TScreenWindow::~TScreenWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool TScreenWindow::Open(const std::string& title, int left, int top, int width, int height,
                         bool resizable, const TScreenWindow* parent) {
  const Uint32 flags =
      SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ =
      SDL_CreateWindow(title.c_str(), left, top, std::max(width, 1), std::max(height, 1), flags);
  if (window_ == nullptr) return false;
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

TScreenWindow::TShown TScreenWindow::Show(cairo_surface_t* surface) {
  if (surface == nullptr || window_ == nullptr) return TShown::Failed;
  cairo_surface_flush(surface);
  const TPicture picture{
      cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
      cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  const SDL_Surface* target = WindowPixels();
  const size_t bytes = static_cast<size_t>(picture.Stride) * static_cast<size_t>(picture.Height);
  const bool sameTarget = target != nullptr && target == shownTarget_ &&
                          target->w == shownTargetWidth_ && target->h == shownTargetHeight_;
  const bool samePicture = shown_ && picture.Width == shownWidth_ && picture.Height == shownHeight_;
  // Window pixels that take the words as they are hold the shown picture itself (as far as the
  // window reaches): no copy of it is kept, whose fresh memory costs a page fault per page.
  const bool asTheyAre = target != nullptr && TakesWordsAsTheyAre(target->format->format);
  TRowSpan rows{0, picture.Height};
  if (sameTarget && samePicture) {
    const TRows now{picture.Pixels, static_cast<size_t>(picture.Stride)};
    rows = asTheyAre ? ChangedRows({static_cast<const unsigned char*>(target->pixels),
                                    static_cast<size_t>(target->pitch)},
                                   now, static_cast<size_t>(std::min(picture.Width, target->w)) * 4,
                                   std::min(picture.Height, target->h))
                     : ChangedRows({shownPixels_.data(), static_cast<size_t>(picture.Stride)}, now,
                                   static_cast<size_t>(picture.Stride), picture.Height);
    if (rows.First == rows.End) return TShown::Unchanged;
  }
  // Fresh window pixels are written whole by the upload below: provided in one step, not one
  // page fault at a time.
  if (target != nullptr && !sameTarget)
    PrefaultForWriting(target->pixels, static_cast<size_t>(target->pitch) * target->h);
  shown_ = false;
  // What the window holds now is not known after a refusal: the next picture goes up whole.
  if (!Upload(picture, rows.First, rows.End)) return TShown::Failed;
  if (asTheyAre) {
    shownPixels_ = {};
  } else if (samePicture && shownPixels_.size() == bytes) {
    const size_t from = static_cast<size_t>(rows.First) * static_cast<size_t>(picture.Stride);
    const size_t to = static_cast<size_t>(rows.End) * static_cast<size_t>(picture.Stride);
    std::memcpy(shownPixels_.data() + from, picture.Pixels + from, to - from);
  } else {
    shownPixels_.assign(picture.Pixels, picture.Pixels + bytes);
  }
  shown_ = true;
  shownWidth_ = picture.Width;
  shownHeight_ = picture.Height;
  shownTarget_ = target;
  shownTargetWidth_ = target != nullptr ? target->w : 0;
  shownTargetHeight_ = target != nullptr ? target->h : 0;
  return TShown::New;
}

SDL_Surface* TScreenWindow::WindowPixels() {
  return window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
}

bool TScreenWindow::Upload(const TPicture& picture, int firstRow, int endRow) {
  SDL_Surface* target = WindowPixels();
  if (target == nullptr) return false;
  // A window not yet at the picture's size (a resize on its way) shows the part they share.
  const int width = std::min(picture.Width, target->w);
  endRow = std::min(endRow, target->h);
  if (width <= 0 || endRow <= firstRow) return true;
  const unsigned char* from = picture.Pixels + static_cast<ptrdiff_t>(firstRow) * picture.Stride;
  auto* to = static_cast<unsigned char*>(target->pixels) +
             static_cast<ptrdiff_t>(firstRow) * target->pitch;
  if (!CopyRows(from, picture.Stride, to, target->pitch, target->format->format, width,
                endRow - firstRow))
    return false;
  const SDL_Rect changed{0, firstRow, width, endRow - firstRow};
  return SDL_UpdateWindowSurfaceRects(window_, &changed, 1) == 0;
}

void TScreenWindow::Present() {
  if (window_ != nullptr && WindowPixels() != nullptr) SDL_UpdateWindowSurface(window_);
}
