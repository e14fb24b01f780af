#include "platform/fmx/Dialogs.h"

#include <cassert>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/rtl/Dispatcher.h"

namespace {

struct TPrintAnswer {
  bool Accept = false;
  std::string FileName;
};

struct TScriptState {
  std::mutex Mutex;
  std::deque<TModalResult> Answers;
  std::deque<TPrintAnswer> PrintAnswers;
  std::vector<TShownMessage> Shown;
};

TScriptState& State() {
  static TScriptState state;
  return state;
}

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

}  // namespace

// Buttons in the order in which they count as "the first offered".
static constexpr TMsgDlgBtn kButtonOrder[] = {
    TMsgDlgBtn::mbYes,   TMsgDlgBtn::mbNo,       TMsgDlgBtn::mbOK,   TMsgDlgBtn::mbCancel,
    TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry,    TMsgDlgBtn::mbIgnore, TMsgDlgBtn::mbAll,
    TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbHelp, TMsgDlgBtn::mbClose};

TModalResult ModalResultOf(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes: return mrYes;
    case TMsgDlgBtn::mbNo: return mrNo;
    case TMsgDlgBtn::mbOK: return mrOk;
    case TMsgDlgBtn::mbCancel: return mrCancel;
    case TMsgDlgBtn::mbAbort: return mrAbort;
    case TMsgDlgBtn::mbRetry: return mrRetry;
    case TMsgDlgBtn::mbIgnore: return mrIgnore;
    case TMsgDlgBtn::mbAll: return mrAll;
    case TMsgDlgBtn::mbNoToAll: return mrNoToAll;
    case TMsgDlgBtn::mbYesToAll: return mrYesToAll;
    case TMsgDlgBtn::mbHelp: return mrHelp;
    case TMsgDlgBtn::mbClose: return mrClose;
  }
  return mrNone;
}

static TModalResult UnscriptedAnswer(TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
  if (buttons.Contains(TMsgDlgBtn::mbNo)) return mrNo;
  if (buttons.Contains(defaultButton)) return ModalResultOf(defaultButton);
  for (TMsgDlgBtn button : kButtonOrder) {
    if (buttons.Contains(button)) return ModalResultOf(button);
  }
  return mrNo;
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                        int /*helpContext*/, TMsgDlgBtn defaultButton) {
  assert(TDispatcher::IsMainThread() && "message boxes run on the UI thread");
  const TModalResult answer = NextAnswer().value_or(UnscriptedAnswer(buttons, defaultButton));
  Record({msg, type, buttons, answer});
  return answer;
}

void ShowMessage(const std::string& msg) {
  assert(TDispatcher::IsMainThread() && "message boxes run on the UI thread");
  Record({msg, TMsgDlgType::mtCustom, TMsgDlgButtons{TMsgDlgBtn::mbOK}, mrOk});
}

void TDialogScript::Answer(TModalResult answer) {
  std::lock_guard lock(State().Mutex);
  State().Answers.push_back(answer);
}

void TDialogScript::AnswerPrint(bool accept, const std::string& fileName) {
  std::lock_guard lock(State().Mutex);
  State().PrintAnswers.push_back({accept, fileName});
}

void TDialogScript::Clear() {
  std::lock_guard lock(State().Mutex);
  State().Answers.clear();
  State().PrintAnswers.clear();
  State().Shown.clear();
}

size_t TDialogScript::PendingAnswers() {
  std::lock_guard lock(State().Mutex);
  return State().Answers.size();
}

std::vector<TShownMessage> TDialogScript::Shown() {
  std::lock_guard lock(State().Mutex);
  return State().Shown;
}

TPrintDialog::TPrintDialog(TFmxObject* owner) : TFmxObject(owner) {}

bool TPrintDialog::Execute() {
  assert(TDispatcher::IsMainThread() && "the print dialog runs on the UI thread");
  TPrintAnswer answer;
  {
    std::lock_guard lock(State().Mutex);
    if (!State().PrintAnswers.empty()) {
      answer = State().PrintAnswers.front();
      State().PrintAnswers.pop_front();
    }
  }
  if (answer.Accept) fileName_ = answer.FileName;
  return answer.Accept;
}
