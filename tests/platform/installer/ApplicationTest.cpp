#include "platform/installer/Application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>

#include "platform/installer/Window.h"
#include "platform/rtl/QuitSignals.h"
#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

using namespace ifw;

class ApplicationTest : public installertest::TInstallerTest {};

TEST_F(ApplicationTest, SixtyTicksASecond) {
  const int64_t start = TheApp().Ticks();
  clock_.Advance(1000);
  EXPECT_EQ(TheApp().Ticks() - start, 60);
  clock_.Advance(500);
  EXPECT_EQ(TheApp().Ticks() - start, 90);
}

TEST_F(ApplicationTest, DoEventsRunsBackgroundTasksUntilTheyAreDone) {
  int runs = 0;
  TheApp().AddBackgroundTask([&runs] { return ++runs < 3; });
  for (int i = 0; i < 5; ++i) TheApp().DoEvents();
  EXPECT_EQ(runs, 3);
  const int64_t start = TheApp().Ticks();
  TheApp().DoEvents(1000);
  EXPECT_EQ(TheApp().Ticks() - start, 60);
}

TEST_F(ApplicationTest, RandomIntegersStayInTheirRange) {
  std::set<int32_t> seen;
  TheApp().SeedRandom(7);
  for (int i = 0; i < 2000; ++i) {
    const int32_t value = TheApp().RandomInRange(1000, 1003);
    ASSERT_GE(value, 1000);
    ASSERT_LE(value, 1003);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 4u);
}

class TQuittingWindow : public TWindow {
 public:
  explicit TQuittingWindow(std::vector<std::string>& log) : log_(log) {}
  void Event_Open() override {
    log_.push_back("window open");
    App().Quit();
    log_.push_back("after quit");  // never reached: the quit unwinds at once
  }

 private:
  std::vector<std::string>& log_;
};

class TLoggingApp : public TApplication {
 public:
  std::vector<std::string> Log;
  void Event_Open() override { Log.push_back("app open"); }
};

TEST_F(ApplicationTest, RunOpensTheAppThenTheDefaultWindowAndQuitUnwindsAtOnce) {
  TLoggingApp app;
  EXPECT_EQ(&App(), &app);
  const int code = app.Run([&app] { return std::make_unique<TQuittingWindow>(app.Log); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(app.Log, (std::vector<std::string>{"app open", "window open"}));
  EXPECT_TRUE(app.QuitRequested());
}

TEST_F(ApplicationTest, QuitLeavesEvenAModalShow) {
  TWindow window;
  TheApp().ModalScript().Add(AnswerWith("quit", [](TWindow&) { App().Quit(); }));
  EXPECT_THROW(window.ShowModal(), EQuit);
}

// The system asks the program to end (a logout, kill, Ctrl+C, its terminal gone): the running
// application quits at its next yield as its Quit item does, and the signal's own handler is
// back once the program's handler has gone.
TEST_F(ApplicationTest, TheSystemsRequestToEndQuitsTheRunningApplication) {
  for (const int signal : TQuitSignals::Signals) {
    SCOPED_TRACE(signal);
    const testsupport::TSignalIgnored ignored(signal);
    {
      const TQuitSignals quitSignals;
      TLoggingApp app;
      int yields = 0;
      app.AddBackgroundTask([&] {
        if (++yields == 2) std::raise(signal);
        return yields < 100;  // a request that is not taken fails instead of hanging
      });
      EXPECT_EQ(app.Run([] { return std::make_unique<TWindow>(); }), 0);
      EXPECT_TRUE(app.QuitRequested());
      EXPECT_EQ(yields, 2);
    }
    EXPECT_TRUE(ignored.StillIgnored());
  }
}

// A step's cleanup that yields (as a wait for a file would) while the quit unwinds through it,
// a second request coming meanwhile: that is the same quit, not one thrown again out of the
// cleanup (which would end the program where it stands). The request is not lost: the next
// yield takes it (here the first of a run after).
TEST_F(ApplicationTest, ARequestThatComesWhileTheQuitUnwindsIsTheSameQuit) {
  const testsupport::TSignalIgnored ignored(SIGTERM);
  const TQuitSignals quitSignals;
  struct TYieldingCleanup {
    int& Done;
    ~TYieldingCleanup() {
      std::raise(SIGTERM);
      App().DoEvents();
      ++Done;
    }
  };
  int cleanups = 0;
  TheApp().AddBackgroundTask([&] {
    const TYieldingCleanup cleanup{cleanups};
    std::raise(SIGTERM);
    App().DoEvents();
    return true;
  });
  EXPECT_EQ(TheApp().Run([] { return std::make_unique<TWindow>(); }), 0);
  EXPECT_TRUE(TheApp().QuitRequested());
  EXPECT_EQ(cleanups, 1);

  int yields = 0;
  TheApp().AddBackgroundTask([&] { return ++yields < 100; });
  EXPECT_EQ(TheApp().Run([] { return std::make_unique<TWindow>(); }), 0);
  EXPECT_EQ(yields, 0);
}

// The same from a catch handler, where the quit caught counts as no unwinding: a cleanup that
// holds the quit runs to its end, and the request waits for the next yield.
TEST_F(ApplicationTest, ARequestThatComesWhileAHeldCleanupYieldsWaitsForItsEnd) {
  const testsupport::TSignalIgnored ignored(SIGTERM);
  const TQuitSignals quitSignals;
  int cleaned = 0;
  TheApp().AddBackgroundTask([&] {
    try {
      std::raise(SIGTERM);
      App().DoEvents();
    } catch (...) {
      const TApplication::TQuitHeld held(App());
      for (int entry = 0; entry < 3; ++entry) {
        std::raise(SIGTERM);
        App().DoEvents();
        ++cleaned;
      }
      throw;
    }
    return true;
  });
  EXPECT_EQ(TheApp().Run([] { return std::make_unique<TWindow>(); }), 0);
  EXPECT_EQ(cleaned, 3);

  int yields = 0;  // the request that waited ends the next run at its first yield
  TheApp().AddBackgroundTask([&] { return ++yields < 100; });
  EXPECT_EQ(TheApp().Run([] { return std::make_unique<TWindow>(); }), 0);
  EXPECT_EQ(yields, 0);
}

TEST_F(ApplicationTest, MessageBoxesAreRecorded) {
  MsgBox("Patch Failed: /x");
  EXPECT_EQ(TheApp().MessageBoxes(), (std::vector<std::string>{"Patch Failed: /x"}));
}

}  // namespace
