// The display core both programs' displays stand on, on SDL's dummy video driver (no screen
// needed), with windows of a kind of its own: a window opens for each shown window of the program
// and closes when the program hides it (kept while an event is being delivered), each event goes
// to the window it was sent to with the payload of its kind, and only the newest modal window
// takes the user's input.
#include "platform/display/DisplayCore.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "tests/platform/display/ScreenEventsSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// A window of the program as the core sees it: shown or not, a title and a size.
struct TCoreTestSource {
  bool Visible() const { return Shown; }
  std::string Title;
  bool Shown = true;
  int Width = 200;
  int Height = 100;
};

struct TCoreTestWindow : TDisplayWindow {
  explicit TCoreTestWindow(TCoreTestSource& source) : Of(source) {}
  const TCoreTestSource* Source() const { return &Of; }
  bool Open(const TScreenWindow* parent) {
    return OpenScreen(Of.Title, 0, 0, Of.Width, Of.Height, true, parent);
  }
  void Follow() { Resized = FollowSource(Of.Title, Of.Width, Of.Height); }
  TCoreTestSource& Of;
  /// Whether the last Follow changed the screen window's size.
  bool Resized = false;
};

using TCore = TDisplayCore<TCoreTestWindow, TCoreTestSource>;

class DisplayCoreTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayAvailable()) GTEST_SKIP() << "SDL's dummy video driver did not start";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  const testsupport::TScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
  TCoreTestSource first_{"First"};
  TCoreTestSource second_{"Second"};
  std::vector<TCoreTestSource*> sources_{&first_, &second_};
  TCore core_;
};

const TScreenWindow* NoParent(const TCoreTestSource&) { return nullptr; }

TEST_F(DisplayCoreTest, AWindowIsClosedForAHiddenSourceAndFreedOutsideAnyDelivery) {
  const auto opened = core_.Sync(sources_, NoParent);
  EXPECT_EQ(opened.Opened, core_.ShownWindow(second_));
  const uint32_t firstId = core_.WindowId(first_);
  ASSERT_NE(firstId, 0u);
  ASSERT_NE(core_.WindowId(second_), 0u);

  // Hidden by a handler while its event is delivered: closed at once, still there until the
  // delivery has ended.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the windows' own showing and exposure
  screenevents::PushWindowEvent(firstId, SDL_WINDOWEVENT_CLOSE);
  int closes = 0;
  core_.DeliverEvents({}, [&](TCoreTestWindow* window, const TScreenEvent& event) {
    if (!std::holds_alternative<TScreenEvent::TCloseAsked>(event.Payload)) return;
    ++closes;
    EXPECT_EQ(window, core_.ShownWindow(first_));
    first_.Shown = false;
    const auto closed = core_.Sync(sources_, NoParent);
    EXPECT_TRUE(closed.Closed);
    EXPECT_EQ(core_.WindowId(first_), 0u);
    EXPECT_EQ(core_.Windows().size(), 2u);
  });
  EXPECT_EQ(closes, 1);
  EXPECT_NE(SDL_GetWindowFromID(firstId), nullptr);
  core_.Sync(sources_, NoParent);
  EXPECT_EQ(core_.Windows().size(), 1u);
  EXPECT_EQ(SDL_GetWindowFromID(firstId), nullptr);
  EXPECT_NE(core_.WindowId(second_), 0u);

  // Shown again: a new window.
  first_.Shown = true;
  const auto reopened = core_.Sync(sources_, NoParent);
  EXPECT_EQ(reopened.Opened, core_.ShownWindow(first_));
  EXPECT_NE(core_.WindowId(first_), 0u);
}

// What a delivery saw: the title of the window, and the event's payload.
struct TSeen {
  std::string Window;
  TScreenEvent::TPayload Payload;
};

TEST_F(DisplayCoreTest, EachEventGoesToItsWindowWithThePayloadOfItsKind) {
  core_.Sync(sources_, NoParent);
  const uint32_t firstId = core_.WindowId(first_);
  const uint32_t secondId = core_.WindowId(second_);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the windows' own showing and exposure
  screenevents::PushClick(secondId, 30, 40);
  screenevents::PushWindowEvent(firstId, SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  std::vector<TSeen> seen;
  core_.DeliverEvents({}, [&](TCoreTestWindow* window, const TScreenEvent& event) {
    seen.push_back({window != nullptr ? window->Of.Title : "", event.Payload});
  });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].Window, "Second");
  const auto* press = std::get_if<TScreenEvent::TButtonDown>(&seen[0].Payload);
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(press->At.X, 30);
  EXPECT_EQ(press->At.Y, 40);
  EXPECT_EQ(seen[1].Window, "Second");
  EXPECT_TRUE(std::holds_alternative<TScreenEvent::TButtonUp>(seen[1].Payload));
  EXPECT_EQ(seen[2].Window, "First");
  const auto* size = std::get_if<TScreenEvent::TResized>(&seen[2].Payload);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->Width, 640);
  EXPECT_EQ(size->Height, 480);
  EXPECT_EQ(seen[3].Window, "");  // a quit concerns no window
  EXPECT_TRUE(std::holds_alternative<TScreenEvent::TQuitAsked>(seen[3].Payload));
}

// Ctrl+A typed quickly: the window system has passed the key's release and Ctrl's on already
// (here: never pressed in its own state) when the program takes the key; the key keeps the
// modifiers held at it and reaches the window as the shortcut's letter.
TEST_F(DisplayCoreTest, AKeyCarriesTheModifiersHeldAtIt) {
  core_.Sync(sources_, NoParent);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event key{};
  key.key.type = SDL_KEYDOWN;
  key.key.timestamp = SDL_GetTicks();
  key.key.windowID = core_.WindowId(first_);
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_a;
  key.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&key);
  std::vector<TScreenEvent::TKey> keys;
  core_.DeliverEvents({}, [&](TCoreTestWindow*, const TScreenEvent& event) {
    if (const auto* taken = std::get_if<TScreenEvent::TKey>(&event.Payload)) keys.push_back(*taken);
  });
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].Key, 'A');
  EXPECT_TRUE(keys[0].Shift.Contains(TShiftStateItem::ssCtrl));
}

// The program changes one side of its window or both: the screen window takes the new size
// whichever side changed, and only when one did.
TEST_F(DisplayCoreTest, TheScreenWindowFollowsItsSourcesSizeWhicheverSideChanged) {
  struct TCase {
    const char* Name;
    int Width, Height;
    bool Resized;
  };
  const TCase cases[] = {
      {"the height alone", 200, 160, true},
      {"the width alone", 240, 160, true},
      {"both", 320, 90, true},
      {"neither", 320, 90, false},
  };
  core_.Sync(sources_, NoParent);
  SDL_Window* shown = SDL_GetWindowFromID(core_.WindowId(first_));
  ASSERT_NE(shown, nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    first_.Width = c.Width;
    first_.Height = c.Height;
    core_.Sync(sources_, NoParent);
    EXPECT_EQ(core_.ShownWindow(first_)->Resized, c.Resized);
    int width = 0, height = 0;
    SDL_GetWindowSize(shown, &width, &height);
    EXPECT_EQ(width, c.Width);
    EXPECT_EQ(height, c.Height);
  }
}

// The payload kind of TKind, as TScreenEvent::TPayload::index() gives it.
template <class TKind>
size_t KindOf() {
  return TScreenEvent::TPayload(TKind{}).index();
}

// One event of each kind the window system sends a window, as it queues them.
void PushEveryKind(uint32_t windowId) {
  for (const Uint8 kind :
       {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_EXPOSED,
        SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_CLOSE})
    screenevents::PushWindowEvent(windowId, kind, 320, 240);
  screenevents::PushClick(windowId, 30, 40);
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.windowID = windowId;
  SDL_PushEvent(&event);
  event = {};
  event.wheel.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = windowId;
  event.wheel.y = 1;
  SDL_PushEvent(&event);
  event = {};
  event.key.type = SDL_KEYDOWN;
  event.key.windowID = windowId;
  event.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&event);
  event = {};
  event.text.type = SDL_TEXTINPUT;
  event.text.windowID = windowId;
  event.text.text[0] = 'x';
  SDL_PushEvent(&event);
}

// Under a modal window the window system's own events still reach a window (its size and place
// are the user's and the window manager's facts), the user's input does not; an uncovered window
// shows its picture again without a delivery. Both programs' displays deliver through this.
TEST_F(DisplayCoreTest, UnderAModalWindowAWindowFollowsItsResizeAndMoveButTakesNoInput) {
  const std::vector<size_t> windowEvents{
      KindOf<TScreenEvent::TResized>(), KindOf<TScreenEvent::TMoved>(),
      KindOf<TScreenEvent::TLeft>(), KindOf<TScreenEvent::TFocusLost>()};
  std::vector<size_t> everyEvent = windowEvents;
  for (const size_t kind : {KindOf<TScreenEvent::TCloseAsked>(),
                            KindOf<TScreenEvent::TButtonDown>(), KindOf<TScreenEvent::TButtonUp>(),
                            KindOf<TScreenEvent::TMotion>(), KindOf<TScreenEvent::TWheel>(),
                            KindOf<TScreenEvent::TKey>(), KindOf<TScreenEvent::TText>()})
    everyEvent.push_back(kind);
  struct TCase {
    const char* Name;
    std::vector<TCoreTestSource*> Modal;
    std::vector<size_t> Reaching;
  };
  const TCase cases[] = {
      {"no modal window", {}, everyEvent},
      {"under a modal window", {&second_}, windowEvents},
      {"the modal window itself", {&first_}, everyEvent},
  };
  core_.Sync(sources_, NoParent);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PushEveryKind(core_.WindowId(first_));
    std::vector<size_t> reached;
    core_.DeliverEvents(c.Modal, [&](TCoreTestWindow* window, const TScreenEvent& event) {
      EXPECT_EQ(window, core_.ShownWindow(first_));
      reached.push_back(event.Payload.index());
    });
    EXPECT_EQ(reached, c.Reaching);
  }
}

TEST_F(DisplayCoreTest, OnlyTheNewestModalWindowTakesInput) {
  core_.Sync(sources_, NoParent);
  const TCoreTestWindow& first = *core_.ShownWindow(first_);
  const TCoreTestWindow& second = *core_.ShownWindow(second_);
  struct TCase {
    std::vector<TCoreTestSource*> Modal;
    bool FirstTakes;
    bool SecondTakes;
  };
  const TCase cases[] = {
      {{}, true, true},  // none modal: every window
      {{&second_}, false, true},  // a dialog: only it
      {{&second_, &first_}, true, false},  // a dialog over the dialog: only the newest
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Modal.size());
    EXPECT_EQ(TCore::TakesInput(first, c.Modal), c.FirstTakes);
    EXPECT_EQ(TCore::TakesInput(second, c.Modal), c.SecondTakes);
  }
}

// A picture's drawing may wait for a lock and run the program's loop meanwhile, where a handler
// shows dialogs (the list of windows grows and moves) and hides the window being drawn: the round
// goes on over every window, and the hidden one is freed only at a Sync after it (the round went
// on over the list as it was before it moved: a use after free).
TEST_F(DisplayCoreTest, WindowsOpenedAndClosedWhileAPictureIsDrawnLeaveTheRoundSound) {
  core_.Sync(sources_, NoParent);
  std::vector<TCoreTestSource> dialogs(16);
  for (std::size_t i = 0; i < dialogs.size(); ++i) dialogs[i].Title = "Dialog " + std::to_string(i);
  std::vector<std::string> drawn;
  core_.ShowPictures(
      [&](TCoreTestWindow& window) {
        drawn.push_back(window.Of.Title);
        if (&window.Of == &first_) {
          first_.Shown = false;
          for (TCoreTestSource& dialog : dialogs) sources_.push_back(&dialog);
          core_.Sync(sources_, NoParent);
        }
        return false;
      },
      [](const TCoreTestWindow& window) { return window.Report; });
  EXPECT_EQ(drawn.size(), 2 + dialogs.size());
  EXPECT_EQ(drawn.back(), "Dialog 15");
  EXPECT_EQ(core_.Windows().size(), 2 + dialogs.size());
  core_.Sync(sources_, NoParent);
  EXPECT_EQ(core_.Windows().size(), 1 + dialogs.size());
  EXPECT_EQ(core_.WindowId(first_), 0u);
}

}  // namespace
