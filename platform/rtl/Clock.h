#pragma once
// The one clock every "now", timer and sleep reads, so that tests can fix and advance time.
#include <cstdint>

#include "platform/rtl/Types.h"

/// A source of wall-clock time and monotonic milliseconds.
class TClock {
 public:
  virtual ~TClock() = default;
  /// Local wall-clock time.
  virtual TDateTime Now() const = 0;
  /// Monotonic milliseconds from an arbitrary origin; never goes back.
  virtual int64_t TickMs() const = 0;
  /// Blocks the calling thread for ms milliseconds of this clock's time.
  virtual void SleepMs(int64_t ms) = 0;
};

/// The clock in force: the system clock unless a test installed another.
TClock& Clock();
/// Installs clock (not owned; it must outlive its use); nullptr restores the system clock.
void SetClock(TClock* clock);
