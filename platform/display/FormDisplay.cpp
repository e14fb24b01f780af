#include "platform/display/FormDisplay.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "platform/fmx/FormInput.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Graphics.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

/// Names a folder into which every window writes where its named controls, menu items and open
/// list rows lie and whether they take input (one "<name> <left> <top> <right> <bottom> <1|0>"
/// line each, window pixels), for tests that drive the windows from outside; unset, nothing is
/// written.
constexpr const char* kLayoutFolderVariable = "GYB_DISPLAY_LAYOUT_DIR";

/// The key code a key without text gives the form; 0 for keys that only type text.
uint16_t VirtualKey(SDL_Keycode key, bool commandHeld) {
  switch (key) {
    case SDLK_BACKSPACE: return vkBack;
    case SDLK_TAB: return vkTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vkReturn;
    case SDLK_ESCAPE: return vkEscape;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_DELETE: return 46;
    default: break;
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
    case SDL_BUTTON_LEFT: result = TMouseButton::mbLeft; return true;
    case SDL_BUTTON_RIGHT: result = TMouseButton::mbRight; return true;
    case SDL_BUTTON_MIDDLE: result = TMouseButton::mbMiddle; return true;
    default: return false;
  }
}

void LayoutLine(std::ostringstream& out, const std::string& name, const TRectF& r, float top, bool enabled) {
  out << name << ' ' << r.Left << ' ' << r.Top + top << ' ' << r.Right << ' ' << r.Bottom + top << ' '
      << (enabled ? 1 : 0) << '\n';
}

/// top: where the client area starts in the window.
void LayoutLines(const TFmxObject& parent, float top, std::ostringstream& out) {
  for (const TFmxObject* child : parent.Children()) {
    const auto* control = dynamic_cast<const TControl*>(child);
    if (control == nullptr || !control->ParentedVisible()) continue;
    if (!control->Name().empty()) LayoutLine(out, control->Name(), control->AbsoluteRect(), top, control->AbsoluteEnabled());
    LayoutLines(*control, top, out);
  }
}

/// A form without a name writes its layout under its caption, letters and digits kept.
std::string LayoutName(const std::string& caption) {
  std::string name = caption;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name.empty() ? "Form" : name;
}

}  // namespace

bool DisplayAvailable() {
  static const bool available = [] {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr)
      return false;
    SDL_SetMainReady();
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  return available;
}

// ---------------------------------------------------------------------------------------------
// One form's window

struct TFormDisplay::TFormWindow {
  explicit TFormWindow(TForm& form) : Form(form), Input(form) {}
  ~TFormWindow() {
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
    if (Window != nullptr) SDL_DestroyWindow(Window);
  }
  TFormWindow(const TFormWindow&) = delete;
  TFormWindow& operator=(const TFormWindow&) = delete;

  /// Whether the window is up and showing the form.
  bool Shown() const { return !Closed && !Failed; }

  /// The menu bar's height: the client area starts this far down the window.
  int BarHeight() const { return static_cast<int>(Input.Overlay().MenuBarHeight()); }
  int FormHeight() const { return Form.ClientHeight() + BarHeight(); }
  /// A point of the window in the form's client coordinates.
  TPointF ClientPoint(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(y - BarHeight())};
  }

  bool Open(SDL_Window* parent) {
    Window = SDL_CreateWindow(Form.Caption().c_str(), Form.Left(), Form.Top(), std::max(Form.ClientWidth(), 1),
                              std::max(FormHeight(), 1), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (Window == nullptr) return false;
    if (parent != nullptr) SDL_SetWindowModalFor(Window, parent);
    Renderer = SDL_CreateRenderer(Window, -1, 0);
    if (Renderer == nullptr) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    Caption = Form.Caption();
    Width = Form.ClientWidth();
    Height = FormHeight();
    return Renderer != nullptr;
  }

  /// The form's size and caption, when the program changed them, onto the window.
  void FollowForm() {
    if (Caption != Form.Caption()) {
      Caption = Form.Caption();
      SDL_SetWindowTitle(Window, Caption.c_str());
    }
    if (Width != Form.ClientWidth() || Height != FormHeight()) {
      Width = Form.ClientWidth();
      Height = FormHeight();
      SDL_SetWindowSize(Window, std::max(Width, 1), std::max(Height, 1));
    }
  }

  /// The user resized the window: the form follows.
  void Resized(int width, int height) {
    Width = width;
    Height = height;
    Form.SetClientWidth(width);
    Form.SetClientHeight(height - BarHeight());
    Dirty = true;
  }

  /// Draws the form when it may have changed; uploads and shows the picture when its pixels
  /// differ from the shown ones. Returns whether it showed a new picture.
  bool Show(uint64_t revision) {
    if (!Dirty && revision == RenderedRevision) return false;
    Dirty = false;
    RenderedRevision = revision;
    RenderWindow(Form, Input.Overlay(), Picture);
    cairo_surface_t* surface = Picture.Surface();
    if (surface == nullptr) return false;
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(Picture.Height());
    if (ShownPixels.size() == bytes && std::memcmp(ShownPixels.data(), pixels, bytes) == 0) return false;
    ShownPixels.assign(pixels, pixels + bytes);
    if (!Upload(pixels, stride)) return false;
    Present();
    return true;
  }

  bool Upload(const unsigned char* pixels, int stride) {
    if (Texture == nullptr || TextureWidth != Picture.Width() || TextureHeight != Picture.Height()) {
      if (Texture != nullptr) SDL_DestroyTexture(Texture);
      // cairo's ARGB32 is a native-endian 32-bit word per pixel, as SDL's ARGB8888.
      Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  Picture.Width(), Picture.Height());
      TextureWidth = Picture.Width();
      TextureHeight = Picture.Height();
    }
    return Texture != nullptr && SDL_UpdateTexture(Texture, nullptr, pixels, stride) == 0;
  }

  /// Shows the uploaded picture again (the window was uncovered), stretched to the window's
  /// pixels on a screen that scales.
  void Present() {
    if (Texture == nullptr) return;
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
    SDL_RenderPresent(Renderer);
  }

  TForm& Form;
  TFormInput Input;
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  int TextureWidth = 0;
  int TextureHeight = 0;
  std::string Caption;
  int Width = 0;
  int Height = 0;
  TBitmap Picture;
  std::vector<unsigned char> ShownPixels;
  uint64_t RenderedRevision = 0;
  bool Dirty = true;
  /// Closed for good once the form is hidden; freed outside any event delivery.
  bool Closed = false;
  /// The window system gave no window: the form goes without one while it is shown.
  bool Failed = false;
  std::string Layout;
};

// ---------------------------------------------------------------------------------------------
// The display

TFormDisplay::TFormDisplay(TApplication& application) : application_(application) {
  if (const char* folder = std::getenv(kLayoutFolderVariable)) layoutFolder_ = folder;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    Screen.Width = static_cast<float>(usable.w);
    Screen.Height = static_cast<float>(usable.h);
  }
  SDL_StartTextInput();
  SetModalLoop([this](TForm& form) { RunModal(form); });
  TDispatcher::ScheduleTimer(this, Clock().TickMs() + PumpIntervalMs, PumpIntervalMs, [this] { Pump(); });
}

TFormDisplay::~TFormDisplay() {
  TDispatcher::UnscheduleTimer(this);
  SetModalLoop(nullptr);
  windows_.clear();
  SDL_StopTextInput();
}

uint32_t TFormDisplay::WindowId(const TForm& form) const {
  for (const auto& window : windows_)
    if (&window->Form == &form && window->Shown()) return SDL_GetWindowID(window->Window);
  return 0;
}

void TFormDisplay::Pump() {
  // Forms are shown, hidden and freed only with a change notice: idle, the round costs nothing.
  if (const uint64_t revision = UiRevision(); revision != syncedRevision_) {
    syncedRevision_ = revision;
    SyncWindows();
  }
  ++deliveryDepth_;
  try {
    DeliverEvents();
  } catch (...) {
    --deliveryDepth_;
    throw;
  }
  --deliveryDepth_;
  ShowPictures();
}

void TFormDisplay::RunModal(TForm& form) {
  modalForms_.push_back(&form);
  SyncWindows();
  TDispatcher::RunUntil([&] { return !form.Visible() || application_.Terminated(); });
  std::erase(modalForms_, &form);
}

bool TFormDisplay::HasWindow(const TForm& form) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [&](const auto& window) { return &window->Form == &form && !window->Closed; });
}

TFormDisplay::TFormWindow* TFormDisplay::WindowOf(uint32_t windowId) {
  for (const auto& window : windows_)
    if (window->Shown() && SDL_GetWindowID(window->Window) == windowId) return window.get();
  return nullptr;
}

bool TFormDisplay::TakesInput(const TFormWindow& window) const {
  return modalForms_.empty() || modalForms_.back() == &window.Form;
}

void TFormDisplay::SyncWindows() {
  std::vector<TForm*> forms;
  for (TFmxObject* component : application_.Components())
    if (auto* form = dynamic_cast<TForm*>(component)) forms.push_back(form);
  // A form freed after its modal show (a message box) is compared, never read.
  const auto freed = [&](const TForm& form) { return std::find(forms.begin(), forms.end(), &form) == forms.end(); };
  for (const auto& window : windows_)
    if (!window->Closed && (freed(window->Form) || !window->Form.Visible())) {
      window->Closed = true;
      if (window->Window != nullptr) SDL_HideWindow(window->Window);
    }
  // While an event is being delivered further up the stack (a modal show runs in its handler),
  // the windows stay: the one it was delivered to is still in use there.
  if (deliveryDepth_ == 0) std::erase_if(windows_, [](const auto& window) { return window->Closed; });
  for (TForm* form : forms) {
    if (!form->Visible() || HasWindow(*form)) continue;
    auto window = std::make_unique<TFormWindow>(*form);
    const TForm* main = application_.MainForm();
    SDL_Window* parent = nullptr;
    if (form->IsModal() && main != nullptr && main != form) {
      for (const auto& other : windows_)
        if (&other->Form == main && other->Shown()) parent = other->Window;
    }
    // A form whose window cannot be opened stays without one while it is shown (reported once).
    window->Failed = !window->Open(parent);
    windows_.push_back(std::move(window));
    if (windows_.back()->Failed)
      throw Exception("The window of \"" + form->Caption() + "\" cannot be opened: " + SDL_GetError());
  }
  for (const auto& window : windows_)
    if (window->Shown()) window->FollowForm();
}

void TFormDisplay::DeliverEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    const TShiftState shift = ShiftOf(SDL_GetModState());
    TFormWindow* window = nullptr;
    switch (event.type) {
      case SDL_WINDOWEVENT: window = WindowOf(event.window.windowID); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: window = WindowOf(event.button.windowID); break;
      case SDL_MOUSEMOTION: window = WindowOf(event.motion.windowID); break;
      case SDL_MOUSEWHEEL: window = WindowOf(event.wheel.windowID); break;
      case SDL_KEYDOWN: window = WindowOf(event.key.windowID); break;
      case SDL_TEXTINPUT: window = WindowOf(event.text.windowID); break;
      default: break;
    }
    if (window == nullptr) continue;
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: window->Resized(event.window.data1, event.window.data2); break;
        case SDL_WINDOWEVENT_EXPOSED: window->Present(); break;
        case SDL_WINDOWEVENT_LEAVE: window->Input.MouseLeave(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          window->Input.FocusLost();
          window->Dirty = true;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          if (TakesInput(*window)) window->Form.Close();
          break;
        default: break;
      }
      continue;
    }
    if (!TakesInput(*window)) continue;
    window->Dirty = true;
    TMouseButton button{};
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (ButtonOf(event.button.button, button))
          window->Input.MouseDown(button, shift, window->ClientPoint(event.button.x, event.button.y),
                                  event.button.clicks);
        break;
      case SDL_MOUSEBUTTONUP:
        if (ButtonOf(event.button.button, button))
          window->Input.MouseUp(button, shift, window->ClientPoint(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        window->Input.MouseMove(WithButtons(shift, event.motion.state),
                                window->ClientPoint(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (notches != 0) window->Input.MouseWheel(shift, window->ClientPoint(x, y), notches);
        break;
      }
      case SDL_KEYDOWN: {
        const bool command = shift.Contains(TShiftStateItem::ssCtrl) || shift.Contains(TShiftStateItem::ssAlt) ||
                             shift.Contains(TShiftStateItem::ssCommand);
        if (const uint16_t key = VirtualKey(event.key.keysym.sym, command)) window->Input.KeyDown(key, shift);
        break;
      }
      case SDL_TEXTINPUT: window->Input.TypeText(event.text.text, shift); break;
      default: break;
    }
  }
}

void TFormDisplay::ShowPictures() {
  const uint64_t revision = UiRevision();
  for (const auto& window : windows_) {
    if (!window->Shown() || !window->Show(revision)) continue;
    ++presents_;
    if (layoutFolder_.empty()) continue;
    std::ostringstream layout;
    const auto top = static_cast<float>(window->BarHeight());
    LayoutLines(window->Form, top, layout);
    for (const auto& [name, place] : window->Input.Overlay().NamedPlaces()) LayoutLine(layout, name, place, top, true);
    std::string text = std::move(layout).str();
    if (text == window->Layout) continue;
    window->Layout = std::move(text);
    const std::string name = window->Form.Name().empty() ? LayoutName(window->Form.Caption()) : window->Form.Name();
    SaveBytes(IncludeTrailingPathDelimiter(layoutFolder_) + name + ".layout", window->Layout);
  }
}
