#include "chart/CTMeridionalMemo.h"

#include <bit>
#include <cstdint>
#include <utility>

// Per thread, so that conversions on other threads never meet a drawing's memo.
static thread_local TMeridionalMemo* active = nullptr;

TMeridionalMemo::TScope::TScope(TMeridionalMemo& memo) : memo_(memo), outer_(active) {
  memo_.next_.clear();
  active = &memo_;
}

TMeridionalMemo::TScope::~TScope() {
  std::swap(memo_.last_, memo_.next_);
  active = outer_;
}

TMeridionalMemo* TMeridionalMemo::Active() { return active; }

float TMeridionalMemo::Parts(float M, float (*compute)(float)) {
  const size_t n = next_.size();
  // The very same number (bits compared, so that -0 and 0 stay apart and NaN matches itself).
  const bool same =
      n < last_.size() && std::bit_cast<uint32_t>(last_[n].M) == std::bit_cast<uint32_t>(M);
  const float parts = same ? last_[n].Parts : compute(M);
  next_.push_back({M, parts});
  return parts;
}
