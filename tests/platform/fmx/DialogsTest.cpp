// Message boxes on a screen: with a modal loop installed (a person answers), a message box
// without a scripted answer is a form of plain controls whose buttons, Return and Escape give
// the answer; its text wraps; a scripted answer still comes first.
#include "platform/fmx/Dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fmx/FormInput.h"
#include "platform/fmx/StdCtrls.h"

namespace {

// Installs a modal loop that plays the person with the shown form's window input, and takes it
// away again with the scripts.
class DialogsOnScreenTest : public testing::Test {
 protected:
  // Scripted answers and the transcript are static, so they outlive a test; clearing them first
  // keeps an answer left by another test from being given to this one's first box.
  void SetUp() override { TDialogScript::Clear(); }
  // The installed loop holds a pointer to this fixture, so it has to be gone before the fixture is
  // destroyed.
  void TearDown() override {
    SetModalLoop(nullptr);
    TDialogScript::Clear();
  }
  // Makes person act as the user for the forms shown from here on, until the next call or
  // SetModalLoop(nullptr). The caption is noted before person acts, so a form counts as shown
  // whatever the answer. Each form gets a fresh TFormInput, so no focus or pressed button carries
  // over from the form before.
  void Answer(std::function<void(TForm&, TFormInput&)> person) {
    SetModalLoop([this, person](TForm& form) {
      Shown.push_back(form.Caption());
      TFormInput input(form);
      person(form, input);
    });
  }
  // Presses at the centre of the named control through the window input, so the button must really
  // lie where its bounds say. A missing button ends this helper but not the test that called it.
  static void Press(TFormInput& input, TForm& form, const std::string& button) {
    const TControl* control = form.FindControl(button);
    ASSERT_NE(control, nullptr) << button;
    const TPointF at = control->AbsoluteRect().CenterPoint();
    input.MouseDown(TMouseButton::mbLeft, {}, at);
    input.MouseUp(TMouseButton::mbLeft, {}, at);
  }
  // Captions in the order shown, kept across calls of Answer: its size tells whether a dialog
  // reached the screen or was answered without a form.
  std::vector<std::string> Shown;
};

const TMsgDlgButtons kYesNo{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
const TMsgDlgButtons kYesNoCancel{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel};
const TMsgDlgButtons kOk{TMsgDlgBtn::mbOK};
// Holds neither Cancel, No nor OK, so Escape finds no button to stand for.
const TMsgDlgButtons kAbortRetryIgnore{TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry,
                                       TMsgDlgBtn::mbIgnore};

TEST_F(DialogsOnScreenTest, TheButtonPressedOrTheKeyGivesTheAnswer) {
  struct TCase {
    const char* What;
    TMsgDlgButtons Buttons;
    // May name a button that Buttons does not hold; Return then falls to the first one offered.
    TMsgDlgBtn Default;
    std::function<void(TForm&, TFormInput&)> Person;
    TModalResult Answer;
  };
  // Keeps just the pointer to the name, which is enough as the callers pass string literals.
  const auto press = [](const char* button) {
    return [button](TForm& form, TFormInput& input) { Press(input, form, button); };
  };
  const auto key = [](uint16_t k) {
    return [k](TForm&, TFormInput& input) { input.KeyDown(k, {}); };
  };
  const auto close = [](TForm& form, TFormInput&) { form.Close(); };
  const TCase cases[] = {
      {"Yes pressed", kYesNo, TMsgDlgBtn::mbNo, press("Button_Yes"), mrYes},
      {"No pressed", kYesNo, TMsgDlgBtn::mbNo, press("Button_No"), mrNo},
      {"Return: the default button", kYesNo, TMsgDlgBtn::mbYes, key(vkReturn), mrYes},
      {"Return: the first button when the default is not offered", kOk, TMsgDlgBtn::mbNo,
       key(vkReturn), mrOk},
      {"Escape: Cancel when offered", kYesNoCancel, TMsgDlgBtn::mbYes, key(vkEscape), mrCancel},
      {"Escape: else No", kYesNo, TMsgDlgBtn::mbYes, key(vkEscape), mrNo},
      {"Escape: else OK", kOk, TMsgDlgBtn::mbOK, key(vkEscape), mrOk},
      {"Escape without such a button does nothing: closed, Cancel", kAbortRetryIgnore,
       TMsgDlgBtn::mbRetry, key(vkEscape), mrCancel},
      {"closing the window answers as Escape", kYesNo, TMsgDlgBtn::mbYes, close, mrNo},
      {"Tab moves nothing in a box of buttons, Return still answers", kAbortRetryIgnore,
       TMsgDlgBtn::mbIgnore,
       [](TForm&, TFormInput& input) {
         input.KeyDown(vkTab, {});
         input.KeyDown(vkReturn, {});
       },
       mrIgnore},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Answer(c.Person);
    EXPECT_EQ(MessageDlg("Delete polars?", TMsgDlgType::mtConfirmation, c.Buttons, 0, c.Default),
              c.Answer);
    // Calling back() on an empty transcript would be undefined, so the test stops here instead.
    ASSERT_FALSE(TDialogScript::Shown().empty());
    EXPECT_EQ(TDialogScript::Shown().back().Answer,
              c.Answer);  // the transcript has the person's answer
  }
  // Exactly one form per case: none was answered without the screen and none was shown twice.
  EXPECT_EQ(Shown.size(), std::size(cases));
  EXPECT_EQ(Shown.front(), "Confirm");
}

TEST_F(DialogsOnScreenTest, AScriptedAnswerComesFirstAndShowMessageWaitsForOk) {
  Answer([](TForm& form, TFormInput& input) { Press(input, form, "Button_OK"); });
  // Used up by the next MessageDlg: that box shows no form, while the ShowMessage after it does
  // and needs the OK press.
  TDialogScript::Answer(mrYes);
  EXPECT_EQ(MessageDlg("Save before new?", TMsgDlgType::mtConfirmation, kYesNo), mrYes);
  EXPECT_TRUE(Shown.empty());
  ShowMessage("Export ready");
  EXPECT_EQ(Shown.size(), 1u);
  // Without a loop the same question is answered No at once, and Shown stays at one caption.
  SetModalLoop(nullptr);
  EXPECT_EQ(MessageDlg("Delete polars?", TMsgDlgType::mtConfirmation, kYesNo),
            mrNo);  // headless again
  EXPECT_EQ(Shown.size(), 1u);
}

// Builds the form without showing it, so neither a modal loop nor the fixture is needed and the
// layout can be measured directly.
TEST(DialogsMessageForm, TheTextWrapsIntoLinesAboveARowOfTheOfferedButtons) {
  const std::string text =
      "The wind file cannot be read: it ends inside a record. The records before it are kept, the "
      "file is left as it is.\nChoose another file.";
  const std::unique_ptr<TForm> form(
      CreateMessageForm(nullptr, text, TMsgDlgType::mtError, kYesNoCancel, TMsgDlgBtn::mbNo));
  EXPECT_EQ(form->Name(), "Form_MessageBox");
  EXPECT_EQ(form->Caption(), "Error");
  std::vector<const TLabel*> lines;
  std::vector<const TButton*> buttons;
  // Relies on the order of the children: labels from top to bottom, buttons from left to right.
  // The checks by index below depend on it.
  for (const TFmxObject* child : form->Children()) {
    if (const auto* line = dynamic_cast<const TLabel*>(child)) lines.push_back(line);
    if (const auto* button = dynamic_cast<const TButton*>(child)) buttons.push_back(button);
  }
  ASSERT_GE(lines.size(), 3u);  // two lines at least for the long sentence, one for the last
  // A space is put back at each break, whether it came from wrapping or from the newline in the
  // text; with that newline also turned into a space, the two strings must match exactly.
  std::string joined;
  for (const TLabel* line : lines) {
    EXPECT_LE(line->AbsoluteRect().Right, form->ClientWidth());
    EXPECT_LE(line->Width(), 421);
    joined += (joined.empty() ? "" : " ") + line->Text();
  }
  EXPECT_EQ(lines.back()->Text(), "Choose another file.");
  std::string flat = text;
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  EXPECT_EQ(joined, flat);  // every word once, in order
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_GE(lines[i]->Position().Y, lines[i - 1]->AbsoluteRect().Bottom);

  ASSERT_EQ(buttons.size(), 3u);
  const char* names[] = {"Button_Yes", "Button_No", "Button_Cancel"};
  const TModalResult results[] = {mrYes, mrNo, mrCancel};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(buttons[i]->Name(), names[i]);
    EXPECT_EQ(buttons[i]->ModalResult(), results[i]);
    // Default follows the mbNo passed in, index 1, and Cancel the mbCancel offered, index 2, so
    // Return and Escape lead to different buttons.
    EXPECT_EQ(buttons[i]->Default(), i == 1);
    EXPECT_EQ(buttons[i]->Cancel(), i == 2);
    EXPECT_GE(buttons[i]->Position().Y, lines.back()->AbsoluteRect().Bottom);
    EXPECT_LE(buttons[i]->AbsoluteRect().Bottom, form->ClientHeight());
    EXPECT_LE(buttons[i]->AbsoluteRect().Right, form->ClientWidth());
    if (i > 0) {
      EXPECT_GT(buttons[i]->Position().X, buttons[i - 1]->AbsoluteRect().Right);
    }
  }
}

// One dialog object is run five times, because the file name it keeps from one run to the next is
// part of what is checked.
TEST_F(DialogsOnScreenTest, ThePrintFormGivesTheTypedFileOrCancels) {
  TPrintDialog dialog;
  // Typed into the focused edit and printed with Return: the file, trimmed, is kept for next time.
  Answer([](TForm&, TFormInput& input) {
    // No click comes first, so the text arrives only if the edit has the focus as the form opens;
    // the blanks at both ends show the trimming.
    input.TypeText(" /tmp/sheets.pdf ");
    input.KeyDown(vkReturn, {});
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/tmp/sheets.pdf");
  EXPECT_EQ(Shown.back(), "Print");

  // The next show starts from it; Escape cancels and keeps it.
  std::string startedWith;
  // The text is read inside the loop, while the form still exists, and carried out by reference to
  // be compared after Execute returns.
  Answer([&startedWith](TForm& form, TFormInput& input) {
    startedWith = dynamic_cast<const TEdit&>(*form.FindControl("Edit_File")).Text();
    input.KeyDown(vkEscape, {});
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(startedWith, "/tmp/sheets.pdf");
  EXPECT_EQ(dialog.FileName(), "/tmp/sheets.pdf");

  // An emptied edit and the Print button: the printer's default file.
  Answer([](TForm& form, TFormInput& input) {
    dynamic_cast<TEdit&>(*form.FindControl("Edit_File")).SetText("");
    Press(input, form, "Button_Print");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "");

  // A scripted answer comes first; headless without one, the dialog is cancelled.
  TDialogScript::AnswerPrint(true, "scripted.pdf");
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "scripted.pdf");
  // Three forms for the Return, Escape and Print button runs; the scripted run added none.
  EXPECT_EQ(Shown.size(), 3u);
  SetModalLoop(nullptr);
  EXPECT_FALSE(dialog.Execute());
}

}  // namespace
