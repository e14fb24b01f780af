#pragma once
// The base of the dialogs that work at a rhythm while realtime is on: the sensor dialogs read
// their hot files, the measurement managers synchronise with the team account. Timer_Sync starts
// the work; Timer_Clock counts the seconds to the next start down in Edit_Clock once a second.
// Both keep running while the dialog is closed.
#include <cstdint>

#include "data/CTDataFactory.h"
#include "dialogs/CTTrackedDialogJob.h"
#include "platform/rtl/Timers.h"
#include "shell/CFormMaster.h"

class TEdit;

/// Timer_Sync's first interval once realtime is switched on, ms: the work starts at once.
inline constexpr int32_t kFirstSyncMs = 1000;
/// The sensor dialogs' rhythm of reading their hot files, ms.
inline constexpr int32_t kSensorSyncMs = 10000;
/// The measurement managers' rhythm of synchronising with the team account, ms.
inline constexpr int32_t kAccountSyncMs = 60000;

class TForm_TimedMaster : public TForm_Master {
 public:
  /// Both timers disabled with an interval of 1000 ms.
  explicit TForm_TimedMaster(TFmxObject* owner = nullptr);
  ~TForm_TimedMaster() override;

  /// Seconds the countdown shows next.
  int32_t ClockValue = 0;
  /// The dialog's controls by position, for its jobs and the toolbox (not owned).
  TControlRegistry CustomUI;
  TTimer Timer_Sync;
  TTimer Timer_Clock;
  /// Set by the subclass; the countdown shows here.
  TEdit* Edit_Clock = nullptr;
  /// The reading or filtering job of the dialog started last.
  TDialogJobTracker Job;

  /// Timer_Sync's next interval, and the countdown restarted at it.
  void SetSyncInterval(int32_t intervalMs);
  /// Both timers stopped: the main window's close.
  void StopTimers();

  virtual void Timer_SyncTimer(TObject* sender) = 0;
  /// Edit_Clock := ClockValue + " sec", then ClockValue counts one down.
  virtual void Timer_ClockTimer(TObject* sender);

 protected:
  /// Writes the countdown and counts one down.
  void ShowClock();
};
