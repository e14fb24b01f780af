#pragma once
// The times a wind or current source has a value at. A source knows its first and last time;
// between them (both included) it has a value. Outside them it has none, unless it holds its
// ends: then the first time's value stands before the first time and the last time's after the
// last. One rule for every source, so that a look-up past either end never turns into a made-up
// value (a zero vector that a routing would take for a calm, or for the minimum wind).
#include <optional>

#include "platform/rtl/Types.h"

struct TSourceTimes {
  TDateTime First = 0.0;
  TDateTime Last = 0.0;
  /// The source holds its first and last value outside its times.
  bool Holds = false;

  /// The time whose value the source gives at `at`: `at` itself between the ends, the nearer end
  /// outside them for a source that holds its ends, none otherwise.
  std::optional<TDateTime> ValueTime(TDateTime at) const;
  /// Whether the source has a value at `at`.
  bool HasValue(TDateTime at) const { return ValueTime(at).has_value(); }
};
