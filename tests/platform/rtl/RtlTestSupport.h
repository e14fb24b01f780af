#pragma once
// What the run-time library's tests share: a clock that stands still, a list's items as a
// vector, and the real-time bound of the concurrent tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Clock.h"

/// Stands still at a given time and tick count.
class TFixedClock final : public TClock {
 public:
  TFixedClock(TDateTime now, int64_t tickMs) : now_(now), tickMs_(tickMs) {}
  TDateTime Now() const override { return now_; }
  int64_t TickMs() const override { return tickMs_; }
  void SleepMs(int64_t) override {}

 private:
  TDateTime now_;
  int64_t tickMs_;
};

using TItems = std::vector<std::string>;

/// The list's strings in order.
inline TItems ItemsOf(const TStringList& list) {
  TItems items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

/// A real-time bound that only a hanging test reaches.
inline constexpr int64_t SafetyMs = 20000;
