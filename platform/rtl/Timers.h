#pragma once
// Timers that fire on the UI thread, on the clock in force.
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/rtl/System.h"

/// Calls OnTimer on the UI thread every Interval milliseconds of the clock in force while it is
/// enabled. As on the platform, a new timer is enabled with an interval of 1000 ms; it fires only
/// once OnTimer is set. Enabled and Interval may be set from any thread; OnTimer is set before the
/// timer can fire. A timer started before a test installs its clock keeps the old due time.
class TTimer : public TObject {
 public:
  TTimer();
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const;
  /// true starts a stopped timer (its first call comes Interval ms later); true on a running
  /// timer changes nothing, so it does not restart it; false stops it.
  void SetEnabled(bool enabled);
  /// Milliseconds between calls; 0 keeps the timer from firing.
  int32_t Interval() const;
  /// A new interval restarts a running timer; a negative one counts as 0.
  void SetInterval(int32_t intervalMs);
  /// The thread that set Enabled or Interval last.
  std::thread::id LastChangeThread() const;

  /// Runs on the UI thread with the timer as sender.
  TNotifyEvent OnTimer;

 private:
  void Schedule();  // with mutex_ held
  void Fire();

  mutable std::mutex mutex_;
  bool enabled_ = true;
  int32_t intervalMs_ = 1000;
  std::thread::id lastChange_ = std::this_thread::get_id();
};
