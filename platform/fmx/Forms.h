#pragma once
// Forms, the application object and the screen. A form lays its controls out in its client area;
// nothing is drawn on a screen. A modal show never blocks: the steps a user would take in the
// form come from a script (TModalScript) that a test or a tool fills beforehand.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"

/// How a modal form was closed; the platform's values.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;
inline constexpr TModalResult mrHelp = 9;
inline constexpr TModalResult mrTryAgain = 10;
inline constexpr TModalResult mrContinue = 11;
inline constexpr TModalResult mrAll = 12;
inline constexpr TModalResult mrNoToAll = 13;
inline constexpr TModalResult mrYesToAll = 14;

/// What closing a form does; an OnClose handler may change it (caNone keeps the form open).
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
/// Where a form is placed when it is shown.
enum class TFormPosition {
  Designed,
  Default,
  DefaultPosOnly,
  DefaultSizeOnly,
  ScreenCenter,
  DesktopCenter,
  MainFormCenter,
  OwnerFormCenter
};
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

/// The screen the forms are placed on (1920 x 1080 unless a test sets another size).
struct TScreen {
  float Width = 1920;
  float Height = 1080;
};
extern TScreen Screen;

class TForm;

/// The user's steps in modal forms, in the order the forms are shown: each modal show takes the
/// next step and runs it with the form (the step clicks, types, sets ModalResult or closes).
/// Steps may be added from any thread; they run on the thread that shows the form.
class TModalScript {
 public:
  static void Add(std::function<void(TForm&)> step);
  /// Forgets the steps not yet taken.
  static void Clear();
  /// The next step, or an empty function when none is left.
  static std::function<void(TForm&)> Next();
  static size_t Pending();
};

/// How a modal show waits for the user once its scripted step (if any) has run and left the
/// form open. None is installed headless: such a form is closed at once. A display back end
/// installs one that keeps the UI thread's loop running until the user closes the form.
using TModalLoop = std::function<void(TForm&)>;
void SetModalLoop(TModalLoop loop);
/// Whether a modal loop is installed: a person answers the modal forms on a screen.
bool HasModalLoop();

/// A window. Its client area (ClientWidth x ClientHeight, minus Padding) holds the controls that
/// are its children; it keeps the keyboard focus of its controls.
class TForm : public TFmxObject, public IFocusHolder {
 public:
  explicit TForm(TFmxObject* owner = nullptr);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int Left() const { return left_; }
  int Top() const { return top_; }
  void SetLeft(int left);
  void SetTop(int top);
  /// The client area's size; the form has no frame, so Width and Height are the same.
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  int Width() const { return clientWidth_; }
  int Height() const { return clientHeight_; }
  static constexpr float BarHeight = 24;  ///< px, the menu bar
  /// The height of the menu bar the form's window shows above the client area: BarHeight when
  /// the form has a main menu with a visible item, else 0.
  float MenuBarHeight() const;
  /// The height of the form's window: the menu bar and the client area. Left and Top are the
  /// window's; a centred form is centred with its whole window.
  int WindowHeight() const;
  const TBounds& Padding() const { return padding_; }
  void SetPadding(const TBounds& padding);
  TFormPosition Position() const { return position_; }
  void SetPosition(TFormPosition position);
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);

  bool Visible() const { return visible_; }
  /// Fits the form within the screen, places it as Position says (a centred form kept within
  /// the screen), makes it visible, fires OnShow (placed again when OnShow resized it) and
  /// OnActivate; nothing when it is visible already.
  void Show();
  /// A form larger than the screen is made as large as the screen, and one reaching past its
  /// right or bottom edge moves back onto it: controls beyond the edge could not be reached.
  void FitScreen();
  void Hide();
  /// Fires OnClose; unless the handler answers caNone the form is hidden, a modal form gets
  /// mrCancel when it has no result yet, and closing the main form ends the application.
  void Close();
  /// The window's close box: the form's Cancel button, when one is shown and enabled, is pressed
  /// as by the pointer (the focused control left first), so the steps of leaving the form run (a
  /// question before unsaved edits are lost, a setting put back); else, as while a job holds the
  /// form's buttons, the form is closed (Close).
  void CloseBox();
  /// Shows the form modally: shown as by Show, then the next step of TModalScript runs with the
  /// form, then the installed modal loop (SetModalLoop). When they leave the form open, it is
  /// closed; without a result it gets mrCancel
  /// (as when the user closes the window). Returns ModalResult.
  TModalResult ShowModal();
  bool IsModal() const { return modal_; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result);

  /// The deepest visible control under point (client coordinates) that takes mouse hits.
  TControl* ObjectAtPoint(TPointF point);
  /// The form's control with the given name, searched through all its children; nullptr if none.
  TControl* FindControl(const std::string& name);
  /// A key pressed in the form: a menu shortcut, else the focused control's key press; what the
  /// control leaves of Tab moves the focus (SelectNext), of Return clicks the Default button and
  /// of Escape the Cancel button.
  void KeyDown(uint16_t& key, char16_t& keyChar, TShiftState shift = {});
  /// Moves the focus to the next (or previous) control in tab order that can take it: visible,
  /// enabled and focusable, siblings by TabOrder, depth first; wraps round at the ends.
  void SelectNext(bool forward = true);

  TControl* Focused() const override { return focused_; }
  void SetFocused(TControl* control) override { focused_ = control; }

  /// How many times the user has acted in the form: pressed a button, turned the wheel, pressed
  /// a key or typed (pointer moves and releases are no action). UI thread only.
  uint64_t Actions() const { return actions_; }
  void NoteAction() { ++actions_; }

  void Realign() override;
  /// Fires OnCreate; the application calls it once the form is built (CreateForm).
  void AfterConstruction();
  /// Fires OnDestroy (once); the owner calls it before freeing the form.
  void BeforeDestruction() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnActivate;
  TCloseEvent OnClose;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnResize;

 protected:
  /// Fires OnShow; a kind of form that readies every show of its own overrides it.
  virtual void DoShow();

 private:
  void PlaceOnScreen();
  void Notify(const TNotifyEvent& event) {
    if (event) event(this);
  }

  std::string caption_;
  int left_ = 0;
  int top_ = 0;
  int clientWidth_ = 640;
  int clientHeight_ = 480;
  TBounds padding_;
  TFormPosition position_ = TFormPosition::DefaultPosOnly;
  TWindowState windowState_ = TWindowState::wsNormal;
  bool visible_ = false;
  bool modal_ = false;
  bool destroyed_ = false;
  TModalResult modalResult_ = mrNone;
  TControl* focused_ = nullptr;
  uint64_t actions_ = 0;
};

/// The application: it owns the forms, knows the main form (the first one created) and runs
/// the event loop of the UI thread until Terminate.
class TApplication : public TFmxObject {
 public:
  TApplication();
  /// Ends the work first (EndWork), then frees the forms, newest first, each after its
  /// OnDestroy. A task still running past the bound would find its forms gone: they are then
  /// left to the process's end, not freed.
  ~TApplication() override;

  /// How long the tear-down waits for the tasks.
  static constexpr int64_t ShutdownBoundMs = 10000;
  /// Tear-down, on the UI thread: cancels every task and waits for them at most
  /// ShutdownBoundMs of the clock in force (a call to a server that does not answer), then
  /// ends every thread and waits until all have ended, however long their stores take; then
  /// runs the hand-overs they left (a job's end handler that enables its dialog's buttons
  /// again). Gives whether the tasks ended.
  static bool EndWork();

  /// Creates a form of class T owned by the application, stores it in reference, makes it the
  /// main form when it is the first, and fires its OnCreate.
  template <class T>
  void CreateForm(T*& reference) {
    reference = new T(this);
    if (mainForm_ == nullptr) mainForm_ = reference;
    reference->AfterConstruction();
  }
  TForm* MainForm() const { return mainForm_; }
  /// The forms the application owns, in creation order.
  int FormCount() const;
  TForm* Forms(int index) const;

  /// Shows the main form and runs the UI thread's event loop (hand-overs and timers) until
  /// Terminate is called.
  void Run();
  /// Ends Run; any thread may call it.
  void Terminate();
  bool Terminated() const { return terminated_.load(); }
  /// Runs the hand-overs and timers that are due, on the UI thread.
  void ProcessMessages();

  /// Forgets a form that is being freed.
  void FormFreed(TForm* form);

 private:
  TForm* mainForm_ = nullptr;
  std::atomic<bool> terminated_{false};
};

/// The application of the process: the one most recently created and not yet freed.
extern TApplication* Application;
