#include "platform/display/InstallerDisplay.h"

#include <algorithm>
#include <string>

#include "platform/display/InstallerRenderer.h"
#include "platform/installer/MenuStrip.h"
#include "platform/installer/WindowInput.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"

namespace {

std::string LayoutOf(const ifw::TWindow& window) {
  const int top = ifw::TMenuStrip::ContentTop(window);
  std::string text;
  for (const ifw::TControl* control : window.Controls()) {
    if (!control->Visible) continue;
    const std::string name =
        control->Index < 0 ? control->Name : control->Name + "_" + std::to_string(control->Index);
    text += TLayoutFiles::Line(
        name, static_cast<float>(control->Left), static_cast<float>(control->Top + top),
        static_cast<float>(control->Left + control->Width),
        static_cast<float>(control->Top + top + control->Height), control->Enabled);
  }
  return text;
}

}  // namespace

struct TInstallerDisplay::TShownWindow {
  explicit TShownWindow(ifw::TWindow& window) : Window(&window), Input(window) {}

  /// Whether the screen window is up and showing the window.
  bool Shown() const { return Window != nullptr && !Closed && !Failed; }
  int ScreenHeight() const { return Window->Height() + ifw::TMenuStrip::ContentTop(*Window); }

  bool Open(const TScreenWindow* parent) {
    Title = Window->Title;
    Width = Window->Width();
    Height = ScreenHeight();
    return Screen.Open(Title, TScreenWindow::Centered, TScreenWindow::Centered, Width, Height,
                       Window->Resizeable, parent);
  }

  /// The window's title and size, when the program changed them, onto the screen window.
  void FollowWindow() {
    if (Title != Window->Title) {
      Title = Window->Title;
      Screen.SetTitle(Title);
    }
    if (Width != Window->Width() || Height != ScreenHeight()) {
      Width = Window->Width();
      Height = ScreenHeight();
      Screen.SetSize(Width, Height);
      Dirty = true;
    }
  }

  /// Draws the window when it may have changed and shows the picture when its pixels differ.
  bool Show(int64_t nowTick) {
    if (!Dirty && nowTick - RenderedTick < RecheckMs) return false;
    Dirty = false;
    RenderedTick = nowTick;
    RenderInstallerWindow(*Window, Picture, &Input);
    return Screen.Show(Picture.Surface());
  }

  /// nullptr once the window is destroyed.
  ifw::TWindow* Window;
  ifw::TWindowInput Input;
  TScreenWindow Screen;
  TBitmap Picture;
  std::string Title;
  int Width = 0;
  int Height = 0;
  int64_t RenderedTick = 0;
  bool Dirty = true;
  /// Closed for good once the window is hidden or gone; freed outside any event delivery.
  bool Closed = false;
  /// The window system gave no window: the window goes without one while it is shown.
  bool Failed = false;
  TLayoutFiles::TWindowReport Report;
};

TInstallerDisplay::TInstallerDisplay(ifw::TApplication& application) : application_(application) {
  SetScreenTextInput(true);
  application_.SetWindowHost(this);
}

TInstallerDisplay::~TInstallerDisplay() {
  application_.SetWindowHost(nullptr);
  windows_.clear();
  SetScreenTextInput(false);
}

uint32_t TInstallerDisplay::WindowId(const ifw::TWindow& window) const {
  for (const auto& shown : windows_)
    if (shown->Window == &window && shown->Shown()) return shown->Screen.Id();
  return 0;
}

void TInstallerDisplay::WindowGone(ifw::TWindow& window) {
  for (const auto& shown : windows_)
    if (shown->Window == &window) {
      shown->Window = nullptr;
      shown->Closed = true;
      shown->Screen.Hide();
      layoutFiles_.Remove(shown->Report);
    }
}

void TInstallerDisplay::Pump(int64_t waitMs, bool idle) {
  SyncWindows();
  ShowPictures();
  // Before the wait: what the user's last input started has ended and its picture is shown.
  layoutFiles_.WriteState(inputCounts_, idle && !ScreenEventWaiting());
  if (waitMs > 0) WaitForScreenEvent(static_cast<int>(std::min<int64_t>(waitMs, INT32_MAX)));
  {
    const TDeliveryScope delivery(deliveryDepth_);
    DeliverEvents();
  }
  SyncWindows();
  ShowPictures();
}

TInstallerDisplay::TShownWindow* TInstallerDisplay::ShownOf(uint32_t windowId) {
  for (const auto& shown : windows_)
    if (shown->Shown() && shown->Screen.Id() == windowId) return shown.get();
  return nullptr;
}

bool TInstallerDisplay::TakesInput(const TShownWindow& shown) const {
  const auto& modal = application_.ModalWindows();
  return modal.empty() || modal.back() == shown.Window;
}

void TInstallerDisplay::SyncWindows() {
  for (const auto& shown : windows_)
    if (!shown->Closed && !shown->Window->Visible()) {
      shown->Closed = true;
      shown->Screen.Hide();
      layoutFiles_.Remove(shown->Report);
    }
  // While an event is being delivered further up the stack (a modal show runs in its handler),
  // the records stay: the one it was delivered to is still in use there.
  if (deliveryDepth_ == 0) std::erase_if(windows_, [](const auto& shown) { return shown->Closed; });
  for (ifw::TWindow* window : application_.Windows()) {
    if (!window->Visible()) continue;
    if (std::any_of(windows_.begin(), windows_.end(),
                    [&](const auto& shown) { return shown->Window == window && !shown->Closed; }))
      continue;
    const TScreenWindow* parent = nullptr;
    for (const auto& other : windows_)
      if (other->Shown() && parent == nullptr) parent = &other->Screen;
    auto shown = std::make_unique<TShownWindow>(*window);
    // A window whose screen window cannot be opened stays without one while it is shown.
    shown->Failed = !shown->Open(parent);
    windows_.push_back(std::move(shown));
    if (windows_.back()->Failed)
      throw Exception("The window \"" + window->Title + "\" cannot be opened: " + ScreenError());
  }
  for (const auto& shown : windows_)
    if (shown->Shown()) shown->FollowWindow();
}

void TInstallerDisplay::DeliverEvents() {
  TScreenEvent event;
  while (NextScreenEvent(event)) {
    inputCounts_.Count(event);
    if (TShownWindow* shown = ShownOf(event.WindowId)) Deliver(*shown, event);
  }
}

void TInstallerDisplay::Deliver(TShownWindow& shown, const TScreenEvent& event) {
  using K = TScreenEvent::TKind;
  if (event.Kind == K::Exposed) {
    shown.Screen.Present();
    return;
  }
  if (!TakesInput(shown)) return;
  shown.Dirty = true;
  ifw::TWindow& window = *shown.Window;
  switch (event.Kind) {
    case K::Resized:
      if (event.X != shown.Width || event.Y != shown.Height) shown.Input.Resized(event.X, event.Y);
      break;
    case K::CloseAsked:
      shown.Input.CloseAsked();
      break;
    case K::ButtonDown:
      if (event.Button == TMouseButton::mbLeft) shown.Input.MouseDown(event.X, event.Y);
      break;
    case K::ButtonUp:
      if (event.Button == TMouseButton::mbLeft) shown.Input.MouseUp(event.X, event.Y);
      break;
    case K::Wheel:
      shown.Input.MouseWheel(event.X, event.Y, event.Notches);
      break;
    case K::Key:
      if (event.Key >= 'A' && event.Key <= 'Z')
        application_.PressShortcut(std::string("Cmd+") + static_cast<char>(event.Key));
      else if (event.Key == vkReturn) window.KeyDown(ifw::TKey::Return);
      else if (event.Key == vkEscape) window.KeyDown(ifw::TKey::Escape);
      else if (event.Key == vkBack) window.KeyDown(ifw::TKey::Back);
      break;
    case K::Text:
      window.TypeText(event.Text);
      break;
    default:
      break;
  }
}

void TInstallerDisplay::ShowPictures() {
  const int64_t nowTick = Clock().TickMs();
  for (const auto& shown : windows_) {
    if (!shown->Shown() || !shown->Show(nowTick)) continue;
    ++presents_;
    if (layoutFiles_.Enabled())
      layoutFiles_.Write(
          {TLayoutFiles::Stem("", shown->Window->Title), LayoutOf(*shown->Window), ""},
          shown->Report);
  }
}
