/*
 * Clamps a requested time to a source's span, or refuses it.
 */
#include "data/CTSourceTimes.h"

std::optional<TDateTime> TSourceTimes::ValueTime(TDateTime at) const {
  if (First <= at && at <= Last) return at;
  if (!Holds) return std::nullopt;
  return at < First ? First : Last;
}
