/*
 * Turns message codes into text and shows that text in a message window. The caller's code takes
 * CallerMessageText, other codes go through MessageCatalogue, and an empty result becomes the text
 * of code -1. ConfirmYesNo makes a window for each question and fits it to the text before showing
 * it. ShowErrorMessage uses the shared window and reads CurrentMessageCode, so the code must be
 * set before the call.
 */
#include "installer/ui/MessageCatalogue.h"

#include <array>
#include <cstdint>
#include <memory>

#include "installer/ui/InstallerUtilities.h"
#include "platform/installer/Application.h"

namespace bootpack {

using namespace ifw;

int CurrentMessageCode = 0;
std::string CallerMessageText;
std::string HelperLineBreak = "\n";

std::string MessageCatalogue(int code) {
  if (code == 39)
    return "INSUFFICIENT RAM." + HelperLineBreak + HelperLineBreak +
           "Unable to process picture due to RAM shortage.";
  if (code == -1) return "UNKNOWN ERROR. ";
  return "";
}

std::string MessageWithLineBreaks(const std::string& text) {
  // Without a NUL, find gives npos and substr returns the whole text.
  return text.substr(0, text.find('\0'));
}

// How the message window changes for a length class of its text, in points.
struct TFitStep {
  size_t MaxCharacters;
  int ButtonTop, LabelHeight, WindowHeight, LabelWidth, ButtonLeft, WindowWidth;
};
// Ascending by MaxCharacters, because FitStepFor takes the first step that is long enough; the
// SIZE_MAX entry catches the rest. For 20 characters the 572 × 243 window becomes 322 × 93, the
// label 282 × 27, and the buttons move up from 203 to 53.
constexpr std::array<TFitStep, 4> kFitSteps = {{
    {39, -150, -150, -150, -250, -250, -250},
    {199, -50, -50, -50, -60, -60, -60},
    {600, 0, 0, 0, 0, 0, 0},
    {SIZE_MAX, 200, 200, 200, 0, 0, 0},
}};

static size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  // Skips UTF-8 continuation bytes (binary 10xxxxxx), so "é", two bytes long, counts as one
  // character.
  for (const char c : text) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return count;
}

static const TFitStep& FitStepFor(const std::string& text) {
  const size_t length = CharacterCount(text);
  for (const TFitStep& step : kFitSteps)
    if (length <= step.MaxCharacters) return step;
  return kFitSteps.back();
}

// Applies step once (sign 1) or undoes it (sign -1); the buttons' lefts only when fitting.
static void ApplyFitStep(MessageModal& window, const TFitStep& step, int sign) {
  window.SetSize(window.Width() + sign * step.WindowWidth,
                 window.Height() + sign * step.WindowHeight);
  window.MessageText().Width += sign * step.LabelWidth;
  window.MessageText().Height += sign * step.LabelHeight;
  for (TPushButton* button : {&window.Btn1(), &window.Btn2(), &window.Btn3()}) {
    button->Top += sign * step.ButtonTop;
    if (sign > 0) button->Left += step.ButtonLeft;
  }
}

void FitMessageWindow(MessageModal& window, const std::string& text) {
  ApplyFitStep(window, FitStepFor(text), 1);
}

void RestoreMessageWindow(MessageModal& window, const std::string& text) {
  ApplyFitStep(window, FitStepFor(text), -1);
  // ApplyFitStep leaves the lefts alone when undoing, so they are set here; the numbers must match
  // those in MessageModal::_CreateControls0.
  window.Btn1().Left = 288;
  window.Btn2().Left = 380;
  window.Btn3().Left = 472;
}

MessageModal& MessageModalInstance() {
  // The shared window belongs to the application it was made in; another application (a
  // test's next one) gets a window of its own.
  static std::unique_ptr<MessageModal> shared;
  if (!shared || shared->Application() != &App()) {
    shared.reset();
    shared = std::make_unique<MessageModal>();
  }
  return *shared;
}

void ShowMessageModal(MessageModal& window) { window.ShowModal(); }

void PlaceAndShowMessageModal(MessageModal& window) { window.ShowModal(); }

static std::string MessageOfCode(int code) {
  const std::string text = code == kCallerMessageCode ? CallerMessageText : MessageCatalogue(code);
  // An empty caller's text also ends up as the unknown-error text.
  return text.empty() ? MessageCatalogue(-1) : text;
}

bool ConfirmYesNo(int code) {
  const std::string text = MessageOfCode(code);
  auto window = std::make_unique<MessageModal>();
  window->Title = "Confirmation";
  window->MessageText().Text = MessageWithLineBreaks(text);
  window->fIsInfoDialog = false;
  window->Btn1().Visible = false;
  TPushButton& yes = window->Btn2();
  yes.Caption = "Yes";
  yes.Default = true;
  yes.Visible = true;
  TPushButton& no = window->Btn3();
  no.Caption = "No";
  no.Default = false;
  no.Cancel = true;
  no.Visible = true;
  // Fitting and restoring must get the same text, since its length selects the step that is
  // applied and then undone.
  FitMessageWindow(*window, text);
  ShowMessageModal(*window);
  RestoreMessageWindow(*window, text);
  // The answer is the pressed button's caption, so this word must match the caption given to Btn2.
  return SameTextIgnoreCase(window->fBtnName, "Yes");
}

bool ConfirmText(const std::string& text) {
  CallerMessageText = text;
  CurrentMessageCode = kCallerMessageCode;
  const bool answer = ConfirmYesNo(kCallerMessageCode);
  CurrentMessageCode = 0;
  return answer;
}

void ShowErrorMessage() {
  if (CurrentMessageCode == 0) return;
  MessageModal& window = MessageModalInstance();
  window.MessageText().Text = MessageOfCode(CurrentMessageCode);
  window.fIsInfoDialog = false;
  window.Btn1().Visible = false;
  window.Btn2().Visible = false;
  TPushButton& ok = window.Btn3();
  ok.Caption = "OK";
  ok.Default = true;
  ok.Visible = true;
  PlaceAndShowMessageModal(window);
}

}  // namespace bootpack
