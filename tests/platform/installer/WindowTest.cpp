/*
 * Drives windows, their controls and the application from code, with no user at a screen, and
 * checks the state that results. A modal show takes its answer from the application's modal
 * script, so a test queues its steps before it calls ShowModal, and a show that no step ends
 * throws. Tests without a modal show call keys, clicks, resizes and shortcuts directly.
 * TAnswerWindow serves where a test must know which button acted: its buttons write their name to
 * Pressed and hide the window, which is also what ends a modal show.
 */
#include "platform/installer/Window.h"

#include <gtest/gtest.h>

#include "platform/installer/Clipboard.h"
#include "platform/installer/FolderDialog.h"
#include "platform/installer/Menus.h"
#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

using namespace ifw;

// A window with an OK (default) and a Quit (cancel) button that record the pressed one.
class TAnswerWindow : public TWindow {
 public:
  TAnswerWindow() {
    Title = "Answer";
    AddButton("OKBtn", 10, true, false);
    AddButton("QuitBtn", 100, false, true);
  }
  std::string Pressed;

 private:
  void AddButton(const std::string& name, int left, bool isDefault, bool isCancel) {
    auto& button = AddControl(std::make_unique<TPushButton>(name, -1));
    button.Left = left;
    button.Default = isDefault;
    button.Cancel = isCancel;
    // The name is captured by copy because the parameter refers to a temporary string that is gone
    // once the constructor's call to AddButton ends, long before a press. The window owns the
    // button, so the captured this is valid whenever the action can run.
    button.Action = [this, name] {
      Pressed = name;
      Hide();
    };
  }
};

class WindowTest : public installertest::TInstallerTest {};

TEST_F(WindowTest, ReturnAndEscapePressTheDefaultAndCancelButtons) {
  struct TKeyCase {
    TKey Key;
    bool CancelVisible;
    const char* Pressed;
  };
  // The last case hides the cancel button: Escape then presses nothing, and does not fall back to
  // the default button.
  const TKeyCase cases[] = {
      {TKey::Return, true, "OKBtn"}, {TKey::Escape, true, "QuitBtn"}, {TKey::Escape, false, ""}};
  for (const auto& c : cases) {
    // A new window for each case, so that Pressed starts empty and a press from the case before
    // cannot pass for this one.
    TAnswerWindow window;
    window.ControlAs<TPushButton>("QuitBtn").Visible = c.CancelVisible;
    window.KeyDown(c.Key);
    EXPECT_EQ(window.Pressed, c.Pressed);
  }
}

TEST_F(WindowTest, HiddenOrDisabledButtonsDoNotAct) {
  TAnswerWindow window;
  auto& ok = window.ControlAs<TPushButton>("OKBtn");
  ok.Enabled = false;
  // Push is called on the button itself here, while the hidden button below is tried through the
  // Return key, so both ways to a press are covered.
  ok.Push();
  EXPECT_EQ(window.Pressed, "");
  ok.Enabled = true;
  ok.Visible = false;
  window.KeyDown(TKey::Return);
  EXPECT_EQ(window.Pressed, "");
}

TEST_F(WindowTest, ModalShowTakesTheNextScriptStep) {
  // Steps are used up in the order they were added, one for each modal show: the first window gets
  // the button press, the second the Return key.
  TheApp().ModalScript().Add(PressButton("QuitBtn"));
  TheApp().ModalScript().Add(PressKey(TKey::Return));
  TAnswerWindow first;
  first.ShowModal();
  EXPECT_EQ(first.Pressed, "QuitBtn");
  TAnswerWindow second;
  second.ShowModal();
  EXPECT_EQ(second.Pressed, "OKBtn");
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(), (std::vector<std::string>{"Answer", "Answer"}));
}

TEST_F(WindowTest, AModalWindowNobodyHidesFailsInsteadOfHanging) {
  TAnswerWindow window;
  EXPECT_THROW(window.ShowModal(), EModalNotAnswered);  // no step at all
  // A step that runs but leaves the window visible counts as no answer, just like an empty script.
  TheApp().ModalScript().Add(AnswerWith("look only", [](TWindow&) {}));
  EXPECT_THROW(window.ShowModal(), EModalNotAnswered);  // the step leaves it shown
  TheApp().ModalScript().Add(ChooseFolder("/tmp"));
  EXPECT_THROW(window.ShowModal(), EModalNotAnswered);  // a step for another kind of dialog
}

TEST_F(WindowTest, ControlsAreFoundByNameAndIndex) {
  TWindow window;
  // Tops are 14, 46 and 78, so the Top of 78 checked below proves that index 2 was found and not a
  // neighbour.
  for (int i = 0; i < 3; ++i)
    window.AddControl(std::make_unique<TRadioButton>("Choice", i)).Top = 14 + 32 * i;
  window.AddControl(std::make_unique<TLabel>("Text", -1));
  EXPECT_EQ(window.ControlAs<TRadioButton>("Choice", 2).Top, 78);
  // The radio buttons were added with indexes 0 to 2, so the bare name finds none of them. Control
  // reports that with null, while ControlAs throws: EListError for an index that is not there,
  // EInvalidCast for a control of another class.
  EXPECT_EQ(window.Control("Choice"), nullptr);
  EXPECT_THROW(window.ControlAs<TRadioButton>("Choice", 3), EListError);
  EXPECT_THROW(window.ControlAs<TPushButton>("Text"), EInvalidCast);
  EXPECT_EQ(window.Controls().size(), 4u);
}

TEST_F(WindowTest, RadioButtonsOfAWindowFormOneGroup) {
  TWindow window;
  std::vector<TRadioButton*> radios;
  for (int i = 0; i < 3; ++i)
    radios.push_back(&window.AddControl(std::make_unique<TRadioButton>("R", i)));
  radios[0]->SetValue(true);
  // Turning one button on turns off the others in the window; nothing here clears the first one by
  // hand.
  radios[2]->Click();
  EXPECT_FALSE(radios[0]->Value());
  EXPECT_TRUE(radios[2]->Value());
  radios[1]->Visible = false;
  radios[1]->Click();
  EXPECT_FALSE(radios[1]->Value());
}

TEST_F(WindowTest, ResizingMovesAndStretchesAnchoredControls) {
  TWindow window;
  window.SetSize(690, 410);
  window.MinWidth = 690;
  window.MinHeight = 410;
  auto& area = window.AddControl(std::make_unique<TTextArea>("Area", -1));
  area.Left = 20;
  area.Top = 14;
  area.Width = 650;
  area.Height = 344;
  // Locked on all four sides, the area keeps its margins by stretching: 100 more pixels of window
  // width take it from 650 to 750, and 50 more of height from 344 to 394.
  area.LockLeft = area.LockTop = area.LockRight = area.LockBottom = true;
  auto& button = window.AddControl(std::make_unique<TPushButton>("OK", -1));
  button.Left = 590;
  button.Top = 370;
  // Locked right and bottom but not left or top, the button moves and keeps its size: Left goes
  // from 590 to 690, Top from 370 to 420.
  button.LockRight = button.LockBottom = true;
  window.UserResize(790, 460);
  EXPECT_EQ(area.Width, 750);
  EXPECT_EQ(area.Height, 394);
  EXPECT_EQ(button.Left, 690);
  EXPECT_EQ(button.Top, 420);
  window.UserResize(100, 100);  // the minimum holds
  EXPECT_EQ(window.Width(), 690);
  EXPECT_EQ(window.Height(), 410);
  // The controls follow the size the window really took, 690 by 410, not the 100 by 100 asked for;
  // the button is back where it began.
  EXPECT_EQ(button.Left, 590);
  window.Resizeable = false;
  window.UserResize(800, 800);
  EXPECT_EQ(window.Width(), 690);
}

using installertest::TTestMenuBar;

TEST_F(WindowTest, MenuCommandsGoToTheFrontWindowAndTheQuitItemQuits) {
  TTestMenuBar bar;
  TheApp().MenuBar = &bar;
  TWindow back;
  TWindow front;
  int copies = 0;
  front.AddMenuHandler("EditCopy", [&copies] { ++copies; });
  back.Show();
  front.Show();
  EXPECT_TRUE(TheApp().PressShortcut("Cmd+C"));
  EXPECT_EQ(copies, 1);
  // Hiding the front window makes the back one the target of menu commands.
  front.Hide();
  EXPECT_FALSE(TheApp().ChooseMenuItem("EditCopy"));  // the back window has no handler
  // The quit item needs no handler in a window: it throws EQuit, and the request stays recorded in
  // the application after the exception is caught.
  EXPECT_THROW(TheApp().PressShortcut("Cmd+Q"), EQuit);
  EXPECT_TRUE(TheApp().QuitRequested());
}

TEST_F(WindowTest, AWindowThatHidesTheMenuBarKeepsItsItemsOutOfReach) {
  TTestMenuBar bar;
  TheApp().MenuBar = &bar;
  TWindow window;
  window.MenuBarVisible = false;
  window.Show();
  EXPECT_FALSE(TheApp().PressShortcut("Cmd+Q"));
  EXPECT_FALSE(TheApp().QuitRequested());
}

TEST_F(WindowTest, HTMLViewerCopiesTheSelectedPageText) {
  TWindow window;
  auto& viewer = window.AddControl(std::make_unique<THTMLViewer>("Viewer", -1));
  viewer.LoadPage("<HTML><b>Fish &amp; Chips</b> &lt;3</HTML>", "/tmp");
  EXPECT_EQ(viewer.BaseFolder(), "/tmp");
  viewer.Copy();
  EXPECT_EQ(TClipboard::Text(), "");  // nothing selected yet
  viewer.SelectAll();
  viewer.Copy();
  EXPECT_EQ(TClipboard::Text(), "Fish & Chips <3");
}

TEST_F(WindowTest, HTMLViewerTextEndsALineAtABreakOrTheEndOfABlock) {
  TWindow window;
  auto& viewer = window.AddControl(std::make_unique<THTMLViewer>("Viewer", -1));
  // The end of the heading, the BR and the end of a paragraph each break the line, whatever the
  // case of the tag, while the inline B does not. The last paragraph's end leaves no trailing line
  // break.
  viewer.LoadPage(
      "<HTML><H1>Done</H1><P>Open <B>Tool</B>.<BR>Enjoy</p><p class=\"x\">Bye</p></HTML>", "/tmp");
  EXPECT_EQ(viewer.PlainText(), "Done\nOpen Tool.\nEnjoy\nBye");
}

TEST_F(WindowTest, FolderDialogAnswersFromTheScript) {
  TheApp().ModalScript().Add(ChooseFolder("/var/"));
  TheApp().ModalScript().Add(CancelFolderDialog());
  TSelectFolderDialog dialog;
  dialog.Title = "Where?";
  // The slash at the end of the scripted "/var/" is dropped from the path given back.
  EXPECT_EQ(dialog.ShowModal()->NativePath(), "/var");
  EXPECT_FALSE(dialog.ShowModal());
  EXPECT_THROW(dialog.ShowModal(), EModalNotAnswered);
  EXPECT_EQ(TheApp().ModalScript().ShownTitles().front(), "Where?");
}

TEST_F(WindowTest, FindWindowByClassAndFrontWindow) {
  TWindow plain;
  EXPECT_EQ(TheApp().FindWindow<TAnswerWindow>(), nullptr);
  TAnswerWindow answer;
  EXPECT_EQ(TheApp().FindWindow<TAnswerWindow>(), &answer);
  // FindWindow already found the answer window before it was shown, but a window must be shown to
  // be the front one.
  EXPECT_EQ(TheApp().FrontWindow(), nullptr);
  plain.Show();
  answer.Show();
  // Showing a window that is already visible brings it to the front again.
  plain.Show();
  EXPECT_EQ(TheApp().FrontWindow(), &plain);
}

TEST_F(WindowTest, AWindowThatOutlivesItsApplicationJoinsTheNextOneWhenShown) {
  // The inner application is the current one while it lives, so the window made next joins it. Its
  // end leaves the window with no application instead of a dangling pointer, and Show then
  // attaches the window to the one that is current.
  auto inner = std::make_unique<TApplication>();
  TWindow window;
  EXPECT_EQ(window.Application(), inner.get());
  inner.reset();
  EXPECT_EQ(window.Application(), nullptr);
  window.Show();
  EXPECT_EQ(window.Application(), &TheApp());
  EXPECT_EQ(TheApp().FrontWindow(), &window);
}

}  // namespace
