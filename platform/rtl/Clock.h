#pragma once
// The one clock every "now", timer, sleep and timed wait reads, so that tests can fix and advance
// time.
#include <chrono>
#include <condition_variable>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>

#include "platform/rtl/Types.h"

/// A time-out that never ends, for the waits that take one in milliseconds.
inline constexpr int64_t INFINITE = -1;

/// A source of wall-clock time and monotonic milliseconds.
class TClock {
 public:
  virtual ~TClock() = default;
  /// Local wall-clock time.
  virtual TDateTime Now() const = 0;
  /// Wall-clock time in UTC. A clock that does not give its own keeps its local time on UTC.
  virtual TDateTime NowUTC() const { return Now(); }
  /// Monotonic milliseconds from an arbitrary origin; never goes back.
  virtual int64_t TickMs() const = 0;
  /// Blocks the calling thread for ms milliseconds of this clock's time; ms <= 0 returns at once.
  virtual void SleepMs(int64_t ms) = 0;
  /// The longest real time a timed wait may block before it reads this clock again, when its
  /// deadline is remainingMs (> 0) of this clock's time away. A clock that does not follow real
  /// time answers with a short slice, so that waiters notice when it is moved on.
  virtual std::chrono::milliseconds WaitSlice(int64_t remainingMs) const;
};

/// The clock in force: the system clock unless a test installed another.
TClock& Clock();
/// Installs clock (not owned; it must outlive its use); nullptr restores the system clock.
void SetClock(TClock* clock);

/// Installs a clock for the life of this object, then restores the system clock.
class TScopedClock {
 public:
  explicit TScopedClock(TClock& clock) { SetClock(&clock); }
  ~TScopedClock() { SetClock(nullptr); }
  TScopedClock(const TScopedClock&) = delete;
  TScopedClock& operator=(const TScopedClock&) = delete;
};

/// Blocks the calling thread for ms milliseconds of the clock in force (see `TClock::SleepMs`).
void Sleep(int64_t ms);

/// The tick of the clock in force timeoutMs from now, or INFINITE when timeoutMs is INFINITE
/// (or negative).
int64_t DeadlineTick(int64_t timeoutMs);

/// Waits on cv, with lock held on entry and on return, until ready() gives true or the clock in
/// force reaches deadlineTick (INFINITE: no deadline). Gives the last answer of ready(). Whoever
/// makes ready() true changes its state under the mutex of lock and then notifies cv.
bool WaitUntilTick(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                   int64_t deadlineTick, const std::function<bool()>& ready);

/// A clock for tests: it stands still until the test advances it. Now() is the start date-time
/// plus the milliseconds advanced; sleeps block until the clock has been advanced past their end.
class TVirtualClock final : public TClock {
 public:
  /// Starts at start (a TDateTime) with TickMs() = 0.
  explicit TVirtualClock(TDateTime start = 45658.0);  // 2025-01-01 00:00
  TDateTime Now() const override;
  int64_t TickMs() const override;
  /// Blocks until Advance has moved the clock ms milliseconds on from the call.
  void SleepMs(int64_t ms) override;

  /// Moves the clock ms (>= 0) milliseconds on and wakes every sleeper whose sleep has ended.
  void Advance(int64_t ms);
  /// Threads blocked in SleepMs whose end the clock has not reached yet.
  int SleeperCount() const;
  /// Blocks (in real time) until at least count threads sleep on this clock.
  void WaitForSleepers(int count) const;

 private:
  const TDateTime start_;
  std::atomic<int64_t> tickMs_{0};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::multiset<int64_t> sleepEnds_;  // end tick of each sleeper, guarded by mutex_
};
