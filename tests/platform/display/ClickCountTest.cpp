// Double clicks counted by the window system's time of each press: by the counter itself, and
// through the screen events on SDL's dummy video driver, where the window system's presses are
// queued by hand as X11 gives them.
#include "platform/display/ClickCount.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/ScreenWindow.h"
#include "tests/support/TestSupport.h"

// Last: X11's headers define names such as None that the others use.
#include <SDL.h>
#include <SDL_syswm.h>

namespace {

struct TPress {
  int Button;
  uint32_t TimeMs;
  int X;
  int Y;
};

struct TClickCase {
  const char* What;
  std::vector<TPress> Presses;
  std::vector<int> Counts;
};

}  // namespace

TEST(ClickCount, CountsQuickPressesAtOnePlace) {
  constexpr uint32_t kLimit = TClickCount::DoubleClickMs;
  constexpr int kRadius = TClickCount::DoubleClickRadius;
  const std::vector<TClickCase> cases = {
      {"a double click", {{1, 1000, 10, 10}, {1, 1080, 10, 10}}, {1, 2}},
      {"a triple click", {{1, 1000, 10, 10}, {1, 1080, 11, 9}, {1, 1160, 12, 8}}, {1, 2, 3}},
      {"the second press at the limit", {{1, 1000, 10, 10}, {1, 1000 + kLimit, 10, 10}}, {1, 2}},
      {"the second press past the limit", {{1, 1000, 10, 10}, {1, 1001 + kLimit, 10, 10}}, {1, 1}},
      {"moved to the radius", {{1, 1000, 10, 10}, {1, 1080, 10 + kRadius, 10 - kRadius}}, {1, 2}},
      {"moved past the radius", {{1, 1000, 10, 10}, {1, 1080, 11 + kRadius, 10}}, {1, 1}},
      {"another button", {{1, 1000, 10, 10}, {3, 1080, 10, 10}, {1, 1160, 10, 10}}, {1, 1, 1}},
      {"across the clock's wrap", {{1, 0xFFFFFFF0u, 10, 10}, {1, 0x40, 10, 10}}, {1, 2}},
      {"a clock that went back", {{1, 1000, 10, 10}, {1, 900, 10, 10}}, {1, 1}},
  };
  for (const TClickCase& c : cases) {
    TClickCount count;
    std::vector<int> counts;
    for (const TPress& p : c.Presses) counts.push_back(count.Press(p.Button, p.TimeMs, p.X, p.Y));
    EXPECT_EQ(counts, c.Counts) << c.What;
  }
}

namespace {

/// A press of button at (x, y) as the window system gives it at timeMs of its clock, then as
/// SDL passes it on at sdlTicks of its own clock, which it counts as a single click.
void PushPress(uint8_t button, uint32_t timeMs, uint32_t sdlTicks, int x, int y) {
  SDL_SysWMmsg message{};
  SDL_VERSION(&message.version);
  message.subsystem = SDL_SYSWM_X11;
  message.msg.x11.event.xbutton.type = ButtonPress;
  message.msg.x11.event.xbutton.button = button;
  message.msg.x11.event.xbutton.time = timeMs;
  SDL_Event windowSystem{};
  windowSystem.type = SDL_SYSWMEVENT;
  windowSystem.syswm.msg = &message;
  SDL_PushEvent(&windowSystem);  // copies the message
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.timestamp = sdlTicks;
  press.button.button = button;
  press.button.state = SDL_PRESSED;
  press.button.clicks = 1;
  press.button.x = x;
  press.button.y = y;
  SDL_PushEvent(&press);
}

/// The clicks of the presses NextScreenEvent gives until none waits.
std::vector<int> TakenClicks() {
  std::vector<int> clicks;
  TScreenEvent event;
  while (NextScreenEvent(event))
    if (const auto* press = std::get_if<TScreenEvent::TButtonDown>(&event.Payload))
      clicks.push_back(press->Clicks);
  return clicks;
}

}  // namespace

// SDL takes the second press of a double click 0.7 s after the first (the program was busy in
// between); the window system gave it 80 ms after: it is a double click. A press the window
// system did not time is passed on as SDL counted it.
TEST(ClickCountScreenEvents, ADoubleClickTakenLateIsADoubleClick) {
  const testsupport::TScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
  if (!DisplayAvailable()) GTEST_SKIP() << "SDL's dummy video driver did not start";
  ASSERT_EQ(SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY), SDL_ENABLE);
  TakenClicks();
  PushPress(SDL_BUTTON_LEFT, 50000, 1000, 20, 20);
  PushPress(SDL_BUTTON_LEFT, 50080, 1700, 20, 20);
  PushPress(SDL_BUTTON_LEFT, 51000, 1780, 20, 20);  // SDL's clock says quick, the user's not
  EXPECT_EQ(TakenClicks(), (std::vector<int>{1, 2, 1}));

  SDL_Event untimed{};
  untimed.type = SDL_MOUSEBUTTONDOWN;
  untimed.button.button = SDL_BUTTON_LEFT;
  untimed.button.state = SDL_PRESSED;
  untimed.button.clicks = 2;
  SDL_PushEvent(&untimed);
  EXPECT_EQ(TakenClicks(), std::vector<int>{2});
}
