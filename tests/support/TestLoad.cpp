/*
 * Turns the one-minute load average into a factor of at least 1, which lengthens fixed waits and
 * slows the deadline's count.
 */
#include "tests/support/TestLoad.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testsupport {

double LoadFactor() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  // If the affinity can't be read, one processor is assumed.
  const int count = sched_getaffinity(0, sizeof(cores), &cores) == 0 ? CPU_COUNT(&cores) : 1;
  double load = 0.0;
  if (getloadavg(&load, 1) != 1) return 1.0;
  return std::max(1.0, load / std::max(1, count));
}

int64_t LoadScaledMs(int64_t ms) { return std::llround(static_cast<double>(ms) * LoadFactor()); }

TLoadDeadline::TLoadDeadline(std::chrono::milliseconds limit) : limit_(limit) {}

bool TLoadDeadline::Passed() {
  constexpr auto kReadLoadEvery = std::chrono::seconds(1);
  const TSteady::time_point now = TSteady::now();
  if (now - loadRead_ >= kReadLoadEvery) {
    factor_ = LoadFactor();
    loadRead_ = now;
  }
  // At factor 4, 2000 ms since the last call count as 500 ms.
  counted_ += (now - last_) / factor_;
  last_ = now;
  return counted_ > limit_;
}

}  // namespace testsupport
