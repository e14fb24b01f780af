/*
 * Keeps a timer's settings under one mutex and hands the dispatcher a new due time whenever a
 * setting really changes. The dispatcher calls back into Fire, which leaves that mutex free, so a
 * handler may change its own timer.
 */
#include "platform/rtl/Timers.h"

#include <algorithm>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"

TTimer::TTimer() {
  std::lock_guard lock(mutex_);
  Schedule();
}

TTimer::~TTimer() { TDispatcher::UnscheduleTimerAndWait(this); }

bool TTimer::Enabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

void TTimer::SetEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  lastChange_ = std::this_thread::get_id();
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Schedule();
}

std::thread::id TTimer::LastChangeThread() const {
  std::lock_guard lock(mutex_);
  return lastChange_;
}

int32_t TTimer::Interval() const {
  std::lock_guard lock(mutex_);
  return intervalMs_;
}

void TTimer::SetInterval(int32_t intervalMs) {
  std::lock_guard lock(mutex_);
  lastChange_ = std::this_thread::get_id();
  // Clamped before the comparison: -5 on a timer whose interval is 0 is no change.
  intervalMs = std::max(intervalMs, 0);
  if (intervalMs == intervalMs_) return;
  intervalMs_ = intervalMs;
  Schedule();
}

// Starts the period afresh from now, or stops the timer.
void TTimer::Schedule() {
  if (!enabled_ || intervalMs_ == 0) {
    TDispatcher::UnscheduleTimer(this);
    return;
  }
  // Set at tick 5000 with interval 1000, the timer is first due at 6000.
  TDispatcher::ScheduleTimer(this, Clock().TickMs() + intervalMs_, intervalMs_, [this] { Fire(); });
}

void TTimer::Fire() {
  const TNotifyEvent handler = OnTimer;  // a copy: the handler may free the timer
  if (handler) handler(this);
}
