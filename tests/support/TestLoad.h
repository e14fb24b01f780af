#pragma once
// How busy the machine the tests run on is, and limits that grow with it: a wait that is only slow
// on a loaded machine must not fail, while a hung one still ends.
#include <chrono>
#include <cstdint>

namespace testsupport {

/// 1 on a machine with a core for every running task, else the tasks per core: the one-minute load
/// average over the processors this process may run on (the measure the scripts' limits use).
double LoadFactor();

/// ms of a machine with a core for every task, as milliseconds of this machine's wall time now.
int64_t LoadScaledMs(int64_t ms);

/// A limit counted in the seconds of a machine with a core for every task: wall time counts at the
/// load's rate, read again every second or so.
class TLoadDeadline {
 public:
  explicit TLoadDeadline(std::chrono::milliseconds limit);
  /// Whether the limit has been counted out; call it often, it counts the time since the last call.
  bool Passed();

 private:
  using TSteady = std::chrono::steady_clock;
  std::chrono::duration<double, std::milli> limit_;
  std::chrono::duration<double, std::milli> counted_{0};
  TSteady::time_point last_ = TSteady::now();
  TSteady::time_point loadRead_ = TSteady::now();
  double factor_ = LoadFactor();
};

}  // namespace testsupport
