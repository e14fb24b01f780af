#include "platform/rtl/QuitSignals.h"

#include <atomic>
#include <cassert>

// Setting a lock-free atomic is all the handler does: it is what a signal handler may do safely,
// whichever thread the signal interrupts and whatever that thread holds.
static std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
static std::atomic<bool> quitSignalsInstalled{false};

static void NoteQuitRequest(int) { quitRequested.store(true); }

TQuitSignals::TQuitSignals() {
  [[maybe_unused]] const bool wasInstalled = quitSignalsInstalled.exchange(true);
  assert(!wasInstalled && "the handler is installed once, by the program's main");
  quitRequested.store(false);
  struct sigaction action {};
  action.sa_handler = NoteQuitRequest;
  // A read or write the signal interrupts goes on (a file being saved, an install's copy): the
  // quit comes at the loop's next round, not in the middle of it.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < Signals.size(); ++i) ::sigaction(Signals[i], &action, &previous_[i]);
}

TQuitSignals::~TQuitSignals() {
  for (size_t i = 0; i < Signals.size(); ++i) ::sigaction(Signals[i], &previous_[i], nullptr);
  quitSignalsInstalled.store(false);
}

bool TQuitSignals::TakeRequest() { return quitRequested.exchange(false); }
