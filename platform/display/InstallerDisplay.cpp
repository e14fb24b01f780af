#include "platform/display/InstallerDisplay.h"

#include <algorithm>
#include <string>
#include <variant>

#include "platform/display/InstallerRenderer.h"
#include "platform/installer/MenuStrip.h"
#include "platform/installer/WindowInput.h"
#include "platform/rtl/Clock.h"

namespace {

/// The files of a shown window: where each shown control lies and what it shows; a member of a
/// control array is named "<name>_<index>".
TLayoutFiles::TWindowReport ReportOf(const ifw::TWindow& window) {
  const int top = ifw::TMenuStrip::ContentTop(window);
  TLayoutFiles::TWindowReport report{TLayoutFiles::Stem("", window.Title), "", ""};
  for (const ifw::TControl* control : window.Controls()) {
    if (!control->Visible) continue;
    const std::string name =
        control->Index < 0 ? control->Name : control->Name + "_" + std::to_string(control->Index);
    report.Layout += TLayoutFiles::Line(
        name, static_cast<float>(control->Left), static_cast<float>(control->Top + top),
        static_cast<float>(control->Left + control->Width),
        static_cast<float>(control->Top + top + control->Height), control->Enabled);
    ifw::TAccessibleValues values;
    control->AccessibleValues(values);
    for (const auto& [property, value] : values)
      report.Values += TLayoutFiles::ValueLine(name, property, value);
  }
  return report;
}

}  // namespace

struct TInstallerDisplay::TShownWindow : TDisplayWindow {
  explicit TShownWindow(ifw::TWindow& window) : Window(&window), Input(window) {}

  const ifw::TWindow* Source() const { return Window; }
  int ScreenHeight() const { return Window->Height() + ifw::TMenuStrip::ContentTop(*Window); }

  bool Open(const TScreenWindow* parent) {
    return OpenScreen(Window->Title, TScreenWindow::Centered, TScreenWindow::Centered,
                      Window->Width(), ScreenHeight(), Window->Resizeable, parent);
  }

  /// The window's title and size, when the program changed them, onto the screen window.
  void Follow() {
    if (FollowSource(Window->Title, Window->Width(), ScreenHeight())) Dirty = true;
  }

  /// Draws the window when it may have changed; whether it did.
  bool Draw(int64_t nowTick) {
    if (!Dirty && nowTick - RenderedTick < RecheckMs) return false;
    Dirty = false;
    RenderedTick = nowTick;
    RenderInstallerWindow(*Window, Picture, &Input);
    return true;
  }

  /// nullptr once the window is destroyed.
  ifw::TWindow* Window;
  ifw::TWindowInput Input;
  int64_t RenderedTick = 0;
};

// One event that reaches a window (TDisplayCore::DeliverEvents).
struct TInstallerDisplay::TDelivery {
  using E = TScreenEvent;

  void operator()(const E::TResized& size) const {
    if (size.Width != Shown.Width || size.Height != Shown.Height)
      Shown.Input.Resized(size.Width, size.Height);
  }
  void operator()(const E::TCloseAsked&) const { Shown.Input.CloseAsked(); }
  void operator()(const E::TButtonDown& press) const {
    if (press.Button == TMouseButton::mbLeft) Shown.Input.MouseDown(press.At.X, press.At.Y);
  }
  void operator()(const E::TButtonUp& release) const {
    if (release.Button == TMouseButton::mbLeft) Shown.Input.MouseUp(release.At.X, release.At.Y);
  }
  void operator()(const E::TWheel& wheel) const {
    Shown.Input.MouseWheel(wheel.At.X, wheel.At.Y, wheel.Notches);
  }
  void operator()(const E::TKey& key) const {
    ifw::TWindow& window = *Shown.Window;
    // The box being typed into takes Cmd+A itself, as a platform's text box does.
    if (key.Key == 'A' && window.TextFocus()) window.KeyDown(ifw::TKey::SelectAll);
    else if (key.Key >= 'A' && key.Key <= 'Z')
      Application.PressShortcut(std::string("Cmd+") + static_cast<char>(key.Key));
    else if (key.Key == vkReturn) window.KeyDown(ifw::TKey::Return);
    else if (key.Key == vkEscape) window.KeyDown(ifw::TKey::Escape);
    else if (key.Key == vkBack) window.KeyDown(ifw::TKey::Back);
  }
  void operator()(const E::TText& text) const { Shown.Window->TypeText(text.Text); }
  // The framework's windows take no hover, focus loss or bare motion and keep no place of their
  // own (the screen window's is theirs); the core shows an uncovered window's picture itself; a
  // quit asked is the application's (TQuitSignals).
  void operator()(const E::TMoved&) const {}
  void operator()(const E::TExposed&) const {}
  void operator()(const E::TLeft&) const {}
  void operator()(const E::TFocusLost&) const {}
  void operator()(const E::TMotion&) const {}
  void operator()(const E::TQuitAsked&) const {}

  ifw::TApplication& Application;
  TShownWindow& Shown;
};

TInstallerDisplay::TInstallerDisplay(ifw::TApplication& application) : application_(application) {
  application_.SetWindowHost(this);
}

TInstallerDisplay::~TInstallerDisplay() { application_.SetWindowHost(nullptr); }

uint32_t TInstallerDisplay::WindowId(const ifw::TWindow& window) const {
  return core_.WindowId(window);
}

void TInstallerDisplay::WindowGone(ifw::TWindow& window) {
  for (const auto& shown : core_.Windows())
    if (shown->Window == &window) {
      shown->Window = nullptr;
      core_.Close(*shown);
    }
}

void TInstallerDisplay::Pump(int64_t waitMs, bool idle) {
  SyncWindows();
  ShowPictures();
  // Before the wait: what the user's last input started has ended and its picture is shown.
  core_.WriteState([idle] { return idle && !ScreenEventWaiting(); });
  if (waitMs > 0) WaitForScreenEvent(static_cast<int>(std::min<int64_t>(waitMs, INT32_MAX)));
  DeliverEvents();
  SyncWindows();
  ShowPictures();
}

void TInstallerDisplay::SyncWindows() {
  // A window shown modally belongs to the first window shown.
  core_.Sync(application_.Windows(), [this](const ifw::TWindow&) -> const TScreenWindow* {
    for (const auto& other : core_.Windows())
      if (other->Shown()) return &other->Screen;
    return nullptr;
  });
}

void TInstallerDisplay::DeliverEvents() {
  core_.DeliverEvents(application_.ModalWindows(),
                      [this](TShownWindow* shown, const TScreenEvent& event) {
                        if (shown != nullptr)
                          std::visit(TDelivery{application_, *shown}, event.Payload);
                      });
}

void TInstallerDisplay::ShowPictures() {
  const int64_t nowTick = Clock().TickMs();
  core_.ShowPictures([nowTick](TShownWindow& shown) { return shown.Draw(nowTick); },
                     [](const TShownWindow& shown) { return ReportOf(*shown.Window); });
}
