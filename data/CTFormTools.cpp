// The toolbox object, its locks, the execution modes, registry addressing, the enabling of
// registered controls for jobs and the message line.
#include "data/CTFormTools.h"

#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTSortTools.h"
#include "core/CTStringTools.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Dialogs.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Threads.h"
#include "platform/rtl/Timers.h"

namespace {

// Releases the UI lock when the change it brackets ends, also by an exception: a raising change
// must not leave every handler of the program switched off.
class TUnlockOnExit {
 public:
  explicit TUnlockOnExit(TFormTools& tools) : tools_(tools) { tools_.LockUI(); }
  ~TUnlockOnExit() { tools_.UnlockUI(); }
  TUnlockOnExit(const TUnlockOnExit&) = delete;
  TUnlockOnExit& operator=(const TUnlockOnExit&) = delete;

 private:
  TFormTools& tools_;
};

constexpr int32_t kMessageTimerMs = 3000;

// How often the user has acted in edit's window, leaving out what went to reading edit itself (a
// press in it, its caret moved): a refusal wider than its line stays while it is read to its end.
uint64_t ActionsIn(TEdit& edit) {
  const auto* form = dynamic_cast<const TForm*>(edit.Root());
  return form != nullptr ? form->Actions() - edit.Readings() : 0;
}

// Empties a message line; the edit's record keeps what it said.
void ClearMessage(TEdit& edit) {
  edit.SetText("");
  edit.NoteMessageState(TEdit::TMessageState::Cleared);
}

// Empties a refusal's line and its hint, which showed it whole.
void ClearRefusal(TEdit& edit) {
  ClearMessage(edit);
  edit.SetHint("");
}

}  // namespace

// The edit of the last message, forgotten when it is freed: a form may go while the message
// timer runs (a test's form, every dialog at the program's end), and the tick must not reach it.
class TFormTools::TMessageEdit final : public TFmxObject {
 public:
  TEdit* Edit() const { return edit_; }
  void SetEdit(TEdit* edit) {
    if (edit_ != nullptr) edit_->RemoveFreeNotification(this);
    edit_ = edit;
    if (edit_ != nullptr) edit_->FreeNotification(this);
  }

 protected:
  void FreeNotified(TFmxObject* component) override {
    if (component == edit_) edit_ = nullptr;
  }

 private:
  TEdit* edit_ = nullptr;
};

TFormTools::TFormTools()
    : mathTools_(std::make_unique<TMathTools>()),
      dateTools_(std::make_unique<TDateTools>()),
      stringTools_(std::make_unique<TStringTools>()),
      sortTools_(std::make_unique<TSortTools>()),
      editMessage_(std::make_unique<TMessageEdit>()),
      timerMsg_(std::make_unique<TTimer>()) {
  timerMsg_->SetEnabled(false);
  timerMsg_->SetInterval(kMessageTimerMs);
  timerMsg_->OnTimer = [this](TObject* sender) { OnTimerMsgEvent(sender); };
}

TFormTools::~TFormTools() = default;

void TFormTools::HandOver(const TProc& change) {
  TThread::Synchronize(TThread::CurrentThread(), change);
}

void TFormTools::RunLocked(const TProc& change) {
  TUnlockOnExit lock(*this);
  change();
}

void TFormTools::Run(TExecutionMode mode, const TProc& change) {
  switch (mode) {
    case TExecutionMode::D:
      if (!GetLockUI()) RunLocked(change);
      return;
    case TExecutionMode::Dg:
      if (!GetLockUI()) change();
      return;
    case TExecutionMode::P:
      change();
      return;
    case TExecutionMode::H:
      HandOver([this, &change] { Run(TExecutionMode::D, change); });
      return;
    case TExecutionMode::C:
      if (GetLockUI()) return;
      HandOver([this, &change] { RunLocked(change); });
      return;
    case TExecutionMode::W:
      if (GetLockUI()) return;
      RunLocked([this, &change] { HandOver(change); });
      return;
    case TExecutionMode::U:
      HandOver(change);
      return;
    case TExecutionMode::K:
      HandOver([this, &change] { RunLocked(change); });
      return;
    case TExecutionMode::F:
      RunLocked([this, &change] { HandOver(change); });
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// Registry addressing.

bool TFormTools::GetObjectNil(const TObjectList* objectList, int32_t index) const {
  if (objectList == nullptr || index < 0) return true;
  if (index >= static_cast<int32_t>(objectList->size())) return true;
  return (*objectList)[static_cast<size_t>(index)] == nullptr;
}

// The entry behind index, or nil for a nil registry or an index not below the count. A negative
// index raises when the accessor says so, else gives nil.
static TObject* EntryAt(const TObjectList* objectList, int32_t index, bool negativeRaises) {
  if (index < 0) {
    if (negativeRaises) throw EArgumentOutOfRangeException("Argument out of range");
    return nullptr;
  }
  if (objectList == nullptr || index >= static_cast<int32_t>(objectList->size())) return nullptr;
  return (*objectList)[static_cast<size_t>(index)];
}

// An accessor that gives nil for an entry of another class.
template <class T>
static T* TestedEntry(const TObjectList* objectList, int32_t index, bool negativeRaises) {
  return dynamic_cast<T*>(EntryAt(objectList, index, negativeRaises));
}

// An accessor that raises EInvalidCast for an entry of another class.
template <class T>
static T* CastEntry(const TObjectList* objectList, int32_t index, bool negativeRaises) {
  return As<T>(EntryAt(objectList, index, negativeRaises));
}

TObject* TFormTools::EntryByCast(const TObjectList* objectList, int32_t index) const {
  if (objectList == nullptr) return nullptr;
  if (index < 0 || index >= static_cast<int32_t>(objectList->size())) {
    throw EArgumentOutOfRangeException("Argument out of range");
  }
  return (*objectList)[static_cast<size_t>(index)];
}

TCanvas* TFormTools::GetCanvas(const TObjectList* objectList, int32_t index) const {
  if (GetObjectNil(objectList, index)) return nullptr;
  return &As<TImage>((*objectList)[static_cast<size_t>(index)])->Bitmap().Canvas();
}

TEdit* TFormTools::GetEdit(const TObjectList* objectList, int32_t index) const {
  return TestedEntry<TEdit>(objectList, index, true);
}
TButton* TFormTools::GetButton(const TObjectList* objectList, int32_t index) const {
  return TestedEntry<TButton>(objectList, index, true);
}
TLabel* TFormTools::GetLabel(const TObjectList* objectList, int32_t index) const {
  return TestedEntry<TLabel>(objectList, index, false);
}
TListView* TFormTools::GetListView(const TObjectList* objectList, int32_t index) const {
  return TestedEntry<TListView>(objectList, index, false);
}
TTMSFMXGrid* TFormTools::GetGrid(const TObjectList* objectList, int32_t index) const {
  return CastEntry<TTMSFMXGrid>(objectList, index, false);
}
TProgressBar* TFormTools::GetProgressBar(const TObjectList* objectList, int32_t index) const {
  return CastEntry<TProgressBar>(objectList, index, false);
}
TListBox* TFormTools::GetListBox(const TObjectList* objectList, int32_t index) const {
  return CastEntry<TListBox>(objectList, index, true);
}
TComboBox* TFormTools::GetComboBox(const TObjectList* objectList, int32_t index) const {
  return CastEntry<TComboBox>(objectList, index, true);
}
TExpander* TFormTools::GetExpander(const TObjectList* objectList, int32_t index) const {
  return CastEntry<TExpander>(objectList, index, true);
}
TLayout* TFormTools::GetLayout(const TObjectList* objectList, int32_t index) const {
  return CastEntry<TLayout>(objectList, index, true);
}
TMenuItem* TFormTools::GetMenuItem(const TObjectList* objectList, int32_t index) const {
  return CastEntry<TMenuItem>(objectList, index, true);
}
TText* TFormTools::GetText(const TObjectList* objectList, int32_t index) const {
  return CastEntry<TText>(objectList, index, true);
}

// ---------------------------------------------------------------------------------------------
// Enabling registered controls for a job.

// The controls a job switches by index: those a user could start a second change with.
static bool IsSwitchedByIndex(const TObject* entry) {
  return Is<TExpander>(entry) || Is<TComboBox>(entry) || Is<TCheckBox>(entry) ||
         Is<TRadioButton>(entry) || Is<TButton>(entry) || Is<TCornerButton>(entry) ||
         Is<TSpeedButton>(entry) || Is<TTimeEdit>(entry) || Is<TMenuItem>(entry) ||
         Is<TTMSFMXGrid>(entry);
}

// The controls a job switches when it names a whole list.
static bool IsSwitchedByList(const TObject* entry) {
  return Is<TLayout>(entry) || Is<TExpander>(entry) || Is<TCheckBox>(entry) || Is<TButton>(entry) ||
         Is<TMenuItem>(entry);
}

void TFormTools::SetEnabledThreadSafe(const TObjectList* objectList, const TListInteger* indices,
                                      bool enabled) {
  Run(TExecutionMode::F, [&] {
    if (indices == nullptr) return;
    for (const int32_t index : *indices) {
      if (GetObjectNil(objectList, index)) continue;
      TObject* entry = (*objectList)[static_cast<size_t>(index)];
      if (IsSwitchedByIndex(entry)) static_cast<TControl*>(entry)->SetEnabled(enabled);
    }
  });
}

void TFormTools::SetEnabledThreadSafe(const TObjectList* objectList, bool enabled) {
  Run(TExecutionMode::F, [&] {
    if (objectList == nullptr) return;
    for (TObject* entry : *objectList) {
      if (IsSwitchedByList(entry)) static_cast<TControl*>(entry)->SetEnabled(enabled);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// The message line.

void TFormTools::ForgetRefusal(const TEdit* edit) {
  std::erase_if(refusals_, [edit](const TRefusalShown& refusal) {
    if (refusal.Edit->Edit() != edit) return false;
    refusal.Edit->Edit()->SetHint("");
    return true;
  });
}

void TFormTools::SetMessageOnUIThread(TEdit* edit, const std::string& text, TMessageKind kind) {
  ForgetRefusal(edit);
  edit->SetText(text);
  if (text.empty()) {
    edit->NoteMessageState(TEdit::TMessageState::Cleared);
  } else {
    edit->NoteMessage(text);
  }
  if (kind == TMessageKind::Refusal && !text.empty()) {
    // Read at the user's pace: a refusal names a file and a line and may be wider than its edit.
    if (editMessage_->Edit() == edit) editMessage_->SetEdit(nullptr);
    edit->SetHint(text);
    refusals_.push_back({std::make_unique<TMessageEdit>(), ActionsIn(*edit)});
    refusals_.back().Edit->SetEdit(edit);
  } else {
    editMessage_->SetEdit(edit);
  }
  // Every message stands its full time: a message shown shortly after another must not be
  // cleared when the earlier one's time runs out.
  timerMsg_->SetEnabled(false);
  timerMsg_->SetEnabled(true);
}

void TFormTools::SetMessage(TEdit* edit, const std::string& text, TMessageKind kind) {
  if (edit == nullptr) return;
  Run(TExecutionMode::U, [&] { SetMessageOnUIThread(edit, text, kind); });
}

void TFormTools::SetMessage(const TObjectList* objectList, int32_t index, const std::string& text,
                            TMessageKind kind) {
  if (objectList == nullptr) return;
  if (index < 0 || index >= static_cast<int32_t>(objectList->size())) {
    throw EArgumentOutOfRangeException("Argument out of range");
  }
  SetMessage(As<TEdit>((*objectList)[static_cast<size_t>(index)]), text, kind);
}

void TFormTools::SetMessageRealtimeOn(TEdit* edit) {
  SetMessage(edit, "Disabled when realtime on");
}

void TFormTools::OnTimerMsgEvent(TObject* /*sender*/) {
  Run(TExecutionMode::U, [this] {
    if (TEdit* edit = editMessage_->Edit()) ClearMessage(*edit);
    editMessage_->SetEdit(nullptr);
    std::erase_if(refusals_, [](const TRefusalShown& refusal) {
      TEdit* edit = refusal.Edit->Edit();
      if (edit == nullptr) return true;
      if (ActionsIn(*edit) == refusal.Actions) {
        edit->NoteMessageState(TEdit::TMessageState::Held);
        return false;
      }
      ClearRefusal(*edit);
      return true;
    });
    timerMsg_->SetEnabled(!refusals_.empty());
  });
}

void TFormTools::ClearRefusals(const TForm& form) {
  Run(TExecutionMode::U, [this, &form] {
    std::erase_if(refusals_, [&form](const TRefusalShown& refusal) {
      TEdit* edit = refusal.Edit->Edit();
      if (edit == nullptr || edit->Root() != &form) return false;
      ClearRefusal(*edit);
      return true;
    });
  });
}

void TFormTools::SetMessageMobile(const std::string& text) {
  Run(TExecutionMode::U, [&] {
    MessageDlg(text, TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0,
               TMsgDlgBtn::mbOK);
  });
}
