/*
 * Supplies the time for date-times, sleeps and timed waits through one replaceable clock, real or
 * moved by hand. The free functions look up the installed clock on each call, and WaitUntilTick
 * does so again in each timed round. The virtual clock keeps its tick and the ends of its sleeps
 * under one mutex, and one condition variable serves both sleepers and those waiting for sleepers.
 */
#include "platform/rtl/Clock.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <thread>

namespace {

class TSystemClock final : public TClock {
 public:
  TDateTime Now() const override {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const double seconds = duration<double>(since).count();
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&whole, &local);
    // The zone offset is in seconds and belongs to this very moment, so daylight saving is
    // included: two hours east adds 7200 / 86400 of a day.
    return UnixDateDelta + (seconds + static_cast<double>(local.tm_gmtoff)) / 86400.0;
  }
  TDateTime NowUTC() const override {
    using namespace std::chrono;
    const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
    return UnixDateDelta + seconds / 86400.0;
  }
  int64_t TickMs() const override {
    using namespace std::chrono;
    // Taken from the steady clock, so setting the system time does not shift deadlines.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void SleepMs(int64_t ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  // Ticks are real milliseconds: a waiter may block for the whole rest of its time-out.
  std::chrono::milliseconds WaitSlice(int64_t remainingMs) const override {
    return std::chrono::milliseconds(remainingMs);
  }
};

TSystemClock systemClock;
// Atomic so that threads may read the pointer while it is replaced; this does not keep the clock
// it points to alive.
std::atomic<TClock*> currentClock{&systemClock};

constexpr int64_t kMaxPollSliceMs = 2;

}  // namespace

// Moving such a clock need not notify the waiter's condition variable, so the waiter polls: 500 ms
// remaining gives a 2 ms slice.
std::chrono::milliseconds TClock::WaitSlice(int64_t remainingMs) const {
  return std::chrono::milliseconds(std::clamp<int64_t>(remainingMs, 1, kMaxPollSliceMs));
}

TClock& Clock() { return *currentClock.load(); }

void SetClock(TClock* clock) { currentClock.store(clock ? clock : &systemClock); }

void Sleep(int64_t ms) { Clock().SleepMs(ms); }

int64_t DeadlineTick(int64_t timeoutMs) {
  if (timeoutMs < 0) return INFINITE;
  return Clock().TickMs() + timeoutMs;
}

bool WaitUntilTick(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                   int64_t deadlineTick, const std::function<bool()>& ready) {
  for (;;) {
    // Asked before the deadline is looked at, so a condition that already holds wins even with a
    // time-out of 0, and a spurious wake-up just leads to another round.
    if (ready()) return true;
    if (deadlineTick == INFINITE) {
      cv.wait(lock);
      continue;
    }
    const TClock& clock = Clock();
    const int64_t remainingMs = deadlineTick - clock.TickMs();
    if (remainingMs <= 0) return false;
    cv.wait_for(lock, clock.WaitSlice(remainingMs));
  }
}

TVirtualClock::TVirtualClock(TDateTime start) : start_(start) {}

TDateTime TVirtualClock::Now() const {
  return start_ + static_cast<double>(tickMs_.load()) / 86400000.0;
}

int64_t TVirtualClock::TickMs() const { return tickMs_.load(); }

void TVirtualClock::SleepMs(int64_t ms) {
  if (ms <= 0) return;
  std::unique_lock lock(mutex_);
  // Read under the mutex that Advance takes, so the clock cannot move between this and the insert.
  // At tick 100 a sleep of 50 ends at 150: advancing by 30 keeps it blocked, 20 more frees it.
  const int64_t end = tickMs_.load() + ms;
  sleepEnds_.insert(end);
  changed_.notify_all();  // for WaitForSleepers
  changed_.wait(lock, [&] { return tickMs_.load() >= end; });
}

void TVirtualClock::Advance(int64_t ms) {
  std::lock_guard lock(mutex_);
  const int64_t now = tickMs_.load() + std::max<int64_t>(ms, 0);
  // Stored under the mutex; otherwise a sleeper could test the old tick, miss the notification and
  // stay blocked.
  tickMs_.store(now);
  // Ended sleeps leave the count here, not when their threads wake, so a test reads a count
  // that does not depend on scheduling.
  sleepEnds_.erase(sleepEnds_.begin(), sleepEnds_.upper_bound(now));
  changed_.notify_all();
}

int TVirtualClock::SleeperCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sleepEnds_.size());
}

// Call it before Advance when another thread is about to sleep: a sleep that starts after the
// advance counts from the later tick.
void TVirtualClock::WaitForSleepers(int count) const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return static_cast<int>(sleepEnds_.size()) >= count; });
}
