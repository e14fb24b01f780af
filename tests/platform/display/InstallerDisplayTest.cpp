// The installer's windows on SDL's dummy video driver (no screen needed): the window system's
// events reach the controls of the window they were sent to, only the newest modal window takes
// input, and the close button asks the window to close.
#include "platform/display/InstallerDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/installer/Window.h"
#include "platform/rtl/IOUtils.h"
#include "tests/platform/display/ScreenEventsSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// A window with a default OK button, a disabled Other button and a one-line field.
class TDisplayedWindow : public ifw::TWindow {
 public:
  explicit TDisplayedWindow(const std::string& title) {
    Title = title;
    MenuBarVisible = false;
    SetSize(300, 120);
    auto& ok = AddControlAt<ifw::TPushButton>("OKBtn", -1, 200, 80, 80, 20, 1);
    ok.Default = true;
    ok.Action = [this] {
      ++Pushes;
      if (HideOnOK) Hide();
    };
    auto& other = AddControlAt<ifw::TPushButton>("OtherBtn", -1, 100, 80, 80, 20, 2);
    other.Enabled = false;
    other.Action = [this] { ++Pushes; };
    auto& field = AddControlAt<ifw::TTextArea>("Field", -1, 20, 20, 260, 24, 3);
    field.Multiline = false;
    SetTextFocus(&field);
  }
  int Pushes = 0;
  bool HideOnOK = false;
};

class InstallerDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!DisplayAvailable()) GTEST_SKIP() << "SDL's dummy video driver did not start";
  }
  static void Click(uint32_t windowId, int x, int y) {
    screenevents::PushClick(windowId, static_cast<float>(x), static_cast<float>(y));
  }
  /// A key pressed while modifiers are held, as the window system queues it.
  static void Key(uint32_t windowId, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.key.timestamp = SDL_GetTicks();
    event.key.type = SDL_KEYDOWN;
    event.key.windowID = windowId;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
  static void Type(uint32_t windowId, const char* text) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }
  static void CloseButton(uint32_t windowId) {
    screenevents::PushWindowEvent(windowId, SDL_WINDOWEVENT_CLOSE);
  }
};

TEST_F(InstallerDisplayTest, EventsReachTheControlsOfTheirWindow) {
  ifw::TApplication application;
  TInstallerDisplay display(application);
  TDisplayedWindow window("Shown");
  window.Show();
  display.Pump(0, false);
  const uint32_t id = display.WindowId(window);
  ASSERT_NE(id, 0u);
  EXPECT_GT(display.Presents(), 0u);
  Click(id, 240, 90);
  Click(id, 140, 90);  // disabled
  display.Pump(0, false);
  EXPECT_EQ(window.Pushes, 1);
  Type(id, "/opt");
  Key(id, SDLK_BACKSPACE);
  Key(id, SDLK_RETURN);
  display.Pump(0, false);
  EXPECT_EQ(window.ControlAs<ifw::TTextArea>("Field").Text, "/op");
  EXPECT_EQ(window.Pushes, 2);
  CloseButton(id);
  display.Pump(0, false);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(display.WindowId(window), 0u);
}

// The window behind a modal one takes no input, but follows a resize by the user or the window
// manager: its size is theirs.
TEST_F(InstallerDisplayTest,
       WhileAWindowIsShownModallyOnlyItTakesInputAndTheOthersFollowTheirSize) {
  ifw::TApplication application;
  TInstallerDisplay display(application);
  TDisplayedWindow main("Main");
  main.Show();
  TDisplayedWindow dialog("Dialog");
  dialog.HideOnOK = true;
  display.Pump(0, false);
  const uint32_t mainId = display.WindowId(main);
  int step = 0;
  // Plays the user from inside the modal loop: a click on the main window and a resize of it,
  // then OK on the dialog.
  application.AddBackgroundTask([&] {
    if (display.WindowId(dialog) == 0) return true;
    if (step == 0) {
      Click(mainId, 240, 90);
      screenevents::PushWindowEvent(mainId, SDL_WINDOWEVENT_SIZE_CHANGED, 340, 160);
    }
    if (step == 1) Click(display.WindowId(dialog), 240, 90);
    ++step;
    return step < 2;
  });
  dialog.ShowModal();
  EXPECT_EQ(main.Pushes, 0);
  EXPECT_EQ(main.Width(), 340);
  EXPECT_EQ(main.Height(), 160);
  EXPECT_EQ(dialog.Pushes, 1);
  Click(mainId, 240, 90);
  display.Pump(0, false);
  EXPECT_EQ(main.Pushes, 1);
}

// Ctrl+A in the box being typed into selects its text, and typing replaces it; the window's
// values file says what each control shows, the box's selection included.
TEST_F(InstallerDisplayTest, CtrlAInTheBoxSelectsItsTextAndTheValuesFileShowsIt) {
  const testsupport::TTempDir layouts;
  const testsupport::TScopedEnv folder("GYB_DISPLAY_LAYOUT_DIR", layouts.Path().string());
  ifw::TApplication application;
  TInstallerDisplay display(application);
  TDisplayedWindow window("Shown");
  window.ControlAs<ifw::TPushButton>("OKBtn").Caption = "OK";
  auto& field = window.ControlAs<ifw::TTextArea>("Field");
  field.Text = "/prefilled/path";
  window.Show();
  display.Pump(0, false);
  const auto values = [&] { return LoadBytes(layouts.File("Shown.values")); };
  EXPECT_EQ(values(),
            "OKBtn\tCaption\tOK\nOtherBtn\tCaption\t\n"
            "Field\tText\t/prefilled/path\nField\tSelectedText\t\n");
  const uint32_t id = display.WindowId(window);
  Key(id, SDLK_a, KMOD_LCTRL);
  display.Pump(0, false);
  EXPECT_EQ(field.SelectedText(), "/prefilled/path");
  EXPECT_NE(values().find("Field\tSelectedText\t/prefilled/path\n"), std::string::npos);
  Type(id, "/typed");
  display.Pump(0, false);
  EXPECT_EQ(field.Text, "/typed");
  EXPECT_NE(values().find("Field\tText\t/typed\nField\tSelectedText\t\n"), std::string::npos);
  EXPECT_EQ(window.Pushes, 0);
}

}  // namespace
