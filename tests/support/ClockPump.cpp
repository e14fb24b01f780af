#include "tests/support/ClockPump.h"

#include <thread>

#include "platform/rtl/Dispatcher.h"
#include "tests/support/TestLoad.h"

namespace testsupport {

bool PumpUntil(TVirtualClock& clock, const std::function<bool()>& done, std::chrono::seconds limit,
               const std::function<bool()>& hold) {
  // A move a turn: a longer pause ends after several turns.
  constexpr int64_t kMoveMs = 1500;
  TLoadDeadline deadline(limit);
  while (!done()) {
    if (deadline.Passed()) return false;
    TDispatcher::ProcessMessages();
    if (clock.SleeperCount() > 0 && !(hold && hold())) clock.Advance(kMoveMs);
    std::this_thread::yield();
  }
  return true;
}

}  // namespace testsupport
