#pragma once
// The screen of the forms: one real top-level window (SDL2) for each shown form of the
// application. A window shows exactly the picture the form renderer draws (a form's menu bar
// above its client area, the open drop-down lists over it), handed to the window system where it
// changed, and passes the pointer, the wheel, keys, typed text and the close button to the
// form through TFormInput, the way the tests drive the controls, and the window's size and place
// (a dialog centred on the form opens where its window is now) to the form itself; a quit
// asked from outside (SIGTERM, SIGINT, SIGHUP) ends the modal loops and quits as the program says.
// It lives inside the UI thread's loop: a timer of the dispatcher takes the window system's
// events, so hand-overs, timers and modal loops keep running and nothing waits on the window
// system. What it shares with the installer's display is TDisplayCore's.
//
// Without a display (no DISPLAY or WAYLAND_DISPLAY, or SDL's video does not start) the programs
// run headless as before; the tests stay headless unless they test the windows themselves.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/display/DisplayCore.h"
#include "platform/fmx/Forms.h"

class TFormDisplay {
 public:
  /// How often the loop takes the window system's events, ms. A shown form is drawn again only
  /// after an input event or a change notice (UiRevision; a bitmap drawn into gives one too).
  static constexpr int64_t PumpIntervalMs = 4;
  /// While work runs (a job thread, a task, a hand-over waiting), changed pictures are shown at
  /// most this often, ms: drawing a window takes the UI thread for milliseconds in which the
  /// work's hand-overs would wait, and a job's progress steps each change the picture. Once no
  /// work runs, a changed picture is shown at the next round.
  static constexpr int64_t BusyFrameIntervalMs = 100;

  /// Takes over the screen for application's forms: sets Screen to the display's size, installs
  /// the modal loop and the event timer. DisplayAvailable() must have answered true.
  explicit TFormDisplay(TApplication& application);
  /// Closes the windows and gives the modal loop and the timer back.
  ~TFormDisplay();
  TFormDisplay(const TFormDisplay&) = delete;
  TFormDisplay& operator=(const TFormDisplay&) = delete;

  /// One round, as the timer runs it: windows opened for newly shown forms and closed for hidden
  /// ones, the waiting events delivered, changed pictures shown.
  void Pump();
  /// How many times a window's picture was uploaded and shown.
  uint64_t Presents() const { return core_.Presents(); }
  /// The window system's id of form's window; 0 when it has none.
  uint32_t WindowId(const TForm& form) const;

  /// What the program does when it is asked to quit from outside its windows (a signal taken
  /// through TQuitSignals, the window system's quit at a logout): the modal forms then shown end
  /// first (each as if closed by its close button), and this runs once none is shown and no input
  /// is being handled, until it answers true; false means not yet (the display asks again at its
  /// next round). An exception it throws answers the request too: it is not asked again. Unset:
  /// the main form closes.
  std::function<bool()> OnQuitAsked;

 private:
  struct TFormWindow;
  /// Delivers one event to a form's window.
  struct TDelivery;

  void SyncWindows();
  /// SyncWindows when anything changed since the last one: forms are shown, hidden and freed
  /// only with a change notice, so idle it costs nothing.
  void SyncChangedWindows();
  void DeliverEvents();
  void ShowPictures();
  /// Whether a job thread, a task or a waiting hand-over runs.
  static bool WorkRuns();
  /// Whether changed pictures are to be shown in this round (see BusyFrameIntervalMs).
  bool PicturesDue() const;
  /// The layout and values files of window.
  static TLayoutFiles::TWindowReport ReportOf(const TFormWindow& window);
  /// Whether every input taken is handled, every picture shown and no work runs.
  bool Idle() const;
  /// The shown window that takes input: the newest modal form's, else the main form's; nullptr
  /// when it has none.
  TScreenWindow* InputWindow() const;
  void RunModal(TForm& form);
  /// Quits as OnQuitAsked says once a quit was asked and nothing stands in its way.
  void QuitIfAsked();

  TApplication& application_;
  std::vector<TForm*> modalForms_;
  /// A quit was asked from outside the windows: modal loops end, and the program quits.
  bool quitAsked_ = false;
  /// The clock's tick when pictures were last drawn.
  int64_t drawnTick_ = 0;
  /// UiRevision at the last SyncWindows (none yet: the largest value).
  uint64_t syncedRevision_ = UINT64_MAX;
  TDisplayCore<TFormWindow, TForm> core_;
};
