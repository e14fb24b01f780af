#pragma once
// The UI thread's loop for tests on a virtual clock: it runs the hand-overs the tasks post and
// moves the clock past every pause a task waits in.
#include <chrono>
#include <functional>

#include "platform/rtl/Clock.h"

namespace testsupport {

/// Runs the UI thread's hand-overs until done gives true, moving clock past every pause a task
/// sleeps in, except while hold gives true (waits that bound calls taking real time must not run
/// out). Gives false when limit (counted at the load's rate) passed first, so that a hang fails
/// instead of blocking.
bool PumpUntil(TVirtualClock& clock, const std::function<bool()>& done,
               std::chrono::seconds limit = std::chrono::seconds(120),
               const std::function<bool()>& hold = {});

}  // namespace testsupport
