#pragma once
// The UI toolbox: every part of the program reads and changes controls through it, from the UI
// thread and from workers. Each operation reaches its control in one fixed way (TExecutionMode):
// on the caller's thread or handed to the UI thread with TThread::Synchronize, guarded by the UI
// lock or not. This header holds the toolbox object itself: its locks, the execution modes, the
// addressing of registered controls, the enabling of controls for jobs and the message line. The
// operations on each kind of control take the toolbox as their first argument and are declared
// by kind beside it (data/CTFormToolsEdit.h, data/CTFormToolsComboBox.h, ...), so that a caller
// includes the kinds it uses.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"

class TButton;
class TCanvas;
class TComboBox;
class TDateTools;
class TEdit;
class TExpander;
class TForm;
class TLabel;
class TLayout;
class TListBox;
class TListView;
class TMathTools;
class TMenuItem;
class TProgressBar;
class TSortTools;
class TStringTools;
class TText;
class TTimer;
class TTMSFMXGrid;

/// How an operation reaches its control, and what it does with the UI lock.
enum class TExecutionMode {
  D,  ///< caller's thread; nothing while locked; else lock, change, unlock
  Dg,  ///< caller's thread; nothing while locked; the lock is not taken
  P,  ///< caller's thread; the lock is neither read nor taken
  H,  ///< handed over always; on the UI thread: nothing while locked, else lock, change, unlock
  C,  ///< caller reads the lock: nothing while locked; else handed over and locked around it
  W,  ///< caller reads the lock: nothing while locked; else caller locks, hands over, unlocks
  U,  ///< handed over always; the lock is neither read nor taken
  K,  ///< handed over always; on the UI thread lock, change, unlock without reading the lock
  F  ///< caller locks without reading, hands over and always unlocks afterwards
};

/// What a message line's text reports: a short notice, or a refusal that the user must be able
/// to read whole (TFormTools::SetMessage).
enum class TMessageKind { Notice, Refusal };

/// The UI toolbox. One per tool factory; all threads share it.
class TFormTools : public TObject {
 public:
  /// Creates the private tools and the message timer (stopped, 3000 ms); the UI lock is set,
  /// the application and gesture locks are clear.
  TFormTools();
  /// Stops the message timer (waiting for a tick that runs) before the tools are freed.
  ~TFormTools() override;
  TFormTools(const TFormTools&) = delete;
  TFormTools& operator=(const TFormTools&) = delete;

  // --- Locks. Plain flags, not counters: UnlockUI clears whatever was set before.
  void LockUI() { locked_.store(true); }
  void UnlockUI() { locked_.store(false); }
  /// The UI lock or the application lock.
  bool GetLockUI() const { return locked_.load() || lockApp_.load(); }
  void SetLockApp(bool lockApp) { lockApp_.store(lockApp); }
  bool GetLockApp() const { return lockApp_.load(); }
  void SetLockGesture(bool lockGesture) { lockGesture_.store(lockGesture); }
  bool GetLockGesture() const { return lockGesture_.load(); }
  /// Always false: this is the desktop build.
  bool IsIpad() const { return false; }
  void SetCursorHourGlass() {}
  void SetCursorDefault() {}

  /// Runs change the way mode says (see TExecutionMode). The UI lock taken around a change is
  /// released also when the change raises; an exception of a handed-over change is raised again
  /// in the caller.
  void Run(TExecutionMode mode, const TProc& change);

  // --- Registry addressing.
  /// True when the registry is nil, index is outside it, or its entry is nil.
  bool GetObjectNil(const TObjectList* objectList, int32_t index) const;
  /// The canvas of the bitmap of the registered image; nil when GetObjectNil is true.
  /// EInvalidCast when the entry is not an image.
  TCanvas* GetCanvas(const TObjectList* objectList, int32_t index) const;
  /// The registered control as its class. nil for a nil registry, an index not below the count
  /// or a nil entry. A negative index raises EArgumentOutOfRangeException, except in GetLabel,
  /// GetListView, GetGrid and GetProgressBar, which give nil. An entry of another class gives nil
  /// in GetEdit, GetButton, GetLabel and GetListView and raises EInvalidCast in the others.
  TEdit* GetEdit(const TObjectList* objectList, int32_t index) const;
  TButton* GetButton(const TObjectList* objectList, int32_t index) const;
  TLabel* GetLabel(const TObjectList* objectList, int32_t index) const;
  TListView* GetListView(const TObjectList* objectList, int32_t index) const;
  TTMSFMXGrid* GetGrid(const TObjectList* objectList, int32_t index) const;
  TProgressBar* GetProgressBar(const TObjectList* objectList, int32_t index) const;
  TListBox* GetListBox(const TObjectList* objectList, int32_t index) const;
  TComboBox* GetComboBox(const TObjectList* objectList, int32_t index) const;
  TExpander* GetExpander(const TObjectList* objectList, int32_t index) const;
  TLayout* GetLayout(const TObjectList* objectList, int32_t index) const;
  TMenuItem* GetMenuItem(const TObjectList* objectList, int32_t index) const;
  TText* GetText(const TObjectList* objectList, int32_t index) const;

  // --- Enabling registered controls for a job (mode F: always ends with the UI lock released).
  /// Enables or disables the listed entries that are expanders, combo boxes, check boxes, radio
  /// buttons, buttons (all kinds), time edits, menu items or grids; skips nil entries and
  /// indexes outside the registry; leaves other controls as they are.
  void SetEnabledThreadSafe(const TObjectList* objectList, const TListInteger* indices,
                            bool enabled);
  /// The same for every entry of the list that is a layout, expander, check box, button or menu
  /// item; nothing for a nil list.
  void SetEnabledThreadSafe(const TObjectList* objectList, bool enabled);

  // --- The message line (mode U: shown while the UI is locked too).
  /// Shows text in edit and starts the message timer afresh. A notice is emptied 3 s later (the
  /// edit named last, unless it has been freed by then). A refusal (a file, line or value
  /// refused, what an import left out) stays until the user next acts in the edit's window (a
  /// press, a wheel turn, a key) and shows whole in the edit's hint, however long it is; a
  /// later message in the edit takes its place. Nothing for a nil edit.
  void SetMessage(TEdit* edit, const std::string& text, TMessageKind kind = TMessageKind::Notice);
  /// The same for a registered edit; EArgumentOutOfRangeException for an index outside the
  /// registry, EInvalidCast for an entry of another class, nothing for a nil entry.
  void SetMessage(const TObjectList* objectList, int32_t index, const std::string& text,
                  TMessageKind kind = TMessageKind::Notice);
  /// SetMessage with "Disabled when realtime on".
  void SetMessageRealtimeOn(TEdit* edit);
  /// The message timer's handler: empties the edit of the last notice, and each refusal's edit
  /// whose window the user has acted in since; runs on while refusals stay.
  void OnTimerMsgEvent(TObject* sender);
  /// Empties the message lines of form that show a refusal: a window opened again shows none
  /// of what was refused before it was closed. Mode U.
  void ClearRefusals(const TForm& form);
  /// Shows text in the platform's modal message box.
  void SetMessageMobile(const std::string& text);

  // --- Addressing shared by the operations on the controls of each kind.
  /// The entry as it stands (no class test): nil for a nil registry or a nil entry;
  /// EArgumentOutOfRangeException for an index outside the registry.
  TObject* EntryByCast(const TObjectList* objectList, int32_t index) const;
  /// The entry when it is a T; nil when GetObjectNil is true or it is of another class.
  template <class T>
  T* EntryTested(const TObjectList* objectList, int32_t index) const {
    if (GetObjectNil(objectList, index)) return nullptr;
    return dynamic_cast<T*>((*objectList)[static_cast<size_t>(index)]);
  }
  /// The entry taken as a T when GetObjectNil is false (EInvalidCast for another class); nil
  /// otherwise.
  template <class T>
  T* EntryUnlessNil(const TObjectList* objectList, int32_t index) const {
    if (GetObjectNil(objectList, index)) return nullptr;
    T* entry = dynamic_cast<T*>((*objectList)[static_cast<size_t>(index)]);
    if (entry == nullptr) throw EInvalidCast("Invalid class typecast");
    return entry;
  }

  // --- The toolbox's own tools and progress state, for the operations on the controls.
  /// The toolbox's private string tools (the text forms of its operations).
  TStringTools& StringTools() const { return *stringTools_; }
  /// The private date tools.
  TDateTools& DateTools() const { return *dateTools_; }
  /// Step size and running value of the scaled progress (data/CTFormToolsProgress.h).
  float ProgressBarSteps() const { return progressBarSteps_; }
  float ProgressBarValue() const { return progressBarValue_; }

 private:
  // The scaled progress is set and stepped by these operations alone.
  friend void SetProgressBarMax(TFormTools& tools, TProgressBar* progressBar, float value);
  friend void SetProgressBarMax75(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                  float valueMax);
  friend void StepProgressBar(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              float count);

  void HandOver(const TProc& change);
  void RunLocked(const TProc& change);
  void SetMessageOnUIThread(TEdit* edit, const std::string& text, TMessageKind kind);
  /// Forgets edit's refusal, whose hint goes with it.
  void ForgetRefusal(const TEdit* edit);

  class TMessageEdit;
  /// A refusal shown, and how often the user had acted in its window then.
  struct TRefusalShown {
    std::unique_ptr<TMessageEdit> Edit;
    uint64_t Actions = 0;
  };

  std::atomic<bool> lockApp_{false};
  std::atomic<bool> locked_{true};
  std::atomic<bool> lockGesture_{false};
  std::unique_ptr<TMathTools> mathTools_;
  std::unique_ptr<TDateTools> dateTools_;
  std::unique_ptr<TStringTools> stringTools_;
  std::unique_ptr<TSortTools> sortTools_;
  std::unique_ptr<TMessageEdit> editMessage_;  // UI thread only; outlives the timer
  std::vector<TRefusalShown> refusals_;  // UI thread only; outlive the timer
  std::unique_ptr<TTimer> timerMsg_;
  float progressBarSteps_ = 1.0f;  // the scaled progress; UI thread only
  float progressBarValue_ = 0.0f;
};
