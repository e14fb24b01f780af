#include "platform/rtl/Dispatcher.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <vector>

namespace {

struct THandOver {
  uint64_t Sequence;
  TProc Call;
  const void* Owner;
};

struct TTimerEntry {
  const void* Key;
  int64_t DueTick;
  int64_t IntervalMs;
  TProc OnDue;
};

// Everything the loop shares with the posting threads, guarded by Mutex.
struct TDispatcherState {
  std::mutex Mutex;
  std::condition_variable Changed;  // a post, a wake, a timer change, a timer call ended
  std::deque<THandOver> HandOvers;
  uint64_t NextSequence = 0;
  uint64_t WakeCount = 0;
  std::vector<TTimerEntry> Timers;
  std::vector<const void*> FiringTimers;  // more than one when a handler pumps the loop
  std::function<void(std::exception_ptr)> ExceptionHandler;
};

// Never destroyed: workers that outlive main() may still post while statics are torn down.
TDispatcherState& State() {
  static auto* state = new TDispatcherState;
  return *state;
}

std::atomic<pid_t> mainThreadTid{0};  // 0: the process's main thread, whose id is the process id

// Read once, on first use (also from other units' start-up code): each call is a system call.
pid_t ProcessId() {
  static const pid_t id = getpid();
  return id;
}

pid_t CurrentTid() {
  thread_local const pid_t tid = gettid();
  return tid;
}

void WriteToStandardError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Unhandled exception on the UI thread: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Unhandled exception on the UI thread\n");
  }
}

void Invoke(const TProc& call) {
  try {
    call();
  } catch (...) {
    TDispatcher::HandleException(std::current_exception());
  }
}

// Takes the oldest hand-over posted before limit, if any.
bool TakeHandOver(uint64_t limit, TProc& call) {
  TDispatcherState& state = State();
  std::lock_guard lock(state.Mutex);
  if (state.HandOvers.empty() || state.HandOvers.front().Sequence >= limit) return false;
  call = std::move(state.HandOvers.front().Call);
  state.HandOvers.pop_front();
  return true;
}

// Calls posted while these run (also by themselves) wait for the next round, so one round ends.
bool RunHandOvers() {
  TDispatcherState& state = State();
  uint64_t limit = 0;
  {
    std::lock_guard lock(state.Mutex);
    limit = state.NextSequence;
  }
  bool ran = false;
  TProc call;
  while (TakeHandOver(limit, call)) {
    Invoke(call);
    call = nullptr;
    ran = true;
  }
  return ran;
}

// The due timer with the earliest due tick, moved on to its next due tick; nullptr when none.
TTimerEntry* TakeDueTimer(TDispatcherState& state, int64_t nowTick) {
  auto due = std::min_element(
      state.Timers.begin(), state.Timers.end(),
      [](const TTimerEntry& a, const TTimerEntry& b) { return a.DueTick < b.DueTick; });
  if (due == state.Timers.end() || due->DueTick > nowTick) return nullptr;
  // The next period after now, in step with the first: missed periods are dropped.
  due->DueTick += ((nowTick - due->DueTick) / due->IntervalMs + 1) * due->IntervalMs;
  return &*due;
}

// Each due timer fires at most once: its next due tick lies after now.
bool FireDueTimers() {
  TDispatcherState& state = State();
  const int64_t nowTick = Clock().TickMs();
  bool fired = false;
  for (;;) {
    TProc onDue;
    const void* key = nullptr;
    {
      std::lock_guard lock(state.Mutex);
      TTimerEntry* entry = TakeDueTimer(state, nowTick);
      if (!entry) return fired;
      key = entry->Key;
      state.FiringTimers.push_back(key);
      onDue = entry->OnDue;  // a copy: the handler may unschedule or free its own timer
    }
    Invoke(onDue);
    fired = true;
    std::lock_guard lock(state.Mutex);
    state.FiringTimers.erase(std::find(state.FiringTimers.begin(), state.FiringTimers.end(), key));
    state.Changed.notify_all();
  }
}

int64_t EarliestTimerTick(const TDispatcherState& state) {
  int64_t earliest = INFINITE;
  for (const TTimerEntry& entry : state.Timers)
    if (earliest == INFINITE || entry.DueTick < earliest) earliest = entry.DueTick;
  return earliest;
}

int64_t EarlierTick(int64_t a, int64_t b) {
  if (a == INFINITE) return b;
  if (b == INFINITE) return a;
  return std::min(a, b);
}

bool HasPassed(int64_t deadlineTick) {
  return deadlineTick != INFINITE && Clock().TickMs() >= deadlineTick;
}

// Blocks until something is posted, Wake is called, the next timer is due or the deadline passes.
void WaitForWork(uint64_t seenWakeCount, int64_t deadlineTick) {
  TDispatcherState& state = State();
  std::unique_lock lock(state.Mutex);
  const int64_t until = EarlierTick(deadlineTick, EarliestTimerTick(state));
  WaitUntilTick(lock, state.Changed, until,
                [&] { return !state.HandOvers.empty() || state.WakeCount != seenWakeCount; });
}

}  // namespace

void TDispatcher::SetMainThread() { mainThreadTid.store(CurrentTid()); }

bool TDispatcher::IsMainThread() {
  const pid_t main = mainThreadTid.load();
  return CurrentTid() == (main != 0 ? main : ProcessId());
}

void TDispatcher::Post(TProc call, const void* owner) {
  TDispatcherState& state = State();
  std::lock_guard lock(state.Mutex);
  state.HandOvers.push_back({state.NextSequence++, std::move(call), owner});
  state.Changed.notify_all();
}

bool TDispatcher::HasPosted() {
  TDispatcherState& state = State();
  std::lock_guard lock(state.Mutex);
  return !state.HandOvers.empty();
}

void TDispatcher::RemovePosted(const void* owner) {
  if (!owner) return;
  TDispatcherState& state = State();
  std::lock_guard lock(state.Mutex);
  std::erase_if(state.HandOvers, [owner](const THandOver& h) { return h.Owner == owner; });
}

bool TDispatcher::ProcessMessages() {
  assert(IsMainThread() && "only the UI thread runs the loop");
  const bool ranHandOvers = RunHandOvers();
  const bool firedTimers = FireDueTimers();
  return ranHandOvers || firedTimers;
}

bool TDispatcher::RunUntil(const std::function<bool()>& done, int64_t timeoutMs) {
  assert(IsMainThread() && "only the UI thread runs the loop");
  TDispatcherState& state = State();
  const int64_t deadlineTick = DeadlineTick(timeoutMs);
  for (;;) {
    uint64_t seenWakeCount = 0;
    {
      std::lock_guard lock(state.Mutex);
      seenWakeCount = state.WakeCount;
    }
    if (done()) return true;
    if (ProcessMessages()) continue;
    if (HasPassed(deadlineTick)) return done();
    WaitForWork(seenWakeCount, deadlineTick);
  }
}

void TDispatcher::Wake() {
  TDispatcherState& state = State();
  std::lock_guard lock(state.Mutex);
  ++state.WakeCount;
  state.Changed.notify_all();
}

void TDispatcher::ScheduleTimer(const void* key, int64_t dueTick, int64_t intervalMs, TProc onDue) {
  assert(intervalMs > 0 && "a timer without an interval never fires");
  TDispatcherState& state = State();
  std::lock_guard lock(state.Mutex);
  auto entry = std::find_if(state.Timers.begin(), state.Timers.end(),
                            [key](const TTimerEntry& e) { return e.Key == key; });
  if (entry == state.Timers.end()) {
    state.Timers.push_back({key, dueTick, intervalMs, std::move(onDue)});
  } else {
    *entry = {key, dueTick, intervalMs, std::move(onDue)};
  }
  ++state.WakeCount;  // a waiting loop takes the new due tick into account
  state.Changed.notify_all();
}

void TDispatcher::UnscheduleTimer(const void* key) {
  TDispatcherState& state = State();
  std::lock_guard lock(state.Mutex);
  std::erase_if(state.Timers, [key](const TTimerEntry& e) { return e.Key == key; });
}

void TDispatcher::UnscheduleTimerAndWait(const void* key) {
  TDispatcherState& state = State();
  std::unique_lock lock(state.Mutex);
  std::erase_if(state.Timers, [key](const TTimerEntry& e) { return e.Key == key; });
  if (IsMainThread()) return;  // on the UI thread a firing timer is this very call's caller
  state.Changed.wait(lock, [&] {
    return std::find(state.FiringTimers.begin(), state.FiringTimers.end(), key) ==
           state.FiringTimers.end();
  });
}

void TDispatcher::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  TDispatcherState& state = State();
  std::lock_guard lock(state.Mutex);
  state.ExceptionHandler = std::move(handler);
}

void TDispatcher::HandleException(std::exception_ptr error) {
  std::function<void(std::exception_ptr)> handler;
  {
    TDispatcherState& state = State();
    std::lock_guard lock(state.Mutex);
    handler = state.ExceptionHandler;
  }
  if (handler) {
    handler(error);
    return;
  }
  WriteToStandardError(error);
}
