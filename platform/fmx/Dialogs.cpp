/*
 * Puts questions to the person through modal forms, or answers them from a script, and keeps a
 * transcript of the message boxes. MessageDlg and Execute follow the same path: take the next
 * scripted answer, else run a form if a modal loop exists, else fall back to a fixed reply. The
 * two answer queues and the transcript live in one process-wide state behind one mutex, so a
 * script can be filled from a thread other than the one showing the dialogs. Building a form is
 * kept apart from running it modally, so a form can be created without being shown.
 */
#include "platform/fmx/Dialogs.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/fmx/Graphics.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/SysUtils.h"

namespace {

struct TPrintAnswer {
  bool Accept = false;
  std::string FileName;
};

// Both queues are filled at the back and emptied from the front, so the first answer queued serves
// the first dialog. They are separate so that a print dialog cannot use up an answer meant for a
// message box.
struct TScriptState {
  std::mutex Mutex;
  std::deque<TModalResult> Answers;
  std::deque<TPrintAnswer> PrintAnswers;
  std::vector<TShownMessage> Shown;
};

// The local static is built on the first call, and the language makes that construction
// thread-safe. The reference comes back unlocked: each user has to take Mutex itself before
// touching the queues.
TScriptState& State() {
  static TScriptState state;
  return state;
}

// Tests for emptiness and pops under one lock, so two callers cannot get the same answer. nullopt
// means that nothing was scripted, which differs from a scripted mrNone.
std::optional<TModalResult> NextAnswer() {
  std::lock_guard lock(State().Mutex);
  if (State().Answers.empty()) return std::nullopt;
  const TModalResult answer = State().Answers.front();
  State().Answers.pop_front();
  return answer;
}

void Record(const TShownMessage& message) {
  std::lock_guard lock(State().Mutex);
  State().Shown.push_back(message);
}

// Ties a button to the text the person reads and to the control name by which the form's button is
// found.
struct TButtonLook {
  TMsgDlgBtn Button;
  const char* Caption;
  const char* Name;
};

}  // namespace

// Buttons in the order in which they count as "the first offered" and stand in a message box.
static constexpr TButtonLook kButtons[] = {
    {TMsgDlgBtn::mbYes, "Yes", "Button_Yes"},
    {TMsgDlgBtn::mbNo, "No", "Button_No"},
    {TMsgDlgBtn::mbOK, "OK", "Button_OK"},
    {TMsgDlgBtn::mbCancel, "Cancel", "Button_Cancel"},
    {TMsgDlgBtn::mbAbort, "Abort", "Button_Abort"},
    {TMsgDlgBtn::mbRetry, "Retry", "Button_Retry"},
    {TMsgDlgBtn::mbIgnore, "Ignore", "Button_Ignore"},
    {TMsgDlgBtn::mbAll, "All", "Button_All"},
    {TMsgDlgBtn::mbNoToAll, "No to All", "Button_NoToAll"},
    {TMsgDlgBtn::mbYesToAll, "Yes to All", "Button_YesToAll"},
    {TMsgDlgBtn::mbHelp, "Help", "Button_Help"},
    {TMsgDlgBtn::mbClose, "Close", "Button_Close"}};

TModalResult ModalResultOf(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes:
      return mrYes;
    case TMsgDlgBtn::mbNo:
      return mrNo;
    case TMsgDlgBtn::mbOK:
      return mrOk;
    case TMsgDlgBtn::mbCancel:
      return mrCancel;
    case TMsgDlgBtn::mbAbort:
      return mrAbort;
    case TMsgDlgBtn::mbRetry:
      return mrRetry;
    case TMsgDlgBtn::mbIgnore:
      return mrIgnore;
    case TMsgDlgBtn::mbAll:
      return mrAll;
    case TMsgDlgBtn::mbNoToAll:
      return mrNoToAll;
    case TMsgDlgBtn::mbYesToAll:
      return mrYesToAll;
    case TMsgDlgBtn::mbHelp:
      return mrHelp;
    case TMsgDlgBtn::mbClose:
      return mrClose;
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above. There is
  // no default case, so a compiler can warn when an enumerator is added without a result.
  return mrNone;
}

// The reply when neither script nor screen gives one. No wins even over defaultButton: {Yes, No}
// with default mbYes gives mrNo. {OK, Cancel} with default mbNo gives mrOk, because mbNo is not
// offered and OK stands before Cancel in kButtons.
static TModalResult UnscriptedAnswer(TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
  if (buttons.Contains(TMsgDlgBtn::mbNo)) return mrNo;
  if (buttons.Contains(defaultButton)) return ModalResultOf(defaultButton);
  for (const TButtonLook& look : kButtons) {
    if (buttons.Contains(look.Button)) return ModalResultOf(look.Button);
  }
  // An empty button set ends here.
  return mrNo;
}

// The button Escape presses in a message box with buttons; nullopt when there is none.
static std::optional<TMsgDlgBtn> EscapeButton(TMsgDlgButtons buttons) {
  // The order is the priority: {Yes, No, Cancel} gives Cancel, {Yes, No} gives No, and {Retry,
  // Ignore} gives nothing.
  for (TMsgDlgBtn button : {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbOK})
    if (buttons.Contains(button)) return button;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The message box on a screen

namespace {

constexpr float kMessageInset = 16;  // px, around the text and below the buttons
constexpr float kMessageTextWidth = 420;  // px, the widest line before the text wraps
constexpr float kMessageMinWidth = 280;  // px, the narrowest box
constexpr float kMessageButtonWidth = 80;
constexpr float kMessageButtonHeight = 26;
constexpr float kMessageButtonGap = 8;

// A dialog's form, centred on the main form, in an update that the caller ends.
TForm* NewDialogForm(TFmxObject* owner, const char* name, const std::string& caption) {
  auto* form = new TForm(owner);
  form->SetName(name);
  form->SetCaption(caption);
  form->SetPosition(TFormPosition::MainFormCenter);
  form->BeginUpdate();
  return form;
}

// Adds a button of a dialog's form that gives result as the form's modal result.
TButton* AddDialogButton(TForm* form, const char* name, const char* caption, TModalResult result) {
  auto* button = new TButton(form);
  button->SetName(name);
  button->SetText(caption);
  button->SetModalResult(result);
  button->SetParent(form);
  return button;
}

// A custom box has no title of its own and borrows the main form's caption; before there is an
// application or a main form, the title is empty.
std::string TitleOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return "Warning";
    case TMsgDlgType::mtError:
      return "Error";
    case TMsgDlgType::mtInformation:
      return "Information";
    case TMsgDlgType::mtConfirmation:
      return "Confirm";
    case TMsgDlgType::mtCustom:
      break;
  }
  const TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
  return main != nullptr ? main->Caption() : std::string();
}

}  // namespace

// Works from top to bottom: the wrapped lines, then the button row, then a width that suits the
// wider of the two. For Yes and No under a 100 px text, the row is 2 * 80 + 8 = 168, plus insets
// 200, raised to the minimum of 280; the buttons then start at (280 - 168) / 2 = 56 and at 144.
TForm* CreateMessageForm(TFmxObject* owner, const std::string& msg, TMsgDlgType type,
                         TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
  TForm* form = NewDialogForm(owner, "Form_MessageBox", TitleOf(type));
  // The bitmap is used only for its canvas. Measuring with the font of a fresh label makes the
  // wrapping agree with the labels that will show the lines.
  TBitmap measureBitmap;
  TCanvas& measure = measureBitmap.Canvas();
  measure.Font = TLabel().EffectiveFont();
  const float lineHeight = measure.TextHeight(msg);
  float textWidth = 0;
  float top = kMessageInset;
  for (const std::string& text : measure.WrapLines(msg, true, kMessageTextWidth)) {
    auto* line = new TLabel(form);
    line->SetText(text);
    // One pixel of slack over the measured width. It counts towards the box's width too, as
    // textWidth is taken from the label and not from the measurement.
    line->SetBounds(kMessageInset, top, measure.TextWidth(text) + 1, lineHeight);
    line->SetParent(form);
    textWidth = std::max(textWidth, line->Width());
    top += lineHeight;
  }
  std::vector<TButton*> row;
  const std::optional<TMsgDlgBtn> escape = EscapeButton(buttons);
  for (const TButtonLook& look : kButtons) {
    if (!buttons.Contains(look.Button)) continue;
    TButton* button = AddDialogButton(form, look.Name, look.Caption, ModalResultOf(look.Button));
    // row is empty only while the first offered button is handled, so without an offered
    // defaultButton that one becomes the default. Unlike in UnscriptedAnswer, No has no precedence
    // here: {Yes, No} with default mbYes lets Return press Yes.
    button->SetDefault(buttons.Contains(defaultButton) ? look.Button == defaultButton
                                                       : row.empty());
    // An empty optional equals no button, so a box without an Escape button gets no Cancel button.
    button->SetCancel(escape == look.Button);
    row.push_back(button);
  }
  const auto count = static_cast<float>(row.size());
  // With no buttons, count - 1 would be -1 and take a gap off the width; the max holds the row at
  // 0.
  const float rowWidth =
      count * kMessageButtonWidth + std::max(count - 1, 0.0f) * kMessageButtonGap;
  const float width = std::max(std::max(textWidth, rowWidth) + 2 * kMessageInset, kMessageMinWidth);
  float left = (width - rowWidth) / 2;
  top += kMessageInset;
  for (TButton* button : row) {
    button->SetBounds(left, top, kMessageButtonWidth, kMessageButtonHeight);
    left += kMessageButtonWidth + kMessageButtonGap;
  }
  // Client sizes are whole pixels; rounding down would cut a fraction off the right or bottom
  // inset.
  form->SetClientWidth(static_cast<int>(std::ceil(width)));
  form->SetClientHeight(static_cast<int>(std::ceil(top + kMessageButtonHeight + kMessageInset)));
  form->EndUpdate();
  return form;
}

// The person's answer on the screen; closing the box answers as Escape does.
static TModalResult AskOnScreen(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                                TMsgDlgBtn defaultButton) {
  // Application is the owner, yet the unique_ptr frees the form as soon as the answer is read, so
  // boxes do not pile up under Application.
  const std::unique_ptr<TForm> form(
      CreateMessageForm(Application, msg, type, buttons, defaultButton));
  const TModalResult answer = form->ShowModal();
  const std::optional<TMsgDlgBtn> escape = EscapeButton(buttons);
  // Closing the box arrives as mrCancel even where Cancel is not offered. For {Yes, No} it becomes
  // mrNo, for {OK} mrOk; with Cancel offered it stays mrCancel, and without an Escape button it
  // passes through unchanged.
  if (answer == mrCancel && escape.has_value()) return ModalResultOf(*escape);
  return answer;
}

// The script goes before the screen, so a scripted run does not stop at a form even where a modal
// loop is installed. A scripted answer is returned as queued, without being compared with the
// offered buttons.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                        int /*helpContext*/, TMsgDlgBtn defaultButton) {
  assert(TDispatcher::IsMainThread() && "message boxes run on the UI thread");
  std::optional<TModalResult> answer = NextAnswer();
  if (!answer.has_value() && HasModalLoop())
    answer = AskOnScreen(msg, type, buttons, defaultButton);
  // value_or computes the fallback even when an answer exists; the fallback only reads its
  // arguments, so this changes nothing else.
  const TModalResult result = answer.value_or(UnscriptedAnswer(buttons, defaultButton));
  // Recorded once the answer is known, so a box shown while another is still open enters the
  // transcript before it.
  Record({msg, type, buttons, result});
  return result;
}

// Leaves the answer queue alone, so notices appearing between questions do not shift the scripted
// answers. The transcript notes mrOk however the form was closed.
void ShowMessage(const std::string& msg) {
  assert(TDispatcher::IsMainThread() && "message boxes run on the UI thread");
  const TMsgDlgButtons ok{TMsgDlgBtn::mbOK};
  if (HasModalLoop()) AskOnScreen(msg, TMsgDlgType::mtCustom, ok, TMsgDlgBtn::mbOK);
  Record({msg, TMsgDlgType::mtCustom, ok, mrOk});
}

void TDialogScript::Answer(TModalResult answer) {
  std::lock_guard lock(State().Mutex);
  State().Answers.push_back(answer);
}

void TDialogScript::AnswerPrint(bool accept, const std::string& fileName) {
  std::lock_guard lock(State().Mutex);
  State().PrintAnswers.push_back({accept, fileName});
}

// Empties all three under one lock, so no other thread sees new questions meet a half-cleared
// script.
void TDialogScript::Clear() {
  std::lock_guard lock(State().Mutex);
  State().Answers.clear();
  State().PrintAnswers.clear();
  State().Shown.clear();
}

// Counts the message box answers only; queued print answers are not included.
size_t TDialogScript::PendingAnswers() {
  std::lock_guard lock(State().Mutex);
  return State().Answers.size();
}

// Returns a copy made under the lock, so boxes shown later do not alter the caller's list.
std::vector<TShownMessage> TDialogScript::Shown() {
  std::lock_guard lock(State().Mutex);
  return State().Shown;
}

// ---------------------------------------------------------------------------------------------
// The print dialog

namespace {

constexpr float kPrintEditWidth = 420;  // px, the PDF file's path
constexpr float kPrintRowHeight = 24;  // px, the label's and the edit's rows

std::optional<TPrintAnswer> NextPrintAnswer() {
  std::lock_guard lock(State().Mutex);
  if (State().PrintAnswers.empty()) return std::nullopt;
  // Copied before the pop, which destroys the element that front refers to.
  TPrintAnswer answer = State().PrintAnswers.front();
  State().PrintAnswers.pop_front();
  return answer;
}

// Adds a button of the print form with its modal result at left, top.
TButton* AddPrintButton(TForm* form, const char* name, const char* caption, TModalResult result,
                        float left, float top) {
  TButton* button = AddDialogButton(form, name, caption, result);
  button->SetBounds(left, top, kMessageButtonWidth, kMessageButtonHeight);
  return button;
}

}  // namespace

// With the constants above, the buttons' top is 16 + 2 * 24 + 16 = 80 and the right edge 16 + 420
// = 436. Print stands at 436 - 160 - 8 = 268, Cancel at 356, and the client area is 452 by 122.
TForm* CreatePrintForm(TFmxObject* owner, const std::string& fileName) {
  TForm* form = NewDialogForm(owner, "Form_Print", "Print");
  auto* label = new TLabel(form);
  label->SetName("Label_File");
  label->SetText("PDF file (empty: the default one):");
  label->SetBounds(kMessageInset, kMessageInset, kPrintEditWidth, kPrintRowHeight);
  label->SetParent(form);
  auto* edit = new TEdit(form);
  edit->SetName("Edit_File");
  edit->SetText(fileName);
  edit->SetBounds(kMessageInset, kMessageInset + kPrintRowHeight, kPrintEditWidth, kPrintRowHeight);
  edit->SetParent(form);
  const float top = kMessageInset + 2 * kPrintRowHeight + kMessageInset;
  const float right = kMessageInset + kPrintEditWidth;
  AddPrintButton(form, "Button_Print", "Print", mrOk,
                 right - 2 * kMessageButtonWidth - kMessageButtonGap, top)
      ->SetDefault(true);
  AddPrintButton(form, "Button_Cancel", "Cancel", mrCancel, right - kMessageButtonWidth, top)
      ->SetCancel(true);
  form->SetClientWidth(static_cast<int>(std::ceil(right + kMessageInset)));
  form->SetClientHeight(static_cast<int>(std::ceil(top + kMessageButtonHeight + kMessageInset)));
  form->EndUpdate();
  // Given once the form is complete, so that the person can type a path at once.
  edit->SetFocus();
  return form;
}

// The person's choice on the screen, starting from the file chosen last.
static TPrintAnswer AskPrintOnScreen(const std::string& fileName) {
  const std::unique_ptr<TForm> form(CreatePrintForm(Application, fileName));
  const bool accept = form->ShowModal() == mrOk;
  // The name has to stay the one CreatePrintForm gives its edit, as this lookup depends on it.
  const auto* edit = dynamic_cast<const TEdit*>(form->FindControl("Edit_File"));
  // Copies the text out before the form is freed on return. Trimming turns a path of blanks into
  // an empty one, which stands for the default file.
  return {accept, Trim(edit->Text())};
}

TPrintDialog::TPrintDialog(TFmxObject* owner) : TFmxObject(owner) {}

// fileName_ changes only on acceptance, so a cancelled dialog keeps the earlier choice and the
// next form starts from it. Accepting with an empty name does replace it, going back to the
// default file.
bool TPrintDialog::Execute() {
  assert(TDispatcher::IsMainThread() && "the print dialog runs on the UI thread");
  std::optional<TPrintAnswer> answer = NextPrintAnswer();
  if (!answer.has_value() && HasModalLoop()) answer = AskPrintOnScreen(fileName_);
  if (!answer.has_value() || !answer->Accept) return false;
  fileName_ = answer->FileName;
  return true;
}
