// The form display on SDL's dummy video driver, which needs no screen: a form with a main menu
// gets a window the bar's height taller than its client area, a click on the bar and one on a
// row of its list run the item, the message box that item asks opens a window of its own, is
// answered by a click on its button and, freed after its modal show, lets go of its window.
#include "platform/display/FormDisplay.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fmx/Dialogs.h"
#include "platform/fmx/FormOverlay.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Graphics.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/QuitSignals.h"
#include "platform/rtl/Threads.h"
#include "tests/platform/display/ScreenEventsSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// A form with the bar File > Ask, whose click asks "Proceed?" and writes the answer down.
class FormDisplayTestForm : public TForm {
 public:
  explicit FormDisplayTestForm(TFmxObject* owner) : TForm(owner) {
    SetName("Form_DisplayTest");
    SetClientWidth(300);
    SetClientHeight(200);
    Menu->SetParent(this);
    File->SetText("File");
    File->SetParent(Menu);
    Ask->SetName("MenuItem_Ask");
    Ask->SetText("Ask");
    Ask->SetParent(File);
    Ask->OnClick = [this](TObject*) {
      Answers.push_back(MessageDlg("Proceed?", TMsgDlgType::mtConfirmation,
                                   {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
    };
    Count->SetName("Button_Count");
    Count->SetParent(this);
    Count->SetBounds(180, 120, 100, 30);
    Count->OnClick = [this](TObject*) { ++Clicks; };
  }
  TMainMenu* Menu = new TMainMenu(this);
  TMenuItem* File = new TMenuItem(this);
  TMenuItem* Ask = new TMenuItem(this);
  TButton* Count = new TButton(this);
  std::vector<TModalResult> Answers;
  int Clicks = 0;
};

TForm* FormDisplayMessageForm(const TApplication& app) {
  for (int i = 0; i < app.FormCount(); ++i)
    if (app.Forms(i)->Name() == "Form_MessageBox") return app.Forms(i);
  return nullptr;
}

// Every test runs on SDL's dummy video, without a screen, with the test form made in its
// application and no dialog answer left from a test before.
class FormDisplay : public testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayAvailable()) GTEST_SKIP() << "SDL's dummy video does not start";
    TDialogScript::Clear();
  }
  void TearDown() override { TDialogScript::Clear(); }

  // The display made once the test has set up what it reads when made (the layout folder, the
  // clock, the form's own controls), the form shown and taken by a first round; gives the id of
  // the form's window.
  uint32_t ShowForm() {
    display_.emplace(App);
    Form->Show();
    Display().Pump();
    return Display().WindowId(*Form);
  }
  TFormDisplay& Display() { return *display_; }

  const testsupport::TScopedEnv DummyVideo{"SDL_VIDEODRIVER", "dummy"};
  TApplication App;
  FormDisplayTestForm* Form = MadeForm(App);

 private:
  static FormDisplayTestForm* MadeForm(TApplication& app) {
    FormDisplayTestForm* form = nullptr;
    app.CreateForm(form);
    return form;
  }
  std::optional<TFormDisplay> display_;
};

TEST_F(FormDisplay, TheMenuBarRunsAnItemWhoseMessageBoxIsAnsweredInItsOwnWindow) {
  const uint32_t id = ShowForm();
  ASSERT_NE(id, 0u);
  TFormDisplay& display = Display();
  int width = 0, height = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(id), &width, &height);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200 + static_cast<int>(TForm::BarHeight));

  // The person answers the message box once it is up, through its window.
  uint32_t boxId = 0;
  TDispatcher::Post([&] {
    TForm* box = FormDisplayMessageForm(App);
    ASSERT_NE(box, nullptr);
    boxId = display.WindowId(*box);
    ASSERT_NE(boxId, 0u);
    const TRectF yes = box->FindControl("Button_Yes")->AbsoluteRect();
    screenevents::PushClick(boxId, yes.CenterPoint().X, yes.CenterPoint().Y);
  });
  screenevents::PushClick(id, 10, TForm::BarHeight / 2);  // File on the bar
  display.Pump();
  // The list's first row lies just below the bar, in window pixels.
  screenevents::PushClick(id, 20, TForm::BarHeight + TFormOverlay::RowHeight / 2);
  display.Pump();
  EXPECT_EQ(Form->Answers, std::vector<TModalResult>{mrYes});
  EXPECT_EQ(FormDisplayMessageForm(App), nullptr);  // freed after its modal show
  display.Pump();
  EXPECT_EQ(SDL_GetWindowFromID(boxId), nullptr);  // and its window is gone
  EXPECT_NE(SDL_GetWindowFromID(id), nullptr);
}

// While a message box is up the window behind it takes no input: a click on its button does
// nothing, and the box, answered, is all the person did. The window still follows what the user
// or the window manager does to it: its size and place are theirs.
TEST_F(FormDisplay, AClickOnTheMainWindowBehindAMessageBoxDoesNothingButItFollowsItsSizeAndPlace) {
  const uint32_t id = ShowForm();
  ASSERT_NE(id, 0u);
  TFormDisplay& display = Display();
  const TPointF count = Form->Count->AbsoluteRect().CenterPoint();
  const float bar = TForm::BarHeight;
  screenevents::PushClick(id, count.X, count.Y + bar);
  display.Pump();
  ASSERT_EQ(Form->Clicks, 1);  // the button works while no box is up
  int clicksWhileUp = -1;
  // The box comes up from a handler of its own, as a timer's would bring it.
  TDispatcher::Post([&] {
    TDispatcher::Post([&] {
      TForm* box = FormDisplayMessageForm(App);
      ASSERT_NE(box, nullptr);
      screenevents::PushClick(id, count.X, count.Y + bar);
      const int barPx = static_cast<int>(bar);
      screenevents::PushWindowEvent(id, SDL_WINDOWEVENT_SIZE_CHANGED, 420, 260 + barPx);
      screenevents::PushWindowEvent(id, SDL_WINDOWEVENT_MOVED, 150, 90);
      display.Pump();
      clicksWhileUp = Form->Clicks;
      EXPECT_EQ(Form->ClientWidth(), 420);
      EXPECT_EQ(Form->ClientHeight(), 260);
      EXPECT_EQ(Form->Left(), 150);
      EXPECT_EQ(Form->Top(), 90);
      const TRectF no = box->FindControl("Button_No")->AbsoluteRect();
      screenevents::PushClick(display.WindowId(*box), no.CenterPoint().X, no.CenterPoint().Y);
    });
    Form->Answers.push_back(
        MessageDlg("Proceed?", TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
  });
  TDispatcher::ProcessMessages();
  EXPECT_EQ(clicksWhileUp, 1);
  EXPECT_EQ(Form->Answers, std::vector<TModalResult>{mrNo});
}

// The main window moved and resized by the user: a dialog centred on its owner opens centred on
// the window where it is now, not where it was shown first.
TEST_F(FormDisplay, ADialogOpensCentredOnTheMainWindowWhereItIsNow) {
  TForm* dialog = nullptr;
  App.CreateForm(dialog);
  dialog->SetClientWidth(100);
  dialog->SetClientHeight(60);
  dialog->SetPosition(TFormPosition::OwnerFormCenter);
  const uint32_t id = ShowForm();
  ASSERT_NE(id, 0u);
  TFormDisplay& display = Display();
  const int bar = static_cast<int>(TForm::BarHeight);
  screenevents::PushWindowEvent(id, SDL_WINDOWEVENT_MOVED, 200, 120);
  screenevents::PushWindowEvent(id, SDL_WINDOWEVENT_SIZE_CHANGED, 500, 400 + bar);
  display.Pump();
  int left = -1, top = -1;
  TDispatcher::Post([&] {
    TDispatcher::Post([&] {
      SDL_GetWindowPosition(SDL_GetWindowFromID(display.WindowId(*dialog)), &left, &top);
      dialog->Close();
    });
    dialog->ShowModal();
  });
  TDispatcher::ProcessMessages();
  EXPECT_EQ(left, 200 + (500 - 100) / 2);
  EXPECT_EQ(top, 120 + (400 + bar - 60) / 2);  // centred on the whole window, bar included
}

// A job a click starts: it runs until let go, then shows its result in a label.
class FormDisplayTestJob : public TThread {
 public:
  FormDisplayTestJob(std::atomic<bool>& go, TLabel& result) : go_(go), result_(result) {
    SetFreeOnTerminate(true);
    OnTerminate = [this](TObject*) { result_.SetText("done\tat\\ last\nline 2"); };
  }

 protected:
  void Execute() override {
    while (!go_.load()) Clock().SleepMs(1);
  }

 private:
  std::atomic<bool>& go_;
  TLabel& result_;
};

// The window tests' answer: the state file counts the input taken and says idle only once the
// job a click started has ended and its result is drawn; the values file shows the result.
TEST_F(FormDisplay, TheStateFileSaysIdleOnlyWhenTheJobAClickStartedHasEndedAndIsShown) {
  const testsupport::TTempDir layouts;
  const testsupport::TScopedEnv folder("GYB_DISPLAY_LAYOUT_DIR", layouts.Path().string());
  auto* result = new TLabel(Form);
  result->SetName("Label_Result");
  result->SetParent(Form);
  result->SetBounds(10, 120, 150, 20);
  std::atomic<bool> go{false};
  Form->Count->OnClick = [&](TObject*) { TThread::Create<FormDisplayTestJob>(go, *result); };
  ShowForm();
  TFormDisplay& display = Display();
  const auto state = [&] { return LoadBytes(layouts.File("program.state")); };
  EXPECT_EQ(state(), "events 0\nmoves 0\nidle 1\n");

  const TPointF count = Form->Count->AbsoluteRect().CenterPoint();
  screenevents::PushClick(display.WindowId(*Form), count.X, count.Y + TForm::BarHeight);
  display.Pump();
  EXPECT_EQ(state(), "events 2\nmoves 0\nidle 0\n");  // taken, but the job runs
  go.store(true);
  ASSERT_TRUE(TDispatcher::RunUntil(
      [&] {
        display.Pump();
        return state() == "events 2\nmoves 0\nidle 1\n";
      },
      10000));
  EXPECT_NE(LoadBytes(layouts.File("Form_DisplayTest.values"))
                .find("Label_Result\tText\tdone\\tat\\\\ last\\nline 2\n"),
            std::string::npos);
  EXPECT_NE(LoadBytes(layouts.File("Form_DisplayTest.layout")).find("Label_Result 10 "),
            std::string::npos);
  Form->Hide();  // a window no longer shown leaves no files a test could take for it
  display.Pump();
  EXPECT_FALSE(FileExists(layouts.File("Form_DisplayTest.layout")));
  EXPECT_FALSE(FileExists(layouts.File("Form_DisplayTest.values")));
}

// A control of a kind the display was written without, moving its content within itself.
class TScrollingStrip : public TLayout {
 public:
  using TLayout::TLayout;
  bool ScrollsContent() const override { return true; }
};

// A control that the controls holding it cut shows only in part: the values file gives it a
// "Clipped" value with the part shown (client coordinates, below the 24 px menu bar); one that
// lies whole inside its holders gets none, nor does the content below the fold of a scroll box
// or of any control that says it scrolls its content.
TEST_F(FormDisplay, AControlCutByItsHoldersIsReportedWithThePartShown) {
  const testsupport::TTempDir layouts;
  const testsupport::TScopedEnv folder("GYB_DISPLAY_LAYOUT_DIR", layouts.Path().string());
  auto* panel = new TLayout(Form);
  panel->SetParent(Form);
  panel->SetBounds(10, 10, 100, 40);
  const auto button = [&](TFmxObject* parent, const std::string& name, float left, float top) {
    auto* control = new TButton(Form);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, 80, 30);
  };
  button(panel, "Button_Cut", 60, 0);  // 70 to 150 in a panel ending at 110
  button(panel, "Button_Whole", 0, 0);
  auto* scroll = new TVertScrollBox(Form);
  scroll->SetParent(Form);
  scroll->SetBounds(10, 60, 100, 40);
  button(scroll, "Button_Below", 0, 60);  // below the fold: scrolled into view, not cut
  auto* strip = new TScrollingStrip(Form);
  strip->SetParent(Form);
  strip->SetBounds(120, 10, 100, 40);
  button(strip, "Button_Strip", 0, 60);
  ShowForm();
  const std::string values = LoadBytes(layouts.File("Form_DisplayTest.values"));
  EXPECT_NE(values.find("Button_Cut\tClipped\t70 34 110 64\n"), std::string::npos) << values;
  EXPECT_EQ(values.find("Button_Whole\tClipped"), std::string::npos) << values;
  EXPECT_EQ(values.find("Button_Below\tClipped"), std::string::npos) << values;
  EXPECT_EQ(values.find("Button_Strip\tClipped"), std::string::npos) << values;
}

// Asked to quit from outside the windows (a logout's SIGTERM reaches the display as the window
// system's quit event): the message box up at the time ends as if closed by its close button and
// its handler returns, and only then is the program asked to quit, again at each round while it
// answers that it cannot yet.
TEST_F(FormDisplay, AQuitAskedFromOutsideEndsTheMessageBoxFirstThenAsksTheProgramUntilItQuits) {
  ShowForm();
  TFormDisplay& display = Display();
  std::vector<std::string> order;
  int asked = 0;
  display.OnQuitAsked = [&] {
    order.push_back("quit asked");
    return ++asked == 2;  // not yet the first time
  };
  TDispatcher::Post([&] {
    TDispatcher::Post([&] {
      ASSERT_NE(FormDisplayMessageForm(App), nullptr);
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      display.Pump();
    });
    Form->Answers.push_back(
        MessageDlg("Proceed?", TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
    order.push_back("box answered");
  });
  TDispatcher::ProcessMessages();
  EXPECT_EQ(Form->Answers, std::vector<TModalResult>{mrNo});  // as its close button answers
  // The display's own pump timer may already have asked once on a slow machine; never before.
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "box answered");
  ASSERT_TRUE(TDispatcher::RunUntil(
      [&] {
        display.Pump();
        return asked == 2;
      },
      10000));
  display.Pump();  // answered yes: no further ask
  EXPECT_EQ(order, (std::vector<std::string>{"box answered", "quit asked", "quit asked"}));
}

// Without a word of the program's own, a quit asked from outside closes the main form, which
// ends the application as its close button does.
TEST_F(FormDisplay, AQuitAskedFromOutsideClosesTheMainFormByDefault) {
  int closes = 0;
  Form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  ShowForm();
  TFormDisplay& display = Display();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  display.Pump();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(App.Terminated());
  EXPECT_FALSE(Form->Visible());
}

// The system's requests to end the program, as `kill`, Ctrl+C or a closed terminal send them,
// taken by the program's one handler: each reaches the display as a quit asked from outside.
TEST_F(FormDisplay, EachSignalToEndTheProgramReachesItAsAQuitAskedFromOutside) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const testsupport::TSignalIgnored ignored(signal);  // not taken: the test fails, not ends
    const TQuitSignals quitSignals;
    TApplication app;
    FormDisplayTestForm* form = nullptr;
    app.CreateForm(form);
    TFormDisplay display(app);
    int asked = 0;
    display.OnQuitAsked = [&] { return ++asked > 0; };
    form->Show();
    display.Pump();
    ASSERT_EQ(std::raise(signal), 0);
    display.Pump();
    EXPECT_EQ(asked, 1);
  }
}

// A quit that throws (a write it could not make) has answered the request: it is not run again
// at every round.
TEST_F(FormDisplay, AQuitThatThrowsIsNotAskedAgain) {
  ShowForm();
  TFormDisplay& display = Display();
  int asked = 0;
  display.OnQuitAsked = [&]() -> bool {
    ++asked;
    throw EInOutError("Settings not saved: No space left on device");
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_THROW(display.Pump(), EInOutError);
  for (int round = 0; round < 3; ++round) display.Pump();
  EXPECT_EQ(asked, 1);
}

// The colour of each pixel the window of form shows, read back from the window's own pixels.
std::vector<uint32_t> ShownColours(const TFormDisplay& display, const TForm& form) {
  SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(display.WindowId(form)));
  if (shown == nullptr) return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(shown->w) * static_cast<size_t>(shown->h));
  if (SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels, shown->pitch,
                        SDL_PIXELFORMAT_ARGB8888, pixels.data(), shown->w * 4) != 0)
    return {};
  for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;  // a window has no alpha of its own
  return pixels;
}

// The colour of each pixel of form drawn with its menu bar by the form renderer, row by row.
std::vector<uint32_t> DrawnColours(TForm& form) {
  TBitmap picture;
  RenderWindow(form, TFormOverlay(form), picture);
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x)
      pixels.push_back(picture.GetPixel(x, y) & 0x00FFFFFF);
  return pixels;
}

// A job that runs until let go, its steps shown in a label as a job's progress is.
class FormDisplayStepJob : public TThread {
 public:
  explicit FormDisplayStepJob(std::atomic<bool>& go) : go_(go) { SetFreeOnTerminate(true); }

 protected:
  void Execute() override {
    while (!go_.load()) std::this_thread::yield();
  }

 private:
  std::atomic<bool>& go_;
};

// While a job runs, each of its steps changes the picture; drawing each would keep the UI
// thread from the job's hand-overs. The window shows changed pictures at most once a frame
// interval then, and the job's last picture as soon as the job has ended, whatever the clock.
TEST_F(FormDisplay, WhileAJobRunsChangedPicturesAreShownOnceAFrameAndTheLastOneAtOnce) {
  TVirtualClock clock;
  const TScopedClock scoped(clock);
  ShowForm();
  TFormDisplay& display = Display();
  const auto showsStep = [&](const std::string& step) {
    Form->Count->SetText(step);
    display.Pump();
    return ShownColours(display, *Form) == DrawnColours(*Form);
  };
  EXPECT_TRUE(showsStep("idle"));  // no work: shown at the next round
  std::atomic<bool> go{false};
  TThread::Create<FormDisplayStepJob>(go);
  clock.Advance(TFormDisplay::BusyFrameIntervalMs);
  EXPECT_TRUE(showsStep("step 1"));  // a frame interval after the last picture
  const uint64_t shown = display.Presents();
  EXPECT_FALSE(showsStep("step 2"));
  clock.Advance(TFormDisplay::BusyFrameIntervalMs - 1);
  EXPECT_FALSE(showsStep("step 3"));
  EXPECT_EQ(display.Presents(), shown);
  clock.Advance(1);
  EXPECT_TRUE(showsStep("step 4"));
  go.store(true);
  TDispatcher::RunUntil([] { return !TThread::AnyLive(); });  // its end handed over
  EXPECT_TRUE(showsStep("done"));  // at once, though no frame interval has passed
  EXPECT_EQ(display.Presents(), shown + 2);
}

// The program changes only its form's height: the window takes it and shows the whole form
// drawn at that height.
TEST_F(FormDisplay, AFormWhoseHeightAloneChangesIsShownWholeAtItsNewHeight) {
  ShowForm();
  TFormDisplay& display = Display();
  SDL_Window* shown = SDL_GetWindowFromID(display.WindowId(*Form));
  ASSERT_NE(shown, nullptr);
  Form->SetClientHeight(320);
  display.Pump();
  display.Pump();  // the window's own resize event, taken back
  int width = 0, height = 0;
  SDL_GetWindowSize(shown, &width, &height);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 320 + static_cast<int>(TForm::BarHeight));
  EXPECT_EQ(Form->ClientHeight(), 320);
  const std::vector<uint32_t> colours = ShownColours(display, *Form);
  EXPECT_EQ(colours.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
  EXPECT_TRUE(colours == DrawnColours(*Form));
}

}  // namespace
