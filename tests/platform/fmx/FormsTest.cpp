// Forms, the application object, modal shows driven by a script, message boxes and the print
// dialog answered from a script, menu shortcuts, Tab order and the Default and Cancel buttons.
#include "platform/fmx/Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fmx/Dialogs.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"

namespace {

// A dialog with the two buttons most dialogs of the programs have.
class TFormDialog : public TForm {
 public:
  explicit TFormDialog(TFmxObject* owner) : TForm(owner) {
    SetCaption("Print manager");
    SetClientWidth(320);
    SetClientHeight(614);
    ButtonOk->SetParent(this);
    ButtonClose->SetParent(this);
    ButtonOk->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    ButtonClose->OnClick = [this](TObject*) { Close(); };
  }
  TButton* ButtonOk = new TButton(this);
  TButton* ButtonClose = new TButton(this);
};

class TFormMain : public TForm {
 public:
  explicit TFormMain(TFmxObject* owner) : TForm(owner) {
    SetClientWidth(1600);
    SetClientHeight(900);
  }
};

// Every test starts and ends with empty scripts.
class FormsTest : public testing::Test {
 protected:
  void SetUp() override { ClearScripts(); }
  void TearDown() override { ClearScripts(); }
  static void ClearScripts() {
    TModalScript::Clear();
    TDialogScript::Clear();
  }
};

TEST_F(FormsTest, CreateFormKeepsOrderMakesTheFirstTheMainFormAndFiresOnCreate) {
  std::vector<std::string> log;
  {
    TApplication app;
    EXPECT_EQ(Application, &app);
    TFormMain* main = nullptr;
    TFormDialog* dialog = nullptr;
    app.CreateForm(main);
    main->OnDestroy = [&](TObject*) { log.push_back("destroy main"); };
    app.CreateForm(dialog);
    dialog->OnDestroy = [&](TObject*) { log.push_back("destroy dialog"); };
    EXPECT_EQ(app.MainForm(), main);
    ASSERT_EQ(app.FormCount(), 2);
    EXPECT_EQ(app.Forms(1), dialog);
    EXPECT_THROW(app.Forms(2), EListError);
  }
  EXPECT_EQ(Application, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"destroy dialog", "destroy main"}));  // newest first
}

TEST_F(FormsTest, ShowModalRunsTheScriptedStepAndReturnsItsResult) {
  TFormDialog dialog(nullptr);
  std::vector<std::string> log;
  dialog.OnShow = [&](TObject*) { log.push_back("show"); };
  dialog.OnActivate = [&](TObject*) { log.push_back("activate"); };
  dialog.OnClose = [&](TObject*, TCloseAction&) { log.push_back("close"); };
  TModalScript::Add([&](TForm& form) {
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.IsModal());
    dialog.ButtonOk->Click();
    log.push_back("after click");
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(log, (std::vector<std::string>{"show", "activate", "close", "after click"}));
}

TEST_F(FormsTest, ShowModalWithoutAStepOrWithCloseGivesCancel) {
  TFormDialog dialog(nullptr);
  EXPECT_EQ(dialog.ShowModal(), mrCancel);  // nothing scripted: the user closes the window
  TModalScript::Add([&](TForm&) { dialog.ButtonClose->Click(); });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_FALSE(dialog.Visible());
  TModalScript::Add([&](TForm& form) { form.SetModalResult(mrYes); });
  EXPECT_EQ(dialog.ShowModal(), mrYes);  // each show starts without a result
  EXPECT_EQ(TModalScript::Pending(), 0u);
}

TEST_F(FormsTest, AnInstalledModalLoopWaitsForTheUserAfterTheScriptedStep) {
  TFormDialog dialog(nullptr);
  std::vector<std::string> log;
  // The loop plays the user, who presses OK once the window is up; it runs the dispatcher as the
  // display's loop does, so hand-overs posted meanwhile run inside the modal show.
  SetModalLoop([&](TForm& form) {
    log.push_back(form.Visible() ? "loop, shown" : "loop, hidden");
    TDispatcher::Post([&] { dialog.ButtonOk->Click(); });
    TDispatcher::RunUntil([&] { return !form.Visible(); });
  });
  TModalScript::Add([&](TForm&) { log.push_back("step"); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  TModalScript::Add([&](TForm& form) { form.SetModalResult(mrNo); });  // the step closes it
  EXPECT_EQ(dialog.ShowModal(), mrNo);
  SetModalLoop(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"step", "loop, shown"}));
  EXPECT_EQ(dialog.ShowModal(), mrCancel);  // headless again: closed at once
}

TEST_F(FormsTest, CloseActionNoneKeepsTheFormOpen) {
  TFormDialog dialog(nullptr);
  dialog.OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caNone; };
  dialog.Show();
  dialog.Close();
  EXPECT_TRUE(dialog.Visible());
}

TEST_F(FormsTest, ClosingTheMainFormTerminatesTheApplication) {
  TApplication app;
  TFormMain* main = nullptr;
  app.CreateForm(main);
  main->Show();
  EXPECT_FALSE(app.Terminated());
  main->Close();
  EXPECT_TRUE(app.Terminated());
  app.Run();  // returns at once once terminated
}

TEST_F(FormsTest, RunShowsTheMainFormAndRunsHandOversUntilTerminate) {
  TApplication app;
  TFormMain* main = nullptr;
  app.CreateForm(main);
  std::vector<std::string> log;
  main->OnShow = [&](TObject*) { log.push_back("show"); };
  TDispatcher::Post([&] { log.push_back("posted"); });
  TDispatcher::Post([&] { main->Close(); });  // closing the main form ends the loop
  app.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"show", "posted"}));
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(main->Visible());
}

TEST_F(FormsTest, PositionsCentreOnTheScreenTheMainFormOrTheOwnerForm) {
  TApplication app;
  TFormMain* main = nullptr;
  TFormDialog* dialog = nullptr;
  app.CreateForm(main);
  app.CreateForm(dialog);
  main->SetPosition(TFormPosition::ScreenCenter);
  main->Show();
  EXPECT_EQ(main->Left(), 160);  // (1920 - 1600) / 2
  EXPECT_EQ(main->Top(), 90);  // (1080 - 900) / 2
  main->SetLeft(300);  // the user moved the main window
  main->SetTop(40);
  dialog->SetPosition(TFormPosition::OwnerFormCenter);  // owned by the application
  dialog->ShowModal();
  EXPECT_EQ(dialog->Left(), 300 + (1600 - 320) / 2);
  EXPECT_EQ(dialog->Top(), 40 + (900 - 614) / 2);
  TFormDialog child(main);  // owned by a form: centred on it
  child.SetPosition(TFormPosition::OwnerFormCenter);
  child.SetClientWidth(100);
  child.SetClientHeight(100);
  child.Show();
  EXPECT_EQ(child.Left(), 300 + 750);
}

// The menu bar above the main form's client area is part of its window, as a frame is: the
// window is centred on the screen and a dialog on the whole window, bar included; a menu with
// no visible item shows no bar.
TEST_F(FormsTest, CentringCountsTheMenuBarAsPartOfTheWindow) {
  constexpr int kBar = static_cast<int>(TForm::BarHeight);
  const struct {
    bool itemVisible;
    int windowHeight;
  } cases[] = {{true, 900 + kBar}, {false, 900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemVisible);
    TApplication app;
    TFormMain* main = nullptr;
    TFormDialog* dialog = nullptr;
    app.CreateForm(main);
    app.CreateForm(dialog);
    auto* menu = new TMainMenu(main);
    menu->SetParent(main);
    auto* item = new TMenuItem(main);
    item->SetText("File");
    item->SetVisible(c.itemVisible);
    item->SetParent(menu);
    EXPECT_EQ(main->WindowHeight(), c.windowHeight);
    main->SetPosition(TFormPosition::ScreenCenter);
    main->Show();
    EXPECT_EQ(main->Top(), (1080 - c.windowHeight) / 2);
    dialog->SetPosition(TFormPosition::MainFormCenter);
    dialog->Show();
    // The two windows share their centre to the pixel.
    EXPECT_EQ(2 * dialog->Top() + dialog->WindowHeight(), 2 * main->Top() + main->WindowHeight());
    EXPECT_EQ(2 * dialog->Left() + dialog->Width(), 2 * main->Left() + main->Width());
  }
}

TEST_F(FormsTest, ACentredFormStaysOnTheScreenAndIsPlacedAgainWhenItsShowResizesIt) {
  TApplication app;
  TFormMain* main = nullptr;
  TFormDialog* dialog = nullptr;
  app.CreateForm(main);
  app.CreateForm(dialog);
  main->SetLeft(1700);  // the main window moved half off the screen's right and bottom edges
  main->SetTop(500);
  dialog->SetPosition(TFormPosition::OwnerFormCenter);
  dialog->Show();
  EXPECT_EQ(dialog->Left(), 1920 - 320);
  EXPECT_EQ(dialog->Top(), 1080 - 614);
  dialog->Close();
  main->SetLeft(-1500);  // and off the left and top edges
  main->SetTop(-300);
  dialog->Show();
  EXPECT_EQ(dialog->Left(), 0);
  EXPECT_EQ(dialog->Top(), 0);
  dialog->Close();

  TForm sized(&app);  // sets its height as it is shown, as the print manager does
  sized.SetClientWidth(300);
  sized.SetClientHeight(100);
  sized.SetPosition(TFormPosition::ScreenCenter);
  sized.OnShow = [&](TObject*) { sized.SetClientHeight(1000); };
  sized.Show();
  EXPECT_EQ(sized.Top(), (1080 - 1000) / 2);
  EXPECT_EQ(sized.Left(), (1920 - 300) / 2);
}

// A form larger than the screen has the screen's size when its OnShow lays it out: what it lays
// out there (the main window's chart, drawn to its image) is not laid out again, and drawn
// again, once its window opens at the screen's size. Its menu bar is part of its window.
TEST_F(FormsTest, AFormLargerThanTheScreenHasTheScreensSizeWhenItsShowLaysItOut) {
  const TScreen screen = Screen;
  Screen = TScreen{1440, 900};
  TApplication app;
  TFormMain* main = nullptr;
  app.CreateForm(main);
  auto* menu = new TMainMenu(main);
  menu->SetParent(main);
  auto* item = new TMenuItem(main);
  item->SetText("File");
  item->SetParent(menu);
  main->SetPosition(TFormPosition::ScreenCenter);
  std::pair<int, int> shown;
  main->OnShow = [&](TObject*) { shown = {main->ClientWidth(), main->ClientHeight()}; };
  main->Show();
  Screen = screen;
  EXPECT_EQ(shown, std::make_pair(1440, 900 - static_cast<int>(TForm::BarHeight)));
  EXPECT_EQ(main->Left(), 0);
  EXPECT_EQ(main->Top(), 0);
}

TEST_F(FormsTest, MessageDlgAnswersFromTheScriptElseNo) {
  const TMsgDlgButtons yesNo{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
  TDialogScript::Answer(mrYes);
  EXPECT_EQ(MessageDlg("Save before new?", TMsgDlgType::mtConfirmation, yesNo), mrYes);
  EXPECT_EQ(MessageDlg("Delete polars?", TMsgDlgType::mtConfirmation, yesNo), mrNo);
  // Without a No button the default button (or the first one) answers.
  EXPECT_EQ(MessageDlg("Done", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}), mrOk);
  EXPECT_EQ(MessageDlg("Retry?", TMsgDlgType::mtWarning,
                       {TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbCancel}, 0, TMsgDlgBtn::mbCancel),
            mrCancel);
  ShowMessage("Export ready");
  const auto shown = TDialogScript::Shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].Text, "Save before new?");
  EXPECT_EQ(shown[0].Answer, mrYes);
  EXPECT_EQ(shown[1].Answer, mrNo);
  EXPECT_EQ(shown[4].Text, "Export ready");
  EXPECT_EQ(TDialogScript::PendingAnswers(), 0u);
}

TEST_F(FormsTest, PrintDialogIsCancelledUnlessAnAcceptIsScripted) {
  TPrintDialog dialog;
  EXPECT_FALSE(dialog.Execute());
  TDialogScript::AnswerPrint(true, "/tmp/sheets.pdf");
  TDialogScript::AnswerPrint(false);
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/tmp/sheets.pdf");
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/tmp/sheets.pdf");  // a cancel keeps the last choice
}

TEST_F(FormsTest, MenuShortcutClicksAnEnabledVisibleItem) {
  TForm form;
  auto* menu = new TMainMenu(&form);
  menu->SetParent(&form);
  auto* file = new TMenuItem(&form);
  file->SetText("File");
  file->SetParent(menu);
  auto* print = new TMenuItem(&form);
  print->SetText("Print Manager");
  print->SetShortCut(ShortCut('P', {TShiftStateItem::ssCommand}));
  print->SetParent(file);
  int clicks = 0;
  print->OnClick = [&](TObject*) { ++clicks; };
  EXPECT_EQ(file->ItemsCount(), 1);
  EXPECT_EQ(file->Items(0), print);
  uint16_t key = 'P';
  char16_t keyChar = u'p';
  form.KeyDown(key, keyChar, {TShiftStateItem::ssCommand});
  EXPECT_EQ(clicks, 1);
  file->SetEnabled(false);  // a disabled menu disables its items
  form.KeyDown(key, keyChar, {TShiftStateItem::ssCommand});
  file->SetEnabled(true);
  print->SetVisible(false);
  form.KeyDown(key, keyChar, {TShiftStateItem::ssCommand});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.FindControl("missing"), nullptr);
}

// A form whose focusable controls are, in child order: edit A, a panel holding edit B and a
// check box C, a hidden edit D, a disabled edit E, a combo box F, and a label (never focused).
class FormsTabOrderForm : public TForm {
 public:
  FormsTabOrderForm() {
    for (TControl* control :
         {static_cast<TControl*>(A), static_cast<TControl*>(Panel), static_cast<TControl*>(D),
          static_cast<TControl*>(E), static_cast<TControl*>(F), static_cast<TControl*>(Label)})
      control->SetParent(this);
    B->SetParent(Panel);
    C->SetParent(Panel);
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    TControl* controls[] = {A, B, C, D, E, F};
    for (int i = 0; i < 6; ++i) controls[i]->SetName(names[i]);
    D->SetVisible(false);
    E->SetEnabled(false);
  }
  /// The names of the controls that get the focus by count presses of Tab (with shift).
  std::string Tabs(int count, TShiftState shift = {}) {
    std::string visited;
    for (int i = 0; i < count; ++i) {
      uint16_t key = vkTab;
      char16_t keyChar = 0;
      KeyDown(key, keyChar, shift);
      visited += Focused() != nullptr ? Focused()->Name() : "-";
    }
    return visited;
  }
  TEdit* A = new TEdit(this);
  TLayout* Panel = new TLayout(this);
  TEdit* B = new TEdit(this);
  TCheckBox* C = new TCheckBox(this);
  TEdit* D = new TEdit(this);
  TEdit* E = new TEdit(this);
  TComboBox* F = new TComboBox(this);
  TLabel* Label = new TLabel(this);
};

TEST(FormsTabOrder, TabVisitsTheVisibleEnabledFocusableControlsInOrderAndWrapsRound) {
  constexpr TShiftState back{TShiftStateItem::ssShift};
  struct TCase {
    const char* What;
    std::function<void(FormsTabOrderForm&)> Arrange;
    TShiftState Shift;
    const char* Visited;
  };
  const TCase cases[] = {
      {"child order, depth first, skipping hidden and disabled",
       [](FormsTabOrderForm&) {},
       {},
       "ABCFAB"},
      {"Shift+Tab goes back", [](FormsTabOrderForm&) {}, back, "FCBAF"},
      {"from the focused control on", [](FormsTabOrderForm& f) { f.C->SetFocus(); }, {}, "FAB"},
      {"TabOrder reorders siblings",
       [](FormsTabOrderForm& f) { f.F->SetTabOrder(0); },
       {},
       "FABCF"},
      {"a hidden container's controls are skipped",
       [](FormsTabOrderForm& f) { f.Panel->SetVisible(false); },
       {},
       "AFA"},
      {"a disabled container's controls are skipped",
       [](FormsTabOrderForm& f) { f.Panel->SetEnabled(false); },
       {},
       "AFA"},
      {"a control enabled again takes its turn",
       [](FormsTabOrderForm& f) { f.E->SetEnabled(true); },
       {},
       "ABCEF"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    FormsTabOrderForm form;
    c.Arrange(form);
    EXPECT_EQ(form.Tabs(static_cast<int>(std::string(c.Visited).size()), c.Shift), c.Visited);
  }
  TForm empty;
  empty.SelectNext();
  EXPECT_EQ(empty.Focused(), nullptr);
}

TEST(FormsTabOrder, TabLeavesAnEditThroughItsExitSoItsTypedChangeIsConfirmed) {
  FormsTabOrderForm form;
  int changes = 0;
  form.A->OnChange = [&](TObject*) { ++changes; };
  form.A->SetFocus();
  form.A->TypeText("12");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(form.Tabs(1), "B");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(form.A->Text(), "12");  // the tab typed nothing
}

TEST_F(FormsTest, ReturnClicksTheDefaultButtonEscapeTheCancelButtonEachGivingItsResult) {
  struct TCase {
    uint16_t Key;
    bool OkDefault;
    bool CloseCancel;
    TModalResult Result;
  };
  const TCase cases[] = {
      {vkReturn, true, true, mrOk},    {vkEscape, true, true, mrCancel},
      {vkReturn, false, true, mrNone},  // no default button: Return does nothing
      {vkEscape, true, false, mrNone},  // no cancel button
      {'X', true, true, mrNone},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Key);
    TFormDialog dialog(nullptr);
    dialog.ButtonOk->OnClick = nullptr;
    dialog.ButtonOk->SetModalResult(mrOk);
    dialog.ButtonOk->SetDefault(c.OkDefault);
    dialog.ButtonClose->OnClick = nullptr;
    dialog.ButtonClose->SetModalResult(mrCancel);
    dialog.ButtonClose->SetCancel(c.CloseCancel);
    TModalResult result = -1;
    SetModalLoop([&](TForm& form) {
      uint16_t key = c.Key;
      char16_t keyChar = 0;
      form.KeyDown(key, keyChar);
      result = form.ModalResult();
    });
    dialog.ShowModal();
    SetModalLoop(nullptr);
    EXPECT_EQ(result, c.Result);
  }
}

}  // namespace
