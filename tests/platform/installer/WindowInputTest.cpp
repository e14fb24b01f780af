// The pointer, keys and typed text over a window as a screen delivers them, a control of a kind
// the input was written without, and the menu strip above a window that shows a menu bar.
#include "platform/installer/WindowInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

using namespace ifw;

// A window with one control of each kind that takes the pointer, counting what reached them.
class TInputWindow : public TWindow {
 public:
  TInputWindow() {
    Title = "Input";
    MenuBarVisible = false;
    SetSize(300, 200);
    auto& ok = AddControlAt<TPushButton>("OKBtn", -1, 200, 160, 80, 20, 1);
    ok.Default = true;
    ok.Action = [this] { ++Pushes; };
    AddControlAt<TCheckBox>("Box", -1, 20, 120, 100, 20, 2);
    AddControlAt<TRadioButton>("Radio", 0, 20, 140, 100, 20, 3);
    AddControlAt<TRadioButton>("Radio", 1, 120, 140, 100, 20, 4).SetValue(true);
    auto& label = AddControlAt<TLabel>("Link", -1, 20, 100, 100, 16, 5);
    label.MouseDown = [this](int x, int y) { LabelPoint = {x, y}; };
    auto& field = AddControlAt<TTextArea>("Field", -1, 20, 20, 260, 22, 6);
    field.Multiline = false;
    auto& notes = AddControlAt<TTextArea>("Notes", -1, 20, 50, 260, 40, 7);
    notes.ReadOnly = true;
  }
  TTextArea& Field() { return ControlAs<TTextArea>("Field"); }
  TTextArea& Notes() { return ControlAs<TTextArea>("Notes"); }
  int Pushes = 0;
  std::pair<int, int> LabelPoint{-1, -1};
};

class WindowInputTest : public installertest::TInstallerTest {
 protected:
  void Click(TWindowInput& input, int x, int y) {
    input.MouseDown(x, y);
    input.MouseUp(x, y);
  }
};

TEST_F(WindowInputTest, AClickActsOnTheControlUnderItOnlyWhenPressAndReleaseBothFallOnIt) {
  TInputWindow window;
  TWindowInput input(window);
  Click(input, 240, 170);
  EXPECT_EQ(window.Pushes, 1);
  input.MouseDown(240, 170);
  input.MouseUp(100, 20);  // released elsewhere: the press is let go
  EXPECT_EQ(window.Pushes, 1);
  Click(input, 199, 170);  // just left of the button
  EXPECT_EQ(window.Pushes, 1);
  Click(input, 30, 130);
  EXPECT_TRUE(window.ControlAs<TCheckBox>("Box").Value);
  Click(input, 30, 150);
  EXPECT_TRUE(window.ControlAs<TRadioButton>("Radio", 0).Value());
  EXPECT_FALSE(window.ControlAs<TRadioButton>("Radio", 1).Value());
  input.MouseDown(35, 108);
  EXPECT_EQ(window.LabelPoint, (std::pair<int, int>{15, 8}));
}

TEST_F(WindowInputTest, DisabledAndHiddenControlsIgnoreClicks) {
  TInputWindow window;
  TWindowInput input(window);
  auto& ok = window.ControlAs<TPushButton>("OKBtn");
  ok.Enabled = false;
  Click(input, 240, 170);
  ok.Enabled = true;
  ok.Visible = false;
  Click(input, 240, 170);
  auto& box = window.ControlAs<TCheckBox>("Box");
  box.Enabled = false;
  Click(input, 30, 130);
  EXPECT_EQ(window.Pushes, 0);
  EXPECT_FALSE(box.Value);
}

TEST_F(WindowInputTest, TypedTextGoesToTheEditableAreaPressedLast) {
  TInputWindow window;
  TWindowInput input(window);
  window.TypeText("lost");
  Click(input, 50, 60);  // the read-only notes take no typing
  EXPECT_EQ(window.TextFocus(), nullptr);
  Click(input, 50, 30);
  ASSERT_EQ(window.TextFocus(), &window.Field());
  window.TypeText("/home/é");
  window.KeyDown(TKey::Back);
  window.TypeText("e\nx");  // a one-line box takes no line break
  EXPECT_EQ(window.Field().Text, "/home/ex");
  EXPECT_EQ(window.Notes().Text, "");
  window.Field().LimitText = 9;
  window.TypeText("yz");
  EXPECT_EQ(window.Field().Text, "/home/exy");
}

// A one-line box that takes the focus shows its text selected, and typing or Backspace replaces
// the selection, as far as LimitText lets the typing go; a press in the box while it has the
// focus, a change of the text by the program, or the typing itself ends the selection.
TEST_F(WindowInputTest, AOneLineBoxSelectsItsTextWhenItTakesTheFocus) {
  TInputWindow window;
  TWindowInput input(window);
  TTextArea& field = window.Field();
  field.Text = "/old/path";
  Click(input, 50, 30);
  EXPECT_EQ(field.SelectedText(), "/old/path");
  window.TypeText("/new");
  EXPECT_EQ(field.Text, "/new");
  EXPECT_EQ(field.SelectedText(), "");
  window.KeyDown(TKey::SelectAll);
  Click(input, 50, 30);  // the caret to the end
  window.TypeText("x");
  EXPECT_EQ(field.Text, "/newx");
  window.KeyDown(TKey::SelectAll);
  window.KeyDown(TKey::Back);
  EXPECT_EQ(field.Text, "");
  field.Text = "abcdefghi";
  field.LimitText = 9;
  window.KeyDown(TKey::SelectAll);
  window.TypeText("xy");
  EXPECT_EQ(field.Text, "xy");
  window.KeyDown(TKey::SelectAll);
  field.Text = "set";  // by the program: the selection is gone
  window.TypeText("!");
  EXPECT_EQ(field.Text, "set!");
  window.Notes().ReadOnly = false;
  window.Notes().Text = "a";
  Click(input, 50, 60);  // a multi-line area takes the focus with the caret at the end
  EXPECT_EQ(window.Notes().SelectedText(), "");
  window.TypeText("b");
  EXPECT_EQ(window.Notes().Text, "ab");
}

TEST_F(WindowInputTest, ReturnPushesTheDefaultButtonUnlessAMultiLineAreaIsTypedInto) {
  TInputWindow window;
  TWindowInput input(window);
  Click(input, 50, 30);
  window.KeyDown(TKey::Return);
  EXPECT_EQ(window.Pushes, 1);
  window.Notes().ReadOnly = false;
  Click(input, 50, 60);
  window.TypeText("a");
  window.KeyDown(TKey::Return);
  window.TypeText("b");
  EXPECT_EQ(window.Notes().Text, "a\nb");
  EXPECT_EQ(window.Pushes, 1);
}

TEST_F(WindowInputTest, TheWheelScrollsTheTextUnderThePointerWithinItsLimit) {
  TInputWindow window;
  TWindowInput input(window);
  window.Notes().Scroll.Limit = 70;
  input.MouseWheel(50, 60, -1);
  EXPECT_EQ(window.Notes().Scroll.Top, TWindowInput::WheelStepPx);
  input.MouseWheel(50, 60, -5);
  EXPECT_EQ(window.Notes().Scroll.Top, 70);
  input.MouseWheel(50, 60, 9);
  EXPECT_EQ(window.Notes().Scroll.Top, 0);
  input.MouseWheel(250, 190, -1);  // over no text: nothing scrolls
  EXPECT_EQ(window.Notes().Scroll.Top, 0);
}

// A control of a kind the window's input has never heard of, telling what reached it.
class TDial : public TControl {
 public:
  using TControl::TControl;
  bool MousePressed(int x, int y) override {
    Taken.push_back("press " + std::to_string(x) + "," + std::to_string(y));
    return x < Width / 2;  // only its left half waits for a click
  }
  void Clicked() override { Taken.push_back("click"); }
  void WheelTurned(int px) override { Taken.push_back("wheel " + std::to_string(px)); }
  std::vector<std::string> Taken;
};

// The window's input knows no control by its class: a new kind answers for itself whether it
// holds a press for a click, and what the wheel does.
TEST_F(WindowInputTest, AControlOfItsOwnKindTakesAClickAndTheWheel) {
  TInputWindow window;
  auto& dial = window.AddControlAt<TDial>("Dial", -1, 150, 100, 100, 30, 8);
  TWindowInput input(window);
  Click(input, 160, 110);  // the left half: a click
  input.MouseDown(230, 125);  // the right half: the press alone
  EXPECT_EQ(input.Pressed(), nullptr);
  input.MouseUp(230, 125);
  input.MouseDown(170, 105);
  EXPECT_EQ(input.Pressed(), &dial);
  input.MouseUp(30, 130);  // released elsewhere: no click, and the box under it gets none
  input.MouseWheel(200, 110, -2);
  EXPECT_EQ(dial.Taken,
            (std::vector<std::string>{"press 10,10", "click", "press 80,25", "press 20,5",
                                      "wheel " + std::to_string(2 * TWindowInput::WheelStepPx)}));
  EXPECT_FALSE(window.ControlAs<TCheckBox>("Box").Value);
}

TEST_F(WindowInputTest, ResizeAndCloseReachTheWindow) {
  TInputWindow window;
  window.Show();
  TWindowInput input(window);
  window.MinWidth = 250;
  input.Resized(200, 260);
  EXPECT_EQ(window.Width(), 250);
  EXPECT_EQ(window.Height(), 260);
  input.CloseAsked();
  EXPECT_FALSE(window.Visible());
}

TEST_F(WindowInputTest, AWindowShowingTheMenuBarHasItsStripAboveTheContent) {
  installertest::TTestMenuBar bar;
  TheApp().MenuBar = &bar;
  TInputWindow window;
  window.Show();
  TWindowInput input(window);
  EXPECT_EQ(TMenuStrip::ContentTop(window), 0);
  window.MenuBarVisible = true;
  ASSERT_EQ(TMenuStrip::ContentTop(window), TMenuStrip::Height);
  Click(input, 240, 165);  // the button shows a strip lower than its design place
  Click(input, 240, 170 + TMenuStrip::Height);
  EXPECT_EQ(window.Pushes, 1);
  EXPECT_EQ(TMenuStrip::ShownCaption("Cu&t && Paste"), "Cut & Paste");
}

TEST_F(WindowInputTest, APressOnAMenuTitleOpensItsListAndAPressOnAnItemChoosesIt) {
  installertest::TTestMenuBar bar;
  TheApp().MenuBar = &bar;
  TInputWindow window;
  window.MenuBarVisible = true;
  window.Show();
  std::vector<std::string> chosen;
  window.AddMenuHandler("EditCopy", [&] { chosen.push_back("EditCopy"); });
  window.AddMenuHandler("EditUndo", [&] { chosen.push_back("EditUndo"); });
  TWindowInput input(window);
  const TPixelRect edit = TMenuStrip::TitleRect(bar, 1);
  EXPECT_EQ(edit.Left, TMenuStrip::TitleRect(bar, 0).Right);
  input.MouseDown(edit.Left + 2, 5);
  EXPECT_EQ(input.OpenMenu(), 1);
  const TPixelRect separator = TMenuStrip::ItemRect(bar, 1, 1);
  input.MouseDown(separator.Left + 5,
                  separator.Top + 5);  // a separator chooses nothing; the list closes
  EXPECT_EQ(input.OpenMenu(), TWindowInput::NoMenu);
  input.MouseDown(edit.Left + 2, 5);
  const TPixelRect copy = TMenuStrip::ItemRect(bar, 1, 2);
  input.MouseDown(copy.Left + 5, copy.Top + 5);
  EXPECT_EQ(chosen, (std::vector<std::string>{"EditCopy"}));
  EXPECT_EQ(input.OpenMenu(), TWindowInput::NoMenu);
  input.MouseDown(2, 5);
  const TPixelRect quit = TMenuStrip::ItemRect(bar, 0, 0);
  EXPECT_THROW(input.MouseDown(quit.Left + 5, quit.Top + 5), EQuit);
}

}  // namespace
