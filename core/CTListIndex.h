#pragma once
// Bounds of the dynamic arrays, in the signed counts the data model uses.
#include <cstdint>

/// Whether index names an element of list (negative indexes never do).
template <class TList>
bool HasIndex(const TList& list, int64_t index) {
  return index >= 0 && static_cast<uint64_t>(index) < list.size();
}

/// The element count as the data model's Integer.
template <class TList>
int32_t Count(const TList& list) {
  return static_cast<int32_t>(list.size());
}
